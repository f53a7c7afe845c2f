// Scenarios of the settings dialogs: the colour palette, the signals and the
// font, each with the system chooser it opens and the save into the script.
// Judged by what a person sees: the fields of the dialogs, the colours of the
// face, the title, the message boxes in the order they come, and the script
// as it is written, byte for byte.
#include "driver.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives a running clock program from outside and compares what it shows and writes with tables of
// cases. SettingsScenario holds the shared state: two scratch folders, the process and the script
// as first written. A test calls launch first, starts a session if the case wants one, posts a
// menu command, works the dialog, answers the message boxes, and then checks the script, title or
// face. Checks of the running program poll until the expected value appears and then compare the
// last reading, so a timeout reports what was really there. The control and menu numbers must
// equal those the program uses, or no dialog opens.
constexpr int IDM_COLORS = 40031;
constexpr int IDM_TUNES = 40032;
constexpr int IDM_FONT = 40033;

// The palette dialog: choose buttons and Test buttons.
constexpr int CHOOSE_ROUND_TEXT = 1007;
constexpr int CHOOSE_ROUND_BACK = 1008;
constexpr int CHOOSE_PAUSE_TEXT = 1009;
constexpr int CHOOSE_PAUSE_BACK = 1010;
constexpr int TEST_ROUND = 1051;
constexpr int TEST_PAUSE = 1052;
// The swapped buttons show the same pair with the roles exchanged: the text colour fills the
// background and the background colour draws the digits.
constexpr int TEST_ROUND_SWAPPED = 1053;
constexpr int TEST_PAUSE_SWAPPED = 1054;

// The signals dialog: per slot Start, Alarm1, Alarm2, Break, Extra.
constexpr int CHOOSE_START = 1011;
// Choose buttons are numbered in slot order from 1011, so Break, the fourth slot, is 1014 and
// Extra is 1015. The Test buttons follow the same order from 1021.
constexpr int CHOOSE_BREAK = 1014;
constexpr int CHOOSE_EXTRA = 1015;
constexpr int TEST_START = 1021;
constexpr int TEST_ALARM1 = 1022;
constexpr int TEST_BREAK = 1024;
constexpr int TEST_EXTRA = 1025;
// In slot order; fields() reads the dialog in this order, so lists of expected fields must run
// Start, Alarm1, Alarm2, Break, Extra as well.
constexpr int SLOT_FIELDS[5] = {1031, 1032, 1033, 1034, 1035};
// The same controls as entries 0, 3 and 4 of SLOT_FIELDS, named for the cases that type into one
// slot. A change of numbering has to be made in both places.
constexpr int FIELD_START = 1031;
constexpr int FIELD_BREAK = 1034;
constexpr int FIELD_EXTRA = 1035;

// Wine's colour chooser: the red, green and blue fields of its full view.
constexpr int COLOUR_RED = 706;
constexpr int COLOUR_GREEN = 707;
constexpr int COLOUR_BLUE = 708;

// Wine's font chooser: the face list and the size list.
constexpr int FONT_FACES = 1136;
constexpr int FONT_SIZES = 1138;

// The open-file dialog's file name box.
constexpr int FILE_NAME_BOX = 1148;

// The start button strip in the top-left corner, which the face never paints.
constexpr int STRIP_WIDTH = 90;
// Together with the width this leaves out x 0 to 89 and y 0 to 29 when look_of counts pixels.
constexpr int STRIP_HEIGHT = 30;

const char* const PALETTE_TITLE = "Kies kleurenpalet";
const char* const SIGNALS_TITLE = "Signalen";
const char* const TUNE_PICKER_TITLE = "Selecteer de muziekfile";
const char* const PLAYER_LOG = "player.log";
// Relative to the scratch folder: launch writes it there before the program starts, and
// shows_script reads the same file back.
const char* const SCRIPT = "default.clk";

// Message texts are compared character for character, line breaks and quotes included, so a change
// of wording in the program has to be repeated here.
const char* const SCRIPT_OPEN_WARNING =
    "Waarschuwing\nAls u het script wil wijzigen dient u het eerst te sluiten via\n\"KLOK > Afbreken\"";
const char* const SESSION_WARNING = "Als u de wijziging opslaat wordt de lopende zitting afgebroken";
const char* const SAVE_QUESTION = "Deze instellingen opslaan in default.clk?";

// Sound files in every working folder; TUNES\alarm1.wav is left out on purpose.
const char* const SOUNDS[] = {"TUNES\\start.wav", "TUNES\\pauze.wav", "TUNES\\Bus Horn.wav", "TUNES\\nieuw.wav",
                              "TUNES\\extra.wav"};

// A message box as a person reads it.
struct Box {
    std::string caption;
    std::string text;
};

// EXPECT_EQ on two lists of boxes needs this operator; caption and text must both match, so a
// right text under a wrong caption still fails.
bool operator==(const Box& a, const Box& b) { return a.caption == b.caption && a.text == b.text; }

// PrintToString quotes the text and writes its line breaks as \n, so a box of several lines stays
// on one line of a failure report and trailing blanks can be seen.
void PrintTo(const Box& box, std::ostream* out)
{
    *out << "[" << box.caption << "] " << ::testing::PrintToString(box.text);
}

// The caption is the first word of the script lines the dialog would change: Color, Tune or Font.
Box script_open_warning(const char* caption) { return {caption, SCRIPT_OPEN_WARNING}; }

// Defined above the case tables because they copy it while the program starts up, and objects in
// one source file are initialised in the order they are written.
const Box SESSION_BOX = {"Tafeltempo", SESSION_WARNING};

// The notice for a line that found no place in the prologue and went to the bottom.
Box appended(const std::string& line)
{
    // The line is quoted without its line ending but with any trailing blank, so an empty slot is
    // expected as "Tune Alarm1 " followed directly by the blank line.
    return {"Waarschuwing", line + "\n\nOnderaan geplaatst, geen geschikte regel gevonden om te vervangen"};
}

std::string idle_title(const std::string& status, const std::string& face)
{
    // An empty status leaves the blanks before and after it side by side, so the spacing here must
    // match the program's exactly. The face comes last, which lets a test tell from the title
    // which font is in use.
    return "TAFELTEMPO     ---   Lokale tijd        Toets [Enter] om default.clk te starten      " + status + "   " +
           face;
}

