// The saves of the palette, signals and font dialogs as one table: OK, the boxes
// that follow answered in turn, and default.clk as written afterwards, its
// prologue lines replaced in place, the lines without a place at the end of the
// prologue, and every other byte as it was.
#include "resource.h"
#include "settings_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Dialog { palette, signals, font };

const char* name_of(Dialog dialog)
{
    switch (dialog) {
    case Dialog::palette: return "palette";
    case Dialog::signals: return "signals";
    case Dialog::font: return "font";
    }
    return "";
}

int command_of(Dialog dialog)
{
    switch (dialog) {
    case Dialog::palette: return IDM_COLORS;
    case Dialog::signals: return IDM_TUNES;
    case Dialog::font: return IDM_FONT;
    }
    return 0;
}

struct Typed {
    int field;
    const char* text;
};

// A colour chosen in the palette: its choose button, then red, green and blue.
struct Chosen {
    int button;
    const char* red;
    const char* green;
    const char* blue;
};

// Members without a default are given by every case.
struct SaveCase {
    const char* name;
    Dialog dialog;
    const char* script;
    std::string checked{};              // the check's box at start-up, for a script that means it
    const char* face_before = "Tahoma"; // as the title names it at start-up
    bool during_session = false;
    std::vector<Typed> typed{}; // signals: into the fields before OK
    std::vector<Chosen> chosen{}; // palette: colours chosen before OK
    const char* face = nullptr; // font: picked in the chooser's list of faces
    const char* size = nullptr; // font: picked in its list of sizes
    int answer;                 // to the questions among the boxes
    std::vector<Box> boxes;     // all of them, in order
    const char* written;        // the script afterwards; null: as it was
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << name_of(c.dialog) << "_" << c.name; }

// ---- The palette: the four Color lines.

const char* const TWO_COLOURS_SCRIPT =
    "#Clubavond   \r\n"
    "TUNE START TUNES\\start.wav\r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDB 120 20 90\r\n"
    "FONT 12 Tahoma\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "COLOR FGDA 255 255 255\r\n"
    "END\r\n";

const char* const TWO_COLOURS_WRITTEN =
    "#Clubavond   \r\n"
    "TUNE START TUNES\\start.wav\r\n"
    "Color FgdA 250 240 10\r\n"
    "Color BkdB 120 20 90\r\n"
    "FONT 12 Tahoma\r\n"
    "Color BkdA 46 54 57\r\n"
    "Color FgdB 0 255 0\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "COLOR FGDA 255 255 255\r\n"
    "END\r\n";

// ---- The signals: five Tune lines, the file names in one column.

const char* const TWO_TUNES_SCRIPT =
    "TUNE START TUNES\\start.wav\r\n"
    "TUNE BREAK  TUNES\\pauze.wav\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

const char* const TWO_TUNES_WRITTEN =
    "Tune Start  TUNES\\nieuw.wav\r\n"
    "Tune Break  TUNES\\pauze.wav\r\n"
    "Tune Alarm1 \r\n"
    "Tune Alarm2 \r\n"
    "Tune Extra  TUNES\\Bus Horn.wav\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

// ---- The font: every Font line of the prologue. The faces are those the
// chooser offers in the test prefix: Wine lists the host's fonts.

// Two FONT lines in the prologue, in two spellings, and one after it.
const char* const FONT_SCRIPT =
    "FONT 12 Arial\r\n"
    "COLOR FGDA 254 69 66\r\n"
    "TUNE START TUNES\\start.wav\r\n"
    "font 14 Verdana\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "FONT 20 Arial\r\n"
    "END\r\n";

const char* const FONT_DEJAVU_WRITTEN =
    "Font 12 DejaVu Sans\r\n"
    "COLOR FGDA 254 69 66\r\n"
    "TUNE START TUNES\\start.wav\r\n"
    "Font 12 DejaVu Sans\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "FONT 20 Arial\r\n"
    "END\r\n";

const char* const NO_FONT_SCRIPT =
    "# Zonder lettertype\r\n"
    "TUNE START TUNES\\start.wav\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

