// Scripts in either encoding: a name reads the same from a Windows-1252
// script and from a UTF-8 one (Notepad's default since Windows 10), files
// named in any language are found, and a save keeps the script's encoding.
#include "core/app_state.h"
#include "core/platform.h"
#include "core/resource.h"
#include "core/signal_slots.h"
#include "core/text_encoding.h"
#include "script/evening_rounds.h"
#include "script/evening_save.h"
#include "script/settings_save.h"
#include "fake_platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string BOM = "\xEF\xBB\xBF";
const std::string CAFE_UTF8 = "TUNES\\caf\xC3\xA9.wav";
const std::string CAFE_1252 = "TUNES\\caf\xE9.wav";
const std::string CHINESE = "TUNES\\\xE4\xB8\xAD\xE6\x96\x87.wav"; // 中文.wav

class ScriptEncoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_fake_and_state();
        write_sound(CAFE_UTF8);
        write_sound(CHINESE);
    }
    void TearDown() override { reset_fake_and_state(); }

    WorkFolder folder;
};

struct LoadCase {
    const char* what;
    std::string script;
    std::string start; // the start signal as the clock holds it: UTF-8
};

// Every case's sound is there under its UTF-8 name, so the load check finds
// it and says nothing.
TEST_F(ScriptEncoding, NamesReadAsUtf8FromEitherEncoding)
{
    const LoadCase cases[] = {
        {"UTF-8 with a byte order mark", BOM + "TUNE START " + CAFE_UTF8 + "\r\nEND PRO\r\nEND\r\n", CAFE_UTF8},
        {"UTF-8 without a mark, as Notepad saves it", "TUNE START " + CAFE_UTF8 + "\r\nEND PRO\r\nEND\r\n", CAFE_UTF8},
        {"UTF-8 with a Chinese name", "TUNE START " + CHINESE + "\nEND PRO\nEND\n", CHINESE},
        {"Windows-1252, as every older script", "TUNE START " + CAFE_1252 + "\r\nEND PRO\r\nEND\r\n", CAFE_UTF8},
        {"Windows-1252 with an e acute in a comment too", "# \xE9\xE9n avond\r\nTUNE START " + CAFE_1252 + "\r\nEND PRO\r\nEND\r\n",
         CAFE_UTF8},
    };
    for (const LoadCase& c : cases) {
        SetUp();
        load_default_script(c.script);
        EXPECT_EQ(c.start, app.tune_start) << c.what;
        EXPECT_TRUE(fake.boxes.empty()) << c.what << ": " << (fake.boxes.empty() ? "" : fake.boxes[0].text);
    }
}

// A name that is not there is named in the box as the director typed it.
TEST_F(ScriptEncoding, AMissingNameIsShownAsItIs)
{
    load_default_script("TUNE START TUNES\\th\xE9.wav\r\nEND PRO\r\nEND\r\n");
    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_NE(std::string::npos, fake.boxes[0].text.find("TUNES\\th\xC3\xA9.wav")) << fake.boxes[0].text;
}

// A script named in Chinese, in a folder named in Polish and Russian, opens
// through the seam (on Windows in wide form).
TEST_F(ScriptEncoding, AScriptNamedInAnyLanguageLoads)
{
    const std::string path = "\xC5\x81\xC3\xB3" "d\xC5\xBA_\xD0\xBA\xD0\xBB\xD1\x83\xD0\xB1/avond_\xE4\xB8\xAD\xE6\x96\x87.clk";
    write_file(path, "TUNE START " + CHINESE + "\nEND PRO\nEND\n");
    copy_text(app.script_path, path.c_str());
    platform_send_command(IDM_RELOAD);
    EXPECT_EQ(CHINESE, app.tune_start);
    EXPECT_TRUE(fake.boxes.empty()) << "the script opened and its sound, in the working folder, was found";
}

