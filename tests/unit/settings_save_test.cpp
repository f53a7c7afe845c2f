// What the palette, signals and font commands write into the script after OK,
// and the boxes that come first.
#include "core/app_state.h"
#include "core/platform.h"
#include "clock/round_timer.h"
#include "core/resource.h"
#include "script/settings_save.h"
#include "fake_platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the save functions against a fake platform, so a test can choose the reply to a question
// and then compare the boxes shown and the script left on disk. A test sets up app and the file,
// sets answer, calls a save, then reads boxes() and the file. The app and fake objects are shared
// by the tests, which is why both ends of a test reset them.
class SettingsSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_fake_and_state();
        // Installed after the reset, so that the reset cannot undo it. It reads answer when a box
        // opens, so a test may change answer after SetUp. Boxes of another style get ANSWER_OK.
        fake.on_message_box = [this](const MessageBoxCall& box) { return box.style == BOX_YESNO ? answer : ANSWER_OK; };
    }
    void TearDown() override { reset_fake_and_state(); }

    // Turns the recorded boxes into one string each, in the order shown, so that a single
    // comparison checks caption, style, text, count and order.
    static std::vector<std::string> boxes()
    {
        std::vector<std::string> seen;
        for (const MessageBoxCall& b : fake.boxes)
            seen.push_back(b.caption + " (" + std::to_string(b.style) + "): " + b.text);
        return seen;
    }

    // SetUp does not put this back to Yes; a case in a loop that needs another reply must set it
    // itself.
    int answer = ANSWER_YES;
    // Made once per test, not once per SetUp call, so cases in a loop share its files.
    WorkFolder folder;
};

TEST_F(SettingsSave, LinesOfEachDialog)
{
    char colors[4][PATH_SIZE];
    color_save_lines(colors);
    EXPECT_STREQ("Color FgdA 254 69 66", colors[0]);
    EXPECT_STREQ("Color BkdA 46 54 57", colors[1]);
    EXPECT_STREQ("Color FgdB 0 255 0", colors[2]);
    EXPECT_STREQ("Color BkdB 128 0 128", colors[3]);

    // The lowest byte is red: 0x0C, 0x0B, 0x0A come out as 12 11 10.
    app.color_pause_back = 0xFF0A0B0C; // the top byte is no colour
    color_save_lines(colors);
    EXPECT_STREQ("Color BkdB 12 11 10", colors[3]);

    // The keyword part takes 12 characters, so 246 of the 250 fit within 258 and the last four are
    // dropped. The two alarms stay unset, and still give a line with nothing after the keyword.
    const std::string long_path(250, 'p');
    copy_text(app.tune_start, "TUNES\\start.wav");
    copy_text(app.tune_break, long_path.c_str());
    copy_text(app.tune_extra, "TUNES\\Bus Horn.wav");
    char tunes[5][PATH_SIZE];
    tune_save_lines(tunes);
    EXPECT_STREQ("Tune Start  TUNES\\start.wav", tunes[0]);
    EXPECT_STREQ("Tune Alarm1 ", tunes[1]);
    EXPECT_STREQ("Tune Alarm2 ", tunes[2]);
    EXPECT_EQ("Tune Break  " + long_path.substr(0, 246), tunes[3]) << "cut to 258 characters";
    EXPECT_STREQ("Tune Extra  TUNES\\Bus Horn.wav", tunes[4]);

    // 105 tenths gives 10, not 11: the size is cut, not rounded.
    app.font_size_tenths = 105; // half points are lost on saving
    copy_text(font_face, "Courier New");
    char font[PATH_SIZE];
    font_save_line(font);
    EXPECT_STREQ("Font 10 Courier New", font);
}

// One save from question to file: the state and reply going in, then the boxes in order and the
// complete script expected afterwards. The text in what only labels a failure.
struct FlowCase {
    const char* what;
    std::function<void()> save;
    int session_running;
    int answer;
    std::vector<std::string> boxes;
    std::string after;
};

TEST_F(SettingsSave, QuestionRewriteAndSessionMessageInOrder)
{
    // The capitals differ from those the save writes, so replacing a line in place shows that
    // keywords match in either case. The CR LF endings must also appear on added lines.
    const std::string before = "FONT 8 Arial\r\nCOLOR FGDA 1 2 3\r\nTUNE START a.wav\r\nEND PRO\r\n";
    const std::string goes_on = "Tafeltempo (48): De lopende zitting gaat verder met de opgeslagen wijziging.";
    const FlowCase cases[] = {
        {"palette, idle, Yes: the colours without a line go at the end of the prologue", save_colors_if_wanted, 0,
         ANSWER_YES, {"Palet (4): Deze instellingen opslaan in default.clk?"},
         "FONT 8 Arial\r\nColor FgdA 254 69 66\r\nTUNE START a.wav\r\nColor BkdA 46 54 57\r\n"
         "Color FgdB 0 255 0\r\nColor BkdB 128 0 128\r\nEND PRO\r\n"},
        {"palette, session running, No: nothing said of a save that did not happen", save_colors_if_wanted, 1,
         ANSWER_NO, {"Palet (4): Deze instellingen opslaan in default.clk?"}, before},
        {"signals, No writes nothing", save_tunes_if_wanted, 0, ANSWER_NO,
         {"Muziek (4): Deze instellingen opslaan in default.clk?"}, before},
        {"font, session running, Yes: the session goes on, said after the save", save_font_if_wanted, 1, ANSWER_YES,
         {"Font (4): 12 p Tahoma\nDeze instelling opslaan in default.clk?", goes_on},
         "Font 12 Tahoma\r\nCOLOR FGDA 1 2 3\r\nTUNE START a.wav\r\nEND PRO\r\n"},
    };
    for (const FlowCase& c : cases) {
        // The framework calls SetUp once per test, so each case calls it again to drop the boxes
        // and state of the one before. The script is rewritten too, since an earlier Yes changed
        // it.
        SetUp();
        write_file("default.clk", before);
        // Only the flag is set; no session is started here, which is enough to bring up the
        // closing message.
        app.session_running = c.session_running;
        app.font_size_tenths = 120;
        answer = c.answer;
        c.save();
        EXPECT_EQ(c.boxes, boxes()) << c.what;
        EXPECT_EQ(c.after, read_file("default.clk")) << c.what;
    }
}

