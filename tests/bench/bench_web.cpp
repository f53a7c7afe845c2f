// The clock on the network, timed as the club meets it under Wine: from a step
// of the clock to its event at a browser (median and worst over 100 steps), the
// clock's share of a processor while 64 browsers follow it, and the longest
// wait between events while 60 phones download a 30 MB signal.
#define FD_SETSIZE 256 // more sockets at once than Windows' default 64
#include <winsock2.h>  // before windows.h, which the driver brings

#include "bench_clock.h"
#include "driver.h"
#include "linux_command.h"
#include "temp_folder.h"
#include "tone_wav.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int PORT = 28090;
constexpr int STEPS = 100;
constexpr int BROWSERS = 64;
constexpr DWORD FOLLOW_MS = 20000;
constexpr int DOWNLOADERS = 60;
constexpr size_t SIGNAL_BYTES = 30u * 1024 * 1024;
constexpr DWORD DOWNLOAD_LIMIT_MS = 300000;
// The page server lets one address hold sixteen connections: eight phones share one here.
constexpr int PHONES_PER_ADDRESS = 8;

// The large signal sits in the extra slot, which this evening never sounds.
const char* const SCRIPT =
    "WEB 28090\r\nTUNE EXTRA TUNES\\groot.wav\r\nEND PRO\r\nROUND 600:00 5:00 1:00 2:00\r\nEND\r\n";

// A phone's connection to the clock, from a loopback address of its own
// (127.0.0.10 and on) shared with a few others.
SOCKET connect_phone(int phone)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 9 + unsigned(phone / PHONES_PER_ADDRESS));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(PORT);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

bool send_text(SOCKET s, const char* text) { return send(s, text, int(strlen(text)), 0) == int(strlen(text)); }

// A browser on the event stream: connected and asked.
SOCKET follow_events(int phone = 0)
{
    const SOCKET s = connect_phone(phone);
    if (s != INVALID_SOCKET) send_text(s, "GET /events HTTP/1.1\r\nHost: klok\r\n\r\n");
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

// The clock's process as Linux sees it. Other clocks may run on this machine
// (another engineer's tests): ours is the one started from this exe's path.
class LinuxClock {
public:
    LinuxClock(const std::string& scratch, const std::string& exe) : scratch_(scratch)
    {
        wait_until([&] {
            pids_ = linux_output("for p in $(pgrep -f '[t]afeltempo[.]exe'); do sed -z 1q /proc/$p/cmdline | "
                                 "tr -d '[:cntrl:]' | grep -qixF '" + exe + "' && printf '%s ' $p; done",
                                 scratch_);
            return found();
        });
    }
    bool found() const { return pids_.find_first_of("0123456789") != std::string::npos; }

    // Processor time of every thread, in seconds.
    double cpu_seconds() const
    {
        const std::string ticks = linux_output("for p in " + pids_ + "; do cat /proc/$p/stat; done | awk -v hz=$(getconf "
                                               "CLK_TCK) '{t += $14 + $15} END {print t / hz}'",
                                               scratch_);
        return std::atof(ticks.c_str());
    }

    // Resident memory, in MB.
    double memory_mb() const
    {
        const std::string kb =
            linux_output("for p in " + pids_ + "; do cat /proc/$p/status; done | awk '/^VmRSS/ {t += $2} END {print t}'",
                         scratch_);
        return std::atof(kb.c_str()) / 1024.0;
    }

private:
    std::string scratch_;
    std::string pids_;
};

double cpu_share(const LinuxClock& clock, const std::vector<SOCKET>& browsers)
{
    const double cpu_before = clock.cpu_seconds();
    const double wall_before = now_ms();
    keep_reading(browsers, FOLLOW_MS);
    return (clock.cpu_seconds() - cpu_before) * 1000.0 / (now_ms() - wall_before) * 100.0;
}

// Samples the clock's memory on a thread of its own, so that the browsers'
// reading is never held up by it; the largest sample counts.
class MemoryWatch {
public:
    explicit MemoryWatch(const LinuxClock& clock)
        : thread_([this, &clock] {
              while (!stop_) {
                  const double mb = clock.memory_mb();
                  if (mb > largest_) largest_ = mb;
                  Sleep(250);
              }
          })
    {
    }
    ~MemoryWatch() { stop(); }
    double stop()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return largest_;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<double> largest_{0};
    std::thread thread_;
};

struct Downloads {
    int whole = 0;        // downloads that got every byte
    double seconds = 0;   // until the last was done
    double worst_gap = 0; // ms between two events at the browser following the clock
    double median_gap = 0;
    size_t events = 0;
};

// Sixty phones fetch the large signal at once, reading as fast as they can,
// while one more follows the clock's events, which come every second.
Downloads download_signal(size_t signal_bytes)
{
    Downloads result;
    const SOCKET follower = follow_events(DOWNLOADERS);
    std::string pending;
    if (follower == INVALID_SOCKET || !next_event(follower, pending)) return result;
    std::vector<SOCKET> phones;
    std::vector<size_t> got;
    for (int i = 0; i < DOWNLOADERS; ++i) {
        const SOCKET s = connect_phone(i);
        if (s == INVALID_SOCKET) continue;
        send_text(s, "GET /signal/extra HTTP/1.1\r\nHost: klok\r\nConnection: close\r\n\r\n");
        phones.push_back(s);
        got.push_back(0);
    }
    const double start = now_ms();
    double last_event = start;
    std::vector<double> gaps;
    size_t open = phones.size();
    static char buffer[65536];
    while (open > 0 && now_ms() - start < DOWNLOAD_LIMIT_MS) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(follower, &readable);
        for (SOCKET s : phones)
            if (s != INVALID_SOCKET) FD_SET(s, &readable);
        timeval wait{0, 100000};
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
        if (FD_ISSET(follower, &readable)) {
            const int n = recv(follower, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            pending.append(buffer, size_t(n));
            for (size_t at; (at = pending.find("\n\n")) != std::string::npos; pending.erase(0, at + 2)) {
                if (pending.compare(0, 5, "data:") != 0) continue;
                const double now = now_ms();
                gaps.push_back(now - last_event);
                last_event = now;
            }
        }
        for (size_t i = 0; i < phones.size(); ++i) {
            if (phones[i] == INVALID_SOCKET || !FD_ISSET(phones[i], &readable)) continue;
            const int n = recv(phones[i], buffer, sizeof buffer, 0);
            if (n > 0) {
                got[i] += size_t(n);
                continue;
            }
            closesocket(phones[i]);
            phones[i] = INVALID_SOCKET;
            --open;
            if (got[i] > signal_bytes) ++result.whole; // the head and every byte of the file
        }
    }
    result.seconds = (now_ms() - start) / 1000.0;
    gaps.push_back(now_ms() - last_event); // the wait since the last one counts too
    std::sort(gaps.begin(), gaps.end());
    result.worst_gap = gaps.back();
    result.median_gap = gaps[gaps.size() / 2];
    result.events = gaps.size() - 1;
    for (SOCKET s : phones)
        if (s != INVALID_SOCKET) closesocket(s);
    closesocket(follower);
    return result;
}

} // namespace

