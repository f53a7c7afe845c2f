// The rounds of a script: read as the interpreter plays them, written back
// with every other byte kept, saved into the script and saved as a new one.
#include "core/app_state.h"
#include "core/evening_plan.h"
#include "core/platform.h"
#include "core/resource.h"
#include "script/evening_rounds.h"
#include "script/evening_save.h"
#include "script/line_parser.h"
#include "evening_rows.h"
#include "fake_platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Rows as readable text, so a failure shows what differs.
std::string describe(const EveningRow& row)
{
    // The times go in as plain seconds, and the end word stands between brackets so that an empty
    // word or a trailing blank shows. A row made with round_of(MIN, 0, 0, 0, "", 7) reads "60 0 0
    // 0 [] source 7".
    return std::to_string(row.play) + " " + std::to_string(row.alarm1) + " " + std::to_string(row.alarm2) + " " +
           std::to_string(row.change) + " [" + row.end_word + "] source " + std::to_string(row.source) +
           (row.changed ? " changed" : "");
}

// One string for each row, so that a failed comparison of two lists points at the row that differs
// and not just at the whole list.
std::vector<std::string> describe(const std::vector<EveningRow>& rows)
{
    std::vector<std::string> lines;
    for (const EveningRow& row : rows) lines.push_back(describe(row));
    return lines;
}

// What a row says, without where it came from.
std::vector<std::string> rounds_of(std::vector<EveningRow> rows)
{
    // The rows come in by value, so the caller's own keep their source. After a rewrite the reader
    // numbers the lines afresh: rows with sources 0 and 2 read back as 0 and 1. Setting both sides
    // to -1 leaves just the times and the end word to compare.
    for (EveningRow& row : rows) {
        row.source = -1;
        row.changed = false;
    }
    return describe(rows);
}

// Reads the global evening_plan as it stands at that moment, each round as play+change in seconds.
// ROUND 24 5 1 2 gives "1440+120"; the two alarm times have no place in the plan.
std::vector<std::string> plan()
{
    std::vector<std::string> rounds;
    for (const PlannedRound& round : evening_plan)
        rounds.push_back(std::to_string(round.play) + "+" + std::to_string(round.change));
    return rounds;
}

// --- Reading the rounds -----------------------------------------------------

TEST(RowsFromScript, EveryRoundTheInterpreterPlays)
{
    // Longer than a line is read. "ROUND 24 5 1 2 " takes 15 of the 259 characters, so 244 of
    // these 300 letters are left as the end word.
    const std::string long_word(300, 'w');
    struct Case {
        const char* what;
        std::string script;
        // The rows in the table carry no source; the loop below fills it in. The UTF-16 case gives
        // its length of 20 bytes because the text holds zero bytes, at the first of which a plain
        // C string would end. Its literal is split before the 2, as \02 would be read as one octal
        // character.
        std::vector<EveningRow> rows;
    } const cases[] = {
        {"prologue closed by END PRO",
         "COLOR FGDA 1 2 3\r\nEND PRO\r\nROUND 24:00 5:00 1:00 2:00\r\nROUND 20 4 1 0 extra\r\nEND\r\n",
         {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN), round_of(20 * MIN, 4 * MIN, MIN, 0, "extra")}},
        {"END PROLOGUE does not close either", "END PROLOGUE\r\nROUND 1:30 0:30 0:10 0:05\r\nEND\r\n",
         {round_of(90, 30, 10, 5)}},
        {"no END PRO", "ROUND 24 5 1 2\nROUND 22 5 1 2\nEND\n",
         {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN), round_of(22 * MIN, 5 * MIN, MIN, 2 * MIN)}},
        {"a ROUND after END is never played", "ROUND 24 5 1 2\r\nEND\r\nROUND 9 9 9 9\r\nEND\r\n",
         {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN)}},
        {"no END at all, no final line end", "ROUND 24 5 1 2\r\nROUND 10 2 1 0",
         {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN), round_of(10 * MIN, 2 * MIN, MIN, 0)}},
        {"comments, blank lines and settings between rounds",
         "ROUND 24 5 1 2\r\n# ROUND 9 9 9 9\r\n\r\n   \t \r\nTUNE BREAK TUNES\\gong.wav\r\n#END\r\nROUND 22 5 1 "
         "2\r\nEND\r\n",
         {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN), round_of(22 * MIN, 5 * MIN, MIN, 2 * MIN)}},
        {"end words without their trailing blanks",
         "ROUND 24 5 1 2 extra  \t\r\nROUND 24 5 1 2 TUNES\\mijn fanfare.wav   \r\nROUND 24 5 1 2    \r\nEND\r\n",
         {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN, "extra"),
          round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN, "TUNES\\mijn fanfare.wav"),
          round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN)}},
        {"lone CR line ends", "END PRO\rROUND 24 5 1 2\rROUND 20 4 1 2 EXTRA\rEND\rROUND 1 1 1 1\r",
         {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN), round_of(20 * MIN, 4 * MIN, MIN, 2 * MIN, "EXTRA")}},
        {"a byte order mark", "\xEF\xBB\xBFROUND 24 5 1 2\r\nEND\r\n", {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN)}},
        {"keywords in any case", "round 24 5 1 2\r\nRound 20 5 1 2\r\nend\r\n",
         {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN), round_of(20 * MIN, 5 * MIN, MIN, 2 * MIN)}},
        {"missing times count as 0", "ROUND 24\r\nROUND\r\n", {round_of(24 * MIN, 0, 0, 0), round_of(0, 0, 0, 0)}},
        {"a line is read up to 259 characters", "ROUND 24 5 1 2 " + long_word + "\r\n",
         {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN, std::string(259 - 15, 'w'))}},
        {"a tail that starts with a control character plays the break signal", "ROUND 24 5 1 2 \x01x\r\n",
         {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN)}},
        {"no rounds", "COLOR FGDA 1 2 3\r\nEND PRO\r\nEND\r\n", {}},
        {"an empty file", "", {}},
        {"UTF-16 is no script", std::string("\xFF\xFER\0O\0U\0N\0D\0 \0" "2\0\r\0\n\0", 20), {}},
    };
    for (const Case& c : cases) {
        std::vector<EveningRow> expected = c.rows;
        // A row's source is its place among the ROUND lines that are played, counted from 0.
        // Comments, settings and blank lines in between do not count, and neither does a ROUND
        // after END.
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i].source = int(i);
        EXPECT_EQ(describe(expected), describe(rows_from_script(c.script))) << c.what;
    }
}

