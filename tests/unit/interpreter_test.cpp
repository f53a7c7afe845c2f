// The script interpreter on small scripts: loading, a whole session, the
// messages for broken scripts, and commands run while a message box is open.
#include "core/app_state.h"
#include "core/paths.h"
#include "core/platform.h"
#include "clock/round_timer.h"
#include "clock/sound.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

class Interpreter : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    void TearDown() override { reset_fake_and_state(); } // closes a script left open

    // File-name parts of everything the clock played so far.
    static std::vector<std::string> sounds()
    {
        std::vector<std::string> names;
        for (const std::string& path : fake.sounds_played) {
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
        write_sound(std::string("TUNES\\") + f + ".wav");
    app.color_round_text = 0;
    load_default_script(three_rounds);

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
    EXPECT_EQ(std::vector<int>{SHOW_DEFAULT}, fake.shows) << "the window stays as the director left it";
    EXPECT_EQ(1u, fake.moves.size()) << "SIZE USER does not move it back at Start";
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
    const char* checked;            // what the load check's box says after them; nullptr: no such box
};

TEST_F(Interpreter, WhatALoadLeavesBehind)
{
    write_sound("TUNES\\start.wav");
    const LoadCase cases[] = {
        {"no END PRO: the first round starts at load",
         "COLOR FGDA 1 2 3\nTUNE START TUNES\\start.wav\nROUND 1 0 0 0\nEND\n", 1, 1, {SHOW_DEFAULT}, {},
         "Het script heeft geen END PRO"},
        {"syntax error in the prologue: message, abort, not shown",
         "COLOR FGDA 1 2 3\nTUNE START TUNES\\start.wav\nBOGUS 1\nEND PRO\nEND\n", 0, 0, {},
         {"syntax error: BOGUS|Error"}, "Regel 3: \"BOGUS\" is geen opdracht"},
        {"'#' after blanks is no comment", "TUNE START TUNES\\start.wav\n  #note\nEND PRO\nEND\n", 0, 0, {},
         {"syntax error: #note|Error"}, "Regel 2: een # telt alleen als commentaar in de eerste kolom."},
        {"SIZE BIG: message, reading goes on", "TUNE START TUNES\\start.wav\nSIZE BIG\nEND PRO\nEND\n", 0, 0,
         {SHOW_DEFAULT}, {"SIZE optie ongeldig: BIG|Error"}, nullptr},
        {"SIZE MAXI shows maximised", "TUNE START TUNES\\start.wav\nSIZE maxi\nEND PRO\nEND\n", 0, 0,
         {SHOW_MAXIMIZED}, {}, nullptr},
        {"END PR ends the script", "TUNE START TUNES\\start.wav\nEND PR\nROUND 1 0 0 0\n", 0, 0, {}, {},
         "Het script heeft geen END PRO"},
        {"END PROLOOG ends the prologue", "TUNE START TUNES\\start.wav\nEND PROLOOG\nROUND 1 0 0 0\nEND\n", 0, 0,
         {SHOW_DEFAULT}, {}, nullptr},
        {"end of file before END PRO", "TUNE START TUNES\\start.wav\nCOLOR FGDA 1 2 3\n", 0, 0, {}, {},
         "Het script heeft geen END PRO"},
        {"byte order mark from Notepad",
         "\xEF\xBB\xBF" "COLOR FGDA 1 2 3\r\nTUNE START TUNES\\start.wav\r\nEND PRO\r\nEND\r\n", 0, 0,
         {SHOW_DEFAULT}, {}, nullptr},
    };
    for (const LoadCase& c : cases) {
        reset_fake_and_state();
        load_default_script(c.script);
        EXPECT_EQ(c.session_running, app.session_running) << c.what;
        EXPECT_EQ(c.script_open, app.script_file != nullptr) << c.what;
        EXPECT_EQ(c.shows, fake.shows) << c.what;
        std::vector<MessageBoxCall> script_errors = fake.boxes;
        if (c.checked) {
            // The load check's box comes last, once the load is done.
            ASSERT_FALSE(script_errors.empty()) << c.what;
            const MessageBoxCall check = script_errors.back();
            script_errors.pop_back();
            EXPECT_NE(std::string::npos, check.text.find(c.checked)) << c.what << ": " << check.text;
            EXPECT_EQ("default.clk", check.caption) << c.what;
            EXPECT_EQ(BOX_ICONWARNING, check.style) << c.what;
        }
        std::vector<std::string> boxes;
        for (const MessageBoxCall& b : script_errors) {
            boxes.push_back(b.text + "|" + b.caption);
            EXPECT_EQ(BOX_ICONERROR, b.style) << c.what;
        }
        EXPECT_EQ(c.boxes, boxes) << c.what;
        reset_fake_and_state();
    }
}

TEST_F(Interpreter, SettingsLinesChangeTheirSlotsOnly)
{
    write_sound("a b.wav");
    write_sound("two.wav");
    load_default_script("COLOR FGDA 256 -1 300\n"  // low 8 bits: red 0, green 255, blue 44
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
         "END PRO\n"
         "END\n");
    EXPECT_EQ(0x002CFF00u, app.color_round_text);
    EXPECT_EQ(0x00FF0000u, app.color_round_back);
    EXPECT_EQ(0x00000007u, app.color_pause_text);
    EXPECT_EQ(0x00800080u, app.color_pause_back);
    EXPECT_STREQ("a b.wav", app.tune_start);
    EXPECT_STREQ("", app.tune_alarm1);
    EXPECT_STREQ("", app.tune_alarm2);
    EXPECT_EQ(120, app.font_size_tenths);
    EXPECT_STREQ("Arial", font_face);
    EXPECT_EQ(1, fake.font_rebuilds) << "built once, when the run of settings lines ended";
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
        load_default_script(std::string("TUNE BREAK pauze.wav\nTUNE EXTRA horn.wav\nROUND 20 5 1 2 ") + c.tail + "\n");
        EXPECT_STREQ(c.end_tune, app.round_end_tune) << c.tail;
        EXPECT_EQ(1200, app.round_length);
        reset_fake_and_state();
    }
    // A reload empties the five tunes but not the tune of the last round.
    load_default_script("ROUND 20 5 1 2 extra\n");
    EXPECT_STREQ("", app.round_end_tune);
}

