// The clock's signals, timed by ear under Wine: from the moment a signal is due
// on the clock's one-second grid to the onset of its sound in a recording of the
// sound server (median and worst over a short evening), and the clock's share
// of a processor while its sounds play. Run with tests/sound_server.sh's server.
#include "bench_clock.h"
#include "driver.h"
#include "linux_command.h"
#include "onsets.h"
#include "recording.h"
#include "short_evening.h"
#include "temp_folder.h"
#include "tone_wav.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr DWORD AFTER_LAST_SIGNAL_MS = 1500;
// A sound further than this from its second is not taken for that signal.
constexpr double MATCH_WINDOW_MS = 500;
constexpr double GOAL_MEDIAN_MS = 30;
constexpr double GOAL_WORST_MS = 100;
constexpr DWORD KEY_SETTLE_MS = 1000;
constexpr int REFERENCE_PLAYS = 5;
constexpr DWORD REFERENCE_GAP_MS = 700;

std::string shell_quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The processor time of the clock as Linux counts it (every thread of the
// Wine process, the sound thread included), in seconds; negative when it
// cannot be found. The process is the newest whose command is exactly this
// program's Windows path, as Wine names it: other trees' clocks may run too.
double clock_cpu_seconds(const std::string& scratch, const std::string& program)
{
    const std::string pid = "$(for p in /proc/[0-9]*; do [ \"$(tr '\\0' '\\n' <$p/cmdline 2>/dev/null | head -n 1)\" = " +
                            shell_quoted(program) + " ] && echo ${p#/proc/}; done | sort -n | tail -n 1)";
    const std::string ticks =
        linux_output("awk -v hz=$(getconf CLK_TCK) '{print ($14 + $15) / hz}' /proc/" + pid + "/stat", scratch);
    return ticks.empty() || ticks[0] < '0' || ticks[0] > '9' ? -1.0 : std::atof(ticks.c_str());
}

// The recording's file size as the driver saw it grow, at driver time.
struct SizeSeen {
    double ms;
    long long bytes;
};

// The clock's title as it changed, at driver time.
struct TitleSeen {
    double ms;
    std::string title;
};

// Watches the file grow and the title change until told to stop, every
// millisecond or so.
void watch(const Recording& recording, const ClockProcess& clock, const std::atomic<bool>& stop,
           std::vector<SizeSeen>* sizes, std::vector<TitleSeen>* titles)
{
    long long last = -1;
    while (!stop) {
        const long long bytes = recording.bytes_now();
        const double ms = now_ms();
        if (bytes != last) sizes->push_back({ms, bytes});
        last = bytes;
        std::string title = clock.title();
        if (titles->empty() || titles->back().title != title) titles->push_back({now_ms(), std::move(title)});
        Sleep(1);
    }
}

// The driver time of the recording's first sample. Every look at the file
// proves that what it held by then had been recorded by then, so the first
// sample came no later than (time seen - duration held); the least of these
// is taken. It errs late by the shortest delay seen between recording a block
// and seeing it in the file (the recorder's 10 ms latency and the 1 ms between
// looks at most), and early by at most the sink's 10 ms render-ahead: the
// figures below are good to about 10 ms either way.
double first_sample_ms(const std::vector<SizeSeen>& seen, const WavLayout& layout)
{
    double first = 1e300;
    const double bytes_per_ms = double(layout.rate) * layout.bytes_per_frame / 1000.0;
    for (const SizeSeen& s : seen)
        if (s.bytes > static_cast<long long>(layout.data_offset))
            first = std::min(first, s.ms - double(s.bytes - static_cast<long long>(layout.data_offset)) / bytes_per_ms);
    return first;
}

// The onset of the tone of this pitch nearest to ms, as a delay after ms;
// none when no such tone sounded within MATCH_WINDOW_MS of it.
bool heard_after(const std::vector<HeardTone>& tones, double first_ms, double hz, double ms, double* delay)
{
    double best = MATCH_WINDOW_MS;
    for (const HeardTone& tone : tones) {
        const double d = first_ms + tone.onset * 1000.0 - ms;
        if (tone.hz == hz && std::fabs(d) < std::fabs(best)) best = d;
    }
    *delay = best;
    return std::fabs(best) < MATCH_WINDOW_MS;
}

// When the title first named the file (the clock writes it after painting
// the step that played it), as a delay after ms; none within the match window.
bool titled_after(const std::vector<TitleSeen>& titles, const std::string& file, double ms, double* delay)
{
    for (const TitleSeen& t : titles)
        if (t.ms >= ms - MATCH_WINDOW_MS && t.ms < ms + MATCH_WINDOW_MS && t.title.find(file) != std::string::npos) {
            *delay = t.ms - ms;
            return true;
        }
    return false;
}

const char* file_of(double hz)
{
    for (const SignalFile& f : SIGNAL_FILES)
        if (f.hz == hz) return f.path + 6; // after "TUNES\\"
    return "";
}

// "median 58.0 ms, worst 127.0 ms"
std::string median_and_worst(std::vector<double> values)
{
    if (values.empty()) return "none";
    std::sort(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "median %.1f ms, worst %.1f ms", values[values.size() / 2], values.back());
    return text;
}

} // namespace

