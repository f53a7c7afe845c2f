// The round timer, step by step: the worked rounds, the coinciding moments, the
// pre-start countdown, the halted and the idle clock.
#include "core/app_state.h"
#include "clock/clock_text.h"
#include "clock/round_timer.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "round_recorder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

class RoundTimer : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    // The timer alone: the script's answer to "next round" and "begin" is left out.
    void reset()
    {
        reset_fake_and_state();
        fake.intercept_command = [](int id) { return id == IDM_NEXT_ROUND || id == IDM_BEGIN_SESSION; };
    }

    // Starts the round and runs it to the end of its pause.
    std::vector<Happening> play(const RoundValues& round, bool noise)
    {
        prepare_round(round, noise);
        start_round();
        return record_steps(round.length + round.pause, [] { clock_tick(); });
    }

    // Enter pressed at 14:35 with the noise file: four seconds of countdown
    // on the face's time of day before the session begins.
    static void begin_prestart()
    {
        app.session_running = 1;
        app.prestart_pending = 1;
        app.total_remaining = 4;
        app.display_seconds = 875;
    }

    WorkFolder folder;
};

TEST_F(RoundTimer, StartRoundSetsTheClockAndSoundsTheStartSignal)
{
    prepare_round({1800, 600, 300, 120}, true);
    app.clock_paused = 1;
    app.prestart_pending = 1;
    start_round();
    EXPECT_EQ(0, app.clock_paused);
    EXPECT_EQ(1, app.session_running);
    EXPECT_EQ(1920, app.total_remaining);
    EXPECT_EQ(1800, app.display_seconds);
    EXPECT_EQ(app.color_round_text, app.current_text_color);
    EXPECT_EQ(app.color_round_back, app.current_back_color);
    EXPECT_EQ(std::vector<std::string>{"start.wav"}, fake.sounds_played);
    EXPECT_STREQ("start.wav", app.status_text);
    EXPECT_EQ(1, fake.focus_calls) << "keys go back to the main window";
    EXPECT_EQ(1, app.prestart_pending) << "left as it was";
    EXPECT_EQ(0, fake.repaints) << "the tick repaints, not start_round";
}

// A 30-minute round with alarms at 10:00 and 5:00 and a 2-minute pause.
TEST_F(RoundTimer, ThirtyMinuteRoundWithPause)
{
    const std::vector<Happening> expected = {
        {1196, 724, 604, "noise.wav"},
        {1200, 720, 600, "alarm1.wav"},
        {1496, 424, 304, "noise.wav"},
        {1500, 420, 300, "alarm2.wav swapped"},
        {1796, 124, 4, "noise.wav"},
        {1800, 120, 120, "end.wav pause"}, // D jumps from 1 to P, never 0:00
        {1916, 4, 4, "noise.wav"},
        {1920, 0, 0, "next"},
    };
    EXPECT_EQ(expected, play({1800, 600, 300, 120}, true));
    EXPECT_EQ(0, app.session_running) << "the script decides whether another round follows";
    EXPECT_EQ(1920, fake.repaints) << "every step repaints";
}

TEST_F(RoundTimer, WithoutTheNoiseFileNoCountdownNoises)
{
    const std::vector<Happening> expected = {
        {1200, 720, 600, "alarm1.wav"},
        {1500, 420, 300, "alarm2.wav swapped"},
        {1800, 120, 120, "end.wav pause"},
        {1920, 0, 0, "next"},
    };
    EXPECT_EQ(expected, play({1800, 600, 300, 120}, false));
}

// A round without pause: the next round starts in the step that ends it, and
// the repaint that closes the step shows the new round's full playing time.
TEST_F(RoundTimer, RoundWithoutPauseStartsTheNextRoundInTheSameStep)
{
    fake.intercept_command = [](int id) {
        if (id != IDM_NEXT_ROUND) return false;
        app.round_length = 900; // the interpreter's next ROUND line
        start_round();
        return true;
    };
    const std::vector<Happening> expected = {
        {896, 304, 304, "noise.wav"},
        {900, 300, 300, "alarm1.wav"},
        {1076, 124, 124, "noise.wav"},
        {1080, 120, 120, "alarm2.wav swapped"},
        {1196, 4, 4, "noise.wav"}, // P + 4 and 4 are one moment: one noise
        {1200, 900, 900, "end.wav start.wav round next"},
    };
    EXPECT_EQ(expected, play({1200, 300, 120, 0}, true));
    EXPECT_EQ(1, app.session_running);
    EXPECT_STREQ("start.wav", app.status_text);
    ASSERT_GE(fake.sounds_played.size(), 2u);
    EXPECT_EQ("end.wav", fake.sounds_played[fake.sounds_played.size() - 2]) << "end signal before the start signal";
}