// Only the beginning of the running title is fixed here; start_session ignores whatever follows
// it.
const std::string ROUND_ONE_TITLE_BEGINS = "TAFELTEMPO     ---   RONDE 1    default.clk    ";

void replace_all(std::string& text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again. The searched text must not be empty: an empty one is
    // found at every position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The two colours that cover most of the face: its background, then the digits.
struct Look {
    // CLR_INVALID stays when no pixel was counted, and digits keeps it when the face has a single
    // colour. Neither equals an expected look, so shows_look goes on waiting.
    COLORREF back = CLR_INVALID;
    COLORREF digits = CLR_INVALID;
};

bool operator==(const Look& a, const Look& b) { return a.back == b.back && a.digits == b.digits; }

void PrintTo(const Look& look, std::ostream* out)
{
    char text[96];
    // A COLORREF keeps red in its lowest byte, so the printed order is blue, green, red: RGB(10,
    // 120, 30) reads 0x1E780A.
    snprintf(text, sizeof text, "back 0x%06lX, digits 0x%06lX (COLORREF 0x00BBGGRR)", look.back, look.digits);
    *out << text;
}

bool inside(const RECT& rect, int x, int y)
{
    // Right and bottom lie outside, as is usual for a RECT, so neighbouring rectangles share no
    // pixel and a strip 90 wide ends at x 89.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Counted where a person sees the face: outside the button strip and outside
// the dialogs in front of it (Wine reads a covered part as black).
Look look_of(const ClientImage& image, const std::vector<RECT>& covered)
{
    const RECT strip = {0, 0, STRIP_WIDTH, STRIP_HEIGHT};
    // Counts every distinct colour, so the blended shades at the edges of the digits get entries
    // of their own and lose to the two large areas.
    std::map<COLORREF, int> count;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (inside(strip, x, y)) continue;
            // Rectangles may overlap or reach outside the image; a pixel is skipped as soon as one
            // of them contains it.
            if (std::any_of(covered.begin(), covered.end(), [&](const RECT& r) { return inside(r, x, y); }))
                continue;
            ++count[image.at(x, y)];
        }
    Look look;
    int most = 0;
    int second = 0;
    // One pass finds the two largest counts. With counts 5000, 200 and 9000 for colours A, B and
    // C, A becomes the background, B the digits, and then C takes the background and pushes A down
    // to the digits.
    for (const auto& [colour, n] : count) {
        if (n > most) {
            // The old leader has to move to second place before it is overwritten, or the
            // runner-up would be lost whenever a larger count comes later. On equal counts the
            // colour met first keeps its place.
            second = most;
            look.digits = look.back;
            most = n;
            look.back = colour;
        } else if (n > second) {
            second = n;
            look.digits = colour;
        }
    }
    return look;
}

class SettingsScenario : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the clock process object goes before the folders
    // it was started in.
    ScratchFolder folder;
    // A second folder outside the working folder, for a sound file whose path cannot be made
    // relative to the script.
    ScratchFolder elsewhere;
    ClockProcess clock;
    // Set by launch; tests that expect no save compare the file with it at the end.
    std::string script_before;

    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(elsewhere.ok());
        // The files need only exist under these names; no test reads their four bytes back. An
        // ASSERT in SetUp that fails makes gtest skip the test body, while TearDown still runs.
        for (const char* sound : SOUNDS)
            ASSERT_TRUE(folder.write(sound, "RIFF")) << sound;
        ASSERT_TRUE(elsewhere.write("gong.wav", "RIFF"));
    }

    // The player the Test buttons start may not outlive the scenario.
    void TearDown() override
    {
        // The clock is closed before the list of programs is read, so it can start no further
        // player while the wait below looks for leftovers.
        clock.close();
        std::vector<std::string> left;
        // The list is built anew on every poll, and the result of the wait is not needed: an empty
        // list passes below, and a timeout leaves the names still running for the report. The
        // match is by program name alone.
        wait_until([&] {
            left.clear();
            for (const std::string& name : running_programs())
                if (name == "e2e_player.exe") left.push_back(name);
            return left.empty();
        });
        EXPECT_EQ(left, std::vector<std::string>{}) << "the player still runs after the scenario";
    }

    // Writes the script, starts the program and waits for its idle clock.
    void launch(const std::string& script, const std::string& face = "Tahoma")
    {
        // Taken from the text handed in, not read back from disk, so later comparisons do not
        // depend on anything the program did to the file.
        script_before = script;
        ASSERT_TRUE(folder.write(SCRIPT, script));
        const std::string exe = program_under_test();
        // Checked apart from the start, so a wrong path is reported as a missing program and not
        // as a clock that failed to start.
        ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES) << "no program at " << exe;
        ASSERT_TRUE(clock.start(exe, folder.path(), folder.full(PLAYER_LOG))) << exe;
        ASSERT_TRUE(clock.wait_for_window()) << "no window of class tafeltempo";
        ASSERT_TRUE(clock.wait_visible()) << "the window never became visible";
        // The title naming the expected face shows that the prologue has been read. For
        // FONT_SCRIPT that is Verdana: the later FONT line of the prologue wins over Arial, and
        // the one behind END PRO does not count yet.
        ASSERT_TRUE(shows_title(idle_title("", face)));
    }

    // Enter and one clock step: round 1 runs, and the script is open.
    void start_session()
    {
        // The messages are posted, so neither call waits for the program to act on it; the poll on
        // the title below is what tells that the round has begun.
        clock.post_key_up(VK_RETURN);
        clock.post_tick();
        std::string now;
        ASSERT_TRUE(wait_until([&] {
            now = clock.title();
            // rfind with position 0 can match only at the very start, which makes this a test for
            // a prefix. The variable lives outside the lambda so the failure message can show the
            // last title read.
            return now.rfind(ROUND_ONE_TITLE_BEGINS, 0) == 0;
        })) << "round 1 did not start; the title reads "
            << now;
    }

    // {work} the working folder, {elsewhere} the folder beside it.
    std::string expand(std::string text) const
    {
        // A text without either marker comes back unchanged, so every field and typed name of a
        // pick case can be passed through here.
        replace_all(text, "{work}", folder.path());
        replace_all(text, "{elsewhere}", elsewhere.path());
        return text;
    }

    // The result of the wait is ignored on purpose: EXPECT_EQ prints the last title beside the
    // expected one. The return value lets launch turn a mismatch into a fatal failure, while other
    // callers go on.
    bool shows_title(const std::string& expected)
    {
        std::string now;
        wait_until([&] {
            now = clock.title();
            return now == expected;
        });
        EXPECT_EQ(now, expected);
        return now == expected;
    }

    // Waits until the script holds exactly expected, then compares for the record.
    bool shows_script(const std::string& expected)
    {
        std::string now;
        wait_until([&] {
            // The file is read afresh on each poll, so a reading taken while the program is still
            // writing is simply tried again. A script expected to be unchanged can match at the
            // first reading, so this belongs after the last box has been answered.
            now = folder.read(SCRIPT);
            return now == expected;
        });
        EXPECT_EQ(now, expected) << "default.clk byte for byte";
        return now == expected;
    }

    // Answers the next count message boxes one at a time, as they come: a
    // Yes/No question with answer, any other box with OK. What they said, in order.
    std::vector<Box> answer_boxes(size_t count, int answer)
    {
        std::vector<Box> seen;
        for (size_t i = 0; i < count; ++i) {
            BoxView box;
            // If no box comes, the loop ends with what was seen so far. The caller's comparison
            // with the full list then fails and shows which box was missing.
            if (!clock.wait_for_box(&box)) break;
            // Recorded before a button is pressed, because the window and its text are gone
            // afterwards.
            seen.push_back({box.caption, box.text});
            EXPECT_EQ(box.owner, nullptr) << "the box \"" << box.caption << "\" has no owner";
            // A Yes button marks the box as a question; a plain notice has none and gets OK. This
            // lets one answer serve a mixed series, such as the save question followed by two
            // notices about appended lines.
            const bool question = GetDlgItem(box.window, IDYES) != nullptr;
            if (!press_button(box.window, question ? answer : IDOK)) break;
            // Without this wait the next turn could find the same box again and record it twice.
            if (!wait_until([&] { return !shown(box.window); })) break;
        }
        return seen;
    }

    // The captions of the dialogs and boxes the program shows now.
    std::vector<std::string> shown_captions() const
    {
        // message_boxes covers the program's own dialogs too: with the signals dialog open and
        // nothing else, this gives one entry, its title.
        std::vector<std::string> captions;
        for (const BoxView& box : clock.message_boxes())
            captions.push_back(box.caption);
        return captions;
    }

    // Idle: the menu command opens its dialog at once, owned by the clock.
    bool open_dialog(int command, const char* title, BoxView* dialog)
    {
        // Not for use during a session: there the warning about the open script comes before the
        // dialog, so the save tests post the command themselves and answer that box first.
        clock.post_command(command);
        if (!clock.wait_for_dialog(title, dialog)) {
            ADD_FAILURE() << "no dialog \"" << title << "\"";
            return false;
        }
        EXPECT_EQ(dialog->owner, clock.window()) << "the dialog belongs to the clock";
        return true;
    }

    // Closes by the given button and waits until the dialog is hidden. What follows, a message box
    // or a write to the script, is for the caller to check.
    bool close_dialog(const BoxView& dialog, int button)
    {
        if (!press_button(dialog.window, button)) return false;
        const bool closed = wait_until([&] { return !shown(dialog.window); });
        EXPECT_TRUE(closed) << "the dialog stayed open";
        return closed;
    }

    // After the last box: nothing else is shown.
    void expect_no_box_left()
    {
        std::vector<std::string> left;
        // Polled because the last box may need a moment to vanish; a box that stays is named in
        // the failure.
        wait_until([&] {
            left = shown_captions();
            return left.empty();
        });
        EXPECT_EQ(left, std::vector<std::string>{}) << "dialogs or boxes still shown";
    }

    Look seen_look() const
    {
        std::vector<RECT> covered;
        for (const BoxView& box : clock.message_boxes()) {
            RECT rect{};
            GetWindowRect(box.window, &rect);
            // GetWindowRect gives screen coordinates while the captured image starts at the
            // clock's client area. The two corners of the RECT are converted as two points: with
            // the client area at screen x 100, a dialog edge at 300 becomes 200.
            MapWindowPoints(nullptr, clock.window(), reinterpret_cast<POINT*>(&rect), 2);
            covered.push_back(rect);
        }
        return look_of(clock.capture(), covered);
    }

    // The face is repainted on the clock's own one-second step.
    bool shows_look(const Look& expected)
    {
        // Each poll takes a new picture and measures the open dialogs again, so one that moves or
        // closes meanwhile does not spoil the count.
        Look now;
        wait_until([&] {
            now = seen_look();
            return now == expected;
        });
        EXPECT_EQ(now, expected);
        return now == expected;
    }
};

