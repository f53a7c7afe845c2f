// The question before a dialog's save into the script, and what follows it:
// asked only when the script would change, and the running session told it
// goes on only after a save that happened.
#include "core/app_state.h"
#include "core/evening_row.h"
#include "core/platform.h"
#include "core/resource.h"
#include "core/web_snapshot.h"
#include "fake_platform.h"
#include "script/evening_commands.h"
#include "script/script_says.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every setting a dialog saves is in the script already, written the way a
// club types it (capitals, its own spacing), so an OK on what it holds has
// nothing to save.
const std::string SCRIPT = "COLOR FGDA 1 2 3\r\n"
                           "COLOR BKDA 4 5 6\r\n"
                           "COLOR FGDB 7 8 9\r\n"
                           "COLOR BKDB 10 11 12\r\n"
                           "TUNE START TUNES\\start.wav\r\n"
                           "TUNE ALARM1 TUNES\\a1.wav\r\n"
                           "TUNE ALARM2 TUNES\\a2.wav\r\n"
                           "TUNE BREAK TUNES\\pauze.wav\r\n"
                           "TUNE EXTRA TUNES\\extra.wav\r\n"
                           "FONT 12 Arial\r\n"
                           "WEB 8080\r\n"
                           "END PRO\r\n"
                           "ROUND 0:20 0:05 0:01 0:02\r\n"
                           "ROUND 0:20 0:05 0:01 0:02\r\n"
                           "END\r\n";

const char* const OPEN_WARNING =
    "Waarschuwing\nAls u het script wil wijzigen dient u het eerst te sluiten via\n\"KLOK > Afbreken\"";
const char* const GOES_ON = "De lopende zitting gaat verder met de opgeslagen wijziging.";

// One dialog: its command, whether it warns that the script is open while a
// session runs, its question, and what it does on OK (change: a value differs).
struct Dialog {
    const char* name;
    int command;
    bool warns_open_script;
    const char* question;
    std::function<void(bool change)> install;
};

const Dialog DIALOGS[] = {
    {"palette", IDM_COLORS, true, "Deze instellingen opslaan in default.clk?",
     [](bool change) {
         fake.edit_palette = [change] {
             if (change) app.color_pause_back = 0x00303030;
             return true;
         };
     }},
    {"signals", IDM_TUNES, true, "Deze instellingen opslaan in default.clk?",
     [](bool change) {
         fake.edit_signals = [change] {
             if (change) copy_text(app.tune_extra, "TUNES\\bus.wav");
             return true;
         };
     }},
    {"font", IDM_FONT, true, "12 p Arial\nDeze instelling opslaan in default.clk?",
     [](bool change) {
         fake.choose_font = [change] {
             if (change) copy_text(font_face, "Verdana");
             return true;
         };
     }},
    {"network", IDM_NETWORK, false, "Deze instelling opslaan in default.clk?",
     [](bool change) {
         fake.edit_network = [change](NetworkChoice* choice) {
             if (change) choice->remote = true;
             return true;
         };
     }},
    {"composer", IDM_COMPOSE_EVENING, false, "De ronden opslaan in default.clk?",
     [](bool change) {
         fake.compose_evening = [change](EveningChoice* choice) {
             if (fake.compositions.size() > 1) return ComposeResult::cancel; // opened again after a failure
             if (change) choice->rows[1].play = 30;
             mark_changes(choice->rows, choice->original);
             return ComposeResult::ok;
         };
     }},
};

// The font question names the face chosen; the changed font is another face.
std::string question_of(const Dialog& dialog, bool change)
{
    if (dialog.command == IDM_FONT && change) return "12 p Verdana\nDeze instelling opslaan in default.clk?";
    return dialog.question;
}

constexpr int OPEN = 0, QUESTION = 1, SAID = 2; // the boxes a case expects, by role

struct Case {
    const char* what;
    bool session;
    bool change;
    int answer;
    bool fails; // the file system refuses the move into place
    std::vector<int> boxes;
    bool written;
};

const Case CASES[] = {
    {"idle, unchanged: nothing asked", false, false, ANSWER_YES, false, {}, false},
    {"idle, changed, Ja", false, true, ANSWER_YES, false, {QUESTION}, true},
    {"idle, changed, Nee", false, true, ANSWER_NO, false, {QUESTION}, false},
    {"session, unchanged: nothing asked", true, false, ANSWER_YES, false, {OPEN}, false},
    {"session, changed, Ja: the session is told after the save", true, true, ANSWER_YES, false,
     {OPEN, QUESTION, SAID}, true},
    {"session, changed, Nee: nothing said of a save that did not happen", true, true, ANSWER_NO, false,
     {OPEN, QUESTION}, false},
};

class SaveQuestion : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    void TearDown() override { reset_fake_and_state(); }

    // Loaded as at start-up, in a session when asked; the load's own boxes are no part of a case.
    static void start(bool session)
    {
        reset_fake_and_state();
        load_default_script(SCRIPT);
        if (session) platform_send_command(IDM_BEGIN_SESSION);
        ASSERT_EQ(session ? 1 : 0, app.session_running);
        fake.boxes.clear();
        fake.replaces = 0;
    }

    WorkFolder folder;
};

