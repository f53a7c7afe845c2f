// The commands that choose, change or show the script: what each does, and
// that a save in progress can be neither redirected nor joined by another one,
// whatever is chosen inside its message boxes.
#include "core/app_state.h"
#include "core/platform.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "script/rewriter.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const SAVE_REFUSED = "Het script wordt nog opgeslagen.\nSluit eerst de openstaande melding.";
const char* const SETTINGS_SCRIPT = "COLOR FGDA 1 2 3\r\nTUNE START a.wav\r\nFONT 12 Arial\r\nEND PRO\r\nROUND 20 5 1 2\r\nEND\r\n";
const char* const OTHER = "# b\r\nEND PRO\r\n";

class ScriptCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_fake_and_state();
        write_file("default.clk", SETTINGS_SCRIPT);
        write_file("b.clk", OTHER);
        fake.edit_palette = [] { return true; };
        fake.edit_signals = [] { return true; };
        fake.choose_font = [] { return true; };
        fake.pick_script = [this](char* picked) {
            ++picks;
            copy_text(picked, PATH_SIZE, "b.clk");
            return true;
        };
    }
    void TearDown() override { reset_fake_and_state(); }

    int picks = 0;
    WorkFolder folder;
};

// The palette save, from its question to its last warning: a command tried in
// any of its boxes is refused, and the save still goes, whole, into the script
// its question named.
TEST_F(ScriptCommands, NothingElseTouchesTheScriptWhileItIsSaved)
{
    struct Case {
        const char* what;
        int command;
    } const cases[] = {
        {"another script chosen", IDM_SELECT_SCRIPT},
        {"a reload posted", IDM_RELOAD},
        {"the palette again", IDM_COLORS},
        {"the signals, saved inside the save", IDM_TUNES},
        {"the font", IDM_FONT},
        {"Notepad", IDM_EDIT},
    };
    // Without a prologue every colour goes after END, each with its warning.
    const std::string no_prologue = "# geen proloog\r\nEND\r\n";
    const std::string saved = no_prologue + "Color FgdA 254 69 66\r\nColor BkdA 46 54 57\r\nColor FgdB 0 255 0\r\n"
                                            "Color BkdB 128 0 128\r\n";
    for (const Case& c : cases) {
        // In the question, in the first "placed at the bottom" warning, and in the last.
        for (int box : {0, 1, 4}) {
            SetUp();
            write_file("default.clk", no_prologue);
            int seen = 0;
            const int command = c.command;
            fake.on_message_box = [&seen, box, command](const MessageBoxCall& b) {
                if (b.text == SAVE_REFUSED) return ANSWER_OK;
                if (seen++ == box) platform_send_command(command);
                return b.style == BOX_YESNO ? ANSWER_YES : ANSWER_OK;
            };
            platform_send_command(IDM_COLORS);
            const std::string where = std::string(c.what) + " in box " + std::to_string(box);
            EXPECT_EQ(saved, read_file("default.clk")) << where;
            EXPECT_EQ(OTHER, read_file("b.clk")) << where;
            EXPECT_STREQ("default.clk", app.script_path) << where;
            EXPECT_EQ(0, picks) << where;
            EXPECT_TRUE(fake.editors.empty()) << where;
            EXPECT_FALSE(std::filesystem::exists(temporary_script)) << where;
            const std::vector<std::string> seen_texts = box_texts();
            EXPECT_EQ(1, std::count(seen_texts.begin(), seen_texts.end(), std::string(SAVE_REFUSED))) << where;
            EXPECT_EQ(0, app.saving) << where;
        }
    }
}

// Start during the save question: the session cannot begin while the script is
// being replaced, and the clock stays idle.
TEST_F(ScriptCommands, SessionCannotBeginDuringASave)
{
    fake.message_time = 100000;
    fake.on_message_box = [](const MessageBoxCall& b) {
        if (b.style != BOX_YESNO) return ANSWER_OK;
        platform_send_command(IDC_START_BUTTON);
        return ANSWER_NO;
    };
    platform_send_command(IDM_FONT);
    EXPECT_EQ(0, app.session_running);
    EXPECT_EQ(nullptr, app.script_file);
    EXPECT_EQ((std::vector<std::string>{"10 p Tahoma\nDeze instelling opslaan in default.clk?", SAVE_REFUSED}),
              box_texts());
    EXPECT_EQ(SETTINGS_SCRIPT, read_file("default.clk"));
}

// Should the script's name change under a save some other way, the save still
// goes where its question said.
TEST_F(ScriptCommands, SaveGoesWhereItsQuestionSaid)
{
    fake.on_message_box = [](const MessageBoxCall& b) {
        copy_text(app.script_path, "b.clk");
        return b.style == BOX_YESNO ? ANSWER_YES : ANSWER_OK;
    };
    platform_send_command(IDM_FONT);
    EXPECT_EQ(OTHER, read_file("b.clk"));
    EXPECT_EQ("COLOR FGDA 1 2 3\r\nTUNE START a.wav\r\nFont 10 Tahoma\r\nEND PRO\r\nROUND 20 5 1 2\r\nEND\r\n",
              read_file("default.clk"));
}

struct SelectCase {
    const char* what;
    int session_running;
    int confirm;         // the answer to "doorgaan?"
    const char* picked;  // none: the picker is cancelled
    std::string script_path;
    std::vector<int> commands;
};