// --- The text of a ROUND line ---------------------------------------------------

TEST(RoundLineText, ReadsBackAsTheRow)
{
    const std::string long_word(300, 'a');
    struct Case {
        EveningRow row;
        // The times are written as minutes and seconds with two digits for the seconds: 90, 30, 5
        // and 0 become 1:30 0:30 0:05 0:00. For the long word the times and their blanks take 27
        // characters, and 231 letters after them make a line of 258.
        std::string text;
        std::string end_word; // what the line says after the times
    } const cases[] = {
        {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN), "ROUND 24:00 5:00 1:00 2:00", ""},
        {round_of(90, 30, 5, 0), "ROUND 1:30 0:30 0:05 0:00", ""},
        {round_of(5999, 5999, 5999, 5999), "ROUND 99:59 99:59 99:59 99:59", ""},
        {round_of(20 * MIN, 5 * MIN, MIN, 0, "extra"), "ROUND 20:00 5:00 1:00 0:00 extra", "extra"},
        {round_of(20 * MIN, 5 * MIN, MIN, 0, "TUNES\\mijn fanfare.wav"),
         "ROUND 20:00 5:00 1:00 0:00 TUNES\\mijn fanfare.wav", "TUNES\\mijn fanfare.wav"},
        // What the reader would drop is not written.
        {round_of(20 * MIN, 5 * MIN, MIN, 0, "extra  \t"), "ROUND 20:00 5:00 1:00 0:00 extra", "extra"},
        {round_of(20 * MIN, 5 * MIN, MIN, 0, "  "), "ROUND 20:00 5:00 1:00 0:00", ""},
        // A line break in the word would make a second line: the word stops there.
        {round_of(20 * MIN, 5 * MIN, MIN, 0, "a.wav\r\nEND"), "ROUND 20:00 5:00 1:00 0:00 a.wav", "a.wav"},
        {round_of(20 * MIN, 5 * MIN, MIN, 0, "b.wav\rEND"), "ROUND 20:00 5:00 1:00 0:00 b.wav", "b.wav"},
        // Cut as every written line is, so it fits any reader's line buffer.
        {round_of(20 * MIN, 5 * MIN, MIN, 0, long_word), "ROUND 20:00 5:00 1:00 0:00 " + long_word.substr(0, 231),
         long_word.substr(0, 231)},
    };
    for (const auto& c : cases) {
        const std::string text = round_line_text(c.row);
        EXPECT_EQ(c.text, text) << describe(c.row);
        EXPECT_LE(text.size(), std::size_t(MAX_WRITTEN_LINE)) << describe(c.row);

        ScriptLine fields = {};
        // The written line goes through the line parser first and through rows_from_script after
        // that, so both readers must agree with the writer. If it is no ROUND line the fields mean
        // nothing, and the test stops here.
        ASSERT_EQ(KIND_ROUND, parse_script_line_quietly(text.c_str(), fields)) << text;
        EXPECT_EQ(c.row.play, fields.numbers[0]) << text;
        EXPECT_EQ(c.row.alarm1, fields.numbers[1]) << text;
        EXPECT_EQ(c.row.alarm2, fields.numbers[2]) << text;
        EXPECT_EQ(c.row.change, fields.numbers[3]) << text;
        EXPECT_EQ(c.end_word, fields.tail) << text;

        // The row that should come back has the same times but the end word as the line holds it.
        // For "a.wav\r\nEND" that is "a.wav", so comparing with the row as given would fail.
        EveningRow read = c.row;
        read.end_word = c.end_word;
        EXPECT_EQ(rounds_of({read}), rounds_of(rows_from_script(text + "\r\n"))) << text;
    }
}

