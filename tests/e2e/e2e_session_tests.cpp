// Scenarios of a session: the real tafeltempo.exe driven by keys, menu commands
// and forced clock steps, and judged by what a person sees: the title, pixels of
// the face and the start button, message boxes, sounds started.
#include "e2e_scenario.h"
#include "face_look.h"
#include "person_steps.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The colours SESSION_SCRIPT names.
constexpr COLORREF ROUND_BACK = RGB(10, 120, 30);
constexpr COLORREF PAUSE_BACK = RGB(120, 20, 90);

// Paces presses of Enter so the second one counts (the filter drops gaps up to 499 ms).
constexpr DWORD SLOW_SECOND_PRESS_MS = 700;

// A command the program does not know.
constexpr int IDM_UNUSED = 40002;

// Round 1 is one minute, so "shorter" reaches its pause at once; alarm 1 is
// 40 s before its end, far enough for Forward to find it still ahead.
const char* const SESSION_SCRIPT =
    "# Two rounds for the end-to-end scenarios\r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDA 10 120 30\r\n"
    "COLOR FGDB 255 255 255\r\n"
    "COLOR BKDB 120 20 90\r\n"
    "TUNE START  TUNES\\start.wav\r\n"
    "TUNE ALARM1 TUNES\\alarm1.wav\r\n"
    "TUNE ALARM2 TUNES\\alarm2.wav\r\n"
    "TUNE BREAK  TUNES\\pauze.wav\r\n"
    "TUNE EXTRA  TUNES\\extra.wav\r\n"
    // The stand-in player's log shows which signal the clock chose; the
    // clock's own playing is judged by ear in e2e_by_ear_tests.cpp.
    "TUNE PLAYER SHELL\r\n"
    "END PRO\r\n"
    "ROUND 1:00 0:40 0:20 2:00\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

const char* const SESSION_SOUNDS[] = {
    "TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\alarm2.wav",
    "TUNES\\pauze.wav", "TUNES\\extra.wav",  "TUNES\\Bus Horn.wav",
};

const char* const NOISE = "TUNES\\noise.wav";

// What the window and the player log show once the steps have been taken.
struct Seen {
    std::string title;
    std::vector<std::string> sounds;
    COLORREF back = CLR_INVALID;
    COLORREF circle = CLR_INVALID;
};

bool operator==(const Seen& a, const Seen& b)
{
    return a.title == b.title && a.sounds == b.sounds && a.back == b.back && a.circle == b.circle;
}

// The session family: the two-round script, steps taken in order, and the
// title, sounds and colours seen after them.
class ClockScenario : public EndToEndScenario {
protected:
    void write_session(bool with_noise, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        ASSERT_TRUE(folder.write("default.clk", SESSION_SCRIPT));
        for (const char* sound : SESSION_SOUNDS)
            ASSERT_TRUE(folder.write_sound(sound));
        if (with_noise) {
            ASSERT_TRUE(folder.write_sound(NOISE));
        }
    }

    // Bottom-right of the face: the digits sit top-left and never reach it.
    COLORREF face_background() const
    {
        const RECT client = clock.client_rect();
        return clock.pixel(client.right - 4, client.bottom - 4);
    }

    Seen seen() const { return {clock.title(), sounds_started(), face_background(), clock.pixel(CIRCLE_X, CIRCLE_Y)}; }

    // Waits until the window shows expected, then compares for the record.
    // Says whether it did, so a scenario can stop when its starting state is wrong.
    bool expect_to_see(const Seen& expected, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        Seen now;
        wait_until([&] {
            now = seen();
            return now == expected;
        });
        EXPECT_EQ(now.title, expected.title);
        EXPECT_EQ(now.sounds, expected.sounds);
        EXPECT_EQ(now.back, expected.back) << "face background, as COLORREF 0x00BBGGRR";
        EXPECT_EQ(now.circle, expected.circle) << "start button circle, as COLORREF 0x00BBGGRR";
        return now == expected;
    }
};

// ---- Keys, menu commands and buttons, from start-up to the state they lead to.

