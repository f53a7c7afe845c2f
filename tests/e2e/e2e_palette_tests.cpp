// Scenarios of the colour palette dialog and the system colour chooser it
// opens: the Test buttons' look of the face, a chosen colour in the next
// round, and the four Color lines saved into the script.
#include "resource.h"
#include "settings_scenario.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace settings_e2e;

const char* const PALETTE_TITLE = "Kies kleurenpalet";

// Wine's colour chooser: the red, green and blue fields of its full view.
constexpr int COLOUR_RED = 706;
constexpr int COLOUR_GREEN = 707;
constexpr int COLOUR_BLUE = 708;

// Round colours set by the script; the pause keeps the built-in purple and green.
const char* const LOOK_SCRIPT =
    "# Kleuren van de club\r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDA 10 120 30\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

constexpr COLORREF CLUB_ROUND_TEXT = RGB(250, 240, 10);
constexpr COLORREF CLUB_ROUND_BACK = RGB(10, 120, 30);
constexpr COLORREF PAUSE_TEXT = RGB(0, 255, 0);
constexpr COLORREF PAUSE_BACK = RGB(128, 0, 128);

struct Rgb {
    const char* red;
    const char* green;
    const char* blue;
};

bool operator==(const Rgb& a, const Rgb& b)
{
    return std::string(a.red) == b.red && std::string(a.green) == b.green && std::string(a.blue) == b.blue;
}

void PrintTo(const Rgb& rgb, std::ostream* out) { *out << rgb.red << " " << rgb.green << " " << rgb.blue; }