// --- Writing the rounds back -----------------------------------------------------

using Edit = std::function<void(std::vector<EveningRow>&)>;

struct RowsRewriteCase {
    const char* what;
    std::string script;
    // Works on the rows as they were read, so their sources still tell which line each one came
    // from. That is how a row kept, moved, copied or added can be told apart when the text is
    // written.
    Edit edit;
    std::string expected;
};

// Rewrites the script with its rows as edit leaves them, and checks that the
// result reads back as those rows.
void check_rewrites(const std::vector<RowsRewriteCase>& cases)
{
    for (const RowsRewriteCase& c : cases) {
        std::vector<EveningRow> rows = rows_from_script(c.script);
        c.edit(rows);
        // The old script is handed over along with the rows, because comments, settings, line ends
        // and text after END are in no row and can be copied from there alone.
        const std::string written = rewrite_rounds_text(c.script, rows);
        // Two checks that catch different mistakes. The exact text shows a lost or altered byte
        // outside the edited lines; reading it back shows a line that looks right but says
        // something else than its row.
        EXPECT_EQ(c.expected, written) << c.what;
        EXPECT_EQ(rounds_of(rows), rounds_of(rows_from_script(written))) << c.what << ": read back";
    }
}

// Three rounds in different hands, with settings, comments and text after END.
const std::string club =
    "# Clubavond\r\n"
    "COLOR FGDA 1 2 3\r\n"
    "END PRO\r\n"
    "ROUND 24 5 1 2\r\n"
    "round 24:00 5:00 1:00 2:00 extra  \r\n"
    "TUNE BREAK TUNES\\gong.wav\r\n"
    "# koffie\r\n"
    "\r\n"
    "  ROUND   20 4 1 10\r\n"
    "END\r\n"
    "ROUND 1 1 1 1\r\n"
    "tekst na het einde";

// club with its three ROUND lines replaced by these.
std::string club_with(const std::string& first, const std::string& second, const std::string& third)
{
    // Each argument brings its own line end. An empty one takes its line out, and one holding
    // several lines puts added rows at that spot. The tune, the comment and the blank line stay
    // between the second and the third, whatever the rounds do.
    return "# Clubavond\r\nCOLOR FGDA 1 2 3\r\nEND PRO\r\n" + first + second +
           "TUNE BREAK TUNES\\gong.wav\r\n# koffie\r\n\r\n" + third + "END\r\nROUND 1 1 1 1\r\ntekst na het einde";
}

// These three must match the ROUND lines in club byte for byte. None is spelled as round_line_text
// would write it: r0 has bare minutes, r1 lower case and trailing blanks, r2 leading and doubled
// blanks. So a line that is rewritten without need shows up in the comparison.
const std::string r0 = "ROUND 24 5 1 2\r\n";
const std::string r1 = "round 24:00 5:00 1:00 2:00 extra  \r\n";
const std::string r2 = "  ROUND   20 4 1 10\r\n";