struct SessionCase {
    const char* name;
    std::vector<Step> steps;
    std::string title;
    std::vector<std::string> sounds;
    COLORREF back;
    COLORREF circle;
};

void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.name; }

const std::string START = "TUNES\\start.wav";
const std::string HORN = "TUNES\\Bus Horn.wav";
const std::string ALARM1 = "TUNES\\alarm1.wav";
const std::string BREAK = "TUNES\\pauze.wav";

const SessionCase session_cases[] = {
    {"start_up_is_idle", {}, idle_title(), {}, IDLE_BACK, CIRCLE_RED},
    {"enter_without_noise_starts_round_one", {key(VK_RETURN), heard(1), tick()},
     running_title(PHASE_ROUND, 1, {.status = "start.wav"}), {START}, ROUND_BACK, CIRCLE_GREEN},
    {"menu_start_starts_round_one", {command(IDM_START_PAUSE), tick()},
     running_title(PHASE_ROUND, 1, {.status = "start.wav"}), {START}, ROUND_BACK, CIRCLE_GREEN},
    {"enter_twice_at_once_counts_once", {key(VK_RETURN), key(VK_RETURN), heard(1), key(VK_F5), tick()},
     running_title(PHASE_ROUND, 1, {.status = "Bus Horn.wav"}), {START, HORN}, ROUND_BACK, CIRCLE_GREEN},
    {"enter_twice_slowly_pauses", {key(VK_RETURN), pace(SLOW_SECOND_PRESS_MS), key(VK_RETURN)},
     paused_title(PHASE_ROUND, 1, {.status = "start.wav"}), {START}, ROUND_BACK, CIRCLE_RED},
    {"menu_start_twice_pauses_at_once", {command(IDM_START_PAUSE), command(IDM_START_PAUSE)},
     paused_title(PHASE_ROUND, 1, {.status = "start.wav"}), {START}, ROUND_BACK, CIRCLE_RED},
    {"f2_next_round", {key(VK_RETURN), heard(1), key(VK_F2), tick()},
     running_title(PHASE_ROUND, 2, {.status = "start.wav"}), {START, START}, ROUND_BACK, CIRCLE_GREEN},
    {"menu_next_round", {key(VK_RETURN), heard(1), command(IDM_NEXT_ROUND), tick()},
     running_title(PHASE_ROUND, 2, {.status = "start.wav"}), {START, START}, ROUND_BACK, CIRCLE_GREEN},
    {"f3_aborts", {key(VK_RETURN), heard(1), key(VK_F3), tick()},
     idle_title({.status = "start.wav"}), {START}, IDLE_BACK, CIRCLE_RED},
    {"menu_abort", {key(VK_RETURN), heard(1), command(IDM_ABORT), tick()},
     idle_title({.status = "start.wav"}), {START}, IDLE_BACK, CIRCLE_RED},
    {"f5_test_sound", {key(VK_RETURN), heard(1), key(VK_F5), tick()},
     running_title(PHASE_ROUND, 1, {.status = "Bus Horn.wav"}), {START, HORN}, ROUND_BACK, CIRCLE_GREEN},
    {"keypad_slash_test_sound", {key(VK_RETURN), heard(1), key(VK_DIVIDE), tick()},
     running_title(PHASE_ROUND, 1, {.status = "Bus Horn.wav"}), {START, HORN}, ROUND_BACK, CIRCLE_GREEN},
    {"menu_test_sound", {key(VK_RETURN), heard(1), command(IDM_TEST_SOUND), tick()},
     running_title(PHASE_ROUND, 1, {.status = "Bus Horn.wav"}), {START, HORN}, ROUND_BACK, CIRCLE_GREEN},
    {"test_sound_when_idle", {key(VK_F5), tick()},
     idle_title({.status = "Bus Horn.wav"}), {HORN}, IDLE_BACK, CIRCLE_RED},
    {"f1_forward_to_alarm_one", {key(VK_RETURN), heard(1), key(VK_F1)},
     running_title(PHASE_ROUND, 1, {.status = "alarm1.wav"}), {START, ALARM1}, ROUND_BACK, CIRCLE_GREEN},
    {"menu_forward", {key(VK_RETURN), heard(1), command(IDM_FORWARD)},
     running_title(PHASE_ROUND, 1, {.status = "alarm1.wav"}), {START, ALARM1}, ROUND_BACK, CIRCLE_GREEN},
    {"right_shortens_into_the_pause", {key(VK_RETURN), heard(1), key(VK_RIGHT), tick()},
     running_title(PHASE_PAUSE, 1, {.status = "pauze.wav"}), {START, BREAK}, PAUSE_BACK, CIRCLE_GREEN},
    {"menu_shorter", {key(VK_RETURN), heard(1), command(IDM_SHORTER), tick()},
     running_title(PHASE_PAUSE, 1, {.status = "pauze.wav"}), {START, BREAK}, PAUSE_BACK, CIRCLE_GREEN},
    {"shorter_button", {key(VK_RETURN), heard(1), command(IDC_SHORTER_BUTTON), tick()},
     running_title(PHASE_PAUSE, 1, {.status = "pauze.wav"}), {START, BREAK}, PAUSE_BACK, CIRCLE_GREEN},
    // A lengthened change stays a change.
    {"left_lengthens_the_pause", {key(VK_RETURN), heard(1), key(VK_RIGHT), tick(), key(VK_LEFT)},
     running_title(PHASE_PAUSE, 1, {.status = "pauze.wav"}), {START, BREAK}, PAUSE_BACK, CIRCLE_GREEN},
    {"menu_longer", {key(VK_RETURN), heard(1), key(VK_RIGHT), tick(), command(IDM_LONGER)},
     running_title(PHASE_PAUSE, 1, {.status = "pauze.wav"}), {START, BREAK}, PAUSE_BACK, CIRCLE_GREEN},
    {"longer_button", {key(VK_RETURN), heard(1), key(VK_RIGHT), tick(), command(IDC_LONGER_BUTTON)},
     running_title(PHASE_PAUSE, 1, {.status = "pauze.wav"}), {START, BREAK}, PAUSE_BACK, CIRCLE_GREEN},
    // The test sound after a key that does nothing proves the key was handled.
    {"f4_does_nothing", {key(VK_RETURN), heard(1), key(VK_F4), key(VK_F5), tick()},
     running_title(PHASE_ROUND, 1, {.status = "Bus Horn.wav"}), {START, HORN}, ROUND_BACK, CIRCLE_GREEN},
    {"page_up_does_nothing", {key(VK_RETURN), heard(1), key(VK_PRIOR), key(VK_F5), tick()},
     running_title(PHASE_ROUND, 1, {.status = "Bus Horn.wav"}), {START, HORN}, ROUND_BACK, CIRCLE_GREEN},
    {"unknown_command_does_nothing", {key(VK_RETURN), heard(1), command(IDM_UNUSED), key(VK_F5), tick()},
     running_title(PHASE_ROUND, 1, {.status = "Bus Horn.wav"}), {START, HORN}, ROUND_BACK, CIRCLE_GREEN},
};