TEST_F(Interpreter, ScriptThatCannotBeOpened)
{
    platform_send_command(IDM_RELOAD);
    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_EQ("Scriptbestand niet gevonden", fake.boxes[0].text);
    EXPECT_EQ("default.clk", fake.boxes[0].caption);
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
    write_sound("TUNES\\start.wav");
    write_file("default.clk", "COLOR FGDA 1 2 3\nTUNE START TUNES\\start.wav\nEND PRO\nEND\n");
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
    load_default_script(script);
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
        load_default_script(c.script);
        EXPECT_EQ(c.session_running, app.session_running) << c.what;
        EXPECT_EQ(c.round_text, app.color_round_text) << c.what;
        EXPECT_EQ(nullptr, app.script_file) << c.what;
        reset_fake_and_state();
    }
}

// Old Macintosh editors end each line with a lone CR: every line counts.
TEST_F(Interpreter, LoneCarriageReturnsEndLines)
{
    write_sound("TUNES\\start.wav");
    load_default_script("COLOR FGDA 1 2 3\rTUNE START TUNES\\start.wav\rEND PRO\rROUND 20 5 1 2\rROUND 10 5 1 2\rEND\r");
    EXPECT_EQ(0x00030201u, app.color_round_text);
    EXPECT_STREQ("TUNES\\start.wav", app.tune_start);
    EXPECT_EQ(std::vector<int>{SHOW_DEFAULT}, fake.shows) << "END PRO was read";
    EXPECT_TRUE(fake.boxes.empty());

    platform_send_command(IDM_BEGIN_SESSION);
    EXPECT_EQ(1, app.round_number);
    EXPECT_EQ(1200, app.round_length);
    platform_send_command(IDM_NEXT_ROUND);
    EXPECT_EQ(2, app.round_number);
    EXPECT_EQ(600, app.round_length);
    EXPECT_EQ((std::vector<std::string>{"start.wav", "start.wav"}), sounds());
}

