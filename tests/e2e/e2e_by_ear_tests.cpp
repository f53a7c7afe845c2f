// Scenarios by ear: the clock plays its signals itself (no TUNE PLAYER line),
// in a Wine prefix as a new user has it, and a recording of the sound server
// tells which signals sounded and when, each by its own pitch.
#include "e2e_scenario.h"
#include "linux_command.h"
#include "onsets.h"
#include "recording.h"
#include "short_evening.h"
#include "tone_wav.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// How far a signal may sound from its second on the grid: far less than half
// a second, so each lands on the clock's one-second grid. (How quickly it
// sounds is measured by make bench, not here.)
constexpr double GRID_TOLERANCE_S = 0.25;
// Nothing heard: the loudest sample stays below this (about -40 dB of full scale).
constexpr double SILENCE = 0.01;
constexpr DWORD AFTER_LAST_SIGNAL_MS = 1500;

const char* const HEARD_FILE = "heard.wav";

std::string pitch_at(double hz, double second)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.0f Hz at %d s", hz, int(std::lround(second)));
    return text;
}

// On a busy machine a sound can reach the recorder in pieces. A piece of one
// pitch that begins while that signal's own file would still be sounding
// (with this much slack for the pieces' delays) belongs to it; the scenarios
// leave more than this between two signals of one pitch.
constexpr double PIECE_SLACK_S = 0.4;

double signal_seconds(double hz)
{
    for (const SignalFile& signal : SIGNAL_FILES)
        if (signal.hz == hz) return signal.ms / 1000.0;
    return 0;
}

// The signals heard: the tones, with the pieces of each signal taken together.
std::vector<HeardTone> signals_heard(const std::vector<HeardTone>& tones)
{
    std::vector<HeardTone> signals;
    for (const HeardTone& tone : tones) {
        auto same = std::find_if(signals.rbegin(), signals.rend(), [&](const HeardTone& s) { return s.hz == tone.hz; });
        if (same != signals.rend() && tone.onset < same->onset + signal_seconds(tone.hz) + PIECE_SLACK_S) {
            same->end = std::max(same->end, tone.end);
            same->dropouts += tone.dropouts + 1;
        } else {
            signals.push_back(tone);
        }
    }
    return signals;
}

// A working folder, a script and its signals named in any language.
struct NamedCase;

class ByEar : public EndToEndScenario {
protected:
    Recording recording;

    void SetUp() override
    {
        EndToEndScenario::SetUp();
        if (HasFatalFailure()) return;
        if (!in_batch("plain")) GTEST_SKIP() << "runs in run.sh's batch plain, a prefix as a new user has it";
    }

    void TearDown() override
    {
        recording.stop();
        if (HasFailure()) keep_recording();
        EndToEndScenario::TearDown();
    }

    // A failed scenario's recording outlives its scratch folder, to be listened to.
    void keep_recording() const
    {
        char temp[MAX_PATH] = "";
        if (!folder.exists(HEARD_FILE) || !GetTempPathA(sizeof temp, temp)) return;
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '-';
        const std::string kept = std::string(temp) + "tafeltempo-heard-" + name + ".wav";
        if (CopyFileA(folder.full(HEARD_FILE).c_str(), kept.c_str(), FALSE))
            std::printf("The recording is kept in %s\n", unix_path(kept).c_str());
    }

    void write_signals(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        for (const SignalFile& signal : SIGNAL_FILES)
            ASSERT_TRUE(folder.write(signal.path, tone_wav({.hz = signal.hz, .ms = signal.ms}))) << signal.path;
    }

    void start_recording(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        ASSERT_TRUE(recording.start(folder.full(HEARD_FILE), folder.path())) << recording.why();
    }

    // Stops the recorder and reads back what it heard.
    RecordedSound heard(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        RecordedSound sound;
        EXPECT_TRUE(recording.stop()) << "the recorder did not end";
        std::string why;
        EXPECT_TRUE(read_recording(folder.read(HEARD_FILE), &sound, &why)) << why;
        return sound;
    }

    // Gives the clock the keyboard, as a director's click on it would.
    void bring_to_front(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        SetForegroundWindow(clock.window());
        ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == clock.window(); }))
            << "the clock never became the foreground window";
    }

    // The face changes, and changes again: the clock counts its seconds on
    // (a single change could be the button strip going away).
    void counts_on(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        for (int change = 1; change <= 2; ++change) {
            const ClientImage before = clock.capture();
            ASSERT_FALSE(before.pixels.empty()) << "the client area could not be read";
            ASSERT_TRUE(wait_until([&] { return clock.capture().pixels != before.pixels; }))
                << "the face stood still after change " << change - 1 << ": the clock stopped counting";
        }
    }

    // Starts the clock in the case's working folder; hears the start of round
    // 1 and its alarm 1 (when the case names one), by their pitches.
    void hears(const NamedCase& c, std::source_location where = std::source_location::current());
};