TEST_F(ScriptCommands, SelectScriptConfirmsPicksAndLoads)
{
    const SelectCase cases[] = {
        {"idle: picked and loaded", 0, ANSWER_YES, "b.clk", "b.clk", {IDM_SELECT_SCRIPT, IDM_NEXT_ROUND}},
        {"idle: cancelled keeps the script", 0, ANSWER_YES, nullptr, "default.clk", {IDM_SELECT_SCRIPT}},
        {"trailing blanks and dots dropped", 0, ANSWER_YES, "b.clk . ", "b.clk", {IDM_SELECT_SCRIPT, IDM_NEXT_ROUND}},
        {"session: yes, picked, aborted and loaded", 1, ANSWER_YES, "b.clk", "b.clk",
         {IDM_SELECT_SCRIPT, IDM_ABORT, IDM_NEXT_ROUND}},
        {"session: no keeps everything", 1, ANSWER_NO, "b.clk", "default.clk", {IDM_SELECT_SCRIPT}},
    };
    for (const SelectCase& c : cases) {
        SetUp();
        app.session_running = c.session_running;
        const char* picked = c.picked;
        fake.pick_script = [picked](char* out) {
            if (picked) copy_text(out, PATH_SIZE, picked);
            return picked != nullptr;
        };
        fake.on_message_box = [&c](const MessageBoxCall&) { return c.confirm; };
        platform_send_command(IDM_SELECT_SCRIPT);
        EXPECT_EQ(c.script_path, app.script_path) << c.what;
        EXPECT_EQ(c.commands, fake.commands) << c.what;
        if (c.session_running) {
            ASSERT_FALSE(fake.boxes.empty()) << c.what;
            EXPECT_EQ("Hierdoor wordt de lopende zitting afgebroken\ndoorgaan?", fake.boxes[0].text);
            EXPECT_EQ("default.clk", fake.boxes[0].caption) << "the present script";
        }
    }
}

// Each settings command: the open-script warning, its dialog, and the save only after OK.
TEST_F(ScriptCommands, SettingsCommandsRunTheirDialogThenOfferTheSave)
{
    struct Case {
        int command;
        const char* warning_caption;
        const char* question;
        int rebuilds;
    } const cases[] = {
        {IDM_COLORS, "Color", "Deze instellingen opslaan in default.clk?", 0},
        {IDM_TUNES, "Tune", "Deze instellingen opslaan in default.clk?", 0},
        {IDM_FONT, "Font", "10 p Tahoma\nDeze instelling opslaan in default.clk?", 1},
    };
    for (const Case& c : cases) {
        for (bool ok : {false, true}) {
            SetUp();
            platform_send_command(IDM_BEGIN_SESSION);
            ASSERT_NE(nullptr, app.script_file) << "round 1 runs";
            fake.boxes.clear();
            fake.edit_palette = fake.edit_signals = fake.choose_font = [ok] { return ok; };
            fake.on_message_box = [](const MessageBoxCall& b) { return b.style == BOX_YESNO ? ANSWER_NO : ANSWER_OK; };
            app.font_size_tenths = 100;
            copy_text(font_face, "Tahoma");
            platform_send_command(c.command);
            std::vector<std::string> expected = {
                "Waarschuwing\nAls u het script wil wijzigen dient u het eerst te sluiten via\n\"KLOK > Afbreken\""};
            // Declined: nothing is said of the session going on with a change never saved.
            if (ok) expected.push_back(c.question);
            EXPECT_EQ(expected, box_texts()) << c.warning_caption << (ok ? " OK" : " cancelled");
            EXPECT_EQ(c.warning_caption, fake.boxes[0].caption);
            EXPECT_EQ(ok ? c.rebuilds + 1 : 1, fake.font_rebuilds) << c.warning_caption;
            EXPECT_EQ(SETTINGS_SCRIPT, read_file("default.clk"));
        }
    }
}

TEST_F(ScriptCommands, EditHandsTheScriptToNotepad)
{
    copy_text(app.script_path, "avonden\\dinsdag & co.clk");
    platform_send_command(IDM_EDIT);
    EXPECT_EQ(std::vector<std::string>{"avonden\\dinsdag & co.clk"}, fake.editors);
    EXPECT_TRUE(fake.boxes.empty()) << "no script open, no warning";
}

TEST_F(ScriptCommands, HelpPageIsShownOnlyWhenItIsHtml)
{
    // Missing: left to the shell, as always.
    platform_send_command(IDM_HELP);
    EXPECT_EQ(std::vector<std::string>{"Help\\tafeltempo.html"}, fake.documents);

    write_file("Help\\tafeltempo.html", "<!DOCTYPE html>\n<html>");
    platform_send_command(IDM_HELP);
    EXPECT_EQ(2u, fake.documents.size());
    EXPECT_TRUE(fake.boxes.empty());

    write_file("Help\\tafeltempo.html", std::string("MZ\x90\0\x03\0\0\0", 8));
    platform_send_command(IDM_HELP);
    EXPECT_EQ(2u, fake.documents.size()) << "a program is never opened";
    EXPECT_EQ(std::vector<std::string>{"Help\\tafeltempo.html is geen helppagina en wordt niet geopend."}, box_texts());
}

} // namespace