struct SaveCase {
    const char* what;
    std::string before;
    std::string start;  // the chosen start signal, UTF-8
    int encoding_answer; // to the question whether to save as UTF-8
    std::string after;
    int questions; // boxes asked
};

TEST_F(ScriptEncoding, ASaveKeepsTheScriptsEncoding)
{
    const std::string rest = "Tune Alarm1 \r\nTune Alarm2 \r\nTune Break  \r\nTune Extra  \r\nEND PRO\r\n";
    const SaveCase cases[] = {
        {"Windows-1252 stays Windows-1252, every other byte too", "# \xE9\xE9n\r\nTUNE START a.wav\r\nEND PRO\r\n",
         CAFE_UTF8, ANSWER_NO, "# \xE9\xE9n\r\nTune Start  " + CAFE_1252 + "\r\n" + rest, 1},
        {"UTF-8 with a mark keeps it", BOM + "# \xC3\xA9\xC3\xA9n\r\nTUNE START a.wav\r\nEND PRO\r\n", CHINESE,
         ANSWER_NO, BOM + "# \xC3\xA9\xC3\xA9n\r\nTune Start  " + CHINESE + "\r\n" + rest, 1},
        {"UTF-8 without a mark gets none", "# \xC3\xA9\xC3\xA9n\r\nTUNE START a.wav\r\nEND PRO\r\n", CAFE_UTF8,
         ANSWER_NO, "# \xC3\xA9\xC3\xA9n\r\nTune Start  " + CAFE_UTF8 + "\r\n" + rest, 1},
        {"ASCII takes a Windows-1252 name as before", "TUNE START a.wav\r\nEND PRO\r\n", CAFE_UTF8, ANSWER_NO,
         "Tune Start  " + CAFE_1252 + "\r\n" + rest, 1},
        {"Windows-1252 and a Chinese name, Yes: the whole script as UTF-8",
         "# \xE9\xE9n\r\nTUNE START a.wav\r\nEND PRO\r\n", CHINESE, ANSWER_YES,
         BOM + "# \xC3\xA9\xC3\xA9n\r\nTune Start  " + CHINESE + "\r\n" + rest, 2},
        {"Windows-1252 and a Chinese name, No: nothing saved", "# \xE9\xE9n\r\nTUNE START a.wav\r\nEND PRO\r\n",
         CHINESE, ANSWER_NO, "# \xE9\xE9n\r\nTUNE START a.wav\r\nEND PRO\r\n", 2},
    };
    for (const SaveCase& c : cases) {
        SetUp();
        write_file("default.clk", c.before);
        copy_text(app.tune_start, c.start.c_str());
        fake.on_message_box = [&c](const MessageBoxCall& box) {
            return box.text.find("UTF-8") != std::string::npos ? c.encoding_answer : ANSWER_YES;
        };
        save_tunes_if_wanted();
        EXPECT_EQ(c.after, read_file("default.clk")) << c.what;
        ASSERT_EQ(std::size_t(c.questions), fake.boxes.size()) << c.what;
        if (c.questions == 2) {
            EXPECT_EQ("Deze naam past niet in de tekenset van dit script (Windows-1252).\n"
                      "Ja: het script wordt als UTF-8 opgeslagen. Nee: er wordt niets opgeslagen.",
                      fake.boxes[1].text)
                << c.what;
        }
    }
}

// A long name is cut where a character ends, never inside one.
TEST_F(ScriptEncoding, ALongNameIsCutBetweenCharacters)
{
    std::string name = "TUNES\\x"; // so that the cut at 258 falls inside a character
    while (name.size() < std::size_t(PATH_SIZE - 4)) name += "\xE4\xB8\xAD"; // 中, three bytes each
    copy_text(app.tune_start, name.substr(0, utf8_cut(name, PATH_SIZE - 1)).c_str());
    char tunes[SIGNAL_SLOT_COUNT][PATH_SIZE];
    tune_save_lines(tunes);
    const std::string line = tunes[0];
    EXPECT_LE(line.size(), std::size_t(MAX_WRITTEN_LINE));
    EXPECT_TRUE(is_valid_utf8(line)) << line;

    // The same name in a script the composer writes anew.
    EveningRow round;
    round.play = 20 * 60;
    ASSERT_EQ(0, save_rounds_as("nieuw.clk", {round}));
    const std::string written = read_file("nieuw.clk");
    EXPECT_TRUE(is_valid_utf8(written)) << written;
}

} // namespace

