// A burst of large sounds under Wine: the test sound made a 32 MB WAVE file
// (written here: a little over three minutes of stereo at 44.1 kHz), F5
// pressed 40 times in quick succession, and the clock's memory watched as
// Linux counts it (its resident set, every thread of the Wine process):
// before, at its peak, and once settled, beside the bound the clock holds its
// sounds to. The streams at the sound server say how many really sound.
#include "bench_clock.h"
#include "clock/sound_budget.h"
#include "driver.h"
#include "linux_command.h"
#include "temp_folder.h"
#include "wave_file.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t FILE_BYTES = std::size_t(32) << 20;
constexpr int PRESSES = 40;
constexpr DWORD BETWEEN_PRESSES_MS = 20;
constexpr DWORD SETTLE_MS = 1500;
// Every press is decoded, waits for a voice and plays or is refused: the
// memory is read every READ_EVERY_MS from then until it stays within
// SETTLED_MB over one reading, or GIVE_UP_MS have passed.
constexpr DWORD AFTER_BURST_MS = 4000;
constexpr DWORD READ_EVERY_MS = 1000;
constexpr double SETTLED_MB = 2.0;
constexpr double GIVE_UP_MS = 60000;
constexpr double MB = 1024.0 * 1024.0;

// A quiet tone of 16-bit stereo at 44.1 kHz, FILE_BYTES long in all.
std::string large_wav()
{
    const std::size_t data_size = (FILE_BYTES - WAV_HEADER_SIZE) / 4 * 4;
    std::string out;
    out.reserve(FILE_BYTES);
    put_wav_header(out, {.channels = 2, .rate = 44100, .bits = 16}, std::uint32_t(data_size));
    const double step = 2 * std::acos(-1.0) * 440.0 / 44100.0;
    for (std::size_t frame = 0; frame < data_size / 4; ++frame) {
        const double value = 0.05 * std::sin(step * double(frame % 44100));
        put_sample16(out, value);
        put_sample16(out, value);
    }
    return out;
}

std::string shell_quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The clock's Linux process id: the newest process whose command is exactly
// this program's Windows path, as Wine names it (other trees' clocks may run).
std::string clock_pid(const std::string& scratch)
{
    const std::string newest = "for p in /proc/[0-9]*; do [ \"$(tr '\\0' '\\n' <$p/cmdline | head -n 1)\" = " +
                               shell_quoted(program_under_test()) +
                               " ] && echo ${p#/proc/}; done 2>/dev/null | sort -n | tail -n 1";
    const std::string pid = linux_output(newest, scratch);
    return pid.substr(0, pid.find('\n'));
}

// A field of the process's /proc/PID/status in MB (VmRSS now, VmHWM its
// peak); negative when it cannot be read.
double memory_mb(const std::string& pid, const std::string& field, const std::string& scratch)
{
    const std::string kb = linux_output("awk '/^" + field + ":/ {print $2}' /proc/" + pid + "/status", scratch);
    return kb.empty() || kb[0] < '0' || kb[0] > '9' ? -1.0 : std::atof(kb.c_str()) / 1024.0;
}

// The streams the sound server is playing now: one for each sound the clock
// has on a device, the ones that really sound.
int streams_playing(const std::string& scratch)
{
    const std::string count = linux_output("pactl list short sink-inputs | wc -l", scratch);
    return count.empty() || count[0] < '0' || count[0] > '9' ? -1 : std::atoi(count.c_str());
}

} // namespace

int main()
{
    TempFolder folder;
    ClockProcess clock;
    const bool written = folder.write("default.clk", "END PRO\r\nROUND 600:00 5:00 1:00 2:00\r\nEND\r\n") &&
                         folder.write("TUNES\\Bus Horn.wav", large_wav());
    if (!written || !clock.start(program_under_test(), folder.path(), "") || !clock.wait_for_window() ||
        !clock.wait_visible()) {
        std::printf("the clock did not start\n");
        return 1;
    }
    Sleep(SETTLE_MS);
    const std::string pid = clock_pid(folder.path());
    const double before = memory_mb(pid, "VmRSS", folder.path());
    const double start_peak = memory_mb(pid, "VmHWM", folder.path());
    const double burst_ms = now_ms();
    for (int i = 0; i < PRESSES; ++i) {
        clock.post_key_up(VK_F5);
        Sleep(BETWEEN_PRESSES_MS);
    }
    Sleep(AFTER_BURST_MS);
    double after = memory_mb(pid, "VmRSS", folder.path()), last = -1;
    int streams = streams_playing(folder.path());
    while (std::fabs(after - last) > SETTLED_MB && now_ms() - burst_ms < GIVE_UP_MS && after >= 0) {
        Sleep(READ_EVERY_MS);
        last = after;
        after = memory_mb(pid, "VmRSS", folder.path());
        streams = std::max(streams, streams_playing(folder.path()));
    }
    const double peak = memory_mb(pid, "VmHWM", folder.path());
    const std::string title = clock.title();
    const double seconds = (now_ms() - burst_ms) / 1000.0;
    clock.close();
    if (before < 0 || peak < 0 || after < 0) {
        std::printf("the clock's memory could not be read\n");
        return 1;
    }
    const double bound = double(SOUND_MEMORY_BUDGET) / MB;
    std::printf("%d quick F5 with a %.0f MB WAVE file as the test sound, the clock's resident memory "
                "as Linux counts it:\n",
                PRESSES, double(FILE_BYTES) / MB);
    std::printf("  before %.0f MB (start-up peak %.0f MB), peak %.0f MB: +%.0f MB (bound on what the sounds hold: "
                "%.0f MB)\n",
                before, start_peak, peak, peak - before, bound);
    std::printf("  settled %.0f s after the first press at %.0f MB\n", seconds, after);
    std::printf("  sounds playing at once (streams at the sound server): %d\n", streams);
    std::printf("  the title then: \"%s\"\n", title.c_str());
    return peak - before <= bound ? 0 : 1;
}