// ---- The colour palette.

// Round colours set by the script; the pause keeps the built-in purple and green.
const char* const LOOK_SCRIPT =
    "# Kleuren van de club\r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDA 10 120 30\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

// Must repeat the numbers of the COLOR lines in LOOK_SCRIPT; the tests compare the painted face
// with these constants.
constexpr COLORREF CLUB_ROUND_TEXT = RGB(250, 240, 10);
constexpr COLORREF CLUB_ROUND_BACK = RGB(10, 120, 30);
// The built-in pause pair, the same colours the save cases expect as "Color FgdB 0 255 0" and
// "Color BkdB 128 0 128".
constexpr COLORREF PAUSE_TEXT = RGB(0, 255, 0);
constexpr COLORREF PAUSE_BACK = RGB(128, 0, 128);

struct Rgb {
    const char* red;
    const char* green;
    const char* blue;
};

bool operator==(const Rgb& a, const Rgb& b)
{
    // Compares the characters, since comparing the pointers would only compare addresses. All
    // three members must be set: the cases that open no chooser leave them null, and the test then
    // skips this comparison.
    return std::string(a.red) == b.red && std::string(a.green) == b.green && std::string(a.blue) == b.blue;
}

void PrintTo(const Rgb& rgb, std::ostream* out) { *out << rgb.red << " " << rgb.green << " " << rgb.blue; }

