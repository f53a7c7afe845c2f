// The script interpreter on small scripts: loading, a whole session, the
// messages for broken scripts, and commands run while a message box is open.
#include "app/app_state.h"
#include "app/platform.h"
#include "clock/round_timer.h"
#include "clock/sound.h"
#include "fake_platform.h"
#include "resources/resource.h"
#include "work_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class Interpreter : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    void TearDown() override { reset_fake_and_state(); } // closes a script left open

    static void load(const std::string& script)
    {
        WorkFolder::make_file("default.clk", script);
        platform_send_command(IDM_RELOAD);
    }

    // File-name parts of everything handed to the shell so far.
    static std::vector<std::string> sounds()
    {
        std::vector<std::string> names;
        for (const std::string& path : fake.shell_opens) {
            char name[PATH_SIZE];
            file_name_part(path.c_str(), name, sizeof name);
            names.push_back(name);
        }
        return names;
    }

    static void run_ticks(int n)
    {
        for (int i = 0; i < n; ++i) clock_tick();
    }

    WorkFolder folder;
};

const char* const three_rounds =
    "#Clubavond: drie ronden\r\n"
    "COLOR FGDA 254 69 66\r\n"
    "COLOR BKDA 46 54 57\r\n"
    "COLOR FGDB 0 255 0\r\n"
    "COLOR BKDB 128 0 128\r\n"
    "TUNE START  TUNES\\start.wav\r\n"
    "TUNE ALARM1 TUNES\\alarm1.wav\r\n"
    "TUNE ALARM2 TUNES\\alarm2.wav\r\n"
    "TUNE BREAK  TUNES\\pauze.wav\r\n"
    "TUNE EXTRA  TUNES\\Bus Horn.wav\r\n"
    "FONT 10 Tahoma\r\n"
    "SIZE USER 1024 600\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "ROUND 20:00 5:00 1:00 2:00 extra\r\n"
    "TUNE BREAK  TUNES\\einde.wav\r\n"
    "ROUND 20 5 1 0:30 TUNES\\laatste.wav\r\n"
    "END\r\n";

TEST_F(Interpreter, ThreeRoundEveningFromLoadToEnd)
{
    for (const char* f : {"start", "alarm1", "alarm2", "pauze", "Bus Horn", "einde", "laatste"})
        WorkFolder::make_file(std::string("TUNES\\") + f + ".wav");
    app.color_round_text = 0;
    load(three_rounds);

    // Loaded: the prologue ran, END PRO closed the script and showed the window.
    EXPECT_EQ(0x004245FEu, app.color_round_text);
    EXPECT_EQ(0x00800080u, app.color_pause_back);
    EXPECT_STREQ("TUNES\\Bus Horn.wav", app.tune_extra);
    EXPECT_EQ(100, app.font_size_tenths);
    EXPECT_STREQ("Tahoma", font_face);
    EXPECT_EQ(1, fake.font_rebuilds);
    EXPECT_EQ(3, app.size_mode);
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 0, 1024, 600}}), fake.moves);
    EXPECT_EQ(std::vector<int>{SHOW_DEFAULT}, fake.shows);
    EXPECT_EQ(nullptr, app.script_file);
    EXPECT_EQ(0, app.session_running);
    EXPECT_TRUE(fake.boxes.empty());

    // Enter, without the noise file: the session starts at once with round 1.
    fake.message_time = 100000;
    platform_send_command(IDC_START_BUTTON);
    EXPECT_EQ(1, app.round_number);
    EXPECT_EQ(1, app.session_running);
    EXPECT_EQ(1200, app.round_length);
    EXPECT_EQ(300, app.alarm1_lead);
    EXPECT_EQ(60, app.alarm2_lead);
    EXPECT_EQ(120, app.pause_length);
    EXPECT_STREQ("TUNES\\pauze.wav", app.round_end_tune);
    EXPECT_EQ((std::vector<int>{SHOW_DEFAULT, SHOW_DEFAULT}), fake.shows) << "SIZE asked to show again";
    EXPECT_EQ(0, app.noise_available);

    run_ticks(1320);
    EXPECT_EQ(2, app.round_number);
    EXPECT_STREQ("TUNES\\Bus Horn.wav", app.round_end_tune);

    run_ticks(1320);
    EXPECT_EQ(3, app.round_number);
    EXPECT_STREQ("TUNES\\einde.wav", app.tune_break) << "the TUNE line between rounds ran";
    EXPECT_STREQ("TUNES\\laatste.wav", app.round_end_tune);
    EXPECT_EQ(1200, app.round_length);
    EXPECT_EQ(30, app.pause_length);

    run_ticks(1230);
    EXPECT_EQ(0, app.session_running) << "END ended the session";
    EXPECT_EQ(IDLE_TEXT_COLOR, app.current_text_color);
    EXPECT_EQ(nullptr, app.script_file);
    EXPECT_EQ((std::vector<std::string>{"start.wav", "alarm1.wav", "alarm2.wav", "pauze.wav",
                                        "start.wav", "alarm1.wav", "alarm2.wav", "Bus Horn.wav",
                                        "start.wav", "alarm1.wav", "alarm2.wav", "laatste.wav"}),
              sounds());
    EXPECT_TRUE(fake.boxes.empty());
}