struct LookCase {
    const char* name;
    int choose;         // choose button pressed first; 0: none
    Rgb offered;        // what the colour chooser shows when it opens
    const Rgb* typed;   // typed into it, then OK; null: Cancel
    int test;           // Test button pressed afterwards
    Look look;          // the face then
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

const Rgb DARK_BLUE = {"10", "20", "30"};
const Rgb ORANGE = {"200", "150", "0"};
const Rgb WHITE = {"255", "255", "255"};
const Rgb GREY = {"40", "40", "40"};

const LookCase look_cases[] = {
    {"round_look", 0, {}, nullptr, IDC_TEST_ROUND, {CLUB_ROUND_BACK, CLUB_ROUND_TEXT}},
    {"round_swapped", 0, {}, nullptr, IDC_TEST_ROUND_SWAPPED, {CLUB_ROUND_TEXT, CLUB_ROUND_BACK}},
    {"pause_look", 0, {}, nullptr, IDC_TEST_PAUSE, {PAUSE_BACK, PAUSE_TEXT}},
    {"pause_swapped", 0, {}, nullptr, IDC_TEST_PAUSE_SWAPPED, {PAUSE_TEXT, PAUSE_BACK}},
    {"chosen_round_text", IDC_CHOOSE_ROUND_TEXT, {"250", "240", "10"}, &DARK_BLUE, IDC_TEST_ROUND,
     {CLUB_ROUND_BACK, RGB(10, 20, 30)}},
    {"chosen_round_back", IDC_CHOOSE_ROUND_BACK, {"10", "120", "30"}, &ORANGE, IDC_TEST_ROUND,
     {RGB(200, 150, 0), CLUB_ROUND_TEXT}},
    {"chosen_pause_text", IDC_CHOOSE_PAUSE_TEXT, {"0", "255", "0"}, &WHITE, IDC_TEST_PAUSE,
     {PAUSE_BACK, RGB(255, 255, 255)}},
    {"chosen_pause_back", IDC_CHOOSE_PAUSE_BACK, {"128", "0", "128"}, &GREY, IDC_TEST_PAUSE,
     {RGB(40, 40, 40), PAUSE_TEXT}},
    {"cancelled_chooser_keeps_the_colour", IDC_CHOOSE_ROUND_TEXT, {"250", "240", "10"}, nullptr, IDC_TEST_ROUND,
     {CLUB_ROUND_BACK, CLUB_ROUND_TEXT}},
};

class PaletteLook : public SettingsScenario, public ::testing::WithParamInterface<LookCase> {
protected:
    // The colour chooser of a choose button: it opens on the colour, owned by the clock.
    void choose_colour(const BoxView& palette, int button, const Rgb& offered, const Rgb* typed)
    {
        ASSERT_TRUE(press_button(palette.window, button));
        BoxView chooser;
        ASSERT_TRUE(clock.wait_for_dialog_with("Color", COLOUR_RED, &chooser)) << "no colour chooser";
        EXPECT_EQ(chooser.owner, clock.window()) << "the colour chooser belongs to the clock";
        const std::string red = field_text(chooser.window, COLOUR_RED);
        const std::string green = field_text(chooser.window, COLOUR_GREEN);
        const std::string blue = field_text(chooser.window, COLOUR_BLUE);
        EXPECT_EQ((Rgb{red.c_str(), green.c_str(), blue.c_str()}), offered) << "red, green, blue on opening";
        if (typed) {
            ASSERT_TRUE(enter_text(chooser.window, COLOUR_RED, typed->red));
            ASSERT_TRUE(enter_text(chooser.window, COLOUR_GREEN, typed->green));
            ASSERT_TRUE(enter_text(chooser.window, COLOUR_BLUE, typed->blue));
        }
        ASSERT_TRUE(press_button(chooser.window, typed ? IDOK : IDCANCEL));
        ASSERT_TRUE(wait_until([&] { return !shown(chooser.window); })) << "the colour chooser stayed open";
    }
};

TEST_P(PaletteLook, TestShowsTheLookAndAnnulerenWritesNothing)
{
    const LookCase& c = GetParam();
    launch(LOOK_SCRIPT);
    if (HasFatalFailure()) return;
    BoxView palette;
    if (!open_dialog(IDM_COLORS, PALETTE_TITLE, &palette)) return;
    if (c.choose) {
        choose_colour(palette, c.choose, c.offered, c.typed);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(press_button(palette.window, c.test));
    if (!shows_look(c.look)) return;

    if (!close_dialog(palette, IDCANCEL)) return;
    expect_no_box_left();
    // The look stays until the clock changes phase; the script is as it was.
    shows_look(c.look);
    shows_script(script_before);
    EXPECT_FALSE(folder.exists("tmp_script.clk"));
}

INSTANTIATE_TEST_SUITE_P(Palette, PaletteLook, ::testing::ValuesIn(look_cases),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST_F(SettingsScenario, ColourChosenThenAnnulerenColoursTheNextRound)
{
    // No COLOR line: starting the session reads the prologue again, and a
    // COLOR line there would set the colour anew.
    launch("END PRO\r\nROUND 20:00 5:00 1:00 2:00\r\nEND\r\n");
    if (HasFatalFailure()) return;
    BoxView palette;
    if (!open_dialog(IDM_COLORS, PALETTE_TITLE, &palette)) return;
    ASSERT_TRUE(press_button(palette.window, IDC_CHOOSE_ROUND_BACK));
    BoxView chooser;
    ASSERT_TRUE(clock.wait_for_dialog_with("Color", COLOUR_RED, &chooser)) << "no colour chooser";
    ASSERT_TRUE(enter_text(chooser.window, COLOUR_RED, "5"));
    ASSERT_TRUE(enter_text(chooser.window, COLOUR_GREEN, "100"));
    ASSERT_TRUE(enter_text(chooser.window, COLOUR_BLUE, "200"));
    ASSERT_TRUE(press_button(chooser.window, IDOK));
    ASSERT_TRUE(wait_until([&] { return !shown(chooser.window); })) << "the colour chooser stayed open";
    if (!close_dialog(palette, IDCANCEL)) return;
    expect_no_box_left();

    start_session();
    if (HasFatalFailure()) return;
    shows_look({RGB(5, 100, 200), RGB(254, 69, 66)});
    shows_script(script_before);
}

// OK without a change, then the save question; the script's COLOR lines in
// the prologue get the colours in memory, the others go to the bottom.

struct PaletteSaveCase {
    const char* name;
    const char* script;
    bool during_session;
    int answer;
    std::vector<Box> boxes; // all of them, in order
    const char* written;    // the script afterwards
};

void PrintTo(const PaletteSaveCase& c, std::ostream* out) { *out << c.name; }

const char* const TWO_COLOURS_SCRIPT =
    "#Clubavond   \r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDB 120 20 90\r\n"
    "FONT 12 Tahoma\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "COLOR FGDA 255 255 255\r\n"
    "END\r\n";

const char* const TWO_COLOURS_WRITTEN =
    "#Clubavond\r\n"
    "Color FgdA 250 240 10\r\n"
    "Color BkdB 120 20 90\r\n"
    "FONT 12 Tahoma\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "COLOR FGDA 255 255 255\r\n"
    "END\r\n"
    "Color BkdA 46 54 57\r\n"
    "Color FgdB 0 255 0\r\n";

const PaletteSaveCase palette_save_cases[] = {
    {"two_in_place_two_appended",
     TWO_COLOURS_SCRIPT,
     false,
     IDYES,
     {{"Palet", SAVE_QUESTION}, appended("Color BkdA 46 54 57"), appended("Color FgdB 0 255 0")},
     TWO_COLOURS_WRITTEN},
    {"all_four_in_place_whatever_their_case",
     "COLOR FgdA 1 2 3\r\n"
     "color bkda 4 5 6\r\n"
     "Color FGDB 7 8 9\r\n"
     "COLOR BKDB 10 11 12\r\n"
     "END PRO\r\n"
     "ROUND 20:00 5:00 1:00 2:00\r\n"
     "END\r\n",
     false,
     IDYES,
     {{"Palet", SAVE_QUESTION}},
     "Color FgdA 1 2 3\r\n"
     "Color BkdA 4 5 6\r\n"
     "Color FgdB 7 8 9\r\n"
     "Color BkdB 10 11 12\r\n"
     "END PRO\r\n"
     "ROUND 20:00 5:00 1:00 2:00\r\n"
     "END\r\n"},
    {"none_in_the_script_appends_the_built_in_palette",
     "# Geen kleuren\r\n"
     "END PRO\r\n"
     "ROUND 20:00 5:00 1:00 2:00\r\n"
     "END\r\n",
     false,
     IDYES,
     {{"Palet", SAVE_QUESTION}, appended("Color FgdA 254 69 66"), appended("Color BkdA 46 54 57"),
      appended("Color FgdB 0 255 0"), appended("Color BkdB 128 0 128")},
     "# Geen kleuren\r\n"
     "END PRO\r\n"
     "ROUND 20:00 5:00 1:00 2:00\r\n"
     "END\r\n"
     "Color FgdA 254 69 66\r\n"
     "Color BkdA 46 54 57\r\n"
     "Color FgdB 0 255 0\r\n"
     "Color BkdB 128 0 128\r\n"},
    {"no_keeps_the_script", TWO_COLOURS_SCRIPT, false, IDNO, {{"Palet", SAVE_QUESTION}}, TWO_COLOURS_SCRIPT},
    {"during_a_session_warnings_first",
     TWO_COLOURS_SCRIPT,
     true,
     IDYES,
     {script_open_warning("Color"), session_box(), {"Palet", SAVE_QUESTION}, appended("Color BkdA 46 54 57"),
      appended("Color FgdB 0 255 0")},
     TWO_COLOURS_WRITTEN},
    {"during_a_session_no_keeps_the_script",
     TWO_COLOURS_SCRIPT,
     true,
     IDNO,
     {script_open_warning("Color"), session_box(), {"Palet", SAVE_QUESTION}},
     TWO_COLOURS_SCRIPT},
};

class PaletteSave : public SettingsScenario, public ::testing::WithParamInterface<PaletteSaveCase> {};

TEST_P(PaletteSave, WritesTheFourColourLines)
{
    const PaletteSaveCase& c = GetParam();
    launch(c.script);
    if (HasFatalFailure()) return;
    if (c.during_session) {
        start_session();
        if (HasFatalFailure()) return;
    }
    std::vector<Box> seen;
    clock.post_command(IDM_COLORS);
    if (c.during_session) seen = answer_boxes(1, IDOK);
    BoxView palette;
    ASSERT_TRUE(clock.wait_for_dialog(PALETTE_TITLE, &palette)) << "no palette dialog";
    EXPECT_EQ(palette.owner, clock.window()) << "the dialog belongs to the clock";
    if (!close_dialog(palette, IDOK)) return;
    for (const Box& box : answer_boxes(c.boxes.size() - seen.size(), c.answer))
        seen.push_back(box);
    EXPECT_EQ(seen, c.boxes);
    shows_script(c.written);
    expect_no_box_left();
}

INSTANTIATE_TEST_SUITE_P(Palette, PaletteSave, ::testing::ValuesIn(palette_save_cases),
                         [](const ::testing::TestParamInfo<PaletteSaveCase>& info) { return info.param.name; });


} // namespace