// One press of a Test button, with or without a colour chosen first. The look lists the background
// before the digits, while the choose buttons run text before background.
struct LookCase {
    const char* name;
    int choose;         // choose button pressed first; 0: none
    Rgb offered;        // what the colour chooser shows when it opens
    const Rgb* typed;   // typed into it, then OK; null: Cancel
    int test;           // Test button pressed afterwards
    Look look;          // the face then
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

// Named objects and not values in the table, because a case points at what is typed and uses a
// null pointer for Cancel.
const Rgb DARK_BLUE = {"10", "20", "30"};
const Rgb ORANGE = {"200", "150", "0"};
const Rgb WHITE = {"255", "255", "255"};
const Rgb GREY = {"40", "40", "40"};

// Four cases press a Test button straight away, four choose a new value for one colour and expect
// the other of the pair unchanged, and the last cancels the chooser and expects the script's own
// pair. For example, chosen_round_text keeps background 10 120 30 and shows digits 10 20 30.
const LookCase look_cases[] = {
    {"round_look", 0, {}, nullptr, TEST_ROUND, {CLUB_ROUND_BACK, CLUB_ROUND_TEXT}},
    {"round_swapped", 0, {}, nullptr, TEST_ROUND_SWAPPED, {CLUB_ROUND_TEXT, CLUB_ROUND_BACK}},
    {"pause_look", 0, {}, nullptr, TEST_PAUSE, {PAUSE_BACK, PAUSE_TEXT}},
    {"pause_swapped", 0, {}, nullptr, TEST_PAUSE_SWAPPED, {PAUSE_TEXT, PAUSE_BACK}},
    {"chosen_round_text", CHOOSE_ROUND_TEXT, {"250", "240", "10"}, &DARK_BLUE, TEST_ROUND,
     {CLUB_ROUND_BACK, RGB(10, 20, 30)}},
    {"chosen_round_back", CHOOSE_ROUND_BACK, {"10", "120", "30"}, &ORANGE, TEST_ROUND,
     {RGB(200, 150, 0), CLUB_ROUND_TEXT}},
    {"chosen_pause_text", CHOOSE_PAUSE_TEXT, {"0", "255", "0"}, &WHITE, TEST_PAUSE, {PAUSE_BACK, RGB(255, 255, 255)}},
    {"chosen_pause_back", CHOOSE_PAUSE_BACK, {"128", "0", "128"}, &GREY, TEST_PAUSE, {RGB(40, 40, 40), PAUSE_TEXT}},
    {"cancelled_chooser_keeps_the_colour", CHOOSE_ROUND_TEXT, {"250", "240", "10"}, nullptr, TEST_ROUND,
     {CLUB_ROUND_BACK, CLUB_ROUND_TEXT}},
};

class PaletteLook : public SettingsScenario, public ::testing::WithParamInterface<LookCase> {
protected:
    // The colour chooser of a choose button: it opens on the colour, owned by the clock.
    void choose_colour(const BoxView& palette, int button, const Rgb& offered, const Rgb* typed)
    {
        ASSERT_TRUE(press_button(palette.window, button));
        BoxView chooser;
        // The caption alone is not enough: the warning about an open script is captioned "Color"
        // too. The red field is what marks the chooser.
        ASSERT_TRUE(clock.wait_for_dialog_with("Color", COLOUR_RED, &chooser)) << "no colour chooser";
        EXPECT_EQ(chooser.owner, clock.window()) << "the colour chooser belongs to the clock";
        const std::string red = field_text(chooser.window, COLOUR_RED);
        const std::string green = field_text(chooser.window, COLOUR_GREEN);
        const std::string blue = field_text(chooser.window, COLOUR_BLUE);
        // The Rgb only points into the three strings above, so they must stay alive until the
        // comparison is done.
        EXPECT_EQ((Rgb{red.c_str(), green.c_str(), blue.c_str()}), offered) << "red, green, blue on opening";
        if (typed) {
            ASSERT_TRUE(enter_text(chooser.window, COLOUR_RED, typed->red));
            ASSERT_TRUE(enter_text(chooser.window, COLOUR_GREEN, typed->green));
            ASSERT_TRUE(enter_text(chooser.window, COLOUR_BLUE, typed->blue));
        }
        // Pressed as a person would, so the colour reaches the program through the chooser's own
        // OK; a null typed leaves by Cancel with the fields untouched.
        ASSERT_TRUE(press_button(chooser.window, typed ? IDOK : IDCANCEL));
        ASSERT_TRUE(wait_until([&] { return !shown(chooser.window); })) << "the colour chooser stayed open";
    }
};

TEST_P(PaletteLook, TestShowsTheLookAndAnnulerenWritesNothing)
{
    const LookCase& c = GetParam();
    launch(LOOK_SCRIPT);
    // A failed ASSERT leaves only the function it stands in, here launch, so the test has to ask
    // for it and stop by itself.
    if (HasFatalFailure()) return;
    BoxView palette;
    if (!open_dialog(IDM_COLORS, PALETTE_TITLE, &palette)) return;
    if (c.choose) {
        choose_colour(palette, c.choose, c.offered, c.typed);
        if (HasFatalFailure()) return;
    }
    // Pressed while the palette is still open, so the look is measured around the dialog; after
    // the dialog closes it is measured once more over the whole face.
    ASSERT_TRUE(press_button(palette.window, c.test));
    if (!shows_look(c.look)) return;

    if (!close_dialog(palette, IDCANCEL)) return;
    expect_no_box_left();
    // The look stays until the clock changes phase; the script is as it was.
    shows_look(c.look);
    shows_script(script_before);
    // A leftover temporary script would mean that a save had been started although the dialog was
    // cancelled.
    EXPECT_FALSE(folder.exists("tmp_script.clk"));
}

// The case names become part of the test names, so they must be unique within their table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Palette, PaletteLook, ::testing::ValuesIn(look_cases),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return info.param.name; });

// Cancelling gives up the save, not the colour: the choice stays in memory and is used by the
// round started afterwards, while the script keeps its text.
TEST_F(SettingsScenario, ColourChosenThenAnnulerenColoursTheNextRound)
{
    // No COLOR line: starting the session reads the prologue again, and a
    // COLOR line there would set the colour anew.
    launch("END PRO\r\nROUND 20:00 5:00 1:00 2:00\r\nEND\r\n");
    if (HasFatalFailure()) return;
    BoxView palette;
    if (!open_dialog(IDM_COLORS, PALETTE_TITLE, &palette)) return;
    ASSERT_TRUE(press_button(palette.window, CHOOSE_ROUND_BACK));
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
    // Only the background was chosen, so the digits still have the built-in round colour 254 69
    // 66.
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
    // The number of entries also decides how many boxes the test waits for, so a notice left out
    // here would stay on the screen and fail expect_no_box_left.
    std::vector<Box> boxes; // all of them, in order
    const char* written;    // the script afterwards
};

void PrintTo(const PaletteSaveCase& c, std::ostream* out) { *out << c.name; }

// Holds two of the four colours in the prologue and a third COLOR line behind END PRO, which
// belongs to the running part and must stay as it is. The blanks after the first line are there on
// purpose.
const char* const TWO_COLOURS_SCRIPT =
    "#Clubavond   \r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDB 120 20 90\r\n"
    "FONT 12 Tahoma\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "COLOR FGDA 255 255 255\r\n"
    "END\r\n";

// The two lines found are rewritten where they stood, with the program's own spelling. The two
// missing ones come after END in the order BkdA, FgdB, and the first line has lost its trailing
// blanks.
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

// Each colour without a line in the prologue adds one notice after the save question, so the list
// of boxes grows from one with all four present to five with none. With No the question is the
// last box and the expected script is the one started with.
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
     {script_open_warning("Color"), SESSION_BOX, {"Palet", SAVE_QUESTION}, appended("Color BkdA 46 54 57"),
      appended("Color FgdB 0 255 0")},
     TWO_COLOURS_WRITTEN},
    {"during_a_session_no_keeps_the_script",
     TWO_COLOURS_SCRIPT,
     true,
     IDNO,
     {script_open_warning("Color"), SESSION_BOX, {"Palet", SAVE_QUESTION}},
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
    // In a session the warning comes first and holds the dialog back until it is answered; without
    // one nothing is awaited here and seen stays empty.
    if (c.during_session) seen = answer_boxes(1, IDOK);
    BoxView palette;
    ASSERT_TRUE(clock.wait_for_dialog(PALETTE_TITLE, &palette)) << "no palette dialog";
    EXPECT_EQ(palette.owner, clock.window()) << "the dialog belongs to the clock";
    if (!close_dialog(palette, IDOK)) return;
    // Waits for the boxes still to come: the session case that saves lists five, one has been
    // answered before the dialog, so four remain.
    for (const Box& box : answer_boxes(c.boxes.size() - seen.size(), c.answer))
        seen.push_back(box);
    EXPECT_EQ(seen, c.boxes);
    shows_script(c.written);
    expect_no_box_left();
}