TEST(RewriteRounds, EditsOfTheClubScript)
{
    const EveningRow added = round_of(15 * MIN, 3 * MIN, MIN, 0, "extra");
    const std::string added_line = "ROUND 15:00 3:00 1:00 0:00 extra\r\n";
    // A row that stays in order keeps its line as typed; one that moved is written anew. With the
    // last row moved to the top the order is 2, 0, 1: r0 and r1 stay and row 2 gets a fresh line
    // before them. With the first row moved to the end it is 1, 2, 0: just r0 stays, and the other
    // two are written before it, so the tune and the comment then follow all three rounds.
    check_rewrites({
        {"nothing changed", club, [](auto&) {}, club},
        {"one row changed", club,
         [](auto& rows) {
             rows[1].play = 25 * MIN;
             rows[1].changed = true;
         },
         club_with(r0, "ROUND 25:00 5:00 1:00 2:00 extra\r\n", r2)},
        {"an edit is written even without its flag", club, [](auto& rows) { rows[0].change = 3 * MIN; },
         club_with("ROUND 24:00 5:00 1:00 3:00\r\n", r1, r2)},
        {"the end word goes when the row drops it", club,
         [](auto& rows) {
             // The line is written anew from the row, so the lower case keyword and the trailing
             // blanks of r1 go along with the word.
             rows[1].end_word = "";
             rows[1].changed = true;
         },
         club_with(r0, "ROUND 24:00 5:00 1:00 2:00\r\n", r2)},
        {"an end word given", club,
         [](auto& rows) {
             rows[0].end_word = "TUNES\\bel.wav";
             rows[0].changed = true;
         },
         club_with("ROUND 24:00 5:00 1:00 2:00 TUNES\\bel.wav\r\n", r1, r2)},
        {"the middle row removed: the settings after it stay", club,
         [](auto& rows) { rows.erase(rows.begin() + 1); }, club_with(r0, "", r2)},
        {"the first row removed", club, [](auto& rows) { rows.erase(rows.begin()); }, club_with("", r1, r2)},
        {"every row removed", club, [](auto& rows) { rows.clear(); }, club_with("", "", "")},
        {"rows added go after the last ROUND line", club,
         [&](auto& rows) {
             // Two rows in a row keep their order. They go straight after r2 and before END;
             // behind the ROUND line that follows END they would never be played.
             rows.push_back(added);
             rows.push_back(round_of(MIN, 0, 0, 0));
         },
         club_with(r0, r1, r2 + added_line + "ROUND 1:00 0:00 0:00 0:00\r\n")},
        {"a row added in between goes before the row after it", club,
         [&](auto& rows) { rows.insert(rows.begin() + 1, added); }, club_with(r0, added_line + r1, r2)},
        {"the last row moved up to the top", club,
         [](auto& rows) { std::rotate(rows.begin(), rows.begin() + 2, rows.end()); },
         club_with("ROUND 20:00 4:00 1:00 10:00\r\n" + r0, r1, "")},
        {"the first row moved down to the end", club,
         [](auto& rows) { std::rotate(rows.begin(), rows.begin() + 1, rows.end()); },
         club_with("ROUND 24:00 5:00 1:00 2:00 extra\r\nROUND 20:00 4:00 1:00 10:00\r\n" + r0, "", "")},
        {"the last row removed and one added", club,
         [&](auto& rows) {
             // The new row takes the place where r2 stood, after the tune and the comment, and
             // does not move up to r1.
             rows.pop_back();
             rows.push_back(added);
         },
         club_with(r0, r1, added_line)},
        {"a copied row is a new row", club,
         [](auto& rows) {
             EveningRow copy = rows[0];
             rows.insert(rows.begin() + 1, copy);
         },
         club_with(r0 + "ROUND 24:00 5:00 1:00 2:00\r\n", r1, r2)},
        {"a source the script does not have is a new row", club,
         [](auto& rows) { rows.push_back(round_of(MIN, 0, 0, 0, "", 7)); },
         club_with(r0, r1, r2 + "ROUND 1:00 0:00 0:00 0:00\r\n")},
    });
}

