// One clock per working folder: a second copy started where a clock runs a
// session says so in a box of its own, brings that clock to the front and
// ends, and the session, its page server and its record go on untouched.
// A copy in another folder runs; so does one after the clock has ended,
// closed or killed.
#include "e2e_scenario.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr int PORT = 28150;
// Two rounds of ten minutes, and the page on the network: a second copy that
// read this script would say that its port is taken.
const std::string EVENING = "WEB " + std::to_string(PORT) +
                            "\r\n"
                            "TUNE START TUNES\\start.wav\r\n"
                            "END PRO\r\n"
                            "ROUND 10:00 3:00 1:00 2:00\r\n"
                            "ROUND 10:00 3:00 1:00 2:00\r\n"
                            "END\r\n";
const char* const IDLE_SCRIPT = "TUNE START TUNES\\start.wav\r\nEND PRO\r\nROUND 10:00 3:00 1:00 2:00\r\nEND\r\n";
const char* const ALREADY_RUNNING = "Tafeltempo draait al in deze map.";

class OneClock : public EndToEndScenario {
protected:
    ClockProcess second;

    void TearDown() override
    {
        second.close();
        EndToEndScenario::TearDown();
    }

    void start_second(const std::string& in_folder, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        ASSERT_TRUE(second.start(program_under_test(), in_folder, folder.full(PLAYER_LOG), folder.full(SHELL_LOG)));
    }
};

TEST_F(OneClock, ASecondCopyInTheFolderSaysSoFrontsTheClockAndEnds)
{
    launch_into_round_one(EVENING);
    if (HasFatalFailure()) return;
    const std::string record = folder.read(SESSION_RECORD);
    // Behind everything: the second copy is to bring it back.
    ShowWindow(clock.window(), SW_MINIMIZE);
    ASSERT_TRUE(wait_until([&] { return IsIconic(clock.window()) != 0; })) << "the clock would not minimise";

    start_second(folder.path());
    if (HasFatalFailure()) return;
    BoxView box;
    ASSERT_TRUE(second.wait_for_box(&box)) << "no box from the second copy";
    EXPECT_EQ(box.text, ALREADY_RUNNING);
    EXPECT_EQ(box.caption, "Tafeltempo");
    Sleep(300);
    EXPECT_EQ(second.message_boxes().size(), 1u) << "one box only: no port taken, no session offered";
    EXPECT_FALSE(second.wait_for_window(0)) << "the second copy made a clock window";
    ASSERT_TRUE(press_button(box.window, IDOK));
    EXPECT_TRUE(second.wait_for_exit()) << "the second copy did not end";
    EXPECT_EQ(second.exit_code(), 0u);

    EXPECT_TRUE(wait_until([&] { return !IsIconic(clock.window()); })) << "the clock was not restored";
    EXPECT_TRUE(wait_until([&] { return GetForegroundWindow() == clock.window(); })) << "the clock is not in front";
    EXPECT_TRUE(clock.running());
    EXPECT_TRUE(clock.message_boxes().empty()) << "the running clock was asked something";
    EXPECT_NE(clock.title().find("RONDE 1"), std::string::npos) << clock.title();
    ASSERT_TRUE(folder.exists(SESSION_RECORD)) << "the running session's record was removed";
    EXPECT_EQ(folder.read(SESSION_RECORD), record) << "the running session's record was changed";
}

// Copies that run: in another folder beside a running clock, and in the
// same folder once its clock has ended, however it ended.
struct RunsCase {
    const char* name;
    enum { other_folder, after_close, after_kill } first_clock;
};

void PrintTo(const RunsCase& c, std::ostream* out) { *out << c.name; }

class OneClockRuns : public OneClock, public ::testing::WithParamInterface<RunsCase> {};

TEST_P(OneClockRuns, WithoutABox)
{
    const RunsCase& c = GetParam();
    for (const TempFolder* where : {&folder, &elsewhere}) {
        ASSERT_TRUE(where->write("default.clk", IDLE_SCRIPT));
        ASSERT_TRUE(where->write_sound("TUNES\\start.wav"));
    }
    launch_visible();
    if (HasFatalFailure()) return;
    if (c.first_clock == RunsCase::after_close) {
        ASSERT_TRUE(clock.close()) << "the clock would not close";
    }
    if (c.first_clock == RunsCase::after_kill) clock.kill();

    start_second(c.first_clock == RunsCase::other_folder ? elsewhere.path() : folder.path());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(second.wait_for_window()) << "the copy made no clock window";
    EXPECT_TRUE(second.wait_visible());
    EXPECT_TRUE(second.message_boxes().empty()) << second.message_boxes().front().text;
    EXPECT_TRUE(wait_until([&] { return second.title().find("Lokale tijd") != std::string::npos; }))
        << second.title();
    if (c.first_clock == RunsCase::other_folder) {
        EXPECT_TRUE(clock.running()) << "the clock of the first folder ended";
        EXPECT_TRUE(clock.message_boxes().empty());
    }
}

const RunsCase runs_cases[] = {
    {"in_another_folder", RunsCase::other_folder},
    {"after_the_clock_closed", RunsCase::after_close},
    {"after_the_clock_was_killed", RunsCase::after_kill},
};

INSTANTIATE_TEST_SUITE_P(OneClock, OneClockRuns, ::testing::ValuesIn(runs_cases),
                         [](const ::testing::TestParamInfo<RunsCase>& info) { return info.param.name; });

} // namespace