INSTANTIATE_TEST_SUITE_P(Palette, PaletteSave, ::testing::ValuesIn(palette_save_cases),
                         [](const ::testing::TestParamInfo<PaletteSaveCase>& info) { return info.param.name; });

// ---- The signals.

// Alarm 1 names a file that is not there; Extra is not set.
const char* const SIGNALS_SCRIPT =
    "# Signalen\r\n"
    "TUNE START  TUNES\\start.wav\r\n"
    "TUNE ALARM1 TUNES\\alarm1.wav\r\n"
    "TUNE ALARM2 TUNES\\Bus Horn.wav\r\n"
    "TUNE BREAK  TUNES\\pauze.wav\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

// Alarm1 is expected in its field although its file does not exist, and the slot missing from the
// script is expected as an empty text.
const std::vector<std::string> SIGNALS_FIELDS = {"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav",
                                                 "TUNES\\pauze.wav", ""};

class SignalsScenario : public SettingsScenario {
protected:
    std::vector<std::string> fields(const BoxView& dialog) const
    {
        std::vector<std::string> texts;
        for (int id : SLOT_FIELDS)
            texts.push_back(field_text(dialog.window, id));
        return texts;
    }

    // Each line of the player's log is taken as one sound started; the cases expect full paths
    // there.
    std::vector<std::string> sounds_started() const { return folder.lines(PLAYER_LOG); }
};

// Opens and cancels without typing, so it checks the reading of the slots on its own, and that
// looking at them leaves the script alone.
TEST_F(SignalsScenario, FieldsShowTheFiveSlotsOfTheScript)
{
    launch(SIGNALS_SCRIPT);
    if (HasFatalFailure()) return;
    BoxView dialog;
    if (!open_dialog(IDM_TUNES, SIGNALS_TITLE, &dialog)) return;
    EXPECT_EQ(fields(dialog), SIGNALS_FIELDS);
    if (!close_dialog(dialog, IDCANCEL)) return;
    expect_no_box_left();
    shows_script(SIGNALS_SCRIPT);
}

// Typing and pressing are separate steps: with field 0 the slot is tested as the script filled it,
// otherwise with the typed text, which has not been saved.
struct SoundTestCase {
    const char* name;
    int field;         // typed into first; 0: none
    const char* typed;
    int test;
    std::string status;                // in the title afterwards
    std::vector<std::string> sounds;   // handed to the player, relative to the working folder
};

void PrintTo(const SoundTestCase& c, std::ostream* out) { *out << c.name; }

// The status names the file without its folder, so TUNES\weg.mp3 is expected as "weg.mp3 niet
// gevonden". An empty slot gives a single dot, and a file that exists but is no sound gets its own
// message; in none of these does a player start.
const SoundTestCase sound_test_cases[] = {
    {"missing_file_only_changes_the_status", 0, nullptr, TEST_ALARM1, "alarm1.wav niet gevonden", {}},
    {"file_of_the_slot_sounds", 0, nullptr, TEST_START, "start.wav", {"TUNES\\start.wav"}},
    {"typed_file_sounds", FIELD_EXTRA, "TUNES\\nieuw.wav", TEST_EXTRA, "nieuw.wav", {"TUNES\\nieuw.wav"}},
    {"typed_missing_file", FIELD_BREAK, "TUNES\\weg.mp3", TEST_BREAK, "weg.mp3 niet gevonden", {}},
    {"empty_slot", 0, nullptr, TEST_EXTRA, ".", {}},
    {"script_is_no_sound", FIELD_START, "default.clk", TEST_START, "default.clk geen geluidsbestand", {}},
};

class SoundTest : public SignalsScenario, public ::testing::WithParamInterface<SoundTestCase> {};

