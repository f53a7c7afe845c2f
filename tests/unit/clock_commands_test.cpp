// The clock commands over the states of a session: idle, pre-start, playing,
// pause and halted; and the start button's double-press filter.
#include "core/app_state.h"
#include "core/platform.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The round used throughout: 30 minutes, alarms at 10:00 and 5:00, 2 minutes pause.
constexpr int P = 120;

// The five values of app that the commands are judged by, gathered so that a whole state can be
// set and compared at once. Initialisers follow this order: running, paused, pre-start, T, D.
struct ClockState {
    int running, paused, prestart, total, display;
    bool operator==(const ClockState&) const = default;
};

// Lets a failed comparison print the state in words instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const ClockState& s)
{
    return os << "{running " << s.running << ", paused " << s.paused << ", prestart " << s.prestart << ", T "
              << s.total << ", D " << s.display << "}";
}

// Takes a copy, so a later command does not change what has been read.
ClockState current()
{
    return {app.session_running, app.clock_paused, app.prestart_pending, app.total_remaining, app.display_seconds};
}

// Writes these five values and nothing else; the round's length, alarms and pause must already
// stand as SetUp left them.
void set(const ClockState& s)
{
    app.session_running = s.running;
    app.clock_paused = s.paused;
    app.prestart_pending = s.prestart;
    app.total_remaining = s.total;
    app.display_seconds = s.display;
}

// The states of a session, as the clock shows them.
const ClockState idle{0, 0, 0, 5999, 875};
const ClockState prestart{1, 0, 1, 3, 873};
// While playing, T includes the pause that follows and D does not: 1920 - 120 = 1800.
const ClockState playing{1, 0, 0, 1920, 1800};
// T is within the pause of 120 here, so the face shows T itself and both are 50.
const ClockState pausing{1, 0, 0, 50, 50};
// Play with 880 seconds to go and the pause still to come, 880 + 120 = 1000, with the halt flag
// set.
const ClockState halted{1, 1, 0, 1000, 880};

// A state, one command, and the state and further commands that must come of it.
struct CommandCase {
    const char* what;
    ClockState before;
    int command;
    ClockState after;
    std::vector<int> sent; // commands sent on, after the command itself
};

class ClockCommands : public ::testing::Test {
protected:
    // Also called by the tests themselves between cases, so it has to bring everything back to the
    // same start however often it runs.
    void SetUp() override
    {
        reset_fake_and_state();
        // The script's side of "next round" and "begin" is not under test here.
        fake.intercept_command = [](int id) { return id == IDM_NEXT_ROUND || id == IDM_BEGIN_SESSION; };
        // The leads are seconds of play left when an alarm sounds: 600 is the alarm at 10:00,
        // which falls at T = 600 + 120 = 720.
        app.round_length = 1800;
        app.alarm1_lead = 600;
        app.alarm2_lead = 300;
        app.pause_length = P;
    }
    WorkFolder folder;
};

TEST_F(ClockCommands, EachCommandInEachState)
{
    // Forward puts T one second before its goal and then makes a step: alarm 1 falls at 720, so T
    // becomes 721 and the step makes it 720. While halted the step is withheld and 721 stays.
    // Shorter takes 60 seconds but leaves D at 1 during play, so 45 becomes 1 and T follows to
    // 121; in the pre-start there is no such floor, and 3 becomes -57.
    const CommandCase cases[] = {
        {"Start in the pre-start halts the countdown", prestart, IDM_START_PAUSE, {1, 1, 1, 3, 873}, {IDM_PAUSE}},
        {"Start while halted continues", halted, IDM_START_PAUSE, {1, 0, 0, 1000, 880}, {IDM_CONTINUE}},
        {"Start while playing pauses", playing, IDM_START_PAUSE, {1, 1, 0, 1920, 1800}, {IDM_PAUSE}},

        {"Shorter while playing", playing, IDM_SHORTER, {1, 0, 0, 1860, 1740}, {}},
        {"Shorter with 45 s left ends the phase at the next step", {1, 0, 0, P + 45, 45}, IDM_SHORTER,
         {1, 0, 0, P + 1, 1}, {}},
        {"Shorter with 60 s left", {1, 0, 0, P + 60, 60}, IDM_SHORTER, {1, 0, 0, P + 1, 1}, {}},
        {"Shorter with 1 s left does nothing", {1, 0, 0, P + 1, 1}, IDM_SHORTER, {1, 0, 0, P + 1, 1}, {}},
        {"Shorter in the pre-start brings T below 1", prestart, IDM_SHORTER, {1, 0, 1, -57, 813}, {}},
        {"Shorter while halted", halted, IDM_SHORTER, {1, 1, 0, 940, 820}, {}},
        {"Longer in the pause keeps D and T together", pausing, IDM_LONGER, {1, 0, 0, 110, 110}, {}},
        {"Longer in the pre-start", prestart, IDM_LONGER, {1, 0, 1, 63, 933}, {}},

        {"Forward while playing: alarm 1 at once", playing, IDM_FORWARD, {1, 0, 0, 720, 600}, {}},
        {"Forward after both alarms: end of play", {1, 0, 0, 400, 280}, IDM_FORWARD, {1, 0, 0, P, P}, {}},
        {"Forward in the pause: the next round", pausing, IDM_FORWARD, {0, 0, 0, 0, 0}, {IDM_NEXT_ROUND}},
        {"Forward while halted moves T but the step waits", halted, IDM_FORWARD, {1, 1, 0, 721, 601}, {}},
        {"Forward in the pre-start begins the session", prestart, IDM_FORWARD, {1, 0, 0, 0, 0},
         {IDM_BEGIN_SESSION}},
        {"Forward while idle shows the time of day", idle, IDM_FORWARD, {0, 0, 0, 721, 875}, {}},

        {"Abort while playing", playing, IDM_ABORT, {0, 0, 0, 1920, 1800}, {}},
        {"Abort while halted keeps the halt flag", halted, IDM_ABORT, {0, 1, 0, 1000, 880}, {}},
        {"Abort ends the pre-start too", prestart, IDM_ABORT, {0, 0, 0, 3, 873}, {}},
    };
    for (const CommandCase& c : cases) {
        // Each case starts from a full reset, because commands, colours and the session flags
        // would otherwise carry over from the one before.
        SetUp();
        set(c.before);
        // Pre-start and idle run with the values of an ordinary last round.
        platform_send_command(c.command);
        EXPECT_EQ(c.after, current()) << c.what;
        // The fake records the command under test first; what the clock sent on by itself begins
        // at the second entry.
        std::vector<int> sent(fake.commands.begin() + 1, fake.commands.end());
        EXPECT_EQ(c.sent, sent) << c.what;
        // An abort also has to give the face its idle colours, which the five values do not show.
        if (c.command == IDM_ABORT) {
            EXPECT_EQ(IDLE_TEXT_COLOR, app.current_text_color) << c.what;
            EXPECT_EQ(IDLE_BACK_COLOR, app.current_back_color) << c.what;
        }
    }
}