class SessionScenario : public ClockScenario, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(SessionScenario, ShowsTheExpectedState)
{
    const SessionCase& c = GetParam();
    write_session(false);
    launch_visible();
    if (HasFatalFailure()) return;
    // Every case starts from the idle clock of start-up.
    if (!expect_to_see({idle_title(), {}, IDLE_BACK, CIRCLE_RED})) return;
    take(c.steps);
    expect_to_see({c.title, full_paths(c.sounds), c.back, c.circle});
}

INSTANTIATE_TEST_SUITE_P(Keys, SessionScenario, ::testing::ValuesIn(session_cases),
                         [](const ::testing::TestParamInfo<SessionCase>& info) { return info.param.name; });

// ---- Start with the countdown noise: four clock steps, then round 1.

TEST_F(ClockScenario, EnterWithNoisePlaysItAndStartsRoundOneAfterFourSteps)
{
    write_session(true);
    launch_visible();
    if (HasFatalFailure()) return;
    take({key(VK_RETURN), tick()});
    // During the countdown the title stays idle and the circle is already green.
    if (!expect_to_see({idle_title({.status = "noise.wav"}), full_paths({NOISE}), IDLE_BACK, CIRCLE_GREEN})) return;
    take({tick(), tick(), tick()});
    expect_to_see(
        {running_title(PHASE_ROUND, 1, {.status = "start.wav"}), full_paths({NOISE, START}), ROUND_BACK, CIRCLE_GREEN});
}