TEST_P(SoundTest, ShowsInTheTitleWithoutABox)
{
    const SoundTestCase& c = GetParam();
    launch(SIGNALS_SCRIPT);
    if (HasFatalFailure()) return;
    BoxView dialog;
    if (!open_dialog(IDM_TUNES, SIGNALS_TITLE, &dialog)) return;
    if (c.field) {
        ASSERT_TRUE(enter_text(dialog.window, c.field, c.typed));
    }
    ASSERT_TRUE(press_button(dialog.window, c.test));

    std::vector<std::string> expected_sounds;
    // The table gives paths relative to the working folder, whose location is known only at run
    // time.
    for (const std::string& sound : c.sounds)
        expected_sounds.push_back(folder.full(sound));
    const std::string expected_title = idle_title(c.status, "Tahoma");
    std::string title;
    std::vector<std::string> sounds;
    // Title and log are changed by different programs and may come in either order, so the wait
    // ends only when both are right in the same poll.
    wait_until([&] {
        title = clock.title();
        sounds = sounds_started();
        return title == expected_title && sounds == expected_sounds;
    });
    EXPECT_EQ(title, expected_title);
    EXPECT_EQ(sounds, expected_sounds);
    // The dialog has to be the one window listed: a message box about a missing file would show up
    // here as a second caption.
    EXPECT_EQ(shown_captions(), std::vector<std::string>{SIGNALS_TITLE}) << "only the dialog is shown";

    if (!close_dialog(dialog, IDCANCEL)) return;
    expect_no_box_left();
    // Text typed for the test went into the field only; cancelling must leave it out of the
    // script.
    shows_script(SIGNALS_SCRIPT);
}

INSTANTIATE_TEST_SUITE_P(Signals, SoundTest, ::testing::ValuesIn(sound_test_cases),
                         [](const ::testing::TestParamInfo<SoundTestCase>& info) { return info.param.name; });

// OK, then the save question: five Tune lines, the file names in one column.

const char* const TWO_TUNES_SCRIPT =
    "TUNE START TUNES\\start.wav\r\n"
    "TUNE BREAK  TUNES\\pauze.wav\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

// Every line is filled out to twelve characters before the file name: "Tune Start" needs two
// blanks and "Tune Alarm1" one. An empty slot is still written and ends in that blank.
const char* const TWO_TUNES_WRITTEN =
    "Tune Start  TUNES\\nieuw.wav\r\n"
    "Tune Break  TUNES\\pauze.wav\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n"
    "Tune Alarm1 \r\n"
    "Tune Alarm2 \r\n"
    "Tune Extra  TUNES\\Bus Horn.wav\r\n";

struct Typed {
    int field;
    const char* text;
};

struct SignalsSaveCase {
    const char* name;
    const char* script;
    bool during_session;
    // Filled in from first to last; an empty list means OK without a change, which in this table
    // still asks the save question.
    std::vector<Typed> typed; // into the fields before OK
    int answer;
    std::vector<Box> boxes;
    const char* written;
};

void PrintTo(const SignalsSaveCase& c, std::ostream* out) { *out << c.name; }

// The notices follow the slot order of the lines that found no place: Alarm1, Alarm2, Extra. It
// must stand above the table that copies it, as both are initialised in the order written.
const std::vector<Box> TWO_TUNES_BOXES = {{"Muziek", SAVE_QUESTION}, appended("Tune Alarm1 "),
                                          appended("Tune Alarm2 "), appended("Tune Extra  TUNES\\Bus Horn.wav")};

// TWO_TUNES_SCRIPT has lines for Start and Break only, so three of the five are appended, each
// with a notice. The case with all five present shows the keywords respelled and the files
// aligned, with the save question as its single box.
const SignalsSaveCase signals_save_cases[] = {
    {"typed_files_empty_slots_appended_with_their_blank",
     TWO_TUNES_SCRIPT,
     false,
     {{FIELD_START, "TUNES\\nieuw.wav"}, {FIELD_EXTRA, "TUNES\\Bus Horn.wav"}},
     IDYES,
     TWO_TUNES_BOXES,
     TWO_TUNES_WRITTEN},
    {"unchanged_all_five_in_place",
     "tune start TUNES\\start.wav\r\n"
     "TUNE Alarm1 TUNES\\alarm1.wav\r\n"
     "TUNE ALARM2 TUNES\\Bus Horn.wav\r\n"
     "TUNE BREAK TUNES\\pauze.wav\r\n"
     "TUNE EXTRA C:\\Gong\\gong.mp3\r\n"
     "END PRO\r\n"
     "ROUND 20:00 5:00 1:00 2:00\r\n"
     "END\r\n",
     false,
     {},
     IDYES,
     {{"Muziek", SAVE_QUESTION}},
     "Tune Start  TUNES\\start.wav\r\n"
     "Tune Alarm1 TUNES\\alarm1.wav\r\n"
     "Tune Alarm2 TUNES\\Bus Horn.wav\r\n"
     "Tune Break  TUNES\\pauze.wav\r\n"
     "Tune Extra  C:\\Gong\\gong.mp3\r\n"
     "END PRO\r\n"
     "ROUND 20:00 5:00 1:00 2:00\r\n"
     "END\r\n"},
    {"no_keeps_the_script",
     TWO_TUNES_SCRIPT,
     false,
     {{FIELD_START, "TUNES\\nieuw.wav"}},
     IDNO,
     {{"Muziek", SAVE_QUESTION}},
     TWO_TUNES_SCRIPT},
    {"during_a_session_warnings_first",
     TWO_TUNES_SCRIPT,
     true,
     {{FIELD_START, "TUNES\\nieuw.wav"}, {FIELD_EXTRA, "TUNES\\Bus Horn.wav"}},
     IDYES,
     {script_open_warning("Tune"), SESSION_BOX, {"Muziek", SAVE_QUESTION}, appended("Tune Alarm1 "),
      appended("Tune Alarm2 "), appended("Tune Extra  TUNES\\Bus Horn.wav")},
     TWO_TUNES_WRITTEN},
};

class SignalsSave : public SignalsScenario, public ::testing::WithParamInterface<SignalsSaveCase> {};