TEST(RewriteRounds, ScriptsOfEveryShape)
{
    // This row comes from no line of the script, so it has to be written out as a new line, the
    // one below.
    const auto add_one = [](std::vector<EveningRow>& rows) { rows.push_back(round_of(10 * MIN, 2 * MIN, MIN, 0)); };
    const std::string one = "ROUND 10:00 2:00 1:00 0:00";
    // Works on the last row, so the script needs at least one ROUND line before its END; back() on
    // an empty list is undefined.
    const auto change_last = [](std::vector<EveningRow>& rows) {
        rows.back().play = 21 * MIN;
        rows.back().changed = true;
    };
    // These cases are about where a line goes and how it ends. A new line takes the line end that
    // most lines have: one LF against two CRLF gives CRLF, and an empty file gives CRLF too. A
    // last line without a line end gets one as soon as a line follows it, but stays without when
    // it is merely changed.
    check_rewrites({
        {"no END: after the last ROUND line", "ROUND 24 5 1 2\nROUND 20 4 1 2\n# einde\n", add_one,
         "ROUND 24 5 1 2\nROUND 20 4 1 2\n" + one + "\n# einde\n"},
        {"no final line end: the last line gets one", "END PRO\r\nROUND 24 5 1 2", add_one,
         "END PRO\r\nROUND 24 5 1 2\r\n" + one + "\r\n"},
        {"no final line end, the last line changed", "ROUND 24 5 1 2\nROUND 20 4 1 2", change_last,
         "ROUND 24 5 1 2\nROUND 21:00 4:00 1:00 2:00"},
        {"no final line end, the last line changed and one added", "ROUND 24 5 1 2\nROUND 20 4 1 2",
         [&](auto& rows) {
             // The order matters: change_last takes whichever row is last, so after add_one it
             // would change the added row and leave the script's own line alone.
             change_last(rows);
             add_one(rows);
         },
         "ROUND 24 5 1 2\nROUND 21:00 4:00 1:00 2:00\n" + one + "\n"},
        {"no final line end, the last line removed", "ROUND 24 5 1 2\r\nROUND 20 4 1 2",
         [](auto& rows) { rows.pop_back(); }, "ROUND 24 5 1 2\r\n"},
        {"no final line end, the last line moved up", "ROUND 24 5 1 2\r\nROUND 20 4 1 2",
         [](auto& rows) { std::swap(rows[0], rows[1]); }, "ROUND 20:00 4:00 1:00 2:00\r\nROUND 24 5 1 2\r\n"},
        {"no ROUND lines: before END", "COLOR FGDA 1 2 3\r\nEND PRO\r\nEND\r\n# na\r\n",
         [&](auto& rows) {
             // With no ROUND line to go by, both rows land before END in the order they were
             // added. END PRO also starts with END but closes the prologue, so they must come
             // after it.
             add_one(rows);
             add_one(rows);
         },
         "COLOR FGDA 1 2 3\r\nEND PRO\r\n" + one + "\r\n" + one + "\r\nEND\r\n# na\r\n"},
        {"no ROUND lines before END: the ones after it stay", "END PRO\nEND\nROUND 1 1 1 1\n", add_one,
         "END PRO\n" + one + "\nEND\nROUND 1 1 1 1\n"},
        {"no ROUND lines and no END: at the end", "COLOR FGDA 1 2 3\nEND PRO", add_one,
         "COLOR FGDA 1 2 3\nEND PRO\n" + one + "\n"},
        {"an empty file", "", add_one, one + "\r\n"},
        {"a byte order mark stays", "\xEF\xBB\xBFROUND 24 5 1 2\r\nEND\r\n", change_last,
         "\xEF\xBB\xBFROUND 21:00 5:00 1:00 2:00\r\nEND\r\n"},
        {"only a byte order mark", "\xEF\xBB\xBF", add_one, "\xEF\xBB\xBF" + one + "\r\n"},
        {"lone CR line ends", "ROUND 24 5 1 2\rEND\r", add_one, "ROUND 24 5 1 2\r" + one + "\rEND\r"},
        {"a changed line keeps its own line end", "ROUND 24 5 1 2\nROUND 20 4 1 2\r\nEND\r\n",
         [](auto& rows) {
             // The changed line ends in LF although most lines here end in CRLF. The rule of the
             // majority is for added lines; a line that was there keeps what it had.
             rows[0].play = 21 * MIN;
             rows[0].changed = true;
         },
         "ROUND 21:00 5:00 1:00 2:00\nROUND 20 4 1 2\r\nEND\r\n"},
        {"an added line takes the line end most lines have", "ROUND 24 5 1 2\nROUND 20 4 1 2\r\nEND\r\n", add_one,
         "ROUND 24 5 1 2\nROUND 20 4 1 2\r\n" + one + "\r\nEND\r\n"},
    });
}

// --- Saving into the script -----------------------------------------------------------

class SaveRounds : public ::testing::Test {
protected:
    // Besides the call by the test framework, the tests with a table call this again for each
    // case, so that each one starts from a fresh state with the box hook in place.
    void SetUp() override
    {
        reset_fake_and_state();
        // Answers in the user's place and notes app.saving at the moment a box is open. The hook
        // holds the fixture's address and reads answer and during_question when a box comes, so a
        // test may set them after SetUp.
        fake.on_message_box = [this](const MessageBoxCall& box) {
            saving_in_box.push_back(app.saving);
            // Runs before the answer is given back, as if something happened to the file while the
            // user was still looking at the question.
            if (during_question && box.style == BOX_YESNO) during_question();
            return box.style == BOX_YESNO ? answer : ANSWER_OK;
        };
    }
    void TearDown() override { reset_fake_and_state(); }

