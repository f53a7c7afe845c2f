// Drift-free stepping: timer messages only wake the clock; the steps follow a
// fixed one-second grid of monotonic time, so late, merged and dropped messages
// cost no time, a nested message runs no step twice and a catch-up is quiet.
#include "core/app_state.h"
#include "core/platform.h"
#include "clock/round_timer.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "round_recorder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class Stepping : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_fake_and_state();
        fake.intercept_command = [](int id) { return id == IDM_NEXT_ROUND; };
        fake.now_ms = 5'000'000; // the grid need not start at zero
        start_step_grid(fake.now_ms);
        origin = fake.now_ms;
    }

    // Steps that should have run by the fake's current time.
    int due() const { return static_cast<int>((fake.now_ms - origin) / 1000); }

    std::uint64_t origin = 0;
    WorkFolder folder;
};

// A 30-minute round with a 2-minute pause, driven by messages that come late,
// merged, dropped, and once not at all for seven seconds.
TEST_F(Stepping, ThirtyMinuteRoundEndsOnTheRightStepWhateverTheMessages)
{
    prepare_round({1800, 600, 300, 120}, false);
    start_round();
    std::uint64_t round_ended_at = 0;
    fake.intercept_command = [&](int id) {
        if (id == IDM_NEXT_ROUND) round_ended_at = app.timer_steps_run;
        return true;
    };
    bool stalled = false;
    std::uint32_t jitter = 12345;
    while (app.session_running) {
        jitter = jitter * 1103515245u + 12345u;
        std::uint64_t gap = 1000 + (jitter >> 16) % 400; // late by up to 0.4 s
        if ((jitter >> 8) % 10 == 0) gap += 1000;        // a dropped message
        if ((jitter >> 8) % 37 == 0) gap += 2000;        // two merged into one
        if (!stalled && due() >= 900) {                  // a stall of several seconds
            gap = 7300;
            stalled = true;
        }
        fake.now_ms += gap;
        on_timer_message(false);
        if (!app.session_running) break;
        const int t = 1920 - due();
        ASSERT_EQ(t, app.total_remaining) << "at step " << due();
        if (t > 120) {
            ASSERT_EQ(t - 120, app.display_seconds) << "playing time at step " << due();
        } else {
            ASSERT_EQ(t, app.display_seconds) << "pause at step " << due();
            ASSERT_EQ(app.color_pause_back, app.current_back_color) << "pause at step " << due();
        }
    }
    EXPECT_TRUE(stalled);
    EXPECT_EQ(1920u, round_ended_at) << "the pause ended on its grid step";
    EXPECT_EQ((std::vector<int>{IDM_NEXT_ROUND}), fake.commands);
}

TEST_F(Stepping, EarlyAndRepeatedMessagesRunNoExtraStep)
{
    prepare_round({600, 0, 0, 0}, false);
    start_round();
    const struct {
        std::uint64_t at_ms; // after the grid's start
        int total;
    } messages[] = {
        {10, 600},   // before the first step is due
        {999, 600},
        {1000, 599}, // exactly on the grid
        {1000, 599}, // the same moment again
        {1500, 599},
        {4200, 596}, // three steps at once
        {4300, 596},
    };
    for (const auto& m : messages) {
        fake.now_ms = origin + m.at_ms;
        on_timer_message(false);
        EXPECT_EQ(m.total, app.total_remaining) << "message at +" << m.at_ms << " ms";
    }
}

TEST_F(Stepping, ForcedTickIsExactlyOneStepAndLeavesTheGridAlone)
{
    prepare_round({600, 0, 0, 0}, false);
    start_round();
    fake.now_ms = origin + 2500;
    on_timer_message(false);
    ASSERT_EQ(598, app.total_remaining);

    platform_send_forced_tick();
    EXPECT_EQ(597, app.total_remaining);
    EXPECT_EQ(2u, app.timer_steps_run);

    fake.now_ms = origin + 3000; // the grid goes on where it was
    on_timer_message(false);
    EXPECT_EQ(596, app.total_remaining);
    EXPECT_EQ(3u, app.timer_steps_run);
}

// The end of a pause sends a command whose message box keeps the message loop
// going: a timer message handled inside it runs only the steps still due.
TEST_F(Stepping, NestedTimerMessageRunsNoStepTwice)
{
    prepare_round({0, 0, 0, 1}, false); // the pause ends on the first step
    start_round();
    int nested_messages = 0;
    fake.intercept_command = [](int id) {
        if (id == IDM_NEXT_ROUND)
            platform_message_box("Scriptbestand niet gevonden", "x.clk", BOX_ICONERROR);
        return true;
    };
    fake.on_message_box = [&](const MessageBoxCall&) {
        fake.now_ms = origin + 5500; // the box stays open for a few seconds
        ++nested_messages;
        on_timer_message(false);
        return ANSWER_OK;
    };
    fake.now_ms = origin + 3000;
    on_timer_message(false);
    EXPECT_EQ(1, nested_messages);
    EXPECT_EQ(5u, app.timer_steps_run);
    EXPECT_EQ(5, fake.repaints) << "five steps, each run once";
}

// Seven seconds frozen across an alarm and its countdown noise: the steps all
// run, the title follows them, but only the last sound is launched.
TEST_F(Stepping, CatchingUpLaunchesOnlyTheLastSound)
{
    prepare_round({1800, 600, 300, 120}, true);
    start_round();
    fake.sounds_played.clear();
    fake.now_ms = origin + 1195'000;
    on_timer_message(false);
    ASSERT_TRUE(fake.sounds_played.empty());

    fake.now_ms = origin + 1202'000; // steps 1196 (noise) to 1202, alarm 1 at 1200
    on_timer_message(false);
    EXPECT_EQ(std::vector<std::string>{"alarm1.wav"}, fake.sounds_played);
    EXPECT_STREQ("alarm1.wav", app.status_text);
    EXPECT_EQ(1920 - 1202, app.total_remaining);

    fake.now_ms = origin + 1495'000;
    on_timer_message(false);
    fake.now_ms = origin + 1496'000; // a single step plays at once, as always
    on_timer_message(false);
    EXPECT_EQ((std::vector<std::string>{"alarm1.wav", "TUNES\\noise.wav"}), fake.sounds_played);
}

// The held sound goes to the player the script chose, like any other.
TEST_F(Stepping, CatchingUpHandsTheLastSoundToTheChosenPlayer)
{
    prepare_round({1800, 600, 300, 120}, true);
    app.sound_player = PLAYER_SHELL;
    start_round();
    fake.shell_opens.clear();
    fake.now_ms = origin + 1202'000;
    on_timer_message(false);
    EXPECT_EQ(std::vector<std::string>{"alarm1.wav"}, fake.shell_opens);
    EXPECT_TRUE(fake.sounds_played.empty());
}

TEST_F(Stepping, TimeToTheNextStepFollowsTheGrid)
{
    EXPECT_EQ(1000u, ms_until_next_step(origin));
    EXPECT_EQ(1u, ms_until_next_step(origin + 999));
    EXPECT_EQ(0u, ms_until_next_step(origin + 1000));
    fake.now_ms = origin + 3400;
    on_timer_message(false);
    EXPECT_EQ(600u, ms_until_next_step(origin + 3400));
    EXPECT_EQ(0u, ms_until_next_step(origin + 9000));
}

} // namespace
