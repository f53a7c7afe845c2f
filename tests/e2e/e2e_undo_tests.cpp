// The keys that throw an evening away, taken back, and a close that asks:
// Ctrl+Z (real keys) after Afbreken in round 2 brings round 2 back with its
// time (title, record and digits by OCR); the close box during a session asks,
// and Nee (the default, by a real Enter) keeps the evening running.
#include "e2e_scenario.h"
#include "linux_command.h"
#include "ocr.h"
#include "real_input.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const UNDO_SCRIPT = "COLOR FGDA 250 240 10\r\n"
                                "COLOR BKDA 10 120 30\r\n"
                                "TUNE START TUNES\\start.wav\r\n"
                                "TUNE PLAYER SHELL\r\n"
                                "END PRO\r\n"
                                "ROUND 10:00 3:00 1:00 2:00\r\n"
                                "ROUND 10:00 3:00 1:00 2:00\r\n"
                                "ROUND 10:00 3:00 1:00 2:00\r\n"
                                "END\r\n";
constexpr COLORREF UNDO_ROUND_TEXT = RGB(250, 240, 10);
const char* const UNDO_CLOSE_QUESTION = "Er loopt een zitting. Klok toch sluiten?";

class UndoScenario : public EndToEndScenario {
protected:
    void SetUp() override
    {
        EndToEndScenario::SetUp();
        if (HasFatalFailure()) return;
        if (!in_batch("stand-ins")) GTEST_SKIP() << "runs in run.sh's batch stand-ins";
    }

    std::string digits_seen() { return digits_in_top(clock.capture(), 80, UNDO_ROUND_TEXT, folder.path()); }
};

TEST_F(UndoScenario, CtrlZAfterAfbrekenInRoundTwoBringsRoundTwoBack)
{
    launch_into_round_two(UNDO_SCRIPT);
    if (HasFatalFailure()) return;
    Sleep(2000);
    clock.post_key_up(VK_F3);
    ASSERT_TRUE(wait_until([&] { return clock.title().find("Lokale tijd") != std::string::npos; })) << clock.title();
    EXPECT_FALSE(folder.exists(SESSION_RECORD)) << "aborted: nothing to resume";
    EXPECT_TRUE(folder.exists("default.sessie.afgebroken")) << "kept aside";
    Sleep(2000);
    const size_t signals_before = sounds_started().size();
    // The keys go where the X focus is: a click on the face gives it the clock.
    const RECT frame = clock.window_rect();
    ASSERT_TRUE(move_real_pointer((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2, folder.path()));
    linux_output("xdotool click 1", folder.path());
    Sleep(500);
    linux_output("xdotool keydown ctrl sleep 0.1 keydown z sleep 0.15 keyup z sleep 0.1 keyup ctrl", folder.path());

    ASSERT_TRUE(shows_title(running_title(PHASE_ROUND, 2, {.status = "ongedaan gemaakt"})));
    // Round 2 ran a few seconds before F3 and two were taken back by then: 9:5x
    // or 9:4x is left, never the 10:00 of a fresh round.
    std::string seen;
    wait_until([&] {
        seen = digits_seen();
        return seen.size() == 4 && (seen.compare(0, 3, "9:5") == 0 || seen.compare(0, 3, "9:4") == 0) &&
               seen != "9:59";
    });
    EXPECT_TRUE(seen.size() == 4 && (seen.compare(0, 3, "9:5") == 0 || seen.compare(0, 3, "9:4") == 0)) << seen;
    EXPECT_NE("9:59", seen) << "the time since Afbreken is counted";
    EXPECT_TRUE(wait_until([&] { return folder.read(SESSION_RECORD).find("round 2\r\n") != std::string::npos; }))
        << "on record again";
    EXPECT_FALSE(folder.exists("default.sessie.afgebroken"));
    Sleep(1000);
    EXPECT_EQ(signals_before, sounds_started().size()) << "a signal of the gap or the replay was played";
}

TEST_F(UndoScenario, TheCloseBoxDuringASessionAsksAndNeeKeepsTheEvening)
{
    launch_into_round_two(UNDO_SCRIPT);
    if (HasFatalFailure()) return;
    clock.post_message(WM_SYSCOMMAND, SC_CLOSE, 0); // the close box, or Alt+F4
    BoxView box;
    ASSERT_TRUE(clock.wait_for_box(&box));
    EXPECT_EQ("Tafeltempo", box.caption);
    EXPECT_EQ(UNDO_CLOSE_QUESTION, box.text);
    // Enter on the box answers its default: Nee.
    ASSERT_TRUE(press_real_key("Return", folder.path()));
    EXPECT_TRUE(wait_until([&] { return !shown(box.window); })) << "the question stays";
    Sleep(1500);
    EXPECT_TRUE(clock.running()) << "Nee closed the clock";
    EXPECT_NE(std::string::npos, clock.title().find("RONDE 2")) << clock.title();
    EXPECT_TRUE(folder.exists(SESSION_RECORD));

    // Ja closes, and the record stays for the restart.
    clock.post_command(IDM_EXIT);
    ASSERT_TRUE(clock.wait_for_box(&box));
    EXPECT_EQ(UNDO_CLOSE_QUESTION, box.text);
    ASSERT_TRUE(press_button(box.window, IDYES));
    EXPECT_TRUE(clock.wait_for_exit());
    EXPECT_TRUE(folder.exists(SESSION_RECORD)) << "Ja keeps the record";
}

} // namespace