// ---- Longer and shorter redraw the digits; paused, so only they change the face.

TEST_F(ClockScenario, LongerThenShorterRedrawsTheSameDigits)
{
    write_session(false);
    launch_visible();
    if (HasFatalFailure()) return;
    take({command(IDM_START_PAUSE), command(IDM_START_PAUSE)});
    if (!expect_to_see(
            {paused_title(PHASE_ROUND, 1, {.status = "start.wav"}), full_paths({START}), ROUND_BACK, CIRCLE_RED}))
        return;
    const ClientImage before = clock.capture();
    ASSERT_FALSE(before.pixels.empty()) << "the client area could not be read";

    take({key(VK_LEFT)});
    ClientImage longer;
    wait_until([&] {
        longer = clock.capture();
        return longer.pixels != before.pixels;
    });
    EXPECT_NE(longer.pixels, before.pixels) << "one minute longer left the digits as they were";

    take({key(VK_RIGHT)});
    ClientImage back;
    wait_until([&] {
        back = clock.capture();
        return back.pixels == before.pixels;
    });
    EXPECT_EQ(back.pixels, before.pixels) << "one minute shorter did not bring the digits back";
}

// ---- Script problems at start-up: a message box, then the window all the same.

struct ScriptProblemCase {
    const char* name;
    const char* script; // none: no default.clk at all
    std::string text;
    std::string caption;
    std::string checked; // the load check's box after it, captioned with the script; "": none
};

void PrintTo(const ScriptProblemCase& c, std::ostream* out) { *out << c.name; }

const ScriptProblemCase script_problem_cases[] = {
    {"missing_script", nullptr, SCRIPT_NOT_FOUND, "default.clk", ""},
    {"syntax_error", "COLORFUL 1 2 3\r\nTUNE START TUNES\\start.wav\r\nEND PRO\r\nROUND 20 5 1 2\r\nEND\r\n",
     "syntax error: COLORFU", "Error",
     checked_box({checked_line(1,
                               "\"COLORFUL\" is geen opdracht: een regel begint met ROUND, COLOR, TUNE, FONT, SIZE, "
                               "WEB of END. Verbeter het woord, of maak er commentaar van met een # in de eerste kolom.",
                               "COLORFUL 1 2 3")})},
};

class ScriptProblem : public ClockScenario, public ::testing::WithParamInterface<ScriptProblemCase> {};

TEST_P(ScriptProblem, ShowsAMessageThenTheIdleWindow)
{
    const ScriptProblemCase& c = GetParam();
    if (c.script) {
        ASSERT_TRUE(folder.write("default.clk", c.script));
        ASSERT_TRUE(folder.write_sound("TUNES\\start.wav"));
    }
    launch();
    if (HasFatalFailure()) return;

    BoxView box;
    ASSERT_TRUE(clock.wait_for_box(&box)) << "no message box appeared";
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.caption, c.caption);
    ASSERT_TRUE(clock.press_box_button(box, "OK"));
    if (!c.checked.empty()) {
        ASSERT_TRUE(clock.wait_for_dialog("default.clk", &box)) << "no box from the check of the script";
        EXPECT_EQ(box.text, c.checked);
        ASSERT_TRUE(clock.press_box_button(box, "OK"));
    }

    ASSERT_TRUE(clock.wait_visible()) << "the window stayed hidden after the message";
    expect_to_see({idle_title(), {}, IDLE_BACK, CIRCLE_RED});
    EXPECT_TRUE(clock.message_boxes().empty()) << "a second message box appeared";
}