const SaveCase save_cases[] = {
    // The palette: OK without a change still asks, for the script lacks two
    // colours; its COLOR lines in the prologue get the colours in memory, the
    // others go before END PRO.
    {.name = "two_in_place_two_placed",
     .dialog = Dialog::palette,
     .script = TWO_COLOURS_SCRIPT,
     .answer = IDYES,
     .boxes = {palette_save_question()},
     .written = TWO_COLOURS_WRITTEN},
    // One colour chosen: all four lines are written in place, whatever their case.
    {.name = "all_four_in_place_whatever_their_case",
     .dialog = Dialog::palette,
     .script = "COLOR FgdA 1 2 3\r\n"
               "color bkda 4 5 6\r\n"
               "Color FGDB 7 8 9\r\n"
               "COLOR BKDB 10 11 12\r\n"
               "TUNE START TUNES\\start.wav\r\n"
               "END PRO\r\n"
               "ROUND 20:00 5:00 1:00 2:00\r\n"
               "END\r\n",
     .chosen = {{IDC_CHOOSE_PAUSE_BACK, "40", "40", "40"}},
     .answer = IDYES,
     .boxes = {palette_save_question()},
     .written = "Color FgdA 1 2 3\r\n"
                "Color BkdA 4 5 6\r\n"
                "Color FgdB 7 8 9\r\n"
                "Color BkdB 40 40 40\r\n"
                "TUNE START TUNES\\start.wav\r\n"
                "END PRO\r\n"
                "ROUND 20:00 5:00 1:00 2:00\r\n"
                "END\r\n"},
    // All four held already, in any case: OK has nothing to save and asks nothing.
    {.name = "all_four_held_ok_asks_nothing",
     .dialog = Dialog::palette,
     .script = "COLOR FgdA 1 2 3\r\n"
               "color bkda 4 5 6\r\n"
               "Color FGDB 7 8 9\r\n"
               "COLOR BKDB 10 11 12\r\n"
               "TUNE START TUNES\\start.wav\r\n"
               "END PRO\r\n"
               "ROUND 20:00 5:00 1:00 2:00\r\n"
               "END\r\n",
     .answer = IDYES,
     .boxes = {},
     .written = nullptr},
    {.name = "during_a_session_all_four_held_ok_asks_nothing",
     .dialog = Dialog::palette,
     .script = "COLOR FgdA 1 2 3\r\n"
               "color bkda 4 5 6\r\n"
               "Color FGDB 7 8 9\r\n"
               "COLOR BKDB 10 11 12\r\n"
               "TUNE START TUNES\\start.wav\r\n"
               "END PRO\r\n"
               "ROUND 20:00 5:00 1:00 2:00\r\n"
               "END\r\n",
     .during_session = true,
     .answer = IDYES,
     .boxes = {script_open_warning("Color")},
     .written = nullptr},
    {.name = "none_in_the_script_places_the_built_in_palette",
     .dialog = Dialog::palette,
     .script = "# Geen kleuren\r\n"
               "TUNE START TUNES\\start.wav\r\n"
               "END PRO\r\n"
               "ROUND 20:00 5:00 1:00 2:00\r\n"
               "END\r\n",
     .answer = IDYES,
     .boxes = {palette_save_question()},
     .written = "# Geen kleuren\r\n"
                "TUNE START TUNES\\start.wav\r\n"
                "Color FgdA 254 69 66\r\n"
                "Color BkdA 46 54 57\r\n"
                "Color FgdB 0 255 0\r\n"
                "Color BkdB 128 0 128\r\n"
                "END PRO\r\n"
                "ROUND 20:00 5:00 1:00 2:00\r\n"
                "END\r\n"},
    // A script without a prologue: a load never reads past its END, so the
    // lines go after it and each says so.
    {.name = "no_prologue_appends_at_the_bottom",
     .dialog = Dialog::palette,
     .script = "# Alleen notities\n"
               "END\n",
     .checked = checked_box({CHECK_NO_END_PRO, CHECK_NO_SIGNAL}),
     .answer = IDYES,
     .boxes = {palette_save_question(), appended("Color FgdA 254 69 66"), appended("Color BkdA 46 54 57"),
               appended("Color FgdB 0 255 0"), appended("Color BkdB 128 0 128")},
     .written = "# Alleen notities\n"
                "END\n"
                "Color FgdA 254 69 66\n"
                "Color BkdA 46 54 57\n"
                "Color FgdB 0 255 0\n"
                "Color BkdB 128 0 128\n"},
    {.name = "no_keeps_the_script",
     .dialog = Dialog::palette,
     .script = TWO_COLOURS_SCRIPT,
     .answer = IDNO,
     .boxes = {palette_save_question()},
     .written = TWO_COLOURS_SCRIPT},
    // In a session: the question first; that the session goes on with the
    // change is said after the save, and only after one.
    {.name = "during_a_session_told_after_the_save",
     .dialog = Dialog::palette,
     .script = TWO_COLOURS_SCRIPT,
     .during_session = true,
     .answer = IDYES,
     .boxes = {script_open_warning("Color"), palette_save_question(), session_warning()},
     .written = TWO_COLOURS_WRITTEN},
    {.name = "during_a_session_no_keeps_the_script",
     .dialog = Dialog::palette,
     .script = TWO_COLOURS_SCRIPT,
     .during_session = true,
     .answer = IDNO,
     .boxes = {script_open_warning("Color"), palette_save_question()},
     .written = TWO_COLOURS_SCRIPT},

    // The signals: files typed into the fields, then OK.
    {.name = "typed_files_empty_slots_placed_with_their_blank",
     .dialog = Dialog::signals,
     .script = TWO_TUNES_SCRIPT,
     .typed = {{IDC_EDIT_START, "TUNES\\nieuw.wav"}, {IDC_EDIT_EXTRA, "TUNES\\Bus Horn.wav"}},
     .answer = IDYES,
     .boxes = {signals_save_question()},
     .written = TWO_TUNES_WRITTEN},
    // All five held already, in any case: OK without a change asks nothing.
    {.name = "unchanged_all_five_held_ok_asks_nothing",
     .dialog = Dialog::signals,
     .script = "tune start TUNES\\start.wav\r\n"
               "TUNE Alarm1 TUNES\\alarm1.wav\r\n"
               "TUNE ALARM2 TUNES\\Bus Horn.wav\r\n"
               "TUNE BREAK TUNES\\pauze.wav\r\n"
               "TUNE EXTRA C:\\Gong\\gong.mp3\r\n"
               "END PRO\r\n"
               "ROUND 20:00 5:00 1:00 2:00\r\n"
               "END\r\n",
     .checked = checked_box({checked_line(2, sound_not_in_work_dir("TUNES\\alarm1.wav"), "TUNE Alarm1 TUNES\\alarm1.wav"),
                             checked_line(5, sound_not_there("C:\\Gong\\gong.mp3"), "TUNE EXTRA C:\\Gong\\gong.mp3")}),
     .answer = IDYES,
     .boxes = {},
     .written = nullptr},
    // One file typed: all five lines are written in place, the files in one column.
    {.name = "all_five_in_place",
     .dialog = Dialog::signals,
     .script = "tune start TUNES\\start.wav\r\n"
               "TUNE Alarm1 TUNES\\alarm1.wav\r\n"
               "TUNE ALARM2 TUNES\\Bus Horn.wav\r\n"
               "TUNE BREAK TUNES\\pauze.wav\r\n"
               "TUNE EXTRA C:\\Gong\\gong.mp3\r\n"
               "END PRO\r\n"
               "ROUND 20:00 5:00 1:00 2:00\r\n"
               "END\r\n",
     .checked = checked_box({checked_line(2, sound_not_in_work_dir("TUNES\\alarm1.wav"), "TUNE Alarm1 TUNES\\alarm1.wav"),
                             checked_line(5, sound_not_there("C:\\Gong\\gong.mp3"), "TUNE EXTRA C:\\Gong\\gong.mp3")}),
     .typed = {{IDC_EDIT_EXTRA, "TUNES\\extra.wav"}},
     .answer = IDYES,
     .boxes = {signals_save_question()},
     .written = "Tune Start  TUNES\\start.wav\r\n"
                "Tune Alarm1 TUNES\\alarm1.wav\r\n"
                "Tune Alarm2 TUNES\\Bus Horn.wav\r\n"
                "Tune Break  TUNES\\pauze.wav\r\n"
                "Tune Extra  TUNES\\extra.wav\r\n"
                "END PRO\r\n"
                "ROUND 20:00 5:00 1:00 2:00\r\n"
                "END\r\n"},
    {.name = "no_keeps_the_script",
     .dialog = Dialog::signals,
     .script = TWO_TUNES_SCRIPT,
     .typed = {{IDC_EDIT_START, "TUNES\\nieuw.wav"}},
     .answer = IDNO,
     .boxes = {signals_save_question()},
     .written = TWO_TUNES_SCRIPT},
    {.name = "during_a_session_told_after_the_save",
     .dialog = Dialog::signals,
     .script = TWO_TUNES_SCRIPT,
     .during_session = true,
     .typed = {{IDC_EDIT_START, "TUNES\\nieuw.wav"}, {IDC_EDIT_EXTRA, "TUNES\\Bus Horn.wav"}},
     .answer = IDYES,
     .boxes = {script_open_warning("Tune"), signals_save_question(), session_warning()},
     .written = TWO_TUNES_WRITTEN},

    // The font: a face and a size picked in the font chooser, then OK.
    {.name = "every_prologue_font_line_replaced",
     .dialog = Dialog::font,
     .script = FONT_SCRIPT,
     .face_before = "Verdana",
     .face = "DejaVu Sans",
     .size = "12",
     .answer = IDYES,
     .boxes = {font_save_question("12", "DejaVu Sans")},
     .written = FONT_DEJAVU_WRITTEN},
    {.name = "larger_size_other_face",
     .dialog = Dialog::font,
     .script = FONT_SCRIPT,
     .face_before = "Verdana",
     .face = "Liberation Mono",
     .size = "20",
     .answer = IDYES,
     .boxes = {font_save_question("20", "Liberation Mono")},
     .written = "Font 20 Liberation Mono\r\n"
                "COLOR FGDA 254 69 66\r\n"
                "TUNE START TUNES\\start.wav\r\n"
                "Font 20 Liberation Mono\r\n"
                "END PRO\r\n"
                "ROUND 20:00 5:00 1:00 2:00\r\n"
                "FONT 20 Arial\r\n"
                "END\r\n"},
    {.name = "no_font_line_places_one",
     .dialog = Dialog::font,
     .script = NO_FONT_SCRIPT,
     .face = "DejaVu Sans",
     .size = "12",
     .answer = IDYES,
     .boxes = {font_save_question("12", "DejaVu Sans")},
     .written = "# Zonder lettertype\r\n"
                "TUNE START TUNES\\start.wav\r\n"
                "Font 12 DejaVu Sans\r\n"
                "END PRO\r\n"
                "ROUND 20:00 5:00 1:00 2:00\r\n"
                "END\r\n"},
    {.name = "no_keeps_the_script",
     .dialog = Dialog::font,
     .script = FONT_SCRIPT,
     .face_before = "Verdana",
     .face = "DejaVu Sans",
     .size = "12",
     .answer = IDNO,
     .boxes = {font_save_question("12", "DejaVu Sans")},
     .written = FONT_SCRIPT},
    {.name = "during_a_session_told_after_the_save",
     .dialog = Dialog::font,
     .script = FONT_SCRIPT,
     .face_before = "Verdana",
     .during_session = true,
     .face = "DejaVu Sans",
     .size = "12",
     .answer = IDYES,
     .boxes = {script_open_warning("Font"), font_save_question("12", "DejaVu Sans"), session_warning()},
     .written = FONT_DEJAVU_WRITTEN},
};

