// Scenarios of the dialogs and shell actions: choosing the script in the
// open-file dialog, the About dialog, the help page, the working folder in the
// file explorer and the script in Notepad. Judged by the title, the texts of
// boxes and dialogs, and what the stand-ins of the test prefix were handed
// (each logs one line: "open TARGET", "explore FOLDER", "notepad in FOLDER: COMMAND LINE").
#include "driver.h"
#include "title_check.h"
#include "resource.h"
#include "scratch_folder.h"
#include "version.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// The open-file dialog's file name box and its list of file types.
constexpr int FILE_NAME_BOX = 1148;
constexpr int FILE_TYPE_LIST = 1136;

const char* const SCRIPT =
    "# One round for the dialog scenarios\r\n"
    "COLOR BKDA 10 120 30\r\n"
    "TUNE START TUNES\\start.wav\r\n"
    "TUNE ALARM1 TUNES\\alarm1.wav\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

// Every scenario's working folder holds these scripts, and "elsewhere", a
// second folder beside it, holds avond.clk too.
const char* const SCRIPTS[] = {"default.clk", "avond.clk", "sub\\x.clk", "mijn & 100% avond.clk"};

const char* const PICKER_TITLE = "Selecteer Script";
const char* const CONFIRM_TEXT = "Hierdoor wordt de lopende zitting afgebroken\ndoorgaan?";
const char* const SCRIPT_OPEN_WARNING =
    "Waarschuwing\nAls u het script wil wijzigen dient u het eerst te sluiten via\n\"KLOK > Afbreken\"";
const char* const VERSION = "Tafeltempo V" TAFELTEMPO_VERSION " " TAFELTEMPO_RELEASE_DATE;
const char* const WEBSITE = "https://www.tafeltempo.nl/";

const char* const SHELL_LOG = "shell.log";
const char* const PLAYER_LOG = "player.log";

// What the stand-ins run as; none may outlive a scenario. Wine's own browser
// and explorer would be started if a registration were not taken.
const char* const STAND_IN_PROGRAMS[] = {"e2e_shell_standin.exe", "e2e_player.exe", "notepad.exe",
                                         "winebrowser.exe", "iexplore.exe"};

std::string idle_title(const std::string& script, const std::string& status)
{
    return "TAFELTEMPO     ---   Lokale tijd        Toets [Enter] om " + script + " te starten      " + status +
           "   Tahoma";
}

std::string round_one_title(const std::string& script)
{
    return "TAFELTEMPO     ---   RONDE 1    " + script + "    start.wav     Tahoma";
}

const std::string ROUND_ONE_TITLE = round_one_title("default.clk");

// The Notepad the program is to start, quoted: notepad.exe in system32 of the Windows folder.
std::string quoted_notepad()
{
    char windir[MAX_PATH] = "";
    const DWORD n = GetEnvironmentVariableA("windir", windir, sizeof windir);
    std::string quoted = "\"";
    quoted += n > 0 && n < sizeof windir ? windir : "C:\\windows";
    quoted += "\\system32\\notepad.exe\"";
    return quoted;
}

std::vector<std::string> stand_ins_running()
{
    std::vector<std::string> left;
    for (const std::string& name : running_programs())
        for (const char* stand_in : STAND_IN_PROGRAMS)
            if (name == stand_in) left.push_back(name);
    return left;
}

// How many files and folders the open-file dialog lists now.
LRESULT listed_entries(HWND picker)
{
    for (const ControlView& c : controls_of(picker))
        if (c.class_name == "SysListView32") return SendMessageA(c.window, LVM_GETITEMCOUNT, 0, 0);
    return -1;
}