struct LoadCase {
    const char* what;
    const char* script;
    int session_running;
    int script_open;
    std::vector<int> shows;
    std::vector<std::string> boxes; // "text|caption"
};

TEST_F(Interpreter, WhatALoadLeavesBehind)
{
    const LoadCase cases[] = {
        {"no END PRO: the first round starts at load", "COLOR FGDA 1 2 3\nROUND 1 0 0 0\nEND\n", 1, 1,
         {SHOW_DEFAULT}, {}},
        {"syntax error in the prologue: message, abort, not shown", "COLOR FGDA 1 2 3\nBOGUS 1\nEND PRO\n", 0, 0,
         {}, {"syntax error: BOGUS|Error"}},
        {"'#' after blanks is no comment", "  #note\nEND PRO\n", 0, 0, {}, {"syntax error: #note|Error"}},
        {"SIZE BIG: message, reading goes on", "SIZE BIG\nEND PRO\n", 0, 0, {SHOW_DEFAULT},
         {"SIZE optie ongeldig: BIG|Error"}},
        {"SIZE MAXI shows maximised", "SIZE maxi\nEND PRO\n", 0, 0, {SHOW_MAXIMIZED}, {}},
        {"END PR ends the script", "END PR\nROUND 1 0 0 0\n", 0, 0, {}, {}},
        {"END PROLOOG ends the prologue", "END PROLOOG\nROUND 1 0 0 0\n", 0, 0, {SHOW_DEFAULT}, {}},
        {"end of file before END PRO", "COLOR FGDA 1 2 3\n", 0, 0, {}, {}},
        {"byte order mark from Notepad", "\xEF\xBB\xBF" "COLOR FGDA 1 2 3\r\nEND PRO\r\n", 0, 0, {SHOW_DEFAULT}, {}},
    };
    for (const LoadCase& c : cases) {
        reset_fake_and_state();
        load(c.script);
        EXPECT_EQ(c.session_running, app.session_running) << c.what;
        EXPECT_EQ(c.script_open, app.script_file != nullptr) << c.what;
        EXPECT_EQ(c.shows, fake.shows) << c.what;
        std::vector<std::string> boxes;
        for (const MessageBoxCall& b : fake.boxes) {
            boxes.push_back(b.text + "|" + b.caption);
            EXPECT_EQ(BOX_ICONERROR, b.style) << c.what;
            EXPECT_FALSE(b.owned) << c.what << ": script errors have no owner";
        }
        EXPECT_EQ(c.boxes, boxes) << c.what;
        reset_fake_and_state();
    }
}