    int answer = ANSWER_YES;
    std::function<void()> during_question;
    // One entry for each box shown, in order. A test that has loaded a script first must clear it,
    // or the boxes of the load would count too.
    std::vector<int> saving_in_box;
    WorkFolder folder;
};

const std::string two_rounds = "COLOR FGDA 1 2 3\r\nEND PRO\r\nROUND 24 5 1 2\r\n# pauze\r\nROUND 20 4 1 0 extra\r\nEND\r\n";

TEST_F(SaveRounds, IntoTheScript)
{
    const std::string question = "Avond: De ronden opslaan in default.clk?";
    // Row 0 is untouched and keeps its short form, and the comment stays in place. Row 1 goes from
    // 20 to 22 minutes and is written in full; the added row follows it, before END.
    const std::string saved = "COLOR FGDA 1 2 3\r\nEND PRO\r\nROUND 24 5 1 2\r\n# pauze\r\nROUND 22:00 4:00 1:00 0:00 "
                              "extra\r\nROUND 10:00 2:00 1:00 0:00\r\nEND\r\n";
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        int answer;
        std::function<void()> before; // after the dialog opened, before the save
        std::function<void()> during_question;
        bool saved;
        const char* why; // a word of the box that refuses
    } const cases[] = {
        {"Yes", ANSWER_YES, nullptr, nullptr, true, ""},
        {"No", ANSWER_NO, nullptr, nullptr, false, ""},
        {"changed on disk since the dialog opened", ANSWER_YES,
         [] { write_file("default.clk", two_rounds + "# bewerkt\r\n"); }, nullptr, false, "gewijzigd"},
        {"changed on disk while the question is open", ANSWER_YES, nullptr,
         [] { write_file("default.clk", "END\r\n"); }, false, "gewijzigd"},
        {"write-protected", ANSWER_YES,
         [] {
             // Takes away the right to write from everyone and leaves the other rights as they
             // are, so the script can still be read and compared.
             fs::permissions("default.clk", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         nullptr, false, "alleen-lezen"},
        {"removed since the dialog opened", ANSWER_YES, [] { fs::remove("default.clk"); }, nullptr, false,
         "niet gevonden"},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        SetUp();
        answer = c.answer;
        during_question = c.during_question;
        load_default_script(two_rounds);
        // The text as the dialog read it. It is taken before c.before runs, so a change made there
        // makes the file differ from what is handed to the save, and the save must refuse.
        const std::string opened = read_file("default.clk");
        std::vector<EveningRow> rows = rows_from_script(opened);
        rows[1].play = 22 * MIN;
        rows[1].changed = true;
        rows.push_back(round_of(10 * MIN, 2 * MIN, MIN, 0));
        if (c.before) c.before();
        // Taken after c.before, so this is what a refused save must leave behind; empty stands for
        // a file that is gone.
        const std::string on_disk = fs::exists("default.clk") ? read_file("default.clk") : "";
        // Loading the script may have shown boxes. From here on the first box is the question and
        // the second, if there is one, the reason for a refusal.
        fake.boxes.clear();
        saving_in_box.clear();

        // The three results: 0 for saved, 1 when the user says No, and -1 when the user said Yes
        // but the script could not be saved.
        EXPECT_EQ(c.saved ? 0 : c.answer == ANSWER_NO ? 1 : -1, save_rounds_if_wanted("default.clk", rows, opened))
            << c.what;
        ASSERT_FALSE(captioned_box_texts().empty()) << c.what;
        // The question comes first in all cases, also where the file is already changed, protected
        // or gone. The file is judged after the Yes, which is why a change made during the
        // question is still noticed.
        EXPECT_EQ(question, captioned_box_texts()[0]) << c.what;
        // Compares with a list of ones of the same length, so app.saving must be 1 in each box,
        // however many there were. The next check wants it back at 0 on every way out.
        EXPECT_EQ(std::vector<int>(saving_in_box.size(), 1), saving_in_box) << c.what << ": saving while asked";
        EXPECT_EQ(0, app.saving) << c.what;
        if (c.saved) {
            EXPECT_EQ(saved, read_file("default.clk")) << c.what;
            // The plan follows the saved text at once: 22:00 with no change gives 1320+0 and the
            // added 10:00 gives 600+0. After a refusal or a No it must still be the plan of the
            // script as loaded, with 1200+0 for round 2.
            EXPECT_EQ((std::vector<std::string>{"1440+120", "1320+0", "600+0"}), plan()) << c.what;
        } else {
            if (c.answer == ANSWER_YES) {
                ASSERT_EQ(2u, fake.boxes.size()) << c.what << ": one box says why";
                EXPECT_NE(std::string::npos, fake.boxes[1].text.find(c.why)) << c.what << ": " << fake.boxes[1].text;
            }
            // If the file was replaced during the question, that newer text is what must still be
            // there; otherwise it is the text from just before the save.
            EXPECT_EQ(c.during_question ? std::string("END\r\n") : on_disk,
                      fs::exists("default.clk") ? read_file("default.clk") : "")
                << c.what << ": left alone";
            EXPECT_EQ((std::vector<std::string>{"1440+120", "1200+0"}), plan()) << c.what << ": plan as loaded";
        }
        EXPECT_FALSE(fs::exists("tmp_script.clk")) << c.what;
        std::error_code ignored; // the removed script has no permissions to mend
        // Gives the right to write back after the protected case, since the next case puts its own
        // default.clk in the same folder.
        fs::permissions("default.clk", fs::perms::owner_write, fs::perm_options::add, ignored);
    }
}

TEST_F(SaveRounds, AnEmptyEveningIsNeverSaved)
{
    load_default_script(two_rounds);
    fake.boxes.clear();
    // Both ways of saving are tried with no rows. Each must refuse with one box of its own,
    // without asking first and without touching a file.
    EXPECT_EQ(-1, save_rounds_if_wanted("default.clk", {}, two_rounds));
    EXPECT_EQ(-1, save_rounds_as("leeg.clk", {}));
    // C3 A9 is the letter é in UTF-8, so the text asks for "één ronde".
    const std::string box = "Avond: Een avond heeft minstens \xC3\xA9\xC3\xA9n ronde.";
    EXPECT_EQ((std::vector<std::string>{box, box}), captioned_box_texts()) << "no question asked";
    EXPECT_EQ(two_rounds, read_file("default.clk"));
    EXPECT_FALSE(std::filesystem::exists("leeg.clk"));
    EXPECT_STREQ("default.clk", app.script_path);
    EXPECT_EQ(0, app.saving);
}

TEST(PlanEvening, PlayAndChangeOfEveryRound)
{
    reset_fake_and_state();
    // The ROUND after END is not played and so not planned. 1:30 with a change of 0:45 gives
    // 90+45.
    plan_evening("END PRO\r\nROUND 24 5 1 2\r\nROUND 1:30 0:30 0:10 0:45 extra\r\nEND\r\nROUND 9 9 9 9\r\n");
    EXPECT_EQ((std::vector<std::string>{"1440+120", "90+45"}), plan());
    plan_evening("COLOR FGDA 1 2 3\r\n");
    EXPECT_TRUE(plan().empty()) << "a script without rounds leaves no old plan behind";
}

// --- Saving as a new script -----------------------------------------------------

TEST_F(SaveRounds, AsANewScriptThatIsThenLoaded)
{
    const std::vector<EveningRow> rows = {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN),
                                          round_of(24 * MIN, 5 * MIN, MIN, 0, "extra")};
    // Capitals and the sample script's order; signals without a file left out.
    const std::string settings = "COLOR FGDA 1 2 3\r\n"
                                 "COLOR BKDA 4 5 6\r\n"
                                 "COLOR FGDB 7 8 9\r\n"
                                 "COLOR BKDB 10 11 12\r\n"
                                 "TUNE START  TUNES\\start.wav\r\n"
                                 "TUNE BREAK  TUNES\\gong.wav\r\n"
                                 "TUNE EXTRA  TUNES\\fanfare.wav\r\n";
    const std::string comment = "# Tafeltempo - avond samengesteld\r\n# 2 ronden\r\n";
    // The end is the start plus all play and change: 24 + 2 + 24 + 0 makes 50 minutes, so 19:45
    // gives 20:35. Other times in rows need another end here.
    const std::string begin_comment = "# Tafeltempo - avond samengesteld\r\n# 2 ronden, begin 19:45, einde ca. 20:35\r\n";
    const std::string rounds = "END PRO\r\n"
                               "ROUND 24:00 5:00 1:00 2:00\r\n"
                               "ROUND 24:00 5:00 1:00 0:00 extra\r\n"
                               "END\r\n";
    struct Case {
        const char* what;
        // The clock's own player gets no TUNE PLAYER line and port 0 gets no WEB line, so the
        // first case has neither.
        int player;
        int web_port;
        // Seconds since midnight, 71100 for 19:45, and a flag that adds AUTO to the BEGIN line.
        // Left empty, there is no BEGIN line and no start in the comment.
        BeginTime begin;
        std::string content;
    } const cases[] = {
        {"the clock plays, no page", PLAYER_CLOCK, 0, {}, comment + settings + "FONT 14 Tahoma\r\n" + rounds},
        {"the shell's player and the page", PLAYER_SHELL, 8080, {},
         comment + settings + "TUNE PLAYER SHELL\r\nFONT 14 Tahoma\r\nWEB 8080\r\n" + rounds},
        {"a start: said in the comment, kept in BEGIN", PLAYER_CLOCK, 0, {(19 * 60 + 45) * 60, true},
         begin_comment + settings + "FONT 14 Tahoma\r\nBEGIN 19:45 AUTO\r\n" + rounds},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        SetUp();
        for (const char* sound : {"TUNES\\start.wav", "TUNES\\gong.wav", "TUNES\\fanfare.wav"})
            folder.write_sound(sound);
        load_default_script(two_rounds);
        fake.boxes.clear();
        // Set after the load, because the script's own COLOR line would otherwise overwrite the
        // first of them. The lowest byte is the first number of the line: 0x030201 is written as 1
        // 2 3.
        app.color_round_text = 0x030201;
        app.color_round_back = 0x060504;
        app.color_pause_text = 0x090807;
        app.color_pause_back = 0x0C0B0A;
        copy_text(app.tune_start, "TUNES\\start.wav");
        copy_text(app.tune_break, "TUNES\\gong.wav");
        copy_text(app.tune_extra, "TUNES\\fanfare.wav");
        // Tenths of a point size: 140 is written as FONT 14.
        app.font_size_tenths = 140;
        copy_text(font_face, "Tahoma");
        app.sound_player = c.player;
        app.web_port = c.web_port;
        // Drops the commands of the first load, so that the list checked below holds just what
        // saving and loading the new script sent.
        fake.commands.clear();

        ASSERT_EQ(0, save_rounds_as("avond.clk", rows, c.begin)) << c.what;
        EXPECT_EQ(c.content, read_file("avond.clk")) << c.what;
        EXPECT_EQ(two_rounds, read_file("default.clk")) << c.what << ": the old script stays";
        EXPECT_EQ(std::vector<std::string>{}, captioned_box_texts()) << c.what;
        EXPECT_EQ(0, app.saving) << c.what;

        // Loaded as a chosen script is: idle before round 1, its lines in effect.
        EXPECT_STREQ("avond.clk", app.script_path) << c.what;
        EXPECT_EQ(std::vector<int>{IDM_NEXT_ROUND}, fake.commands) << c.what << ": read up to END PRO";
        EXPECT_EQ(0, app.round_number) << c.what;
        EXPECT_EQ(0, app.session_running) << c.what;
        EXPECT_EQ(nullptr, app.script_file) << c.what << ": closed at END PRO";
        EXPECT_EQ(c.player, app.sound_player) << c.what;
        EXPECT_STREQ("TUNES\\gong.wav", app.tune_break) << c.what;
        // Both rounds come from the new script. The old one had 1200+0 for its second round, so a
        // plan left over from it would show.
        EXPECT_EQ((std::vector<std::string>{"1440+120", "1440+0"}), plan()) << c.what;
    }
}