void replace_all(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

class DialogScenario : public ::testing::Test {
protected:
    ScratchFolder folder;
    ScratchFolder elsewhere;
    ClockProcess clock;

    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(elsewhere.ok());
        for (const char* script : SCRIPTS)
            ASSERT_TRUE(folder.write(script, SCRIPT)) << script;
        ASSERT_TRUE(elsewhere.write("avond.clk", SCRIPT));
        ASSERT_TRUE(folder.write_sound("TUNES\\start.wav"));
        ASSERT_TRUE(folder.write("Help\\tafeltempo.html", "<html><body>Help</body></html>"));
    }

    void TearDown() override
    {
        clock.close();
        std::vector<std::string> left;
        wait_until([&] {
            left = stand_ins_running();
            return left.empty();
        });
        EXPECT_EQ(left, std::vector<std::string>{}) << "launched programs still running after the scenario";
    }

    // Fills in the places a case names: {work} the working folder, {elsewhere}
    // the folder beside it, {notepad} the quoted Notepad program.
    std::string expand(std::string text) const
    {
        replace_all(text, "{work}", folder.path());
        replace_all(text, "{elsewhere}", elsewhere.path());
        replace_all(text, "{notepad}", quoted_notepad());
        return text;
    }

    // Starts the program and waits for the idle clock of start-up.
    void launch()
    {
        const std::string exe = program_under_test();
        ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES) << "no program at " << exe;
        ASSERT_TRUE(clock.start(exe, folder.path(), folder.full(PLAYER_LOG), folder.full(SHELL_LOG))) << exe;
        ASSERT_TRUE(clock.wait_for_window()) << "no window of class tafeltempo";
        ASSERT_TRUE(clock.wait_visible()) << "the window never became visible";
        ASSERT_TRUE(shows_title(clock, idle_title("default.clk", "")));
    }

    // Enter, and one clock step: round 1 runs (there is no countdown noise).
    void start_round_one(const std::string& script_name = "default.clk")
    {
        clock.post_key_up(VK_RETURN);
        clock.post_tick();
        ASSERT_TRUE(shows_title(clock, round_one_title(script_name)));
    }

    std::vector<std::string> launched() const { return folder.lines(SHELL_LOG); }

    // Waits until the stand-ins have logged expected (each line expanded), then compares.
    bool shows_launched(const std::vector<std::string>& expected_lines)
    {
        std::vector<std::string> expected;
        for (const std::string& line : expected_lines)
            expected.push_back(expand(line));
        std::vector<std::string> now;
        wait_until([&] {
            now = launched();
            return now == expected;
        });
        EXPECT_EQ(now, expected);
        return now == expected;
    }

    // Answers the open-file dialog: the name typed into its file name box and
    // Open, or Cancel when typed is null. Waits until it has closed.
    void answer_picker(const char* typed)
    {
        BoxView picker;
        ASSERT_TRUE(clock.wait_for_dialog(PICKER_TITLE, &picker)) << "no open-file dialog";
        EXPECT_EQ(picker.owner, clock.window()) << "the open-file dialog belongs to the clock";
        if (typed) {
            ASSERT_TRUE(enter_text(picker.window, FILE_NAME_BOX, expand(typed))) << "no file name box";
            ASSERT_TRUE(press_button(picker.window, IDOK));
        } else {
            ASSERT_TRUE(press_button(picker.window, IDCANCEL));
        }
        ASSERT_TRUE(wait_until([&] { return !shown(picker.window); })) << "the open-file dialog stayed open";
    }

    // Idle: the menu command, then the choice in the open-file dialog.
    void choose_script(const char* typed)
    {
        clock.post_command(IDM_SELECT_SCRIPT);
        answer_picker(typed);
    }

    // The confirmation a running round asks before the open-file dialog; its
    // caption is the script's whole path.
    void expect_confirmation(BoxView* box, const std::string& script_path = "default.clk")
    {
        ASSERT_TRUE(clock.wait_for_box(box)) << "no confirmation";
        EXPECT_EQ(box->caption, script_path);
        EXPECT_EQ(box->text, CONFIRM_TEXT);
        EXPECT_EQ(box->owner, clock.window()) << "the confirmation belongs to the clock";
    }
};

// ---- Choosing the script: idle at once, during a round after a Yes.

struct PickCase {
    const char* name;
    bool during_round;
    const char* typed; // in the file name box, then Open; null: Cancel
    std::string title; // afterwards: it names the script's file name only
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

const PickCase pick_cases[] = {
    {"name_in_working_folder", false, "avond.clk", idle_title("avond.clk", "")},
    {"full_path_in_working_folder", false, "{work}\\avond.clk", idle_title("avond.clk", "")},
    {"subfolder", false, "sub\\x.clk", idle_title("x.clk", "")},
    {"other_folder", false, "{elsewhere}\\avond.clk", idle_title("avond.clk", "")},
    {"blanks_ampersand_percent", false, "mijn & 100% avond.clk", idle_title("mijn & 100% avond.clk", "")},
    {"cancel_keeps_the_script", false, nullptr, idle_title("default.clk", "")},
    {"yes_then_pick_ends_the_round_and_loads_it", true, "avond.clk", idle_title("avond.clk", "start.wav")},
    {"yes_then_cancel_keeps_the_round", true, nullptr, ROUND_ONE_TITLE},
};

class PickScript : public DialogScenario, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickScript, TitleNamesTheChosenScript)
{
    const PickCase& c = GetParam();
    launch();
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
    shows_title(clock, c.title);
    EXPECT_TRUE(clock.message_boxes().empty()) << "a message box appeared";
}