TEST_F(Interpreter, SettingsLinesChangeTheirSlotsOnly)
{
    load("COLOR FGDA 256 -1 300\n"  // low 8 bits: red 0, green 255, blue 44
         "COLOR bkda 0 0 255\n"     // slots ignore case
         "COLOR FGDX 1 2 3\n"       // no such slot: nothing
         "COLOR FGDB 7\n"           // missing numbers count as 0
         "TUNE START  a b.wav\n"
         "TUNE ALARM x.wav\n"       // ALARM is no slot
         "TUNE ALARM2 two.wav\n"
         "TUNE ALARM2\n"            // no path empties the slot
         "FONT 12 Courier New\n"
         "FONT Arial\n"             // no size: the face changes, the size stays
         "SIZE USER 800\n"          // a width without height moves nothing
         "SIZE USER\n"
         "END PRO\n");
    EXPECT_EQ(0x002CFF00u, app.color_round_text);
    EXPECT_EQ(0x00FF0000u, app.color_round_back);
    EXPECT_EQ(0x00000007u, app.color_pause_text);
    EXPECT_EQ(0x00800080u, app.color_pause_back);
    EXPECT_STREQ("a b.wav", app.tune_start);
    EXPECT_STREQ("", app.tune_alarm1);
    EXPECT_STREQ("", app.tune_alarm2);
    EXPECT_EQ(120, app.font_size_tenths);
    EXPECT_STREQ("Arial", font_face);
    EXPECT_EQ(2, fake.font_rebuilds);
    EXPECT_EQ(3, app.size_mode);
    EXPECT_TRUE(fake.moves.empty());
    EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(Interpreter, RoundTailChoosesTheEndTune)
{
    struct Case {
        const char* tail;
        const char* end_tune;
    } const cases[] = {
        {"", "pauze.wav"},
        {"extra", "horn.wav"},
        {"Extra.wav", "horn.wav"},  // "extra" in any case at the start
        {"TUNES\\extra.wav", "TUNES\\extra.wav"},
        {"eigen tune.wav", "eigen tune.wav"},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        load(std::string("TUNE BREAK pauze.wav\nTUNE EXTRA horn.wav\nROUND 20 5 1 2 ") + c.tail + "\n");
        EXPECT_STREQ(c.end_tune, app.round_end_tune) << c.tail;
        EXPECT_EQ(1200, app.round_length);
        reset_fake_and_state();
    }
    // A reload empties the five tunes but not the tune of the last round.
    load("ROUND 20 5 1 2 extra\n");
    EXPECT_STREQ("", app.round_end_tune);
}

TEST_F(Interpreter, ScriptThatCannotBeOpened)
{
    platform_send_command(IDM_RELOAD);
    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_EQ("Scriptbestand niet gevonden", fake.boxes[0].text);
    EXPECT_EQ("default.clk", fake.boxes[0].caption);
    EXPECT_TRUE(fake.boxes[0].owned);
    EXPECT_EQ(BOX_ICONERROR, fake.boxes[0].style);
    EXPECT_EQ((std::vector<int>{IDM_RELOAD, IDM_NEXT_ROUND, IDM_ABORT}), fake.commands);

    reset_fake_and_state();
    app.script_path[0] = '\0';
    platform_send_command(IDM_RELOAD);
    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_EQ("Selecteer eerst een script", fake.boxes[0].text);
    EXPECT_EQ("", fake.boxes[0].caption);
}

TEST_F(Interpreter, ReadOnlyScriptLoads)
{
    WorkFolder::make_file("default.clk", "COLOR FGDA 1 2 3\nEND PRO\n");
    std::filesystem::permissions("default.clk", std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
    platform_send_command(IDM_RELOAD);
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(0x00030201u, app.color_round_text);
    std::filesystem::permissions("default.clk", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(Interpreter, TenThousandLinePrologue)
{
    std::string script;
    for (int i = 0; i < 10000; ++i)
        script += "COLOR FGDA " + std::to_string(i % 256) + " 0 0\n";
    script += "END PRO\n";
    load(script);
    EXPECT_EQ(Colorref(9999 % 256), app.color_round_text);
    EXPECT_EQ(std::vector<int>{SHOW_DEFAULT}, fake.shows);
    EXPECT_EQ(2u, fake.commands.size()) << "one reload, one next-round handling";
}

// A message box runs its own loop: the user may press F2 or F3 before closing it.
TEST_F(Interpreter, CommandsRunWhileAMessageBoxIsOpen)
{
    struct Case {
        const char* what;
        const char* script;
        int key_command;
        int session_running;
        Colorref round_text;
    } const cases[] = {
        {"F3 during the syntax error box", "BOGUS\nCOLOR FGDA 1 0 0\nROUND 1 0 0 0\n", IDM_ABORT, 0, 0x004245FE},
        {"F2 during the syntax error box reads on", "BOGUS\nCOLOR FGDA 1 0 0\nROUND 1 0 0 0\n", IDM_NEXT_ROUND, 0,
         0x00000001},
        {"F3 during the SIZE box: nothing more is read", "SIZE BIG\nCOLOR FGDA 1 0 0\nEND PRO\n", IDM_ABORT, 0,
         0x004245FE},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        const int key = c.key_command;
        fake.on_message_box = [key](const MessageBoxCall&) {
            platform_send_command(key);
            return ANSWER_OK;
        };
        load(c.script);
        EXPECT_EQ(c.session_running, app.session_running) << c.what;
        EXPECT_EQ(c.round_text, app.color_round_text) << c.what;
        EXPECT_EQ(nullptr, app.script_file) << c.what;
        reset_fake_and_state();
    }
}

} // namespace