// Left in the change lengthens the change: the label stays the pause's, no
// alarm and no second end of play sound as T comes down again, and Forward
// goes to the change's end. A 10-minute round, alarms at 3:00 and 1:00, 2:00 pause.
TEST_F(RoundTimer, ALengthenedChangeStaysAChange)
{
    prepare_round({600, 180, 60, 120}, true);
    app.round_number = 1;
    start_round();
    record_steps(605, [] { clock_tick(); }); // 5 s into the change
    ASSERT_EQ(115, app.total_remaining);
    for (int i = 0; i < 3; ++i) platform_send_command(IDM_LONGER); // 4:55 of change left
    ASSERT_EQ(295, app.total_remaining);
    char label[64];
    compose_round_label(label, sizeof label);
    EXPECT_STREQ("PAUZE na Ronde 1", label);
    const std::vector<Happening> expected = {
        {291, 4, 4, "noise.wav"},
        {295, 0, 0, "next"},
    };
    EXPECT_EQ(expected, record_steps(295, [] { clock_tick(); })) << "T passes 240, 180 and 120 in silence";

    prepare_round({600, 180, 60, 120}, true);
    start_round();
    record_steps(601, [] { clock_tick(); });
    platform_send_command(IDM_LONGER);
    platform_send_command(IDM_LONGER);
    fake.intercept_command = [](int id) { return id == IDM_NEXT_ROUND || id == IDM_BEGIN_SESSION; };
    platform_send_command(IDM_FORWARD);
    EXPECT_EQ(0, app.total_remaining) << "Forward ends the change, it does not go back to an alarm";
}

struct CoincidenceCase {
    const char* what;
    RoundValues round;
    std::vector<Happening> expected;
};

TEST_F(RoundTimer, CoincidingMomentsKeepTheirPrecedence)
{
    const CoincidenceCase cases[] = {
        {"alarms at one moment: only alarm 2, with the swap",
         {1800, 300, 300, 120},
         {{1496, 424, 304, "noise.wav"},
          {1500, 420, 300, "alarm2.wav swapped"},
          {1796, 124, 4, "noise.wav"},
          {1800, 120, 120, "end.wav pause"},
          {1916, 4, 4, "noise.wav"},
          {1920, 0, 0, "next"}}},
        {"alarm 2 at the end of play: only the end, one noise before it",
         {1800, 600, 0, 120},
         {{1196, 724, 604, "noise.wav"},
          {1200, 720, 600, "alarm1.wav"},
          {1796, 124, 4, "noise.wav"},
          {1800, 120, 120, "end.wav pause"},
          {1916, 4, 4, "noise.wav"},
          {1920, 0, 0, "next"}}},
        {"alarm 1 on the end-of-play noise moment: the alarm wins",
         {1800, 4, 300, 120},
         {{1496, 424, 304, "noise.wav"},
          {1500, 420, 300, "alarm2.wav swapped"},
          {1792, 128, 8, "noise.wav"},
          {1796, 124, 4, "alarm1.wav"},
          {1800, 120, 120, "end.wav pause"},
          {1916, 4, 4, "noise.wav"},
          {1920, 0, 0, "next"}}},
        {"alarm 1 as long as the round never sounds",
         {1800, 1800, 300, 120},
         {{1496, 424, 304, "noise.wav"},
          {1500, 420, 300, "alarm2.wav swapped"},
          {1796, 124, 4, "noise.wav"},
          {1800, 120, 120, "end.wav pause"},
          {1916, 4, 4, "noise.wav"},
          {1920, 0, 0, "next"}}},
        {"alarm 1 one second into the round sounds on the first step",
         {1800, 1799, 300, 120},
         {{1, 1919, 1799, "alarm1.wav"},
          {1496, 424, 304, "noise.wav"},
          {1500, 420, 300, "alarm2.wav swapped"},
          {1796, 124, 4, "noise.wav"},
          {1800, 120, 120, "end.wav pause"},
          {1916, 4, 4, "noise.wav"},
          {1920, 0, 0, "next"}}},
        {"the noise before alarm 1 needs A1 <= R - 5",
         {1800, 1795, 1796, 120},
         {{1, 1919, 1799, "noise.wav"},
          {4, 1916, 1796, "alarm2.wav swapped"},
          {5, 1915, 1795, "alarm1.wav"},
          {1796, 124, 4, "noise.wav"},
          {1800, 120, 120, "end.wav pause"},
          {1916, 4, 4, "noise.wav"},
          {1920, 0, 0, "next"}}},
    };
    for (const CoincidenceCase& c : cases) {
        reset();
        EXPECT_EQ(c.expected, play(c.round, true)) << c.what;
    }
}