class SettingsSave : public SettingsScenario, public ::testing::WithParamInterface<SaveCase> {
protected:
    // Waits for the case's dialog and fills it in as a person would. The font
    // chooser is Windows' own: OK is pressed here, and the clock is refitted to
    // the new digits (its size before is given) before anything is asked.
    void fill_in(const SaveCase& c, const RECT& before, BoxView* dialog,
                 std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        switch (c.dialog) {
        case Dialog::palette:
            ASSERT_TRUE(clock.wait_for_dialog(PALETTE_TITLE, dialog)) << "no palette dialog";
            EXPECT_EQ(dialog->owner, clock.window()) << "the dialog belongs to the clock";
            for (const Chosen& chosen : c.chosen) {
                choose_colour(*dialog, chosen.button, chosen.red, chosen.green, chosen.blue);
                if (HasFatalFailure()) return;
            }
            break;
        case Dialog::signals:
            ASSERT_TRUE(clock.wait_for_dialog(SIGNALS_TITLE, dialog)) << "no signals dialog";
            for (const Typed& typed : c.typed)
                ASSERT_TRUE(enter_text(dialog->window, typed.field, typed.text));
            break;
        case Dialog::font: choose_font(c.face, c.size, before, dialog); break;
        }
    }

    void choose_font(const char* face, const char* size, const RECT& before, BoxView* chooser)
    {
        ASSERT_TRUE(clock.wait_for_dialog_with(FONT_CHOOSER_TITLE, FONT_FACES, chooser)) << "no font chooser";
        EXPECT_EQ(chooser->owner, clock.window()) << "the font chooser belongs to the clock";
        const std::vector<std::string> faces = list_items(chooser->window, FONT_FACES);
        ASSERT_NE(std::find(faces.begin(), faces.end(), face), faces.end())
            << "the chooser does not offer " << face << "; it offers " << ::testing::PrintToString(faces);
        ASSERT_TRUE(choose_list_item(chooser->window, FONT_FACES, face));
        ASSERT_TRUE(choose_list_item(chooser->window, FONT_SIZES, size))
            << "sizes offered: " << ::testing::PrintToString(list_items(chooser->window, FONT_SIZES));
        ASSERT_TRUE(press_button(chooser->window, IDOK));
        ASSERT_TRUE(wait_until([&] { return !shown(chooser->window); })) << "the font chooser stayed open";

        BoxView next;
        ASSERT_TRUE(clock.wait_for_box(&next)) << "nothing was asked";
        const RECT after = clock.window_rect();
        EXPECT_NE(std::make_pair(before.right - before.left, before.bottom - before.top),
                  std::make_pair(after.right - after.left, after.bottom - after.top))
            << "the window kept its size";
    }
};