// Notepad offers to save as Unicode; such a file is no script we can read.
TEST_F(Interpreter, UnicodeScriptGetsOneClearMessage)
{
    const std::string utf16_le("\xFF\xFE" "C\0O\0L\0O\0R\0 \0F\0G\0D\0A\0 \0001\0 \0002\0 \0003\0\r\0\n\0", 38);
    const std::string utf16_be("\xFE\xFF\0C\0O\0L\0O\0R\0 \0F\0G\0D\0A\0 \0001\0 \0002\0 \0003\0\r\0\n", 38);
    for (const std::string& script : {utf16_le, utf16_be}) {
        reset_fake_and_state();
        load_default_script(script);
        ASSERT_EQ(1u, fake.boxes.size());
        EXPECT_EQ("Dit script is als Unicode (UTF-16) opgeslagen en kan niet gelezen worden.\n"
                  "Open het in Kladblok, kies Bestand > Opslaan als, zet Codering op ANSI of UTF-8 en sla het op.",
                  fake.boxes[0].text);
        EXPECT_EQ("default.clk", fake.boxes[0].caption);
        EXPECT_EQ(nullptr, app.script_file);
        EXPECT_EQ(0x004245FEu, app.color_round_text) << "nothing of it was read";
        EXPECT_EQ((std::vector<int>{IDM_RELOAD, IDM_NEXT_ROUND, IDM_ABORT}), fake.commands);
    }
}

// A binary file, or UTF-16 saved without its mark, gets one message naming
// the likely cause, and none of its bytes is read as a line.
TEST_F(Interpreter, ScriptThatIsNoTextGetsOneClearMessage)
{
    const std::string utf16_without_mark("C\0O\0L\0O\0R\0 \0F\0G\0D\0A\0 \0001\0\r\0\n\0", 26);
    std::string late_nul = "COLOR FGDA 1 2 3\r\n" + std::string(4000, '#');
    late_nul += std::string("\0", 1);
    const std::string executable("MZ\x90\0\x03\0\0\0", 8);
    for (const std::string& script : {utf16_without_mark, late_nul, executable}) {
        reset_fake_and_state();
        load_default_script(script);
        ASSERT_EQ(1u, fake.boxes.size());
        EXPECT_EQ("Dit bestand is geen platte tekst en kan niet als script gelezen worden.\n"
                  "Is het als Unicode opgeslagen? Open het in Kladblok, kies Bestand > Opslaan als, "
                  "zet Codering op ANSI of UTF-8 en sla het op.",
                  fake.boxes[0].text);
        EXPECT_EQ(nullptr, app.script_file);
        EXPECT_EQ(0x004245FEu, app.color_round_text) << "nothing of it was read";
    }
}

// A device name is never opened as a script: COM1 would hold the clock.
TEST_F(Interpreter, DeviceNameIsNoScript)
{
    for (const char* name : {"COM1", "aux.clk", "LPT2.txt", "NUL"}) {
        reset_fake_and_state();
        copy_text(app.script_path, name);
        platform_send_command(IDM_RELOAD);
        ASSERT_EQ(1u, fake.boxes.size()) << name;
        EXPECT_EQ("Dit is in Windows de naam van een apparaat (zoals COM1 of AUX), geen scriptbestand.",
                  fake.boxes[0].text) << name;
        EXPECT_EQ(0, fake.regular_opens) << name;
    }
}

// Windows ignores trailing blanks and dots when it opens a file; so does the
// script, before any check.
TEST_F(Interpreter, PathsLoseTrailingBlanksAndDots)
{
    write_sound("TUNES\\start.wav");
    write_sound("TUNES\\einde.wav");
    load_default_script("TUNE START TUNES\\start.wav \t\n"
         "TUNE ALARM1 TUNES\\alarm1.wav. . \n"
         "TUNE BREAK  TUNES\\pauze.wav...\n"
         "ROUND 20 5 1 2 TUNES\\einde.wav  \n");
    EXPECT_STREQ("TUNES\\start.wav", app.tune_start);
    EXPECT_STREQ("TUNES\\alarm1.wav", app.tune_alarm1);
    EXPECT_STREQ("TUNES\\pauze.wav", app.tune_break);
    EXPECT_STREQ("TUNES\\einde.wav", app.round_end_tune);
    EXPECT_EQ(std::vector<std::string>{"start.wav"}, sounds()) << "the start signal sounded";
    EXPECT_STREQ("start.wav", app.status_text);
}

