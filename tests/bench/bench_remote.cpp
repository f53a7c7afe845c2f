// A button pressed on a paired phone, timed to the clock's answer under Wine:
// the real clock with WEB <port> BEDIENING, its secret read off the network
// dialog as a person pairs a phone, then start/pause posted 30 times over
// loopback; for each, the time until its answer (204: the clock's own decision,
// which the request waits for) and until the main window's title has changed
// (read every millisecond). Median and worst of both, beside the goal (median
// under 30 ms, worst under 250 ms); then
// the same again during a flood of event streams and slow requests from many
// addresses, with a browser polling /state meanwhile.
#include <winsock2.h> // before windows.h, which the driver brings

#include "bench_clock.h"
#include "driver.h"
#include "resource.h"
#include "temp_folder.h"
#include "winsock_flood.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int PORT = 28140;
constexpr int PRESSES = 30;
// More than the server's gap between commands (250 ms) and Enter's
// double-press filter (500 ms), so that every press counts.
constexpr DWORD BETWEEN_PRESSES_MS = 600;
constexpr double GIVE_UP_MS = 5000;
constexpr DWORD ANSWER_LIMIT_MS = 5000;
// As an attack on the clock was made: 64 event streams from 4 addresses, 256
// slow requests from 16 more.
constexpr int FLOOD_EVENT_ADDRESSES = 4;
constexpr int FLOOD_SLOW_ADDRESSES = 16;
constexpr int FLOOD_PER_ADDRESS = 16;
constexpr unsigned PHONE_ADDRESS = 2;   // 127.0.0.2, during the flood
constexpr unsigned BROWSER_ADDRESS = 3; // 127.0.0.3, polling /state
constexpr DWORD BETWEEN_POLLS_MS = 100;

const char* const SCRIPT =
    "WEB 28140 BEDIENING\r\nTUNE START TUNES\\start.wav\r\nEND PRO\r\nROUND 600:00 5:00 1:00 2:00\r\nEND\r\n";

// The secret in the dialog's pairing link (after "#bediening="); empty when none shows.
std::string secret_from_dialog(ClockProcess& clock)
{
    clock.post_command(IDM_NETWORK);
    BoxView dialog;
    if (!clock.wait_for_dialog("Klok op het netwerk", &dialog)) return "";
    std::string link;
    wait_until([&] {
        link = field_text(dialog.window, IDC_WEB_REMOTE_LINK);
        return link.find("#bediening=") != std::string::npos;
    });
    press_button(dialog.window, IDCANCEL);
    wait_until([&] { return !shown(dialog.window); });
    const size_t at = link.find("#bediening=");
    return at == std::string::npos ? "" : link.substr(at + std::strlen("#bediening="));
}