// The question every save asks, the rounds' too: true only on Yes, and the
// only box, session or not; what a running session does is said after the save.
TEST_F(SettingsSave, ConfirmSaveOnlyAsks)
{
    struct Case {
        int session_running;
        int answer;
        bool saved;
        std::vector<std::string> boxes;
    } const cases[] = {
        {0, ANSWER_YES, true, {"Avond (4): De ronden opslaan?"}},
        {0, ANSWER_NO, false, {"Avond (4): De ronden opslaan?"}},
        {1, ANSWER_YES, true, {"Avond (4): De ronden opslaan?"}},
        {1, ANSWER_NO, false, {"Avond (4): De ronden opslaan?"}},
        {0, ANSWER_OK, false, {"Avond (4): De ronden opslaan?"}}, // a box closed another way
    };
    for (const Case& c : cases) {
        SetUp();
        app.session_running = c.session_running;
        answer = c.answer;
        EXPECT_EQ(c.saved, confirm_save("Avond", "De ronden opslaan?")) << c.session_running << " " << c.answer;
        EXPECT_EQ(c.boxes, boxes()) << c.session_running << " " << c.answer;
    }
}

// A palette save in round 1 of a running evening: the evening goes on with
// round 2 when round 1's pause is over, and ends at END as it would have.
TEST_F(SettingsSave, SaveDuringASessionLetsTheEveningGoOn)
{
    write_sound("TUNES\\start.wav");
    const std::string script =
        "TUNE START TUNES\\start.wav\nCOLOR FGDA 1 2 3\nEND PRO\nROUND 0:10 0:04 0:02 0:03\nROUND 0:20 0:05 0:01 0:02\nEND\n";
    // Loading also puts colour 1 2 3 into app, which is why the save below writes that for FgdA
    // and not the default 254 69 66.
    load_default_script(script);
    fake.boxes.clear(); // what the load check says is not this test's
    platform_send_command(IDM_BEGIN_SESSION);
    ASSERT_EQ(1, app.round_number);
    clock_tick();

    save_colors_if_wanted();
    EXPECT_EQ((std::vector<std::string>{"Palet (4): Deze instellingen opslaan in default.clk?",
                                        "Tafeltempo (48): De lopende zitting gaat verder met de opgeslagen wijziging."}),
              boxes());
    // Only the prologue changes: FgdA is replaced where it stood, the three missing colours go in
    // before END PRO, and the rounds stay as they were. Added lines end in LF here, like the rest
    // of this script.
    EXPECT_EQ("TUNE START TUNES\\start.wav\n"
              "Color FgdA 1 2 3\nColor BkdA 46 54 57\nColor FgdB 0 255 0\nColor BkdB 128 0 128\nEND PRO\n"
              "ROUND 0:10 0:04 0:02 0:03\nROUND 0:20 0:05 0:01 0:02\nEND\n",
              read_file("default.clk"));

    // Round 1 lasts 10 seconds plus a pause of 3, so 13 ticks. One was given before the save,
    // leaving at most 12 here; the loop stops as soon as the round changes.
    for (int tick = 1; tick < 13 && app.round_number == 1; ++tick) clock_tick();
    EXPECT_EQ(2, app.round_number) << "round 2 began at the end of round 1's pause";
    EXPECT_EQ(1, app.session_running);
    EXPECT_EQ(20, app.round_length);
    EXPECT_EQ(5, app.alarm1_lead);
    EXPECT_EQ(2, app.pause_length);

    // Round 2 takes 20 seconds plus a pause of 2, hence 22 ticks to reach END.
    for (int tick = 0; tick < 22; ++tick) clock_tick();
    EXPECT_EQ(0, app.session_running) << "END after round 2";
    EXPECT_EQ(2, app.round_number);
    EXPECT_EQ(2u, fake.boxes.size()) << "nothing more was said";
}

// The question must show the folder as well as the file name, and the size in whole points, 140
// tenths as 14.
TEST_F(SettingsSave, QuestionNamesTheWholeScriptPath)
{
    copy_text(app.script_path, "avonden\\dinsdag.clk");
    app.font_size_tenths = 140;
    copy_text(font_face, "Verdana");
    answer = ANSWER_NO;
    save_font_if_wanted();
    // Stops the test when no box was shown, since the next line reads the first one.
    ASSERT_EQ(1u, fake.boxes.size());
    EXPECT_EQ("14 p Verdana\nDeze instelling opslaan in avonden\\dinsdag.clk?", fake.boxes[0].text);
}

} // namespace