struct FontLineCase {
    const char* line;
    int tenths;   // afterwards; the size before is 100
    const char* face;
    bool message;
};

// A size outside 3 to 40 points is refused with a message naming the line; the
// face still counts, as in a FONT line without a size.
// TUNE PLAYER chooses who sounds the signals; every load starts from the
// clock itself, and a word the clock does not know is said, not guessed.
TEST_F(Interpreter, TunePlayerLines)
{
    struct Case {
        const char* script;
        int player;
        const char* message; // nullptr: no box
    } const cases[] = {
        {"END PRO\n", PLAYER_CLOCK, nullptr},                           // no line: the clock plays
        {"TUNE PLAYER SHELL\nEND PRO\n", PLAYER_SHELL, nullptr},
        {"tune player shell  \nEND PRO\n", PLAYER_SHELL, nullptr},      // any case, blanks behind
        {"TUNE PLAYER SHELL\nTUNE PLAYER CLOCK\nEND PRO\n", PLAYER_CLOCK, nullptr}, // the last line holds
        {"TUNE PLAYER LOUD\nEND PRO\n", PLAYER_CLOCK,
         "TUNE PLAYER onbekend: LOUD\nKies CLOCK (de klok speelt zelf) of SHELL (de speler van Windows)."},
        {"TUNE PLAYER\nEND PRO\n", PLAYER_CLOCK,
         "TUNE PLAYER onbekend: \nKies CLOCK (de klok speelt zelf) of SHELL (de speler van Windows)."},
        {"TUNE PLAYERS SHELL\nEND PRO\n", PLAYER_CLOCK, nullptr},       // no such slot: ignored as before
    };
    write_sound("TUNES\\start.wav");
    for (const Case& c : cases) {
        reset_fake_and_state();
        app.sound_player = PLAYER_SHELL; // what an earlier script left
        load_default_script(std::string("TUNE START TUNES\\start.wav\n") + c.script + "END\n");
        EXPECT_EQ(c.player, app.sound_player) << c.script;
        EXPECT_EQ(std::vector<int>{SHOW_DEFAULT}, fake.shows) << c.script << ": reading goes on";
        if (!c.message) {
            EXPECT_TRUE(fake.boxes.empty()) << c.script;
            continue;
        }
        ASSERT_EQ(1u, fake.boxes.size()) << c.script;
        EXPECT_EQ(c.message, fake.boxes[0].text);
        EXPECT_EQ("Error", fake.boxes[0].caption);
    }
    reset_fake_and_state();
    load_default_script("TUNE PLAYER SHELL\nTUNE START TUNES\\start.wav\nEND PRO\n");
    EXPECT_STREQ("TUNES\\start.wav", app.tune_start) << "the slots are read as before";
}

