// Scenarios of the font: the system font chooser, the clock refitted to the
// chosen digits, and the Font lines saved into the script.
#include "resource.h"
#include "settings_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace settings_e2e;

// Wine's font chooser: the face list and the size list.
constexpr int FONT_FACES = 1136;
constexpr int FONT_SIZES = 1138;

// Two FONT lines in the prologue, in two spellings, and one after it.
const char* const FONT_SCRIPT =
    "FONT 12 Arial\r\n"
    "COLOR FGDA 254 69 66\r\n"
    "font 14 Verdana\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "FONT 20 Arial\r\n"
    "END\r\n";

// With no FONT line anywhere there is nothing to replace, so its case expects a second box and the
// new line after END, at the very end of the file.
const char* const NO_FONT_SCRIPT =
    "# Zonder lettertype\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

// One run through the chooser: the starting state, the picks, the answer to the question, and the
// boxes and script text that must result.
struct FontCase {
    const char* name;
    const char* script;
    // For FONT_SCRIPT this is Verdana: the later of the two prologue lines counts, and the Arial
    // line after END PRO does not.
    const char* face_before; // as the title names it at start-up
    bool during_session;
    const char* face;        // picked in the chooser's list of faces
    const char* size;        // picked in its list of sizes
    // Goes to the boxes that follow the chooser; the warning before it, shown only during a
    // session, gets IDOK instead.
    int answer;
    // All boxes in order of appearance, including one that comes before the chooser but not the
    // chooser itself.
    std::vector<Box> boxes;
    const char* written;
};

// GoogleTest finds this overload through the namespace of FontCase and prints the case's name in
// failures instead of the raw bytes of the struct.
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
     {script_open_warning("Font"), session_box(),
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
    // A fatal assertion inside a helper only leaves that helper, so the test has to stop itself.
    if (HasFatalFailure()) return;
    if (c.during_session) {
        start_session();
        if (HasFatalFailure()) return;
    }
    // Measured after the session has started, so that only the font choice lies between the two
    // sizes.
    const RECT before = clock.window_rect();

    std::vector<Box> seen;
    clock.post_command(IDM_FONT);
    if (c.during_session) seen = answer_boxes(1, IDOK);
    BoxView chooser;
    // The question about saving is also captioned "Font"; the list of faces tells the chooser
    // apart from it.
    ASSERT_TRUE(clock.wait_for_dialog_with("Font", FONT_FACES, &chooser)) << "no font chooser";
    EXPECT_EQ(chooser.owner, clock.window()) << "the font chooser belongs to the clock";
    const std::vector<std::string> faces = list_items(chooser.window, FONT_FACES);
    ASSERT_NE(std::find(faces.begin(), faces.end(), c.face), faces.end())
        << "the chooser does not offer " << c.face << "; it offers " << ::testing::PrintToString(faces);
    // The face goes first, because the font dialog fills its list of sizes for the face that is
    // selected.
    ASSERT_TRUE(choose_list_item(chooser.window, FONT_FACES, c.face));
    ASSERT_TRUE(choose_list_item(chooser.window, FONT_SIZES, c.size))
        << "sizes offered: " << ::testing::PrintToString(list_items(chooser.window, FONT_SIZES));
    ASSERT_TRUE(press_button(chooser.window, IDOK));
    ASSERT_TRUE(wait_until([&] { return !shown(chooser.window); })) << "the font chooser stayed open";

    // The clock is refitted to the new digits before anything is asked.
    BoxView next;
    // This box stays unanswered while the window is measured, which shows that the refit does not
    // depend on the answer.
    ASSERT_TRUE(clock.wait_for_box(&next)) << "nothing was asked";
    const RECT after = clock.window_rect();
    // Compares width and height only, so a window that merely moved fails, while a change in
    // either one is enough.
    EXPECT_NE(std::make_pair(before.right - before.left, before.bottom - before.top),
              std::make_pair(after.right - after.left, after.bottom - after.top))
        << "the window kept its size";

    // The boxes still to come: 3 - 1 = 2 during a session, 2 - 0 = 2 when a line is appended,
    // otherwise 1.
    for (const Box& box : answer_boxes(c.boxes.size() - seen.size(), c.answer))
        seen.push_back(box);
    EXPECT_EQ(seen, c.boxes);
    shows_script(c.written);
    // Only the expected number of boxes was answered above, so an extra one would still be open
    // here.
    expect_no_box_left();
    // The title names the chosen face even after IDNO: the refusal keeps the script as it was, not
    // the clock's old font.
    if (!c.during_session) shows_title(clock, idle_title("", c.face));
}

// The case names become the last part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Font, FontChoice, ::testing::ValuesIn(font_cases),
                         [](const ::testing::TestParamInfo<FontCase>& info) { return info.param.name; });


} // namespace
