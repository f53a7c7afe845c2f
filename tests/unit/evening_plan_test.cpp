// The expected end of the evening and of each round while a session runs:
// the real clock driven second by second on the fake monotonic clock, with
// Longer, Shorter, a halt, the change and the last round; and the states in
// which no round runs.
#include "clock/clock_text.h"
#include "core/app_state.h"
#include "app/command_dispatch.h"
#include "core/evening_plan.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Rounds of 10, 20 and 15 minutes with 2 and 5 minutes to change after the
// first two; the evening ends with the last round's play.
const char* const EVENING =
    "TUNE START TUNES\\start.wav\r\n"
    "TUNE BREAK TUNES\\pauze.wav\r\n"
    "END PRO\r\n"
    "ROUND 10:00 3:00 1:00 2:00\r\n"
    "ROUND 20:00 3:00 1:00 5:00\r\n"
    "ROUND 15:00 3:00 1:00 0:00\r\n"
    "END\r\n";
const std::vector<PlannedRound> PLAN = {{600, 120}, {1200, 300}, {900, 0}};

// The same, with a line between rounds 1 and 2 whose box stays open while
// the script reads on.
const char* const EVENING_WITH_A_BAD_LINE =
    "TUNE START TUNES\\start.wav\r\n"
    "TUNE BREAK TUNES\\pauze.wav\r\n"
    "END PRO\r\n"
    "ROUND 10:00 3:00 1:00 2:00\r\n"
    "TUNE PLAYER NIETS\r\n"
    "ROUND 20:00 3:00 1:00 5:00\r\n"
    "ROUND 15:00 3:00 1:00 0:00\r\n"
    "END\r\n";

// What the room would be shown: the seconds to the evening's end and to the
// end of play of rounds 1 to 3.
struct Expected {
    std::int64_t evening;
    std::int64_t rounds[3];
    bool operator==(const Expected&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Expected& e)
{
    return os << "{evening " << e.evening << ", rounds " << e.rounds[0] << " " << e.rounds[1] << " " << e.rounds[2]
              << "}";
}

Expected now_expected()
{
    return {seconds_to_evening_end(), {seconds_to_round_end(1), seconds_to_round_end(2), seconds_to_round_end(3)}};
}

constexpr Expected NONE = {-1, {-1, -1, -1}};

class EveningPlan : public ::testing::Test {
protected:
    WorkFolder folder; // entered before SetUp, left after TearDown

    void SetUp() override
    {
        reset_fake_and_state();
        evening_plan.clear();
        write_sound("TUNES\\start.wav");
        write_sound("TUNES\\pauze.wav");
    }
    void TearDown() override
    {
        reset_fake_and_state();
        evening_plan.clear();
    }

    // Enter, without the noise file: round 1 begins at once.
    static void begin_evening(const char* script)
    {
        load_default_script(script);
        platform_send_command(IDM_START_PAUSE);
        evening_plan = PLAN;
    }

    static void run_seconds(int n)
    {
        for (int i = 0; i < n; ++i) {
            fake.now_ms += 1000;
            handle_timer_message(false);
        }
    }