// One request on a fresh connection from 127.0.0.from (the default address
// for 0); the answer's status code once its head has come (0 when none came
// within the limit).
int ask(const std::string& request, unsigned from = 0)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const DWORD limit = ANSWER_LIMIT_MS;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl((127u << 24) | from);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(PORT);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if ((from != 0 && bind(s, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) ||
        connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return 0;
    }
    send(s, request.data(), int(request.size()), 0);
    std::string answer;
    char buffer[512];
    for (int got; answer.find("\r\n") == std::string::npos && (got = recv(s, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, size_t(got));
    closesocket(s);
    int code = 0;
    std::sscanf(answer.c_str(), "HTTP/1.1 %d", &code);
    return code;
}

// One POST /bediening/start as a phone's page sends it.
int post_start(const std::string& secret, unsigned from = 0)
{
    return ask("POST /bediening/start HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(PORT) +
                   "\r\nX-Bediening: " + secret + "\r\nOrigin: http://127.0.0.1:" + std::to_string(PORT) +
                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
               from);
}

// The goal for a press on a quiet network: median and worst, in ms.
constexpr double GOAL_MEDIAN_MS = 30;
constexpr double GOAL_WORST_MS = 250;

void report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    if (times.empty()) {
        std::printf("%s: none\n", what);
        return;
    }
    std::printf("%s: median %.1f ms, worst %.1f ms (%zu presses)\n", what, times[times.size() / 2], times.back(),
                times.size());
}

struct Presses {
    std::vector<double> answered;       // ms until the answer
    std::vector<double> shown_on_title; // ms until the title changed
    int failed = 0;                     // not answered 204, or the title stayed
};

// PRESSES presses of start/pause from 127.0.0.from, each timed; stops at the
// first failure when strict.
Presses press_series(ClockProcess& clock, const std::string& secret, unsigned from, bool strict)
{
    Presses presses;
    for (int i = 0; i < PRESSES; ++i) {
        Sleep(BETWEEN_PRESSES_MS);
        const std::string before = clock.title();
        const double start = now_ms();
        const int code = post_start(secret, from);
        const double answer = now_ms();
        if (code != 204) {
            std::printf("press %d answered %d\n", i + 1, code);
            ++presses.failed;
            if (strict) return presses;
            continue;
        }
        while (clock.title() == before && now_ms() - start < GIVE_UP_MS) Sleep(1);
        if (clock.title() == before) {
            std::printf("press %d: the title did not change\n", i + 1);
            ++presses.failed;
            if (strict) return presses;
            continue;
        }
        presses.answered.push_back(answer - start);
        presses.shown_on_title.push_back(now_ms() - start);
    }
    return presses;
}

// A browser polling /state on a thread of its own, every BETWEEN_POLLS_MS.
class StatePoller {
public:
    StatePoller()
        : thread_([this] {
              while (!stop_) {
                  const double start = now_ms();
                  const int code = ask("GET /state HTTP/1.1\r\nHost: klok\r\nConnection: close\r\n\r\n",
                                       BROWSER_ADDRESS);
                  if (code == 200)
                      times_.push_back(now_ms() - start);
                  else
                      ++lost_;
                  Sleep(BETWEEN_POLLS_MS);
              }
          })
    {
    }
    ~StatePoller() { stop(); }
    void stop()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // After stop().
    void report()
    {
        std::sort(times_.begin(), times_.end());
        if (times_.empty()) {
            std::printf("/state polled during the flood: none answered, %d lost\n", lost_);
            return;
        }
        std::printf("/state polled during the flood: %zu answered (median %.1f ms, worst %.1f ms), %d lost\n",
                    times_.size(), times_[times_.size() / 2], times_.back(), lost_);
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<double> times_;
    int lost_ = 0;
    std::thread thread_;
};

} // namespace

int main()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    timeBeginPeriod(1); // Sleep(1) sleeps one millisecond, not a timer tick
    TempFolder folder;
    ClockProcess clock;
    if (!folder.write("default.clk", SCRIPT) || !folder.write_sound("TUNES\\start.wav") ||
        !clock.start(program_under_test(), folder.path(), "") || !clock.wait_for_window() || !clock.wait_visible()) {
        std::printf("the clock did not start\n");
        return 1;
    }
    const std::string secret = secret_from_dialog(clock);
    if (secret.size() != 32) {
        std::printf("no pairing link in the network dialog\n");
        return 1;
    }
    clock.send_command(IDM_BEGIN_SESSION); // round 1 runs; each press pauses or continues it

    const Presses quiet = press_series(clock, secret, 0, true);
    if (quiet.failed > 0) return 1;
    report("a phone's start/pause to its answer (204)", quiet.answered);
    report("a phone's start/pause to the clock's changed title", quiet.shown_on_title);
    for (const std::vector<double>* series : {&quiet.answered, &quiet.shown_on_title}) {
        std::vector<double> times = *series;
        std::sort(times.begin(), times.end());
        const bool met = times[times.size() / 2] < GOAL_MEDIAN_MS && times.back() < GOAL_WORST_MS;
        std::printf("  goal (median under %.0f ms, worst under %.0f ms): %s\n", GOAL_MEDIAN_MS, GOAL_WORST_MS,
                    met ? "met" : "NOT met");
    }

    Presses flooded;
    {
        WinsockFlood flood(PORT, FLOOD_EVENT_ADDRESSES, FLOOD_SLOW_ADDRESSES, FLOOD_PER_ADDRESS);
        if (!flood.wait_for_rounds(5)) {
            std::printf("the flood did not get going\n");
            return 1;
        }
        StatePoller poller;
        flooded = press_series(clock, secret, PHONE_ADDRESS, false);
        poller.stop();
        std::printf("during a flood of %d event streams and %d slow requests from %d addresses (%d connections "
                    "opened, %d slow ones closed unanswered, %d told 503, %d event streams closed):\n",
                    FLOOD_EVENT_ADDRESSES * FLOOD_PER_ADDRESS, FLOOD_SLOW_ADDRESSES * FLOOD_PER_ADDRESS,
                    FLOOD_EVENT_ADDRESSES + FLOOD_SLOW_ADDRESSES, flood.connections(), flood.slow_closed(),
                    flood.slow_answered(), flood.events_closed());
        report("  a phone's start/pause to its answer", flooded.answered);
        report("  a phone's start/pause to the clock's changed title", flooded.shown_on_title);
        std::printf("  presses that failed: %d of %d\n", flooded.failed, PRESSES);
        poller.report();
    }
    clock.close();
    timeEndPeriod(1);
    WSACleanup();
    return flooded.failed > 0 ? 1 : 0;
}