TEST_F(SaveQuestion, AskedOnlyForAChangeAndTheSessionToldOnlyAfterTheSave)
{
    for (const Dialog& dialog : DIALOGS) {
        for (const Case& c : CASES) {
            const std::string where = std::string(dialog.name) + ", " + c.what;
            start(c.session);
            dialog.install(c.change);
            const int answer = c.answer;
            fake.on_message_box = [answer](const MessageBoxCall& b) { return b.style == BOX_YESNO ? answer : ANSWER_OK; };
            platform_send_command(dialog.command);

            std::vector<std::string> expected;
            for (int box : c.boxes) {
                if (box == OPEN && !dialog.warns_open_script) continue;
                expected.push_back(box == OPEN ? OPEN_WARNING : box == QUESTION ? question_of(dialog, c.change) : GOES_ON);
            }
            EXPECT_EQ(expected, box_texts()) << where;
            EXPECT_EQ(c.written, read_file("default.clk") != SCRIPT) << where;
            if (!c.written) {
                // The session's record may be written again (it keeps a phone's code); the script not.
                const auto script_moves = std::count_if(fake.replaced.begin(), fake.replaced.end(), [](const std::string& to) {
                    return to.size() >= 11 && to.compare(to.size() - 11, 11, "default.clk") == 0;
                });
                EXPECT_EQ(0, script_moves) << where << ": not even the same bytes again";
            }
            EXPECT_EQ(0, app.saving) << where;
            EXPECT_EQ(c.session ? 1 : 0, app.session_running) << where << ": the save ends no session";
        }
    }
}

// A save the file system refuses: the question, the refusal, and no word of a
// session going on with a change that was never saved.
TEST_F(SaveQuestion, FailedSaveSaysNothingOfTheSession)
{
    for (const Dialog& dialog : DIALOGS) {
        start(true);
        dialog.install(true);
        fake.refuse_replace = true;
        fake.on_message_box = [](const MessageBoxCall& b) { return b.style == BOX_YESNO ? ANSWER_YES : ANSWER_OK; };
        platform_send_command(dialog.command);
        const std::vector<std::string> seen = box_texts();
        ASSERT_GE(seen.size(), 2u) << dialog.name << ": the question and the refusal";
        EXPECT_EQ(question_of(dialog, true), seen[dialog.warns_open_script ? 1 : 0]) << dialog.name;
        for (const std::string& text : seen) EXPECT_NE(GOES_ON, text) << dialog.name;
        EXPECT_EQ(SCRIPT, read_file("default.clk")) << dialog.name;
    }
}

// Asked again after a declined save, the values in memory are not what the
// script holds: OK without a change offers the save again, as it always did.
TEST_F(SaveQuestion, DeclinedChangeIsOfferedAgain)
{
    start(false);
    DIALOGS[0].install(true);
    fake.on_message_box = [](const MessageBoxCall& b) { return b.style == BOX_YESNO ? ANSWER_NO : ANSWER_OK; };
    platform_send_command(IDM_COLORS);
    DIALOGS[0].install(false);
    fake.on_message_box = [](const MessageBoxCall& b) { return b.style == BOX_YESNO ? ANSWER_YES : ANSWER_OK; };
    platform_send_command(IDM_COLORS);
    EXPECT_EQ((std::vector<std::string>{DIALOGS[0].question, DIALOGS[0].question}), box_texts());
    EXPECT_NE(std::string::npos, read_file("default.clk").find("Color BkdB 48 48 48\r\n"));
}

// A script's line against the one a save would put in its place.
TEST(SaysTheSame, ComparesCommandsNotSpelling)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string rewritten;
        bool same;
    } const cases[] = {
        {"the same bytes", "FONT 12 Arial\r\nEND PRO\r\n", "FONT 12 Arial\r\nEND PRO\r\n", true},
        {"capitals and spacing only", "COLOR FGDA 1 2 3\r\nTUNE START a.wav\r\n",
         "Color FgdA 1 2 3\r\nTune Start  a.wav\r\n", true},
        {"another colour", "COLOR FGDA 1 2 3\r\n", "Color FgdA 1 2 4\r\n", false},
        {"another slot", "COLOR FGDA 1 2 3\r\n", "Color BkdA 1 2 3\r\n", false},
        {"a number left out is no number written", "COLOR FGDA 1 2\r\n", "Color FgdA 1 2 0\r\n", false},
        {"a file's name in other letters", "TUNE START a.wav\r\n", "Tune Start  A.wav\r\n", false},
        {"a line added", "FONT 12 Arial\r\n", "FONT 12 Arial\r\nWEB OFF\r\n", false},
        {"a comment became a command", "# WEB 8080\r\n", "WEB 8080\r\n", false},
        {"another kind of line", "WEB OFF\r\n", "FONT 12 Arial\r\n", false},
        {"WEB with and without control", "WEB 8080\r\n", "WEB 8080 BEDIENING\r\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.same, says_the_same(c.bytes, c.rewritten)) << c.what;
}

} // namespace