TEST_P(SettingsSave, AsksThenWritesTheScript)
{
    const SaveCase& c = GetParam();
    launch_idle(c.script, c.face_before, c.checked);
    if (HasFatalFailure()) return;
    if (c.during_session) {
        start_session();
        if (HasFatalFailure()) return;
    }
    const RECT before = clock.window_rect();

    std::vector<Box> seen;
    clock.post_command(command_of(c.dialog));
    if (c.during_session) seen = answer_boxes(1, IDOK);
    BoxView dialog;
    fill_in(c, before, &dialog);
    if (HasFatalFailure()) return;
    // The clock's own dialogs close on OK here; the font chooser has closed already.
    if (c.dialog != Dialog::font && !close_dialog(dialog, IDOK)) return;
    for (const Box& box : answer_boxes(c.boxes.size() - seen.size(), c.answer))
        seen.push_back(box);
    EXPECT_EQ(seen, c.boxes);
    if (!c.written) expect_nothing_asked();
    shows_script(c.written ? c.written : c.script);
    expect_no_box_left();
    // Only the font changes what the idle title names.
    if (c.dialog == Dialog::font && !c.during_session) shows_title(idle_title({.face = c.face}));
}

INSTANTIATE_TEST_SUITE_P(Saves, SettingsSave, ::testing::ValuesIn(save_cases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                             return std::string(name_of(info.param.dialog)) + "_" + info.param.name;
                         });

} // namespace