TEST_F(ClockCommands, ForwardGoesToAlarmOneFirstEvenWhenAlarmTwoComesEarlier)
{
    // With these leads alarm 2 sounds at 5:00 and alarm 1 only at 1:00, the reverse of the usual
    // order.
    app.alarm1_lead = 60;
    app.alarm2_lead = 300;
    set(playing);
    // The alarm needs a real file in the work folder, so that reaching it can be seen in the list
    // of sounds played.
    write_sound("a1.wav");
    copy_text(app.tune_alarm1, "a1.wav");
    platform_send_command(IDM_FORWARD);
    // T is 60 + 120 = 180, beyond alarm 2 at 420. The list below then shows that the alarm passed
    // over stayed silent.
    EXPECT_EQ(180, app.total_remaining);
    EXPECT_EQ(std::vector<std::string>{"a1.wav"}, fake.sounds_played);
}

TEST_F(ClockCommands, StartFromIdle)
{
    // Without the noise file the session begins at once, without countdown.
    set(idle);
    platform_send_command(IDM_START_PAUSE);
    EXPECT_STREQ("noise.wav niet gevonden", app.status_text);
    EXPECT_EQ(0, app.noise_available);
    EXPECT_EQ(1, app.session_running);
    // Next round follows the start command directly, with no begin command between them. The
    // fixture intercepts it, so no round is read here.
    EXPECT_EQ((std::vector<int>{IDM_START_PAUSE, IDM_NEXT_ROUND}), fake.commands) << "the reload reads on";

    // With it: the noise sounds and four steps of countdown begin, the face counting them.
    SetUp();
    set(idle);
    app.clock_paused = 1; // left by an abort while halted
    write_sound("TUNES\\noise.wav");
    platform_send_command(IDM_START_PAUSE);
    // The start also clears the old halt flag; otherwise the countdown would stand still at 4.
    EXPECT_EQ((ClockState{1, 0, 1, 4, 4}), current());
    EXPECT_EQ(1, app.noise_available);
    EXPECT_EQ(std::vector<std::string>{"TUNES\\noise.wav"}, fake.sounds_played);
    EXPECT_STREQ("noise.wav", app.status_text);
    // Starting asks for no repaint of its own.
    EXPECT_EQ(0, fake.repaints);
}

TEST_F(ClockCommands, StartButtonIgnoresADoublePress)
{
    struct Case {
        const char* what;
        // Given to the fake one by one as the time of the message that carries the press.
        std::vector<std::int32_t> presses; // message times, ms
        int counted;
    } const cases[] = {
        {"499 ms apart: the second is ignored", {10000, 10499}, 1},
        {"500 ms apart: both count", {10000, 10500}, 2},
        {"every 400 ms: each ignored press is the next reference", {10000, 10400, 10800, 11200, 11600}, 1},
        {"across the wrap of the message time", {INT32_MAX - 100, INT32_MIN + 500}, 2},
        {"first press right after start-up", {300}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Start itself is held back, so the clock's state plays no part and only the filter is
        // measured.
        fake.intercept_command = [](int id) { return id == IDM_START_PAUSE; };
        for (std::int32_t t : c.presses) {
            fake.message_time = t;
            platform_send_command(IDC_START_BUTTON);
        }
        int counted = 0;
        for (int id : fake.commands) counted += id == IDM_START_PAUSE;
        EXPECT_EQ(c.counted, counted) << c.what;
        // The focus is given back once for each press that counts; an ignored press does not touch
        // it.
        EXPECT_EQ(counted, fake.focus_calls) << c.what;
    }
}

TEST_F(ClockCommands, MenuStartHasNoFilterAndTrianglesGiveFocusBack)
{
    set(playing);
    // Both commands come without any message time between them, where the button would have
    // dropped the second.
    platform_send_command(IDM_START_PAUSE);
    platform_send_command(IDM_START_PAUSE);
    EXPECT_EQ(0, app.clock_paused) << "paused and continued at once";

    platform_send_command(IDC_SHORTER_BUTTON);
    platform_send_command(IDC_LONGER_BUTTON);
    // One minute off and one minute on: 1800 - 60 + 60.
    EXPECT_EQ(1800, app.display_seconds);
    // Two calls for the two triangles, which also shows that the menu commands before them gave
    // none.
    EXPECT_EQ(2, fake.focus_calls);
}

} // namespace
