// Scenarios of choosing the script in the open-file dialog: idle at once, during
// a round after the confirmation; judged by the title, the confirmation's text
// and caption, and the signals of a round that goes on while the user browses.
#include "dialog_scenario.h"
#include "resource.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// How many files and folders the open-file dialog lists now.
LRESULT listed_entries(HWND picker)
{
    for (const ControlView& c : controls_of(picker))
        if (c.class_name == "SysListView32") return SendMessageA(c.window, LVM_GETITEMCOUNT, 0, 0);
    return -1;
}

// ---- Choosing the script: idle at once, during a round after a Yes.

struct PickCase {
    const char* name;
    bool during_round;
    const char* typed; // in the file name box, then Open; null: Cancel
    std::string title; // afterwards: it names the script's file name only
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

const PickCase pick_cases[] = {
    {"name_in_working_folder", false, "avond.clk", idle_title({.script = "avond.clk"})},
    {"full_path_in_working_folder", false, "{work}\\avond.clk", idle_title({.script = "avond.clk"})},
    {"subfolder", false, "sub\\x.clk", idle_title({.script = "x.clk"})},
    {"other_folder", false, "{elsewhere}\\avond.clk", idle_title({.script = "avond.clk"})},
    {"blanks_ampersand_percent", false, "mijn & 100% avond.clk", idle_title({.script = "mijn & 100% avond.clk"})},
    {"cancel_keeps_the_script", false, nullptr, idle_title()},
    {"yes_then_pick_ends_the_round_and_loads_it", true, "avond.clk",
     idle_title({.script = "avond.clk", .status = "start.wav"})},
    {"yes_then_cancel_keeps_the_round", true, nullptr, round_one_title()},
};

class PickScript : public DialogScenario, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickScript, TitleNamesTheChosenScript)
{
    const PickCase& c = GetParam();
    launch_idle();
    if (HasFatalFailure()) return;
    if (c.during_round) {
        start_round_one();
        if (HasFatalFailure()) return;
    }
    clock.post_command(IDM_SELECT_SCRIPT);
    if (c.during_round) {
        BoxView box;
        expect_confirmation(&box);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(press_button(box.window, IDYES));
    }
    answer_picker(c.typed);
    if (HasFatalFailure()) return;
    shows_title(c.title);
    EXPECT_TRUE(clock.message_boxes().empty()) << "a message box appeared";
}

INSTANTIATE_TEST_SUITE_P(Picker, PickScript, ::testing::ValuesIn(pick_cases),
                         [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

TEST_F(DialogScenario, PickerOffersScriptsFromTheWorkingFolder)
{
    launch_idle();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_SELECT_SCRIPT);
    BoxView picker;
    ASSERT_TRUE(clock.wait_for_dialog(SCRIPT_PICKER_TITLE, &picker)) << "no open-file dialog";
    EXPECT_EQ(field_text(picker.window, FILE_NAME_BOX), "*.clk");
    EXPECT_EQ(field_text(picker.window, FILE_TYPE_LIST), "*.clk");
    answer_picker(nullptr);
}

TEST_F(DialogScenario, NoToTheConfirmationKeepsTheRoundWithoutAPicker)
{
    launch_idle();
    if (HasFatalFailure()) return;
    start_round_one();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_SELECT_SCRIPT);
    BoxView first;
    expect_confirmation(&first);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(press_button(first.window, IDNO));
    ASSERT_TRUE(wait_until([&] { return !shown(first.window); })) << "the confirmation stayed open";

    // Commands are handled in turn: when the second confirmation shows, the
    // first command has ended, and an open-file dialog from it would show too.
    clock.post_command(IDM_SELECT_SCRIPT);
    BoxView second;
    expect_confirmation(&second);
    if (HasFatalFailure()) return;
    std::vector<std::string> captions;
    for (const BoxView& box : clock.message_boxes())
        captions.push_back(box.caption);
    EXPECT_EQ(captions, std::vector<std::string>{"default.clk"});
    EXPECT_EQ(clock.title(), round_one_title());

    ASSERT_TRUE(press_button(second.window, IDNO));
    ASSERT_TRUE(wait_until([&] { return clock.message_boxes().empty(); })) << "a box stayed open";
    EXPECT_EQ(clock.title(), round_one_title());
}

TEST_F(DialogScenario, ConfirmationNamesTheWholeScriptPath)
{
    launch_idle();
    if (HasFatalFailure()) return;
    choose_script("sub\\x.clk");
    if (HasFatalFailure()) return;
    start_round_one("x.clk");
    if (HasFatalFailure()) return;
    clock.post_command(IDM_SELECT_SCRIPT);
    BoxView box;
    expect_confirmation(&box, "sub\\x.clk");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(press_button(box.window, IDNO));
    ASSERT_TRUE(wait_until([&] { return clock.message_boxes().empty(); })) << "the confirmation stayed open";
    EXPECT_EQ(clock.title(), round_one_title("x.clk"));
}

// While the user browses another folder in the open-file dialog, the round
// goes on: its next signal is still the working folder's file, though the
// other folder has a file of that name too.
TEST_F(DialogScenario, BrowsingElsewhereKeepsTheSignals)
{
    ASSERT_TRUE(folder.write_sound("TUNES\\alarm1.wav"));
    ASSERT_TRUE(elsewhere.write_sound("TUNES\\alarm1.wav"));
    ASSERT_TRUE(elsewhere.write_sound("TUNES\\start.wav"));
    launch_idle();
    if (HasFatalFailure()) return;
    start_round_one();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_SELECT_SCRIPT);
    BoxView box;
    expect_confirmation(&box);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(press_button(box.window, IDYES));

    BoxView picker;
    ASSERT_TRUE(clock.wait_for_dialog(SCRIPT_PICKER_TITLE, &picker)) << "no open-file dialog";
    ASSERT_TRUE(enter_text(picker.window, FILE_NAME_BOX, elsewhere.path()));
    ASSERT_TRUE(press_button(picker.window, IDOK));
    // Opened as a folder: the dialog lists what the other folder holds, its
    // script and its TUNES folder, where the working folder has six entries.
    ASSERT_TRUE(wait_until([&] { return listed_entries(picker.window) == 2; }))
        << listed_entries(picker.window) << " entries listed";

    clock.post_command(IDM_FORWARD);
    std::vector<std::string> heard;
    wait_until([&] {
        heard = sounds_started();
        return heard.size() >= 2;
    });
    EXPECT_EQ(heard, (std::vector<std::string>{folder.full("TUNES\\start.wav"), folder.full("TUNES\\alarm1.wav")}));
    // The player may log before the clock's next paint writes the title.
    shows_title(running_title(PHASE_ROUND, 1, {.status = "alarm1.wav"}));

    ASSERT_TRUE(press_button(picker.window, IDCANCEL));
    ASSERT_TRUE(wait_until([&] { return !shown(picker.window); })) << "the open-file dialog stayed open";
    EXPECT_EQ(clock.title(), running_title(PHASE_ROUND, 1, {.status = "alarm1.wav"}));
}

} // namespace
