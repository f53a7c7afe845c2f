// A save during a session: the evening goes on with the saved script, round
// after round, instead of stopping after the round that runs.
#include "resource.h"
#include "settings_scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every colour in place, so the save only replaces lines; short rounds, so the
// clock's own steps reach round 2 soon. A colour is chosen: a script that
// holds the palette already has nothing to save.
const char* const TWO_ROUNDS =
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDA 46 54 57\r\n"
    "COLOR FGDB 0 255 0\r\n"
    "COLOR BKDB 120 20 90\r\n"
    "TUNE START  TUNES\\start.wav\r\n"
    "TUNE BREAK  TUNES\\pauze.wav\r\n"
    "TUNE PLAYER SHELL\r\n"
    "FONT 12 Tahoma\r\n"
    "END PRO\r\n"
    "ROUND 0:08 0:00 0:00 0:02\r\n"
    "ROUND 0:30 0:00 0:00 0:02\r\n"
    "END\r\n";

TEST_F(SettingsScenario, PaletteSavedInRoundOneThenRoundTwoStillComes)
{
    launch_idle(TWO_ROUNDS);
    if (HasFatalFailure()) return;
    start_session();
    if (HasFatalFailure()) return;

    clock.post_command(IDM_COLORS);
    std::vector<Box> seen = answer_boxes(1, IDOK);
    EXPECT_EQ(seen, std::vector<Box>{script_open_warning("Color")});
    BoxView dialog;
    ASSERT_TRUE(clock.wait_for_dialog(PALETTE_TITLE, &dialog)) << "no palette dialog";
    choose_colour(dialog, IDC_CHOOSE_ROUND_BACK, "10", "120", "30");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(close_dialog(dialog, IDOK));
    // The question first; that the session goes on is said once it is saved.
    EXPECT_EQ(answer_boxes(2, IDYES), (std::vector<Box>{palette_save_question(), session_warning()}));
    expect_no_box_left();
    EXPECT_TRUE(wait_until([&] {
        return folder.read("default.clk").find("Color FgdA 250 240 10\r\nColor BkdA 10 120 30\r\n") == 0;
    }))
        << "the palette was not saved: " << folder.read("default.clk");

    // Round 1 ends by itself; the next round is read from the saved script.
    const std::string round_two = running_title_head(PHASE_ROUND, 2);
    std::string now;
    EXPECT_TRUE(wait_until(
        [&] {
            now = clock.title();
            return now.rfind(round_two, 0) == 0;
        },
        20000))
        << "round 2 never came; the title reads " << now;
}

} // namespace