TEST_F(Interpreter, FontSizesOutsideTheRangeAreRefused)
{
    const FontLineCase cases[] = {
        {"FONT 3 Arial", 30, "Arial", false},
        {"FONT 40 Arial", 400, "Arial", false},
        {"FONT 12", 120, "", false},
        {"FONT Verdana", 100, "Verdana", false},
        {"FONT 2 Arial", 100, "Arial", true},
        {"FONT 41 Arial", 100, "Arial", true},
        {"FONT 0 Arial", 100, "Arial", true},
        {"FONT 1 Arial", 100, "Arial", true},
        {"FONT -5 Arial", 100, "Arial", true},
        {"FONT 1000 Arial", 100, "Arial", true},
        {"FONT 3000 Arial", 100, "Arial", true},
        {"FONT 2147483647 Arial", 100, "Arial", true},
        {"FONT 99999999999 Arial", 100, "Arial", true}, // wraps modulo 2^32, still out of range
    };
    write_sound("TUNES\\start.wav");
    for (const FontLineCase& c : cases) {
        reset_fake_and_state();
        load_default_script("TUNE START TUNES\\start.wav\n" + std::string(c.line) + "\nEND PRO\nEND\n");
        EXPECT_EQ(c.tenths, app.font_size_tenths) << c.line;
        EXPECT_STREQ(c.face, font_face) << c.line;
        EXPECT_EQ(1, fake.font_rebuilds) << c.line;
        EXPECT_EQ(std::vector<int>{SHOW_DEFAULT}, fake.shows) << c.line << ": reading goes on";
        if (!c.message) {
            EXPECT_TRUE(fake.boxes.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(1u, fake.boxes.size()) << c.line;
        EXPECT_EQ("Error", fake.boxes[0].caption);
        EXPECT_EQ(0u, fake.boxes[0].text.find("FONT grootte ongeldig: FONT ")) << fake.boxes[0].text;
        EXPECT_NE(std::string::npos, fake.boxes[0].text.find("Kies een grootte van 3 tot 40 punten.")) << c.line;
    }
    reset_fake_and_state();
    load_default_script("TUNE START TUNES\\start.wav\nFONT 1000 Arial\nEND PRO\nEND\n");
    EXPECT_EQ("FONT grootte ongeldig: FONT 1000 Arial\nKies een grootte van 3 tot 40 punten.", fake.boxes.at(0).text);
}

// The font is built once a run of settings lines ends, not once per line; a
// SIZE line still sees the fonts of the lines before it.
TEST_F(Interpreter, ARunOfFontLinesBuildsTheFontOnce)
{
    std::string script;
    for (int i = 0; i < 10000; ++i) script += "FONT " + std::to_string(3 + i % 38) + " Face" + std::to_string(i) + "\n";
    script += "END PRO\n";
    load_default_script(script);
    EXPECT_EQ(1, fake.font_rebuilds);
    EXPECT_EQ((3 + 9999 % 38) * 10, app.font_size_tenths);
    EXPECT_STREQ("Face9999", font_face);

    // Rebuilt before a SIZE line, then again after the FONT lines that follow it.
    reset_fake_and_state();
    load_default_script("FONT 12 A\nFONT 14 B\nSIZE USER 800 600\nFONT 16 C\nROUND 20 5 1 2\n");
    EXPECT_EQ(2, fake.font_rebuilds);
    EXPECT_EQ(160, app.font_size_tenths);
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 0, 800, 600}}), fake.moves);
}

// A reload posted while a box about the script is open would show that box
// again inside it, without end: it is ignored.
TEST_F(Interpreter, ReloadsInsideABoxAboutTheScriptAreIgnored)
{
    write_sound("TUNES\\start.wav");
    struct Case {
        const char* what;
        const char* script; // none: no script at all
        std::string box;
        std::size_t boxes;  // with the load check's box after a line it finds
    } const cases[] = {
        {"script missing", nullptr, "Scriptbestand niet gevonden", 1},
        {"syntax error", "TUNE START TUNES\\start.wav\nBOGUS\nEND PRO\nEND\n", "syntax error: BOGUS", 2},
        {"the load check", "TUNE START TUNES\\start.wav\nEND PRO\n  # x\nEND\n",
         "Het script is nagekeken. Verbeter dit voordat de avond begint:\n\n"
         "Regel 3: een # telt alleen als commentaar in de eerste kolom. Haal de spaties of tabs voor de # weg.\n"
         "    \"  # x\"",
         1},
        {"invalid size", "TUNE START TUNES\\start.wav\nSIZE BIG\nEND PRO\nEND\n", "SIZE optie ongeldig: BIG", 1},
        {"font size out of range", "TUNE START TUNES\\start.wav\nFONT 1 x\nEND PRO\nEND\n",
         "FONT grootte ongeldig: FONT 1 x\nKies een grootte van 3 tot 40 punten.", 1},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        if (c.script) write_file("default.clk", c.script);
        else std::filesystem::remove("default.clk");
        int posted = 0;
        fake.on_message_box = [&posted](const MessageBoxCall&) {
            for (; posted < 1250; ++posted) platform_send_command(IDM_RELOAD);
            return ANSWER_OK;
        };
        platform_send_command(IDM_RELOAD);
        ASSERT_EQ(c.boxes, fake.boxes.size()) << c.what;
        EXPECT_EQ(c.box, fake.boxes[0].text) << c.what;
        EXPECT_EQ(0, app.script_boxes_open) << c.what;
    }
    // Once the box is closed, a reload loads again.
    fake.on_message_box = nullptr;
    platform_send_command(IDM_RELOAD);
    EXPECT_EQ(2u, fake.boxes.size());
}