// ---- A short evening: every signal heard on its second, in order, by its own
// pitch, and nothing else; the clock keeps the foreground all the while.

TEST_F(ByEar, ShortEveningSoundsEverySignalOnItsSecond)
{
    write_signals();
    ASSERT_TRUE(folder.write("default.clk", EVENING_SCRIPT));
    launch_visible();
    if (HasFatalFailure()) return;
    if (!shows_title(idle_title())) return;
    bring_to_front();
    start_recording();
    if (HasFatalFailure()) return;

    clock.post_key_up(VK_RETURN);
    const DWORD started = GetTickCount();
    const DWORD evening_ms = EVENING_END_SECOND * 1000 + AFTER_LAST_SIGNAL_MS;
    int samples = 0;
    std::vector<std::string> away; // what had the foreground instead, when it was not the clock
    while (GetTickCount() - started < evening_ms) {
        const HWND front = GetForegroundWindow();
        ++samples;
        if (front != clock.window()) {
            char title[256] = "";
            GetWindowTextA(front, title, sizeof title);
            away.push_back(std::to_string((GetTickCount() - started) / 1000) + " s: \"" + title + "\"");
        }
        Sleep(100);
    }
    EXPECT_EQ(away, std::vector<std::string>{}) << "the clock lost the foreground (" << samples << " samples)";
    shows_title(idle_title({.status = "noise.wav"}));

    const RecordedSound sound = heard();
    const std::vector<HeardTone> tones = signals_heard(tones_heard(sound, SIGNAL_PITCHES));
    ASSERT_FALSE(tones.empty()) << "nothing was heard in " << sound.seconds() << " s of recording";

    // Each tone placed on a grid of whole seconds from the first, the noise at
    // Enter; the grid's phase is the median one of all tones, as the very first
    // sound may come later than the rest (the device is opened then).
    std::vector<double> phases;
    for (const HeardTone& tone : tones) {
        const double after_first = tone.onset - tones.front().onset;
        phases.push_back(after_first - std::round(after_first));
    }
    std::nth_element(phases.begin(), phases.begin() + phases.size() / 2, phases.end());
    const double phase = phases[phases.size() / 2];
    std::vector<std::string> expected, on_grid;
    for (const DueSignal& due : EVENING)
        expected.push_back(pitch_at(due.hz, due.second));
    for (const HeardTone& tone : tones) {
        const double second = tone.onset - tones.front().onset - phase;
        std::string seen = pitch_at(tone.hz, second);
        if (std::fabs(second - std::round(second)) > GRID_TOLERANCE_S)
            seen += " (" + std::to_string(second) + " s: off the grid)";
        on_grid.push_back(seen);
    }
    EXPECT_EQ(on_grid, expected) << "heard:\n" << describe(tones);

    // The noise still sounds when the signal after it begins: played side by side.
    for (size_t i = 1; i < tones.size(); ++i) {
        if (tones[i].hz != NOISE_HZ && tones[i - 1].hz == NOISE_HZ) {
            EXPECT_GT(tones[i - 1].end, tones[i].onset)
                << pitch_at(tones[i].hz, tones[i].onset - tones.front().onset - phase) << " cut the noise off";
        }
    }
}

// ---- The test sound: F5 on the idle clock, heard at its pitch.

TEST_F(ByEar, TestSoundIsHeard)
{
    write_signals();
    ASSERT_TRUE(folder.write("default.clk", EVENING_SCRIPT));
    launch_visible();
    if (HasFatalFailure()) return;
    if (!shows_title(idle_title())) return;
    start_recording();
    if (HasFatalFailure()) return;

    clock.post_key_up(VK_F5);
    shows_title(idle_title({.status = "Bus Horn.wav"}));
    Sleep(AFTER_LAST_SIGNAL_MS);
    const std::vector<HeardTone> tones = signals_heard(tones_heard(heard(), SIGNAL_PITCHES));
    ASSERT_EQ(tones.size(), 1u) << "heard:\n" << describe(tones);
    EXPECT_EQ(tones[0].hz, HORN_HZ) << "heard:\n" << describe(tones);
}

// ---- Names in any language: a working folder named in Polish and Russian,
// a UTF-8 script (as Notepad saves it) naming café.wav and 中文.wav, and an
// older Windows-1252 script naming café.wav. No countdown noise: Enter starts
// round 1 at once. Each signal heard by its own pitch.

const std::string CLUB_FOLDER = "\xC5\x81\xC3\xB3" "d\xC5\xBA_\xD0\xBA\xD0\xBB\xD1\x83\xD0\xB1"; // Łódź_клуб
const std::string CAFE = "caf\xC3\xA9.wav";                                                       // café.wav
const std::string CHINESE = "\xE4\xB8\xAD\xE6\x96\x87.wav";                                        // 中文.wav

struct NamedCase {
    const char* what;
    std::string folder;         // the working folder inside the scratch folder; "" for the scratch folder itself
    std::string script;         // the bytes of default.clk
    std::string alarm;          // the name alarm 1 sounds, 5 s into round 1; "" for none
};