int main()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    TempFolder folder;
    ClockProcess clock;
    const std::string signal = silent_wav(SIGNAL_BYTES - WAV_HEADER_SIZE);
    const std::string exe = program_under_test();
    if (!folder.write("default.clk", SCRIPT) || !folder.write("TUNES\\groot.wav", signal) ||
        !clock.start(exe, folder.path(), "") ||
        !clock.wait_for_window() || !clock.wait_visible()) {
        std::printf("the clock did not start\n");
        return 1;
    }
    const LinuxClock linux_clock(folder.path(), exe);
    if (!linux_clock.found()) {
        std::printf("the clock's Linux process was not found\n");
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

    const double alone = cpu_share(linux_clock, {});
    std::vector<SOCKET> browsers;
    for (int i = 0; i < BROWSERS; ++i) browsers.push_back(follow_events(i));
    const double followed = cpu_share(linux_clock, browsers);
    clock.send_command(39998); // IDM_START_PAUSE: paused, the face stands still and nothing is sent
    const double paused = cpu_share(linux_clock, browsers);
    std::printf("the clock's processor share over %d s (every thread, as Linux counts it): %.2f %% running without "
                "browsers, %.2f %% running with %d following it, %.2f %% paused with them\n",
                int(FOLLOW_MS / 1000), alone, followed, BROWSERS, paused);
    for (SOCKET s : browsers) closesocket(s);

    clock.send_command(39998); // running again: an event every second
    Sleep(2000);               // the server sees the browsers go
    const double memory_before = linux_clock.memory_mb();
    MemoryWatch watch(linux_clock);
    const Downloads downloads = download_signal(signal.size());
    const double memory_most = watch.stop();
    std::printf("%d phones downloading a %zu MB signal: %d whole in %.1f s; between the clock's events meanwhile: "
                "median %.0f ms, worst %.0f ms (%zu events); the clock's memory %.0f MB before, at most %.0f MB\n",
                DOWNLOADERS, signal.size() >> 20, downloads.whole, downloads.seconds, downloads.median_gap,
                downloads.worst_gap, downloads.events, memory_before, memory_most);
    clock.close();
    WSACleanup();
    return 0;
}
