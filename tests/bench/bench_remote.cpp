// A button pressed on a paired phone, timed to the clock's answer under Wine:
// the real clock with WEB <port> BEDIENING, its secret read off the network
// dialog as a person pairs a phone, then start/pause posted 30 times over
// loopback; for each, the time until the 202 and until the main window's
// title has changed (read every millisecond). Median and worst of both.
#include <winsock2.h> // before windows.h, which the driver brings

#include "bench_clock.h"
#include "driver.h"
#include "resource.h"
#include "temp_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int PORT = 28140;
constexpr int PRESSES = 30;
// More than the server's gap between commands (250 ms) and Enter's
// double-press filter (500 ms), so that every press counts.
constexpr DWORD BETWEEN_PRESSES_MS = 600;
constexpr double GIVE_UP_MS = 5000;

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

// One POST /bediening/start as a phone's page sends it; the answer's status
// code once its head has come (0 when none came).
int post_start(const std::string& secret)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(PORT);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return 0;
    }
    const std::string request = "POST /bediening/start HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(PORT) +
                                "\r\nX-Bediening: " + secret +
                                "\r\nOrigin: http://127.0.0.1:" + std::to_string(PORT) +
                                "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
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

void report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f ms, worst %.1f ms (%zu presses)\n", what, times[times.size() / 2], times.back(),
                times.size());
}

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

    std::vector<double> answered, shown_on_title;
    for (int i = 0; i < PRESSES; ++i) {
        Sleep(BETWEEN_PRESSES_MS);
        const std::string before = clock.title();
        const double start = now_ms();
        const int code = post_start(secret);
        const double answer = now_ms();
        if (code != 202) {
            std::printf("press %d answered %d\n", i + 1, code);
            return 1;
        }
        while (clock.title() == before && now_ms() - start < GIVE_UP_MS) Sleep(1);
        if (clock.title() == before) {
            std::printf("press %d: the title did not change\n", i + 1);
            return 1;
        }
        answered.push_back(answer - start);
        shown_on_title.push_back(now_ms() - start);
    }
    report("a phone's start/pause to the 202", answered);
    report("a phone's start/pause to the clock's changed title", shown_on_title);
    clock.close();
    timeEndPeriod(1);
    WSACleanup();
    return 0;
}