void ByEar::hears(const NamedCase& c, std::source_location where)
{
    const auto trace = called_from(where);
    SCOPED_TRACE(c.what);
    const std::string work = c.folder.empty() ? "" : c.folder + "\\";
    ASSERT_TRUE(folder.write(work + "TUNES\\" + CAFE, tone_wav({.hz = START_HZ, .ms = 300})));
    ASSERT_TRUE(folder.write(work + "TUNES\\" + CHINESE, tone_wav({.hz = ALARM1_HZ, .ms = 300})));
    ASSERT_TRUE(folder.write(work + "default.clk", c.script));
    ASSERT_TRUE(clock.start(program_under_test(), c.folder.empty() ? folder.path() : folder.full(c.folder),
                            folder.full(PLAYER_LOG), folder.full(SHELL_LOG)));
    ASSERT_TRUE(clock.wait_for_window()) << "no window of class tafeltempo";
    ASSERT_TRUE(clock.wait_visible()) << "the window never became visible";
    if (!shows_title(idle_title())) return;
    start_recording();
    if (HasFatalFailure()) return;

    std::vector<double> expected = {START_HZ};
    clock.post_key_up(VK_RETURN);
    shows_title(running_title(PHASE_ROUND, 1, {.status = CAFE}));
    if (!c.alarm.empty()) {
        shows_title(running_title(PHASE_ROUND, 1, {.status = c.alarm}));
        expected.push_back(ALARM1_HZ);
    }
    Sleep(AFTER_LAST_SIGNAL_MS);
    const std::vector<HeardTone> tones = signals_heard(tones_heard(heard(), SIGNAL_PITCHES));
    std::vector<double> pitches;
    for (const HeardTone& tone : tones) pitches.push_back(tone.hz);
    EXPECT_EQ(pitches, expected) << "heard:\n" << describe(tones);
}

TEST_F(ByEar, Utf8ScriptInAFolderNamedInAnyLanguageSoundsEveryName)
{
    hears({"UTF-8 without a mark, in a folder named in Polish and Russian", CLUB_FOLDER,
           "TUNE START  TUNES\\" + CAFE + "\r\nTUNE ALARM1 TUNES\\" + CHINESE +
               "\r\nEND PRO\r\nROUND 0:15 0:10 0:05 0:05\r\nEND\r\n",
           CHINESE});
}

TEST_F(ByEar, Windows1252ScriptStillSoundsCafe)
{
    hears({"Windows-1252, as every older script", "",
           "TUNE START  TUNES\\caf\xE9.wav\r\nEND PRO\r\nROUND 0:15 0:10 0:05 0:05\r\nEND\r\n", ""});
}

// ---- A start signal that is a WAVE file by name and first bytes but cannot
// be played: the title says so, nothing is heard, and the clock counts on.

struct BrokenCase {
    const char* name;
    std::string (*content)();
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

std::string start_tone() { return tone_wav({.hz = START_HZ, .ms = 300}); }

const BrokenCase broken_cases[] = {
    // 16-bit mono frames are 2 bytes; the header claims 7.
    {"block_align_lies",
     [] {
         std::string wav = start_tone();
         wav[WAV_BLOCK_ALIGN_OFFSET] = 7;
         return wav;
     }},
    // The header stops in the middle of the fmt chunk.
    {"header_cut_off", [] { return start_tone().substr(0, 30); }},
    // A whole header whose data chunk holds no sample.
    {"no_samples",
     [] {
         std::string wav = start_tone().substr(0, WAV_HEADER_SIZE);
         wav.replace(WAV_DATA_SIZE_OFFSET, 4, std::string(4, '\0'));
         return wav;
     }},
};

class ByEarBrokenSignal : public ByEar, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ByEarBrokenSignal, SaysItDoesNotPlayAndCountsOn)
{
    const BrokenCase& c = GetParam();
    write_signals();
    ASSERT_TRUE(folder.write("TUNES\\start.wav", c.content()));
    ASSERT_TRUE(folder.write("default.clk", EVENING_SCRIPT));
    // No countdown: Enter starts round 1 with the broken start signal at once.
    ASSERT_TRUE(DeleteFileA(folder.full("TUNES\\noise.wav").c_str()));
    launch_visible();
    if (HasFatalFailure()) return;
    if (!shows_title(idle_title())) return;
    start_recording();
    if (HasFatalFailure()) return;

    clock.post_key_up(VK_RETURN);
    shows_title(running_title(PHASE_ROUND, 1, {.status = not_playing("start.wav")}));
    counts_on();
    const RecordedSound sound = heard();
    EXPECT_LT(peak_level(sound), SILENCE) << "something was heard:\n" << describe(tones_heard(sound, SIGNAL_PITCHES));
}

INSTANTIATE_TEST_SUITE_P(ByEar, ByEarBrokenSignal, ::testing::ValuesIn(broken_cases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

} // namespace