TEST_F(SaveRounds, AsAScriptThatCannotBeWritten)
{
    namespace fs = std::filesystem;
    load_default_script(two_rounds);
    write_file("avond.clk", "# van iemand anders\r\n");
    // The file exists and belongs to someone else's evening, but cannot be written. The save must
    // fail and leave its text, the loaded script and the plan as they were.
    fs::permissions("avond.clk", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fake.boxes.clear();

    EXPECT_EQ(-1, save_rounds_as("avond.clk", {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN)}));
    EXPECT_EQ(1u, fake.boxes.size()) << "one box says why";
    EXPECT_EQ("# van iemand anders\r\n", read_file("avond.clk"));
    EXPECT_STREQ("default.clk", app.script_path) << "the loaded script stays";
    EXPECT_EQ((std::vector<std::string>{"1440+120", "1200+0"}), plan());
    fs::permissions("avond.clk", fs::perms::owner_write, fs::perm_options::add);

    // One character too many for a buffer of PATH_SIZE, which must also hold the closing zero. The
    // name has to be refused and not cut short, as a shortened name would be another file.
    const std::string too_long(PATH_SIZE, 'x');
    fake.boxes.clear();
    EXPECT_EQ(-1, save_rounds_as(too_long.c_str(), {round_of(24 * MIN, 5 * MIN, MIN, 2 * MIN)}));
    EXPECT_EQ((std::vector<std::string>{"Avond: Fout: de naam van het script is te lang.\nHet script is niet "
                                        "opgeslagen."}),
              captioned_box_texts());
    EXPECT_STREQ("default.clk", app.script_path);
}

} // namespace