// A file dialog moves the current directory while the user browses: tunes
// and the script are still found in the working folder.
TEST_F(Interpreter, TunesAndScriptAreFoundInTheWorkingFolder)
{
    write_file("default.clk", "TUNE START TUNES/start.wav\nEND PRO\nROUND 20 5 1 2\nEND\n");
    write_sound("TUNES/start.wav");
    write_sound("elders/TUNES/start.wav");
    write_file("elders/default.clk", "BOGUS\n");
    const std::string work = std::filesystem::current_path().string();
    copy_text(app.work_dir, work.c_str());
    std::filesystem::current_path("elders");

    platform_send_command(IDM_RELOAD);
    EXPECT_TRUE(fake.boxes.empty()) << "the working folder's script was read";
    platform_send_command(IDM_BEGIN_SESSION);
    ASSERT_EQ(1u, fake.sounds_played.size());
    EXPECT_EQ((std::filesystem::path(work) / "TUNES/start.wav").string(), fake.sounds_played[0]);
    EXPECT_STREQ("start.wav", app.status_text);
    std::filesystem::current_path(work);
}


// Met while a session runs, a line the clock cannot act on is passed over:
// no box over the room's clock, the title names the line, nothing of it is
// used, and the evening goes on to the next round. At load the same lines
// still get their boxes.
TEST_F(Interpreter, ALineItCannotReadDuringTheSessionIsPassedOver)
{
    struct Case {
        const char* what;
        const char* line; // stands on line 4, between rounds 1 and 2
        const char* box_at_load;
    } const cases[] = {
        {"an indented comment", "  # koffie", "syntax error: #"},
        {"an unknown word", "BOGUS 3", "syntax error: BOGUS"},
        {"an unknown player", "TUNE PLAYER NIETS", "TUNE PLAYER onbekend: NIETS"},
        {"a font size out of range", "FONT 900 Wingdings", "FONT grootte ongeldig: FONT 900 Wingdings"},
        {"an unknown size word", "SIZE BIG", "SIZE optie ongeldig: BIG"},
        {"a port out of range", "WEB 70000", "WEB poort ongeldig: WEB 70000"},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        const std::string script = std::string("FONT 10 Arial\nSIZE AUTO\nROUND 0:02 0 0 0:01\n") + c.line +
                                   "\nROUND 0:03 0 0 0:01\nEND\n";
        load_default_script(script);
        ASSERT_EQ(1u, fake.boxes.size()) << c.what << ": the load check names the line";
        fake.boxes.clear();
        // The session: Enter, then round 1's three seconds.
        platform_send_command(IDM_BEGIN_SESSION);
        ASSERT_EQ(1, app.round_number) << c.what;
        for (int i = 0; i < 3; ++i) platform_send_forced_tick();
        EXPECT_TRUE(fake.boxes.empty()) << c.what << ": " << fake.boxes[0].text;
        EXPECT_EQ(2, app.round_number) << c.what << ": the evening goes on";
        EXPECT_EQ(1, app.session_running) << c.what;
        EXPECT_EQ(4, app.skipped_line) << c.what;
        EXPECT_EQ(100, app.font_size_tenths) << c.what << ": nothing of the line is used";
        EXPECT_STREQ("Arial", font_face) << c.what;
        EXPECT_EQ(SIZE_AUTO, app.size_mode) << c.what;
        EXPECT_EQ(0, app.web_port) << c.what;
        EXPECT_EQ(PLAYER_CLOCK, app.sound_player) << c.what;

        // Read again outside a session, the line gets its box as it always has.
        reset_fake_and_state();
        load_default_script(std::string(c.line) + "\nEND PRO\n");
        const std::vector<std::string> texts = box_texts();
        EXPECT_NE(texts.end(), std::find_if(texts.begin(), texts.end(), [&](const std::string& t) {
                      return t.rfind(c.box_at_load, 0) == 0;
                  })) << c.what << ": " << ::testing::PrintToString(texts);
        EXPECT_EQ(0, app.skipped_line) << c.what;
    }
    reset_fake_and_state();
}

} // namespace
