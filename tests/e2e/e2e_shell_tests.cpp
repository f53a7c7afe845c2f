// Scenarios of what the clock hands to the shell: the website from the About
// dialog, the help page, the working folder in the file explorer and the script
// in Notepad; judged by what the stand-ins logged ("open TARGET", "explore
// FOLDER", "notepad in FOLDER: COMMAND LINE") and the boxes shown first.
#include "dialog_scenario.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ---- The About dialog.

TEST_F(DialogScenario, AboutShowsVersionAndWorkingFolderAndOpensTheWebsite)
{
    launch_idle();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_INFO);
    BoxView about;
    ASSERT_TRUE(clock.wait_for_dialog(ABOUT_TITLE, &about)) << "no About dialog";
    EXPECT_EQ(about.owner, clock.window());
    EXPECT_EQ(control_text(about.window, IDC_VERSION_TEXT), ABOUT_VERSION);
    EXPECT_EQ(control_text(about.window, IDC_WORK_DIR), folder.path());
    EXPECT_EQ(control_text(about.window, IDC_WEBSITE), ABOUT_WEBSITE_BUTTON);

    // The dialog stays: a second press is handled by it too.
    ASSERT_TRUE(press_button(about.window, IDC_WEBSITE));
    if (!shows_launched({std::string("open ") + WEBSITE})) return;
    ASSERT_TRUE(press_button(about.window, IDC_WEBSITE));
    if (!shows_launched({std::string("open ") + WEBSITE, std::string("open ") + WEBSITE})) return;
    EXPECT_TRUE(shown(about.window)) << "the About dialog closed after \"website\"";

    ASSERT_TRUE(press_button(about.window, IDOK));
    EXPECT_TRUE(wait_until([&] { return !shown(about.window); })) << "OK left the About dialog open";
    EXPECT_TRUE(clock.message_boxes().empty());
}

struct CloseAboutCase {
    const char* name;
    UINT message; // posted to the dialog
    WPARAM wparam;
};

void PrintTo(const CloseAboutCase& c, std::ostream* out) { *out << c.name; }

const CloseAboutCase close_about_cases[] = {
    {"ok_button", WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)},
    {"escape_key", WM_KEYDOWN, VK_ESCAPE},
    {"close_box", WM_SYSCOMMAND, SC_CLOSE},
};

class CloseAbout : public DialogScenario, public ::testing::WithParamInterface<CloseAboutCase> {};

TEST_P(CloseAbout, ClosesTheDialogAndLaunchesNothing)
{
    const CloseAboutCase& c = GetParam();
    launch_idle();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_INFO);
    BoxView about;
    ASSERT_TRUE(clock.wait_for_dialog(ABOUT_TITLE, &about)) << "no About dialog";
    PostMessageA(about.window, c.message, c.wparam, 0);
    EXPECT_TRUE(wait_until([&] { return !shown(about.window); })) << "the About dialog stayed open";
    // Handled in turn after the closing: the clock takes commands again.
    clock.post_command(IDM_HELP);
    shows_launched({"open {work}\\Help\\tafeltempo.html"});
}

INSTANTIATE_TEST_SUITE_P(About, CloseAbout, ::testing::ValuesIn(close_about_cases),
                         [](const ::testing::TestParamInfo<CloseAboutCase>& info) { return info.param.name; });

// ---- Help page and working folder: handed to the shell at once.

struct ShellCase {
    const char* name;
    int command;
    std::string launched; // {work} filled in
};

void PrintTo(const ShellCase& c, std::ostream* out) { *out << c.name; }

const ShellCase shell_cases[] = {
    {"help_page", IDM_HELP, "open {work}\\Help\\tafeltempo.html"},
    {"explore_working_folder", IDM_EXPLORE, "explore {work}"},
};