    static std::int64_t now_s() { return std::int64_t(fake.now_ms / 1000); }
};

TEST_F(EveningPlan, TheEndsMoveWithLongerShorterAndAHalt)
{
    load_default_script(EVENING);
    evening_plan = PLAN;
    EXPECT_EQ(NONE, now_expected()) << "idle";

    begin_evening(EVENING);
    ASSERT_EQ(1, app.round_number);
    ASSERT_EQ(1, app.session_running);

    const struct Step {
        const char* what;
        std::function<void()> act;
        Expected expected;
        std::int64_t evening_ends_at; // on the monotonic clock, in seconds
    } steps[] = {
        {"round 1 begins", [] {}, {3120, {600, 1920, 3120}}, 3120},
        {"100 s later", [] { run_seconds(100); }, {3020, {500, 1820, 3020}}, 3120},
        {"Longer", [] { platform_send_command(IDM_LONGER); }, {3080, {560, 1880, 3080}}, 3180},
        {"Shorter", [] { platform_send_command(IDM_SHORTER); }, {3020, {500, 1820, 3020}}, 3120},
        {"halted", [] { platform_send_command(IDM_START_PAUSE); }, {3020, {500, 1820, 3020}}, 3120},
        // While the clock stands, what is left stands: the end moves on with the halt.
        {"halted 30 s", [] { run_seconds(30); }, {3020, {500, 1820, 3020}}, 3150},
        {"going on", [] { platform_send_command(IDM_START_PAUSE); }, {3020, {500, 1820, 3020}}, 3150},
        {"10 s later", [] { run_seconds(10); }, {3010, {490, 1810, 3010}}, 3150},
        // Round 1's play is over: 20 s into its change.
        {"in the change", [] { run_seconds(510); }, {2500, {-1, 1300, 2500}}, 3150},
        {"Longer in the change", [] { platform_send_command(IDM_LONGER); }, {2560, {-1, 1360, 2560}}, 3210},
        {"Shorter in the change", [] { platform_send_command(IDM_SHORTER); }, {2500, {-1, 1300, 2500}}, 3150},
        {"round 2 begins", [] { run_seconds(100); }, {2400, {-1, 1200, 2400}}, 3150},
        {"round 3 begins", [] { run_seconds(1500); }, {900, {-1, -1, 900}}, 3150},
        {"Shorter in the last round", [] { platform_send_command(IDM_SHORTER); }, {840, {-1, -1, 840}}, 3090},
        {"its last second", [] { run_seconds(839); }, {1, {-1, -1, 1}}, 3090},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(step.expected, now_expected()) << step.what;
        EXPECT_EQ(step.evening_ends_at, now_s() + seconds_to_evening_end()) << step.what;
    }
    EXPECT_EQ(3, app.round_number);

    run_seconds(1);
    EXPECT_EQ(0, app.session_running) << "the evening is over";
    EXPECT_EQ(NONE, now_expected()) << "after the evening";
}

// The timer lets go of the session when a round's change is over and the
// script reads on to the next round. The round that ran is over, the evening
// is not; a line it cannot read there is passed over without a box.
TEST_F(EveningPlan, BetweenRoundsTheRestOfTheEveningCounts)
{
    begin_evening(EVENING_WITH_A_BAD_LINE);
    std::vector<Expected> seen_between;
    std::vector<int> running_between;
    fake.intercept_command = [&](int id) {
        if (id == IDM_NEXT_ROUND) {
            seen_between.push_back(now_expected());
            running_between.push_back(app.session_running);
        }
        return false;
    };
    run_seconds(719);
    EXPECT_EQ((Expected{2401, {-1, 1201, 2401}}), now_expected()) << "the last second of round 1";
    ASSERT_TRUE(seen_between.empty());

    run_seconds(1);
    ASSERT_EQ(1u, seen_between.size());
    EXPECT_EQ(0, running_between[0]) << "the state between rounds";
    EXPECT_EQ((Expected{2400, {-1, 1200, 2400}}), seen_between[0]);
    EXPECT_TRUE(fake.boxes.empty()) << fake.boxes[0].text;
    EXPECT_EQ(5, app.skipped_line);
    char title[MESSAGE_SIZE];
    compose_title(title, sizeof title);
    EXPECT_NE(nullptr, std::strstr(title, "start.wav   regel 5 overgeslagen")) << title;
    EXPECT_EQ(2, app.round_number);
    EXPECT_EQ((Expected{2400, {-1, 1200, 2400}}), now_expected()) << "round 2 begins";
}

TEST_F(EveningPlan, NothingDuringTheCountdownBeforeRoundOne)
{
    write_sound(noise_path);
    load_default_script(EVENING);
    evening_plan = PLAN;
    platform_send_command(IDM_START_PAUSE);
    ASSERT_EQ(1, app.prestart_pending);
    EXPECT_EQ(NONE, now_expected()) << "counting down";
    run_seconds(3);
    EXPECT_EQ(NONE, now_expected()) << "still counting down";
    run_seconds(1);
    ASSERT_EQ(1, app.round_number);
    EXPECT_EQ((Expected{3120, {600, 1920, 3120}}), now_expected()) << "round 1 begins";
}

// States set by hand: the corners the clock reaches rarely.
TEST_F(EveningPlan, StatesAndPlansAtTheirEdges)
{
    struct State {
        int running, prestart, paused, round, total, pause, pause_reached;
    };
    const struct {
        const char* what;
        State state;
        std::vector<PlannedRound> plan;
        Expected expected;
    } cases[] = {
        {"idle after an evening", {0, 0, 0, 3, 0, 0, 0}, PLAN, NONE},
        {"the countdown", {1, 1, 0, 0, 3, 0, 0}, PLAN, NONE},
        {"the countdown of a second evening", {1, 1, 0, 3, 3, 0, 0}, PLAN, NONE},
        {"reading the prologue before round 1", {1, 0, 0, 0, 720, 120, 0}, PLAN, NONE},
        {"halted in round 1", {1, 0, 1, 1, 700, 120, 0}, PLAN, {3100, {580, 1900, 3100}}},
        {"a lengthened change is a change", {1, 0, 0, 1, 200, 120, 1}, PLAN, {2600, {-1, 1400, 2600}}},
        {"at the end of play", {1, 0, 0, 1, 120, 120, 0}, PLAN, {2520, {-1, 1320, 2520}}},
        {"nothing left of the round", {1, 0, 0, 1, -5, 120, 0}, PLAN, {2400, {-1, 1200, 2400}}},
        {"a plan shorter than the script", {1, 0, 0, 3, 900, 0, 0}, {{600, 120}, {1200, 300}}, {900, {-1, -1, 900}}},
        {"a round the plan does not have", {1, 0, 0, 1, 720, 120, 0}, {{600, 120}}, {720, {600, -1, -1}}},
        {"no plan at all", {1, 0, 0, 2, 500, 100, 0}, {}, {500, {-1, 400, -1}}},
        // A round whose change takes back more than its play ends at once.
        {"a round of no length", {1, 0, 0, 1, 720, 120, 0}, {{600, 120}, {600, -700}, {300, 0}},
         {1020, {600, 720, 1020}}},
        {"a negative play", {1, 0, 0, 1, 720, 120, 0}, {{600, 120}, {-60, 300}, {300, 0}},
         {1260, {600, 720, 1260}}},
    };
    for (const auto& c : cases) {
        reset_fake_and_state();
        app.session_running = c.state.running;
        app.prestart_pending = c.state.prestart;
        app.clock_paused = c.state.paused;
        app.round_number = c.state.round;
        app.total_remaining = c.state.total;
        app.pause_length = c.state.pause;
        app.pause_reached = c.state.pause_reached;
        evening_plan = c.plan;
        EXPECT_EQ(c.expected, now_expected()) << c.what;
        for (int n : {0, -1, 4, INT_MAX, INT_MIN}) EXPECT_EQ(-1, seconds_to_round_end(n)) << c.what << ", round " << n;
    }
}

} // namespace
