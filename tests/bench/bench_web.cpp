// The clock on the network, timed as the club meets it under Wine: from a step
// of the clock to its event at a browser (median and worst over 100 steps),
// and the clock's share of a processor while 64 browsers follow it.
#include <winsock2.h> // before windows.h, which the driver brings

#include "driver.h"
#include "linux_command.h"
#include "scratch_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int PORT = 28090;
constexpr int STEPS = 100;
constexpr int BROWSERS = 64;
constexpr DWORD FOLLOW_MS = 20000;

const char* const SCRIPT = "WEB 28090\r\nEND PRO\r\nROUND 600:00 5:00 1:00 2:00\r\nEND\r\n";

double now_ms()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// A browser on the event stream: connected, asked, its first event read.
SOCKET follow_events()
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(PORT);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return INVALID_SOCKET;
    const char request[] = "GET /events HTTP/1.1\r\nHost: klok\r\n\r\n";
    send(s, request, sizeof request - 1, 0);
    return s;
}

// Reads until a whole new event ("data: ...\n\n") has come; false on a close.
bool next_event(SOCKET s, std::string& pending)
{
    for (;;) {
        const size_t data = pending.find("data:");
        const size_t end = data == std::string::npos ? std::string::npos : pending.find("\n\n", data);
        if (end != std::string::npos) {
            pending.erase(0, end + 2);
            return true;
        }
        char buffer[4096];
        const int got = recv(s, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        pending.append(buffer, size_t(got));
    }
}

// Reads whatever the browsers were sent, for as long as ms lasts.
void keep_reading(const std::vector<SOCKET>& browsers, DWORD ms)
{
    const double until = now_ms() + ms;
    char buffer[4096];
    while (now_ms() < until) {
        if (browsers.empty()) {
            Sleep(100);
            continue;
        }
        fd_set readable;
        FD_ZERO(&readable);
        for (SOCKET s : browsers) FD_SET(s, &readable);
        timeval wait{0, 100000};
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
        for (SOCKET s : browsers)
            if (FD_ISSET(s, &readable)) recv(s, buffer, sizeof buffer, 0);
    }
}

// The processor time of the clock as Linux counts it (every thread of the
// Wine process), in seconds.
double clock_cpu_seconds(const std::string& scratch)
{
    const std::string ticks = linux_output(
        "awk -v hz=$(getconf CLK_TCK) '{print ($14 + $15) / hz}' /proc/$(pgrep -n -f '[t]afeltempo[.]exe')/stat", scratch);
    return std::atof(ticks.c_str());
}

double cpu_share(const std::string& scratch, const std::vector<SOCKET>& browsers)
{
    const double cpu_before = clock_cpu_seconds(scratch);
    const double wall_before = now_ms();
    keep_reading(browsers, FOLLOW_MS);
    return (clock_cpu_seconds(scratch) - cpu_before) * 1000.0 / (now_ms() - wall_before) * 100.0;
}

} // namespace

int main()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    ScratchFolder folder;
    ClockProcess clock;
    if (!folder.write("default.clk", SCRIPT) || !clock.start(program_under_test(), folder.path(), "") ||
        !clock.wait_for_window() || !clock.wait_visible()) {
        std::printf("the clock did not start\n");
        return 1;
    }
    clock.send_command(40052); // IDM_BEGIN_SESSION: round 1 runs, every step changes the face

    SOCKET browser = follow_events();
    std::string pending;
    if (browser == INVALID_SOCKET || !next_event(browser, pending)) {
        std::printf("no event stream on port %d\n", PORT);
        return 1;
    }
    std::vector<double> latencies;
    for (int i = 0; i < STEPS; ++i) {
        Sleep(20); // the clock's own second may also bring an event: let it pass
        pending.clear();
        u_long waiting = 0;
        while (ioctlsocket(browser, FIONREAD, &waiting) == 0 && waiting > 0) next_event(browser, pending);
        const double before = now_ms();
        clock.force_tick();
        if (!next_event(browser, pending)) break;
        latencies.push_back(now_ms() - before);
    }
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) return 1;
    std::printf("step to event at a browser: median %.1f ms, worst %.1f ms (%zu steps)\n",
                latencies[latencies.size() / 2], latencies.back(), latencies.size());
    closesocket(browser);

    const double alone = cpu_share(folder.path(), {});
    std::vector<SOCKET> browsers;
    for (int i = 0; i < BROWSERS; ++i) browsers.push_back(follow_events());
    const double followed = cpu_share(folder.path(), browsers);
    clock.send_command(39998); // IDM_START_PAUSE: paused, the face stands still and nothing is sent
    const double paused = cpu_share(folder.path(), browsers);
    std::printf("the clock's processor share over %d s (every thread, as Linux counts it): %.2f %% running without "
                "browsers, %.2f %% running with %d following it, %.2f %% paused with them\n",
                int(FOLLOW_MS / 1000), alone, followed, BROWSERS, paused);
    for (SOCKET s : browsers) closesocket(s);
    clock.close();
    WSACleanup();
    return 0;
}