class ShellAction : public DialogScenario, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(ShellAction, LaunchesWithoutAQuestion)
{
    const ShellCase& c = GetParam();
    launch_idle();
    if (HasFatalFailure()) return;
    clock.post_command(c.command);
    shows_launched({c.launched});
    EXPECT_TRUE(clock.message_boxes().empty()) << "a message box appeared";
    EXPECT_EQ(clock.title(), idle_title());
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellAction, ::testing::ValuesIn(shell_cases),
                         [](const ::testing::TestParamInfo<ShellCase>& info) { return info.param.name; });

// A program saved under the help page's name is not opened.
TEST_F(DialogScenario, HelpPageThatIsAProgramIsNotOpened)
{
    ASSERT_TRUE(CopyFileA(beside_test_program("e2e_notepad.exe").c_str(), folder.full("Help\\tafeltempo.html").c_str(),
                          FALSE));
    launch_idle();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_HELP);
    BoxView box;
    ASSERT_TRUE(clock.wait_for_box(&box)) << "no message";
    const Box expected = not_a_help_page("Help\\tafeltempo.html");
    EXPECT_EQ(box.text, expected.text);
    EXPECT_EQ(box.caption, expected.caption);
    ASSERT_TRUE(clock.press_box_button(box, "OK"));
    // Handled in turn: once the explorer has been started, the help command is long over.
    clock.post_command(IDM_EXPLORE);
    shows_launched({"explore {work}"});
}

// ---- The script in Notepad: its path the one quoted argument, the working
// folder Notepad's folder; during a round a warning first.

struct EditCase {
    const char* name;
    const char* chosen; // typed into the open-file dialog first; null: default.clk
    const char* title_name; // the script's name in the title once chosen
    bool during_round;
    std::string argument; // as Notepad's command line ends; {elsewhere} filled in
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

const EditCase edit_cases[] = {
    {"idle_default_script", nullptr, "default.clk", false, "\"default.clk\""},
    {"idle_blanks_ampersand_percent", "mijn & 100% avond.clk", "mijn & 100% avond.clk", false,
     "\"mijn & 100% avond.clk\""},
    // Picked inside the working folder: relative; outside: the full path.
    {"idle_subfolder", "sub\\x.clk", "x.clk", false, "\"sub\\x.clk\""},
    {"idle_picked_by_full_path", "{work}\\sub\\x.clk", "x.clk", false, "\"sub\\x.clk\""},
    {"idle_other_folder", "{elsewhere}\\avond.clk", "avond.clk", false, "\"{elsewhere}\\avond.clk\""},
    {"during_round_after_warning", nullptr, "default.clk", true, "\"default.clk\""},
};

class EditScript : public DialogScenario, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditScript, StartsNotepadWithTheScript)
{
    const EditCase& c = GetParam();
    launch_idle();
    if (HasFatalFailure()) return;
    if (c.chosen) {
        choose_script(c.chosen);
        if (HasFatalFailure()) return;
        if (!shows_title(idle_title({.script = c.title_name}))) return;
    }
    if (c.during_round) {
        start_round_one(c.title_name);
        if (HasFatalFailure()) return;
    }
    clock.post_command(IDM_EDIT);
    if (c.during_round) {
        BoxView warning;
        ASSERT_TRUE(clock.wait_for_box(&warning)) << "no warning";
        EXPECT_EQ(warning.caption, "Edit");
        EXPECT_EQ(warning.text, SCRIPT_OPEN_WARNING);
        EXPECT_EQ(warning.owner, clock.window()) << "the warning belongs to the clock";
        EXPECT_EQ(launched(), std::vector<std::string>{}) << "Notepad started before the warning was answered";
        ASSERT_TRUE(clock.press_box_button(warning, "OK"));
    }
    shows_launched({"notepad in {work}: {notepad} " + c.argument});
    EXPECT_TRUE(clock.message_boxes().empty()) << "a message box appeared";
}

INSTANTIATE_TEST_SUITE_P(Edit, EditScript, ::testing::ValuesIn(edit_cases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

} // namespace