INSTANTIATE_TEST_SUITE_P(Picker, PickScript, ::testing::ValuesIn(pick_cases),
                         [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

TEST_F(DialogScenario, PickerOffersScriptsFromTheWorkingFolder)
{
    launch();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_SELECT_SCRIPT);
    BoxView picker;
    ASSERT_TRUE(clock.wait_for_dialog(PICKER_TITLE, &picker)) << "no open-file dialog";
    EXPECT_EQ(field_text(picker.window, FILE_NAME_BOX), "*.clk");
    EXPECT_EQ(field_text(picker.window, FILE_TYPE_LIST), "*.clk");
    answer_picker(nullptr);
}

TEST_F(DialogScenario, NoToTheConfirmationKeepsTheRoundWithoutAPicker)
{
    launch();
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
    EXPECT_EQ(clock.title(), ROUND_ONE_TITLE);

    ASSERT_TRUE(press_button(second.window, IDNO));
    ASSERT_TRUE(wait_until([&] { return clock.message_boxes().empty(); })) << "a box stayed open";
    EXPECT_EQ(clock.title(), ROUND_ONE_TITLE);
}

TEST_F(DialogScenario, ConfirmationNamesTheWholeScriptPath)
{
    launch();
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
    launch();
    if (HasFatalFailure()) return;
    start_round_one();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_SELECT_SCRIPT);
    BoxView box;
    expect_confirmation(&box);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(press_button(box.window, IDYES));

    BoxView picker;
    ASSERT_TRUE(clock.wait_for_dialog(PICKER_TITLE, &picker)) << "no open-file dialog";
    ASSERT_TRUE(enter_text(picker.window, FILE_NAME_BOX, elsewhere.path()));
    ASSERT_TRUE(press_button(picker.window, IDOK));
    // Opened as a folder: the dialog lists what the other folder holds, its
    // script and its TUNES folder, where the working folder has six entries.
    ASSERT_TRUE(wait_until([&] { return listed_entries(picker.window) == 2; }))
        << listed_entries(picker.window) << " entries listed";

    clock.post_command(IDM_FORWARD);
    std::vector<std::string> heard;
    wait_until([&] {
        heard = folder.lines(PLAYER_LOG);
        return heard.size() >= 2;
    });
    EXPECT_EQ(heard, (std::vector<std::string>{folder.full("TUNES\\start.wav"), folder.full("TUNES\\alarm1.wav")}));
    EXPECT_EQ(clock.title(), "TAFELTEMPO     ---   RONDE 1    default.clk    alarm1.wav     Tahoma");

    ASSERT_TRUE(press_button(picker.window, IDCANCEL));
    ASSERT_TRUE(wait_until([&] { return !shown(picker.window); })) << "the open-file dialog stayed open";
    EXPECT_EQ(clock.title(), "TAFELTEMPO     ---   RONDE 1    default.clk    alarm1.wav     Tahoma");
}

// ---- The About dialog.

TEST_F(DialogScenario, AboutShowsVersionAndWorkingFolderAndOpensTheWebsite)
{
    launch();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_INFO);
    BoxView about;
    ASSERT_TRUE(clock.wait_for_dialog("Tafeltempo", &about)) << "no About dialog";
    EXPECT_EQ(about.owner, clock.window());
    EXPECT_EQ(control_text(about.window, IDC_VERSION_TEXT), VERSION);
    EXPECT_EQ(control_text(about.window, IDC_WORK_DIR), folder.path());
    EXPECT_EQ(control_text(about.window, IDC_WEBSITE), "website");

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
    launch();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_INFO);
    BoxView about;
    ASSERT_TRUE(clock.wait_for_dialog("Tafeltempo", &about)) << "no About dialog";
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
    launch();
    if (HasFatalFailure()) return;
    clock.post_command(c.command);
    shows_launched({c.launched});
    EXPECT_TRUE(clock.message_boxes().empty()) << "a message box appeared";
    EXPECT_EQ(clock.title(), idle_title("default.clk", ""));
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellAction, ::testing::ValuesIn(shell_cases),
                         [](const ::testing::TestParamInfo<ShellCase>& info) { return info.param.name; });

// A program saved under the help page's name is not opened.
TEST_F(DialogScenario, HelpPageThatIsAProgramIsNotOpened)
{
    ASSERT_TRUE(CopyFileA(beside_test_program("e2e_notepad.exe").c_str(), folder.full("Help\\tafeltempo.html").c_str(),
                          FALSE));
    launch();
    if (HasFatalFailure()) return;
    clock.post_command(IDM_HELP);
    BoxView box;
    ASSERT_TRUE(clock.wait_for_box(&box)) << "no message";
    EXPECT_EQ(box.text, "Help\\tafeltempo.html is geen helppagina en wordt niet geopend.");
    EXPECT_EQ(box.caption, "Tafeltempo");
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
    launch();
    if (HasFatalFailure()) return;
    if (c.chosen) {
        choose_script(c.chosen);
        if (HasFatalFailure()) return;
        if (!shows_title(clock, idle_title(c.title_name, ""))) return;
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
        EXPECT_EQ(warning.owner, nullptr) << "the warning has no owner";
        EXPECT_EQ(launched(), std::vector<std::string>{}) << "Notepad started before the warning was answered";
        ASSERT_TRUE(clock.press_box_button(warning, "OK"));
    }
    shows_launched({"notepad in {work}: {notepad} " + c.argument});
    EXPECT_TRUE(clock.message_boxes().empty()) << "a message box appeared";
}

INSTANTIATE_TEST_SUITE_P(Edit, EditScript, ::testing::ValuesIn(edit_cases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

} // namespace