int main()
{
    TempFolder folder;
    ClockProcess clock;
    bool written = folder.write("default.clk", EVENING_SCRIPT);
    for (const SignalFile& signal : SIGNAL_FILES)
        written = written && folder.write(signal.path, tone_wav({.hz = signal.hz, .ms = signal.ms}));
    if (!written || !clock.start(program_under_test(), folder.path(), "") || !clock.wait_for_window() ||
        !clock.wait_visible()) {
        std::printf("the clock did not start\n");
        return 1;
    }
    Recording recording;
    if (!recording.start(folder.full("heard.wav"), folder.path())) {
        std::printf("no recording: %s\n", recording.why().c_str());
        return 1;
    }
    std::atomic<bool> stop_watching{false};
    std::vector<SizeSeen> sizes;
    std::vector<TitleSeen> titles;
    std::thread watcher(watch, std::cref(recording), std::cref(clock), std::cref(stop_watching), &sizes, &titles);

    // The first key a program handles under Wine costs tens of milliseconds
    // more than the next (its keyboard handling is set up then): one that
    // the clock ignores goes first, so Enter is handled as soon as it comes.
    clock.post_key_up(VK_F4);
    Sleep(KEY_SETTLE_MS);
    const double cpu_before = clock_cpu_seconds(folder.path(), program_under_test());
    // The grid starts where the clock handles Enter, within a millisecond or
    // so of this post; every step is a whole second after it.
    const double enter_ms = now_ms();
    clock.post_key_up(VK_RETURN);
    Sleep(EVENING_END_SECOND * 1000 + AFTER_LAST_SIGNAL_MS);
    const double evening_ms = now_ms() - enter_ms;
    const double cpu_after = clock_cpu_seconds(folder.path(), program_under_test());
    clock.close();

    // For reference, what Wine and the sound server take by themselves: the
    // start tone played by this program through PlaySound, a few times.
    const std::string reference = tone_wav({.hz = START_HZ, .ms = 300});
    std::vector<double> reference_calls;
    for (int i = 0; i < REFERENCE_PLAYS; ++i) {
        Sleep(REFERENCE_GAP_MS);
        reference_calls.push_back(now_ms());
        PlaySoundA(reference.data(), nullptr, SND_MEMORY | SND_SYNC | SND_NODEFAULT);
    }
    Sleep(AFTER_LAST_SIGNAL_MS);
    stop_watching = true;
    watcher.join();
    recording.stop();

    const std::string file = folder.read("heard.wav");
    WavLayout layout;
    RecordedSound sound;
    std::string why;
    if (!wav_layout(file, &layout, &why) || !read_recording(file, &sound, &why)) {
        std::printf("the recording could not be read: %s\n", why.c_str());
        return 1;
    }
    const double first_ms = first_sample_ms(sizes, layout);
    const std::vector<HeardTone> tones = tones_heard(sound, SIGNAL_PITCHES);

    std::vector<double> heard, titled, title_to_heard, played;
    std::string each, missing;
    for (const DueSignal& due : EVENING) {
        const double due_ms = enter_ms + due.second * 1000.0;
        double delay = 0, title_delay = 0;
        if (!heard_after(tones, first_ms, due.hz, due_ms, &delay)) {
            missing.append(" ").append(std::to_string(due.second)).append(" s");
            continue;
        }
        heard.push_back(delay);
        each.append(" ").append(std::to_string(std::lround(delay)));
        if (titled_after(titles, file_of(due.hz), due_ms, &title_delay)) {
            titled.push_back(title_delay);
            title_to_heard.push_back(delay - title_delay);
        }
    }
    for (double call : reference_calls) {
        double delay = 0;
        if (heard_after(tones, first_ms, START_HZ, call, &delay)) played.push_back(delay);
    }
    if (heard.empty()) {
        std::printf("no signal was heard on its second; heard:\n%s", describe(tones).c_str());
        return 1;
    }
    int dropouts = 0;
    for (const HeardTone& tone : tones) dropouts += tone.dropouts;

    std::printf("signal due on the clock's grid to heard in the recording, %zu of %zu signals of a short evening: %s "
                "(goals: median < %.0f ms, worst < %.0f ms)\n",
                heard.size(), std::size(EVENING), median_and_worst(heard).c_str(), GOAL_MEDIAN_MS, GOAL_WORST_MS);
    std::printf("  each, in order, in ms:%s\n", each.c_str());
    if (!missing.empty()) std::printf("  not heard on its second:%s\n", missing.c_str());
    std::printf("  of which due to the title naming it (the step handled and painted): %s\n",
                median_and_worst(titled).c_str());
    std::printf("  and the title to heard: %s\n", median_and_worst(title_to_heard).c_str());
    std::printf("  for reference, PlaySound in this program to heard: %s (%zu plays)\n",
                median_and_worst(played).c_str(), played.size());
    std::printf("  dropouts heard inside the tones: %d\n", dropouts);
    if (cpu_before < 0 || cpu_after < 0)
        std::printf("the clock's processor share: its process was not found\n");
    else
        std::printf("the clock's processor share over the %.0f s evening (every thread, as Linux counts it): %.2f %%\n",
                    evening_ms / 1000.0, (cpu_after - cpu_before) * 1000.0 / evening_ms * 100.0);
    return missing.empty() ? 0 : 1;
}