// Start at 14:35 with the noise file: four steps of countdown on the face's
// time of day, then the session begins.
TEST_F(RoundTimer, PrestartCountsDownFromFourAndBeginsTheSession)
{
    prepare_round({0, 0, 0, 0}, true);
    begin_prestart();
    const std::vector<Happening> expected = {{4, 0, 871, "begin"}};
    std::vector<int> shown;
    auto seen = record_steps(4, [&] {
        clock_tick();
        shown.push_back(app.display_seconds);
    });
    EXPECT_EQ(expected, seen);
    EXPECT_EQ((std::vector<int>{874, 873, 872, 871}), shown);
    EXPECT_EQ(0, app.prestart_pending);
    EXPECT_TRUE(fake.sounds_played.empty());
}

TEST_F(RoundTimer, PrestartFiresMomentsOfTheLastRoundPlayed)
{
    prepare_round({1800, 600, 300, 2}, true); // a pause of 2 s left from the last round
    begin_prestart();
    const std::vector<Happening> expected = {
        {2, 2, 2, "end.wav pause"}, // end of play runs before the session begins
        {4, 0, 0, "begin"},
    };
    EXPECT_EQ(expected, record_steps(4, [] { clock_tick(); }));
}

TEST_F(RoundTimer, HaltedClockChangesNothingAndDoesNotRepaint)
{
    prepare_round({1800, 600, 300, 120}, true);
    start_round();
    app.clock_paused = 1;
    EXPECT_TRUE(record_steps(3000, [] { clock_tick(); }).empty());
    EXPECT_EQ(1920, app.total_remaining);
    EXPECT_EQ(1800, app.display_seconds);
    EXPECT_EQ(0, fake.repaints);
}

TEST_F(RoundTimer, IdleStepShowsTheTimeOfDay)
{
    fake.hour = 21;
    fake.minute = 7;
    app.total_remaining = 77;
    clock_tick();
    EXPECT_EQ(21 * 60 + 7, app.display_seconds);
    EXPECT_EQ(77, app.total_remaining) << "only D follows the time of day";
    EXPECT_EQ(1, fake.repaints);
    EXPECT_EQ(IDLE_TEXT_COLOR, app.current_text_color);
}

// At start-up the face shows the time of day before any step has run: in the
// window's first paint and behind the box about the script that the load
// shows (before, it read 0:00 until the first step).
TEST_F(RoundTimer, StartUpShowsTheTimeOfDayBeforeAnyStep)
{
    struct Case {
        const char* what;
        int hour, minute;
        const char* face;
    } const cases[] = {
        {"an evening", 21, 7, "21:07"},
        {"a morning", 9, 5, "9:05"},
        {"a minute to midnight", 23, 59, "23:59"},
    };
    for (const Case& c : cases) {
        reset_fake_and_state(); // the whole load, the script's reading included
        write_file("default.clk", "END PRO\r\nROUND 22,5 5:00 1:00 2:00\r\nEND\r\n"); // the check shows a box
        fake.hour = c.hour;
        fake.minute = c.minute;
        std::string behind_the_box;
        fake.on_message_box = [&behind_the_box](const MessageBoxCall&) {
            char text[8];
            format_clock_text(app.display_seconds, text);
            behind_the_box = text;
            return ANSWER_OK;
        };
        start_clock(fake.now_ms);
        const int repaints_at_start = fake.repaints;
        platform_send_command(IDM_RELOAD);
        EXPECT_EQ(0u, app.timer_steps_run) << c.what << ": no step ran";
        EXPECT_EQ(1u, fake.boxes.size()) << c.what;
        EXPECT_EQ(c.face, behind_the_box.substr(0, behind_the_box.find(' '))) << c.what;
        char face[8];
        format_clock_text(app.display_seconds, face);
        EXPECT_EQ(c.face, std::string(face).substr(0, std::string(face).find(' '))) << c.what << ": after the box";
        EXPECT_EQ(1, repaints_at_start) << c.what << ": painted as it is set";
    }
}

TEST_F(RoundTimer, WildRoundValuesDoNotOverflow)
{
    // Sums such as alarm + pause + 4 would overflow 32 bits; nothing may fire wrongly.
    const int big = 2147483647 - 2;
    const std::vector<Happening> expected = {
        {6, 4, 4, "noise.wav"},
        {10, 0, 0, "end.wav pause next"},
    };
    EXPECT_EQ(expected, play({10, big, big, 0}, true));
}

} // namespace
