// A stand-in clock for looking at the network page in a browser or with curl:
// serves the real page and publishes a face each second in one chosen phase.

//   net_page_demo [port] [running|paused|pause|idle] [seconds] [sound file]
// runs until stopped, or for the given number of seconds.
#include "net/web_page.h"
#include "net/web_server.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

namespace {

std::string clock_text(int minutes, int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    return text;
}

std::string time_in(int seconds_ahead)
{
    const std::time_t at = std::time(nullptr) + seconds_ahead;
    const std::tm* local = std::localtime(&at);
    return clock_text(local->tm_hour, local->tm_min);
}

WebSnapshot face_at(const std::string& phase, int tick, const std::string& sound)
{
    WebSnapshot s;
    s.sequence = static_cast<std::uint64_t>(tick) + 1;
    s.slot_files[0] = sound;
    const int left = 754 - tick;
    if (phase == "idle") {
        s.face = time_in(0);
        s.text_color = 0x00293FCD;
        s.back_color = 0x005F3C21;
        s.line = "Zitting begint na Enter: dinsdag.clk";
        return s;
    }
    // Round 3 of 8, rounds of 24 minutes of play and 2 of change.
    s.round = 3;
    s.evening_end = time_in(left + 120 + 5 * 26 * 60);
    for (int n = 1; n <= 8; ++n)
        s.round_ends.push_back(n < 3 || (n == 3 && phase == "pause") ? "" : time_in(left + (n - 3) * 26 * 60));
    s.signal_slot = "start";
    s.signal_sequence = static_cast<std::uint64_t>(tick / 10); // one every ten seconds
    if (phase == "pause") {
        s.face = clock_text(left / 60 % 10, left % 60);
        s.text_color = 0x0000FF00;
        s.back_color = 0x00800080;
        s.label = "PAUZE na Ronde 3";
        s.line = "PAUZE na Ronde 3 van 8";
        s.ends_at = time_in(left % 600);
        s.state = WebSnapshot::State::running;
        return s;
    }
    s.text_color = 0x004245FE;
    s.back_color = 0x0039362E;
    s.label = "RONDE 3";
    s.line = "RONDE 3 van 8";
    if (phase == "paused") {
        s.face = "7:42";
        s.state = WebSnapshot::State::paused;
    } else {
        s.face = clock_text(left / 60, left % 60);
        s.ends_at = time_in(left);
        s.state = WebSnapshot::State::running;
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    const int port = argc > 1 ? std::atoi(argv[1]) : 8080;
    const std::string phase = argc > 2 ? argv[2] : "running";
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 0;
    const std::string sound = argc > 4 ? argv[4] : "";
    const WebStart started = web_server_start(static_cast<unsigned short>(port), web_page_assets());
    if (started != WebStart::started) {
        std::fprintf(stderr, "net_page_demo: %s\n", started == WebStart::port_in_use ? "port in use" : "failed");
        return 1;
    }
    std::printf("net_page_demo: http://127.0.0.1:%u/ (%s)\n", web_server_port(), phase.c_str());
    std::fflush(stdout);
    for (int tick = 0; seconds == 0 || tick < seconds; ++tick) {
        web_server_publish(std::make_shared<const WebSnapshot>(face_at(phase, tick, sound)));
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    web_server_stop();
    return 0;
}