INSTANTIATE_TEST_SUITE_P(StartUp, ScriptProblem, ::testing::ValuesIn(script_problem_cases),
                         [](const ::testing::TestParamInfo<ScriptProblemCase>& info) { return info.param.name; });

// ---- A program under a sound's name is never started, whatever the shell
// would do with it: the title says it is no sound, and nothing is launched.

struct DisguiseCase {
    const char* name;
    const char* copied_program; // beside the tests; null: content instead
    const char* content;
};

void PrintTo(const DisguiseCase& c, std::ostream* out) { *out << c.name; }

// The Notepad stand-in logs its own start, so a run of it would show.
const DisguiseCase disguise_cases[] = {
    {"windows_program", "e2e_notepad.exe", nullptr},
    {"script_for_the_host", nullptr, "#!/bin/sh\necho gestart >>/tmp/tafeltempo-disguise\n"},
};

class DisguisedSignal : public ClockScenario, public ::testing::WithParamInterface<DisguiseCase> {};

TEST_P(DisguisedSignal, IsNotStarted)
{
    const DisguiseCase& c = GetParam();
    write_session(false);
    if (c.copied_program) {
        ASSERT_TRUE(CopyFileA(beside_test_program(c.copied_program).c_str(), folder.full(START).c_str(), FALSE));
    } else {
        ASSERT_TRUE(folder.write(START, c.content));
    }
    launch_visible();
    if (HasFatalFailure()) return;
    take({key(VK_RETURN), tick(), key(VK_F5), heard(1)});
    expect_to_see(
        {running_title(PHASE_ROUND, 1, {.status = "Bus Horn.wav"}), full_paths({HORN}), ROUND_BACK, CIRCLE_GREEN});
    EXPECT_EQ(folder.lines(SHELL_LOG), std::vector<std::string>{}) << "the disguised program ran";

    // The title said so when the start signal was due.
    take({key(VK_F2), tick()});
    expect_to_see({running_title(PHASE_ROUND, 2, {.status = no_sound("start.wav")}), full_paths({HORN}), ROUND_BACK,
                   CIRCLE_GREEN});
    EXPECT_EQ(folder.lines(SHELL_LOG), std::vector<std::string>{}) << "the disguised program ran";
}

INSTANTIATE_TEST_SUITE_P(Signals, DisguisedSignal, ::testing::ValuesIn(disguise_cases),
                         [](const ::testing::TestParamInfo<DisguiseCase>& info) { return info.param.name; });

// ---- Closing in the middle of a round asks first, whichever way; Ja ends the program.

struct CloseCase {
    const char* name;
    UINT message;
    WPARAM wparam;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

const CloseCase close_cases[] = {
    {"close_message", WM_CLOSE, 0},
    {"close_box", WM_SYSCOMMAND, SC_CLOSE},
    {"menu_exit", WM_COMMAND, IDM_EXIT},
};

class CloseScenario : public ClockScenario, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseScenario, EndsTheProgramDuringARound)
{
    const CloseCase& c = GetParam();
    write_session(false);
    launch_visible();
    if (HasFatalFailure()) return;
    take({key(VK_RETURN), tick()});
    if (!expect_to_see(
            {running_title(PHASE_ROUND, 1, {.status = "start.wav"}), full_paths({START}), ROUND_BACK, CIRCLE_GREEN}))
        return;

    clock.post_message(c.message, c.wparam, 0);
    BoxView box;
    ASSERT_TRUE(clock.wait_for_box(&box)) << "closed without a question";
    EXPECT_EQ(box.caption, "Tafeltempo");
    EXPECT_EQ(box.text, "Er loopt een zitting. Klok toch sluiten?");
    ASSERT_TRUE(press_button(box.window, IDYES));
    ASSERT_TRUE(clock.wait_for_exit()) << "the program was still running";
    EXPECT_EQ(clock.exit_code(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Close, CloseScenario, ::testing::ValuesIn(close_cases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

} // namespace