TEST_P(SignalsSave, WritesTheFiveTuneLines)
{
    const SignalsSaveCase& c = GetParam();
    launch(c.script);
    if (HasFatalFailure()) return;
    if (c.during_session) {
        start_session();
        if (HasFatalFailure()) return;
    }
    std::vector<Box> seen;
    clock.post_command(IDM_TUNES);
    if (c.during_session) seen = answer_boxes(1, IDOK);
    BoxView dialog;
    ASSERT_TRUE(clock.wait_for_dialog(SIGNALS_TITLE, &dialog)) << "no signals dialog";
    // The fields are filled before OK, since pressing it closes the dialog and leads to the save
    // question.
    for (const Typed& typed : c.typed)
        ASSERT_TRUE(enter_text(dialog.window, typed.field, typed.text));
    if (!close_dialog(dialog, IDOK)) return;
    // In the session case six boxes are listed and one is already answered, so five remain: the
    // session warning, the question and three notices.
    for (const Box& box : answer_boxes(c.boxes.size() - seen.size(), c.answer))
        seen.push_back(box);
    EXPECT_EQ(seen, c.boxes);
    shows_script(c.written);
    expect_no_box_left();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalsSave, ::testing::ValuesIn(signals_save_cases),
                         [](const ::testing::TestParamInfo<SignalsSaveCase>& info) { return info.param.name; });

// A choose button: the open-file dialog starts in TUNES of the working folder;
// a file inside the working folder is shown and saved relative to it.

const char* const FIVE_TUNES_SCRIPT =
    "Tune Start  TUNES\\start.wav\r\n"
    "Tune Alarm1 TUNES\\alarm1.wav\r\n"
    "Tune Alarm2 TUNES\\Bus Horn.wav\r\n"
    "Tune Break  TUNES\\pauze.wav\r\n"
    "Tune Extra  TUNES\\extra.wav\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

// The script as saved with these five slots.
std::string five_tunes_written(const std::vector<std::string>& slots)
{
    // Needs exactly the five slots in the order of SLOT_FIELDS; a shorter list would be read past
    // its end. Start, Break and Extra get a second blank to line up with the Alarm lines.
    return "Tune Start  " + slots[0] + "\r\nTune Alarm1 " + slots[1] + "\r\nTune Alarm2 " + slots[2] +
           "\r\nTune Break  " + slots[3] + "\r\nTune Extra  " + slots[4] +
           "\r\nEND PRO\r\nROUND 20:00 5:00 1:00 2:00\r\nEND\r\n";
}

struct PickCase {
    const char* name;
    int choose;
    const char* typed; // in the open-file dialog's file name box, then Open; null: Cancel
    // One list serves twice: it is compared with the fields after the picker closes, and
    // five_tunes_written builds the expected script from it.
    std::vector<std::string> fields; // afterwards, and as saved; {work} and {elsewhere} filled in
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

// A bare name is looked up in TUNES, a full path inside the working folder is cut down to its
// relative part, and a path outside keeps its full form. Each case changes at most one slot, so
// the other four show that the picker wrote into the right field.
const PickCase pick_cases[] = {
    {"name_alone_is_found_in_tunes", CHOOSE_EXTRA, "Bus Horn.wav",
     {"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav", "TUNES\\pauze.wav", "TUNES\\Bus Horn.wav"}},
    {"full_path_inside_the_working_folder_is_relative", CHOOSE_START, "{work}\\TUNES\\nieuw.wav",
     {"TUNES\\nieuw.wav", "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav", "TUNES\\pauze.wav", "TUNES\\extra.wav"}},
    {"outside_the_working_folder_stays_whole", CHOOSE_BREAK, "{elsewhere}\\gong.wav",
     {"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav", "{elsewhere}\\gong.wav", "TUNES\\extra.wav"}},
    {"cancel_keeps_the_field", CHOOSE_START, nullptr,
     {"TUNES\\start.wav", "TUNES\\alarm1.wav", "TUNES\\Bus Horn.wav", "TUNES\\pauze.wav", "TUNES\\extra.wav"}},
};

class PickTune : public SignalsScenario, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickTune, ShowsAndSavesThePickedFile)
{
    const PickCase& c = GetParam();
    launch(FIVE_TUNES_SCRIPT);
    if (HasFatalFailure()) return;
    BoxView dialog;
    if (!open_dialog(IDM_TUNES, SIGNALS_TITLE, &dialog)) return;
    ASSERT_TRUE(press_button(dialog.window, c.choose));
    BoxView picker;
    ASSERT_TRUE(clock.wait_for_dialog(TUNE_PICKER_TITLE, &picker)) << "no open-file dialog";
    // Unlike the colour and font choosers, which belong to the clock's window.
    EXPECT_EQ(picker.owner, dialog.window) << "the open-file dialog belongs to the signals dialog";
    if (c.typed) {
        // The markers are replaced only now, because the scratch folders have no path until the
        // test runs.
        ASSERT_TRUE(enter_text(picker.window, FILE_NAME_BOX, expand(c.typed))) << "no file name box";
    }
    ASSERT_TRUE(press_button(picker.window, c.typed ? IDOK : IDCANCEL));
    ASSERT_TRUE(wait_until([&] { return !shown(picker.window); })) << "the open-file dialog stayed open";

    std::vector<std::string> expected;
    for (const std::string& field : c.fields)
        expected.push_back(expand(field));
    std::vector<std::string> now;
    wait_until([&] {
        // The field may be filled a moment after the picker disappears, so the fields are read
        // until they match and not just once.
        now = fields(dialog);
        return now == expected;
    });
    EXPECT_EQ(now, expected);

    if (!close_dialog(dialog, IDOK)) return;
    // One box is enough: all five lines already have a place, so no notice about an appended line
    // follows. The question comes even after a cancelled picker, when nothing has changed.
    EXPECT_EQ(answer_boxes(1, IDYES), (std::vector<Box>{{"Muziek", SAVE_QUESTION}}));
    shows_script(five_tunes_written(expected));
    expect_no_box_left();
}

