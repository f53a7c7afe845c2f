// Scenarios of the colour palette dialog and the system colour chooser it
// opens: the Test buttons' look of the face, and a chosen colour in the next
// round, with the script left as it was. What OK writes: the table of saves.
#include "resource.h"
#include "settings_scenario.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Round colours set by the script; the pause keeps the built-in purple and green.
const char* const LOOK_SCRIPT =
    "# Kleuren van de club\r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDA 10 120 30\r\n"
    "TUNE START TUNES\\start.wav\r\n"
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
    void choose_colour(const BoxView& palette, int button, const Rgb& offered, const Rgb* typed,
                       std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        ASSERT_TRUE(press_button(palette.window, button));
        BoxView chooser;
        ASSERT_TRUE(clock.wait_for_dialog_with(COLOUR_CHOOSER_TITLE, COLOUR_RED, &chooser)) << "no colour chooser";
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
    launch_idle(LOOK_SCRIPT);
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
    launch_idle("TUNE START TUNES\\start.wav\r\nEND PRO\r\nROUND 20:00 5:00 1:00 2:00\r\nEND\r\n");
    if (HasFatalFailure()) return;
    BoxView palette;
    if (!open_dialog(IDM_COLORS, PALETTE_TITLE, &palette)) return;
    ASSERT_TRUE(press_button(palette.window, IDC_CHOOSE_ROUND_BACK));
    BoxView chooser;
    ASSERT_TRUE(clock.wait_for_dialog_with(COLOUR_CHOOSER_TITLE, COLOUR_RED, &chooser)) << "no colour chooser";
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

} // namespace