namespace {

// The composer's end signals: read from either encoding as UTF-8, written
// back in the script's own; a name the script cannot hold is asked about.
TEST_F(ScriptEncoding, TheComposerKeepsTheScriptsEncoding)
{
    struct Case {
        const char* what;
        std::string before;
        std::string shown;     // the first round's end signal as the dialog shows it
        std::string new_end;   // typed into the second round
        int encoding_answer;
        std::string after;
        int result;
    } const cases[] = {
        {"Windows-1252 reads its e acute and writes it back as it was", "END PRO\r\nROUND 20 5 1 2 caf\xE9.wav\r\nROUND 20 5 1 2\r\nEND\r\n",
         "caf\xC3\xA9.wav", "th\xC3\xA9.wav", ANSWER_NO,
         "END PRO\r\nROUND 20 5 1 2 caf\xE9.wav\r\nROUND 20:00 5:00 1:00 2:00 th\xE9.wav\r\nEND\r\n", 0},
        {"UTF-8 stays UTF-8", BOM + "END PRO\r\nROUND 20 5 1 2 caf\xC3\xA9.wav\r\nROUND 20 5 1 2\r\nEND\r\n",
         "caf\xC3\xA9.wav", "\xE4\xB8\xAD.wav", ANSWER_NO,
         BOM + "END PRO\r\nROUND 20 5 1 2 caf\xC3\xA9.wav\r\nROUND 20:00 5:00 1:00 2:00 \xE4\xB8\xAD.wav\r\nEND\r\n", 0},
        {"Windows-1252 and a Chinese name, Yes: the whole script as UTF-8",
         "END PRO\r\nROUND 20 5 1 2 caf\xE9.wav\r\nROUND 20 5 1 2\r\nEND\r\n", "caf\xC3\xA9.wav", "\xE4\xB8\xAD.wav",
         ANSWER_YES,
         BOM + "END PRO\r\nROUND 20 5 1 2 caf\xC3\xA9.wav\r\nROUND 20:00 5:00 1:00 2:00 \xE4\xB8\xAD.wav\r\nEND\r\n", 0},
        {"Windows-1252 and a Chinese name, No: nothing saved",
         "END PRO\r\nROUND 20 5 1 2 caf\xE9.wav\r\nROUND 20 5 1 2\r\nEND\r\n", "caf\xC3\xA9.wav", "\xE4\xB8\xAD.wav",
         ANSWER_NO, "END PRO\r\nROUND 20 5 1 2 caf\xE9.wav\r\nROUND 20 5 1 2\r\nEND\r\n", 1},
    };
    for (const Case& c : cases) {
        SetUp();
        write_file("default.clk", c.before);
        std::vector<EveningRow> rows = rows_from_script(c.before);
        ASSERT_EQ(2u, rows.size()) << c.what;
        EXPECT_EQ(c.shown, rows[0].end_word) << c.what;
        rows[1].end_word = c.new_end;
        rows[1].changed = true;
        fake.on_message_box = [&c](const MessageBoxCall& box) {
            return box.text.find("UTF-8") != std::string::npos ? c.encoding_answer : ANSWER_YES;
        };
        EXPECT_EQ(c.result, save_rounds_if_wanted("default.clk", rows, c.before)) << c.what;
        EXPECT_EQ(c.after, read_file("default.clk")) << c.what;
    }
}

} // namespace