INSTANTIATE_TEST_SUITE_P(Signals, PickTune, ::testing::ValuesIn(pick_cases),
                         [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

// ---- The font.

// Two FONT lines in the prologue, in two spellings, and one after it.
const char* const FONT_SCRIPT =
    "FONT 12 Arial\r\n"
    "COLOR FGDA 254 69 66\r\n"
    "font 14 Verdana\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "FONT 20 Arial\r\n"
    "END\r\n";

// Has no FONT line at all, so the clock starts with Tahoma and a saved font finds no line to
// replace.
const char* const NO_FONT_SCRIPT =
    "# Zonder lettertype\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

struct FontCase {
    const char* name;
    const char* script;
    // Needed by launch, which waits for a title with this face; a wrong one would fail the case
    // before the chooser is opened.
    const char* face_before; // as the title names it at start-up
    bool during_session;
    const char* face;        // picked in the chooser's list of faces
    const char* size;        // picked in its list of sizes
    int answer;
    std::vector<Box> boxes;
    const char* written;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

// Faces the chooser offers in the test prefix: Wine lists the host's fonts.
const FontCase font_cases[] = {
    {"every_prologue_font_line_replaced",
     FONT_SCRIPT,
     "Verdana",
     false,
     "DejaVu Sans",
     "12",
     IDYES,
     {{"Font", "12 p DejaVu Sans\nDeze instelling opslaan in default.clk?"}},
     "Font 12 DejaVu Sans\r\n"
     "COLOR FGDA 254 69 66\r\n"
     "Font 12 DejaVu Sans\r\n"
     "END PRO\r\n"
     "ROUND 20:00 5:00 1:00 2:00\r\n"
     "FONT 20 Arial\r\n"
     "END\r\n"},
    {"larger_size_other_face",
     FONT_SCRIPT,
     "Verdana",
     false,
     "Liberation Mono",
     "20",
     IDYES,
     {{"Font", "20 p Liberation Mono\nDeze instelling opslaan in default.clk?"}},
     "Font 20 Liberation Mono\r\n"
     "COLOR FGDA 254 69 66\r\n"
     "Font 20 Liberation Mono\r\n"
     "END PRO\r\n"
     "ROUND 20:00 5:00 1:00 2:00\r\n"
     "FONT 20 Arial\r\n"
     "END\r\n"},
    {"no_font_line_appends_one",
     NO_FONT_SCRIPT,
     "Tahoma",
     false,
     "DejaVu Sans",
     "12",
     IDYES,
     {{"Font", "12 p DejaVu Sans\nDeze instelling opslaan in default.clk?"}, appended("Font 12 DejaVu Sans")},
     "# Zonder lettertype\r\n"
     "END PRO\r\n"
     "ROUND 20:00 5:00 1:00 2:00\r\n"
     "END\r\n"
     "Font 12 DejaVu Sans\r\n"},
    {"no_keeps_the_script",
     FONT_SCRIPT,
     "Verdana",
     false,
     "DejaVu Sans",
     "12",
     IDNO,
     {{"Font", "12 p DejaVu Sans\nDeze instelling opslaan in default.clk?"}},
     FONT_SCRIPT},
    {"during_a_session_warnings_first",
     FONT_SCRIPT,
     "Verdana",
     true,
     "DejaVu Sans",
     "12",
     IDYES,
     {script_open_warning("Font"), SESSION_BOX,
      {"Font", "12 p DejaVu Sans\nDeze instelling opslaan in default.clk?"}},
     "Font 12 DejaVu Sans\r\n"
     "COLOR FGDA 254 69 66\r\n"
     "Font 12 DejaVu Sans\r\n"
     "END PRO\r\n"
     "ROUND 20:00 5:00 1:00 2:00\r\n"
     "FONT 20 Arial\r\n"
     "END\r\n"},
};

class FontChoice : public SettingsScenario, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontChoice, RefitsTheClockAndWritesTheFontLine)
{
    const FontCase& c = GetParam();
    launch(c.script, c.face_before);
    if (HasFatalFailure()) return;
    if (c.during_session) {
        start_session();
        if (HasFatalFailure()) return;
    }
    // Measured before the command is posted, because the window changes size as soon as a font is
    // accepted.
    const RECT before = clock.window_rect();

    std::vector<Box> seen;
    clock.post_command(IDM_FONT);
    if (c.during_session) seen = answer_boxes(1, IDOK);
    BoxView chooser;
    // Told apart by its list of faces, as the session warning and the save question carry the
    // caption "Font" too.
    ASSERT_TRUE(clock.wait_for_dialog_with("Font", FONT_FACES, &chooser)) << "no font chooser";
    EXPECT_EQ(chooser.owner, clock.window()) << "the font chooser belongs to the clock";
    const std::vector<std::string> faces = list_items(chooser.window, FONT_FACES);
    // Checked before choosing, so that on a host without the font the failure lists the faces
    // there are.
    ASSERT_NE(std::find(faces.begin(), faces.end(), c.face), faces.end())
        << "the chooser does not offer " << c.face << "; it offers " << ::testing::PrintToString(faces);
    // The face goes before the size, since the chooser fits its list of sizes to the selected
    // face.
    ASSERT_TRUE(choose_list_item(chooser.window, FONT_FACES, c.face));
    ASSERT_TRUE(choose_list_item(chooser.window, FONT_SIZES, c.size))
        << "sizes offered: " << ::testing::PrintToString(list_items(chooser.window, FONT_SIZES));
    ASSERT_TRUE(press_button(chooser.window, IDOK));
    ASSERT_TRUE(wait_until([&] { return !shown(chooser.window); })) << "the font chooser stayed open";

    // The clock is refitted to the new digits before anything is asked.
    BoxView next;
    // Only waits for the box and does not answer it. It stays open for answer_boxes below, and its
    // presence shows that the refit should be finished.
    ASSERT_TRUE(clock.wait_for_box(&next)) << "nothing was asked";
    const RECT after = clock.window_rect();
    // Width and height are compared as a pair, so a change in either is enough, and a window that
    // merely moved counts as unchanged.
    EXPECT_NE(std::make_pair(before.right - before.left, before.bottom - before.top),
              std::make_pair(after.right - after.left, after.bottom - after.top))
        << "the window kept its size";

    for (const Box& box : answer_boxes(c.boxes.size() - seen.size(), c.answer))
        seen.push_back(box);
    EXPECT_EQ(seen, c.boxes);
    shows_script(c.written);
    expect_no_box_left();
    // During a session the title shows the round and not the idle text. The new face is expected
    // even after No: refusing the save leaves the script alone but keeps the font in use.
    if (!c.during_session) shows_title(idle_title("", c.face));
}

INSTANTIATE_TEST_SUITE_P(Font, FontChoice, ::testing::ValuesIn(font_cases),
                         [](const ::testing::TestParamInfo<FontCase>& info) { return info.param.name; });

} // namespace
