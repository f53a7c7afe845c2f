// The fixture of the dialog and shell scenarios: their scripts, and the
// open-file dialog and confirmation answered as a person would.
#include "dialog_scenario.h"

#include "resource.h"

namespace {

const char* const SCRIPT =
    "# One round for the dialog scenarios\r\n"
    "COLOR BKDA 10 120 30\r\n"
    "TUNE START TUNES\\start.wav\r\n"
    "TUNE ALARM1 TUNES\\alarm1.wav\r\n"
    // The stand-in player's log shows which signal the clock chose; the
    // clock's own playing is judged by ear in e2e_by_ear_tests.cpp.
    "TUNE PLAYER SHELL\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

// Every scenario's working folder holds these scripts, and "elsewhere", a
// second folder beside it, holds avond.clk too.
const char* const SCRIPTS[] = {"default.clk", "avond.clk", "sub\\x.clk", "mijn & 100% avond.clk"};

} // namespace

std::string round_one_title(const std::string& script)
{
    return running_title(PHASE_ROUND, 1, {.script = script, .status = "start.wav"});
}

void DialogScenario::SetUp()
{
    EndToEndScenario::SetUp();
    if (HasFatalFailure()) return;
    for (const char* script : SCRIPTS)
        ASSERT_TRUE(folder.write(script, SCRIPT)) << script;
    ASSERT_TRUE(elsewhere.write("avond.clk", SCRIPT));
    ASSERT_TRUE(folder.write_sound("TUNES\\start.wav"));
    ASSERT_TRUE(folder.write_sound("TUNES\\alarm1.wav"));
    ASSERT_TRUE(folder.write("Help\\tafeltempo.html", "<html><body>Help</body></html>"));
}

void DialogScenario::launch_idle(std::source_location where)
{
    const auto trace = called_from(where);
    launch_visible();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shows_title(idle_title()));
}

void DialogScenario::start_round_one(const std::string& script_name, std::source_location where)
{
    const auto trace = called_from(where);
    clock.post_key_up(VK_RETURN);
    clock.post_tick();
    ASSERT_TRUE(shows_title(round_one_title(script_name)));
}

bool DialogScenario::shows_launched(const std::vector<std::string>& expected_lines, std::source_location where)
{
    const auto trace = called_from(where);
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

void DialogScenario::answer_picker(const char* typed, std::source_location where)
{
    const auto trace = called_from(where);
    BoxView picker;
    ASSERT_TRUE(clock.wait_for_dialog(SCRIPT_PICKER_TITLE, &picker)) << "no open-file dialog";
    EXPECT_EQ(picker.owner, clock.window()) << "the open-file dialog belongs to the clock";
    if (typed) {
        ASSERT_TRUE(enter_text(picker.window, FILE_NAME_BOX, expand(typed))) << "no file name box";
        ASSERT_TRUE(press_button(picker.window, IDOK));
    } else {
        ASSERT_TRUE(press_button(picker.window, IDCANCEL));
    }
    ASSERT_TRUE(wait_until([&] { return !shown(picker.window); })) << "the open-file dialog stayed open";
}

void DialogScenario::choose_script(const char* typed, std::source_location where)
{
    const auto trace = called_from(where);
    clock.post_command(IDM_SELECT_SCRIPT);
    answer_picker(typed);
}

void DialogScenario::expect_confirmation(BoxView* box, const std::string& script_path, std::source_location where)
{
    const auto trace = called_from(where);
    ASSERT_TRUE(clock.wait_for_box(box)) << "no confirmation";
    EXPECT_EQ(box->caption, script_path);
    EXPECT_EQ(box->text, SELECT_SCRIPT_CONFIRMATION);
    EXPECT_EQ(box->owner, clock.window()) << "the confirmation belongs to the clock";
}
