// The script line parser: keyword matching, the fields of each line kind, the
// syntax error box, reading lines from script files with either line end, and
// the path comparison.
#include "core/app_state.h"
#include "core/paths.h"
#include "fake_platform.h"
#include "script/line_parser.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class LineParser : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    void TearDown() override
    {
        // Closed before the folder goes, which Windows would refuse otherwise.
        if (app.script_file) std::fclose(app.script_file);
        app.script_file = nullptr;
    }
    WorkFolder folder;
};

constexpr const char* kinds = "ROUND/COLOR/TUNE/END/FONT/SIZE";
constexpr const char* colour_slots = "FGDA/BKDA/FGDB/BKDB";
constexpr const char* sound_slots = "START/ALARM1/ALARM2/BREAK/EXTRA";
constexpr const char* size_modes = "AUTO/MAXI/USER";

struct KeywordCase {
    const char* word;
    const char* list;
    int expected;
};

TEST(MatchKeyword, PositionOfTheMatchingEntry)
{
    const KeywordCase cases[] = {
        {"Round", kinds, 1},            // letter case is ignored
        {"SIZE", kinds, 6},             // last entry
        {"END:", kinds, 4},             // only the leading letters and digits count
        {"END\xE9", kinds, 4},          // a non-ASCII byte ends the run as well
        {"ROUNDS", kinds, -1},          // longer than the entry
        {"RND", kinds, -1},
        {"E", kinds, -1},               // upper-case entries must be given in full
        {"", kinds, 0},                 // no leading letter or digit
        {"#", kinds, 0},
        {"#ROUND", kinds, 0},
        {":END", kinds, 0},
        {"B", "A//B", -1},              // the empty entry is reached first
        {"A", "A//B", 1},
        {"A", "/A", -1},                // an empty first entry ends the search
        {"AL", "ALarm", 1},             // trailing lower-case letters may be left off
        {"ala", "ALarm", 1},
        {"ALARM", "ALarm", 1},
        {"A", "ALarm", -1},             // the upper-case L must be matched
        {"ALARMS", "ALarm", -1},
        {"ALARM", sound_slots, -1},     // the digit after ALARM must be matched
        {"alarm2", sound_slots, 3},
        {"Extra", sound_slots, 5},
        {"fgda", colour_slots, 1},
        {"BKDB", colour_slots, 4},
        {"FGDX", colour_slots, -1},
        {"maxi", size_modes, 2},
        {"USER1", size_modes, -1},
        {"MAXI", "AUTO MAXI", 2},       // any non-alphanumeric character separates
    };
    for (const KeywordCase& c : cases)
        EXPECT_EQ(c.expected, match_keyword(c.word, c.list)) << "word \"" << c.word << "\" in " << c.list;
}

// What the caller leaves in the fields before a parse; a field the line does
// not supply must still hold it afterwards (the tail excepted).
constexpr const char* prior_word = "prior";
constexpr std::int32_t prior_numbers[4] = {11, 22, 33, 44};

ScriptLine prefilled_fields()
{
    ScriptLine fields{};
    copy_text(fields.keyword, "junk");
    copy_text(fields.word, prior_word);
    std::memcpy(fields.numbers, prior_numbers, sizeof fields.numbers);
    copy_text(fields.tail, "stale");
    return fields;
}

struct ParseCase {
    const char* line;
    int kind;
    const char* keyword;
    const char* word;
    std::int32_t numbers[4];
    const char* tail;
};

TEST_F(LineParser, FieldsOfEachLineKind)
{
    const ParseCase cases[] = {
        // ROUND: four times in seconds, then the end tune
        {"ROUND 20:00 5:00 1:00 2:00", 1, "ROUND", prior_word, {1200, 300, 60, 120}, ""},
        {"round 20:00 5:00 1:00 2:00", 1, "round", prior_word, {1200, 300, 60, 120}, ""},
        {" ROUND 20:00 5:00 1:00 2:00", 1, "ROUND", prior_word, {1200, 300, 60, 120}, ""},  // leading blank
        {"\tROUND: 20 5 1 0:30 TUNES\\laatste.wav", 1, "ROUND:", prior_word, {1200, 300, 60, 30}, "TUNES\\laatste.wav"},
        {"ROUND 20:00 5:00 1:00", 1, "ROUND", prior_word, {1200, 300, 60, 0}, ""},  // a missing time is 0
        {"ROUND", 1, "ROUND", prior_word, {0, 0, 0, 0}, ""},
        {"ROUND 20:00 5:00 1:00 2:00 Extra.wav", 1, "ROUND", prior_word, {1200, 300, 60, 120}, "Extra.wav"},
        {"ROUND 20 5 1 2   Bus Horn.wav  ", 1, "ROUND", prior_word, {1200, 300, 60, 120}, "Bus Horn.wav  "},  // blanks belong to the tail
        {"ROUND 5: 1:90 x:10 -1:30", 1, "ROUND", prior_word, {300, 150, 0, -30}, ""},  // seconds optional and unlimited; minutes no number
        {"ROUND 1:-30 +2 0:0 7:5x", 1, "ROUND", prior_word, {30, 120, 0, 425}, ""},  // signs, and a time ends where its digits end
        {"ROUND 20:00 5:00 1:00 2:00\n", 1, "ROUND", prior_word, {1200, 300, 60, 120}, ""},  // the line feed is no tail
        {"ROUND 20 5 1 2 a.wav \r\n", 1, "ROUND", prior_word, {1200, 300, 60, 120}, "a.wav "},  // nor is CR LF
        {"ROUND 35791394:7 35791395:0 4294967297 -99999999999999999999:7", 1, "ROUND", prior_word,
         {2147483647, -2147483596, 60, -935329725}, ""},  // out of range: wraps modulo 2^32
        // COLOR: slot and red, green, blue, as written
        {"COLOR FGDA 254 69 66", 2, "COLOR", "FGDA", {254, 69, 66, 44}, ""},
        {"COLOR FGDA 256 -1 300", 2, "COLOR", "FGDA", {256, -1, 300, 44}, ""},  // reduced later, not here
        {"Color fgda 1 x 3", 2, "Color", "fgda", {1, 22, 33, 44}, ""},  // reading stops at x
        {"COLOR FGDA 12abc 7", 2, "COLOR", "FGDA", {12, 22, 33, 44}, ""},
        {"COLOR FGDA +5 - 6", 2, "COLOR", "FGDA", {5, 22, 33, 44}, ""},  // a sign alone is no number
        {"COLOR FGDA 5", 2, "COLOR", "FGDA", {5, 22, 33, 44}, ""},
        {"COLOR", 2, "COLOR", prior_word, {11, 22, 33, 44}, ""},
        {"COLOR BKDA 4294967297 -2147483648 99999999999", 2, "COLOR", "BKDA", {1, INT32_MIN, 1215752191, 44}, ""},
        // TUNE: slot and path
        {"TUNE START  TUNES\\Bus Horn.wav", 3, "TUNE", "START", {11, 22, 33, 44}, "TUNES\\Bus Horn.wav"},
        {"TUNE START", 3, "TUNE", "START", {11, 22, 33, 44}, ""},
        {"Tune Break  ", 3, "Tune", "Break", {11, 22, 33, 44}, ""},  // an empty slot as written back
        {"Tune Break  \r\n", 3, "Tune", "Break", {11, 22, 33, 44}, ""},
        {"TUNE", 3, "TUNE", prior_word, {11, 22, 33, 44}, ""},
        // END: an optional word
        {"END PRO", 4, "END", "PRO", {11, 22, 33, 44}, ""},
        {"END PROLOOG", 4, "END", "PROLOOG", {11, 22, 33, 44}, ""},
        {"END PR", 4, "END", "PR", {11, 22, 33, 44}, ""},
        {"END pro and more", 4, "END", "pro", {11, 22, 33, 44}, ""},
        {"END", 4, "END", prior_word, {11, 22, 33, 44}, ""},
        {"END\r", 4, "END", prior_word, {11, 22, 33, 44}, ""},  // a carriage return is white space
        // FONT: size and face name
        {"FONT 12 Courier New", 5, "FONT", prior_word, {12, 22, 33, 44}, "Courier New"},
        {"FONT 12Courier", 5, "FONT", prior_word, {12, 22, 33, 44}, "Courier"},
        {"FONT 12", 5, "FONT", prior_word, {12, 22, 33, 44}, ""},
        {"FONT Courier", 5, "FONT", prior_word, {11, 22, 33, 44}, "Courier"},  // no size: the face alone
        // SIZE: mode, then width and height
        {"SIZE USER 1024 600", 6, "SIZE", "USER", {1024, 600, 33, 44}, ""},
        {"SIZE USER 800", 6, "SIZE", "USER", {800, 22, 33, 44}, ""},
        {"SIZE USER", 6, "SIZE", "USER", {11, 22, 33, 44}, ""},
        {"SIZE maxi", 6, "SIZE", "maxi", {11, 22, 33, 44}, ""},
        {"SIZE BIG", 6, "SIZE", "BIG", {11, 22, 33, 44}, ""},  // judged by the interpreter, not here
    };
    for (const ParseCase& c : cases) {
        ScriptLine fields = prefilled_fields();
        EXPECT_EQ(c.kind, parse_script_line(c.line, fields)) << c.line;
        EXPECT_STREQ(c.keyword, fields.keyword) << c.line;
        EXPECT_STREQ(c.word, fields.word) << c.line;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.numbers[i], fields.numbers[i]) << c.line << ", number " << i;
        EXPECT_STREQ(c.tail, fields.tail) << c.line;
    }
    EXPECT_TRUE(fake.boxes.empty()) << "no line above is a syntax error";
}

struct SyntaxErrorCase {
    const char* line;
    int kind;
    const char* message;
};

TEST_F(LineParser, UnknownKeywordShowsTheErrorBox)
{
    const SyntaxErrorCase cases[] = {
        {"COLORFUL 1 2 3", -1, "syntax error: COLORFU"},   // only 7 characters are kept
        {"XY", -1, "syntax error: XY"},
        {"ROUNDS 20 5 1 2", -1, "syntax error: ROUNDS"},
        {"ENDING", -1, "syntax error: ENDING"},
        {"  #note", 0, "syntax error: #note"},             // a # after blanks is no comment
        {"#", 0, "syntax error: #"},
        {"   ", 0, "syntax error: "},                     // no first word at all
        {"", 0, "syntax error: "},
    };
    for (const SyntaxErrorCase& c : cases) {
        fake.boxes.clear();
        ScriptLine fields = prefilled_fields();
        EXPECT_EQ(c.kind, parse_script_line(c.line, fields)) << c.line;
        ASSERT_EQ(1u, fake.boxes.size()) << c.line;
        EXPECT_EQ(c.message, fake.boxes[0].text) << c.line;
        EXPECT_EQ("Error", fake.boxes[0].caption) << c.line;
        EXPECT_EQ(0x10u, fake.boxes[0].style) << c.line;
        EXPECT_STREQ(c.message, app.message_buffer) << c.line;
        // No arguments are read; only the tail is emptied.
        EXPECT_STREQ(prior_word, fields.word) << c.line;
        EXPECT_EQ(prior_numbers[0], fields.numbers[0]) << c.line;
        EXPECT_STREQ("", fields.tail) << c.line;
    }
}

struct LongCase {
    const char* what;
    std::string line;
    int kind;
    std::string keyword;
    std::string word;
    std::int32_t first_number;
    std::string tail;
};

TEST_F(LineParser, LongItemsAreCutAndNeverOverrun)
{
    const std::string w300(300, 'W'), t400(400, 't');
    const LongCase cases[] = {
        {"long first word: 7 characters kept", std::string(300, 'R'), -1, std::string(7, 'R'), prior_word, 11, ""},
        {"long slot word: cut, consumed whole", "TUNE " + w300 + " a.wav", 3, "TUNE", w300.substr(0, 259), 11, "a.wav"},
        {"long tail", "TUNE START " + t400, 3, "TUNE", "START", 11, t400.substr(0, 259)},
        {"long time word kept whole", "ROUND " + std::string(250, '0') + "20:00", 1, "ROUND", prior_word, 1200, ""},
        {"overlong time word: cut, consumed whole", "ROUND " + w300 + " 5 1 2 b.wav", 1, "ROUND", prior_word, 0, "b.wav"},
        {"long face name", "FONT 10 " + t400, 5, "FONT", prior_word, 10, t400.substr(0, 259)},
    };
    for (const LongCase& c : cases) {
        ScriptLine fields = prefilled_fields();
        EXPECT_EQ(c.kind, parse_script_line(c.line.c_str(), fields)) << c.what;
        EXPECT_EQ(c.keyword, fields.keyword) << c.what;
        EXPECT_EQ(c.word, fields.word) << c.what;
        EXPECT_EQ(c.first_number, fields.numbers[0]) << c.what;
        EXPECT_EQ(c.tail, fields.tail) << c.what;
    }
}

struct PathCase {
    std::string a;
    std::string b;
    int n;
    int expected;
};

TEST(PathsEqual, FoldsCaseAndSeparatorsOverTheFirstNCharacters)
{
    const std::string long_a(600, 'q');
    std::string long_b = long_a;
    long_b[500] = 'x';
    std::string long_c = long_a;
    long_c[259] = 'Q';
    const PathCase cases[] = {
        {"TUNES\\a.wav", "tunes/A.WAV", 11, 11},      // case and separators fold
        {"abc", "abd", 2, 2},                         // only n characters count
        {"abc", "abd", 3, 0},
        {"ab", "abc", 3, 0},                          // a shorter text takes part whole
        {"", "", 0, 0},                               // n = 0 is never equal
        {"", "", 3, 3},
        {"abc", "ABC", -1, 0},
        {"Extra.wav", "extra", 5, 5},                 // the interpreter's end-tune test
        {"ext", "extra", 5, 0},
        {"PROLOOG", "PRO", 3, 3},                     // the interpreter's END PRO test
        {"PR", "PRO", 3, 0},
        {"C:\\Club\\TUNES\\a.wav", "c:/club", 7, 7},  // the file picker's folder test
        {"\xE9t\xE9", "\xC9T\xC9", 3, 0},             // only ASCII letters fold
        {"a/b", "a\\c", 3, 0},
        {"abc", "ABC", INT_MAX, INT_MAX},             // a huge n costs no stack
        {long_a, long_a, 600, 600},                   // texts longer than one path
        {long_a, long_b, 600, 0},                     // differ late
        {long_a, long_c, 600, 600},                   // q and Q across a piece boundary
        {long_a, long_b, 500, 500},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(c.expected, paths_equal(c.a.c_str(), c.b.c_str(), c.n))
            << "\"" << c.a.substr(0, 20) << "\" / \"" << c.b.substr(0, 20) << "\" n = " << c.n;
}

// The words of a line compare by their ASCII letters, without regard to case;
// END PRO is one test wherever a script is read (the interpreter, the
// session's record).
TEST(ScriptWords, CompareWithoutCaseAndEndThePrologueOneWay)
{
    struct Case {
        const char* text;
        const char* word;
        bool begins, same;
    };
    const Case cases[] = {
        {"Extra.wav", "EXTRA", true, false}, // a ROUND line's end signal
        {"extra", "EXTRA", true, true},
        {"ext", "EXTRA", false, false},
        {"", "EXTRA", false, false},
        {"FgdA", "FGDA", true, true},        // a save's slot word
        {"\xE9xtra", "EXTRA", false, false}, // only ASCII letters fold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(begins_with_word(c.text, c.word), c.begins) << c.text;
        EXPECT_EQ(same_word(c.text, c.word), c.same) << c.text;
    }
    const char* const prologue_ends[] = {"PRO", "pro", "Proloog", "PROLOGUE"};
    const char* const script_ends[] = {"", "PR", "END", "P.R.O"};
    ScriptLine line{};
    for (const char* word : prologue_ends) {
        copy_text(line.word, word);
        EXPECT_TRUE(ends_prologue(line)) << word;
    }
    for (const char* word : script_ends) {
        copy_text(line.word, word);
        EXPECT_FALSE(ends_prologue(line)) << word;
    }
}

TEST(ToUpperInPlace, ChangesOnlyAsciiLettersOfTheFirstNBytes)
{
    char buffer[] = "ab\0c\\\xe9z9";
    to_upper_in_place(buffer, 6);
    EXPECT_EQ(0, std::memcmp("AB\0C\\\xe9z9", buffer, sizeof buffer)); // past the NUL, not past n
}

// A RawLine as read_raw_line would hand it over.
RawLine raw(const std::string& text, int has_line_end)
{
    RawLine line{};
    copy_text(line.text, text.c_str());
    line.length = int(text.size());
    line.has_line_end = has_line_end;
    return line;
}

struct PassCase {
    const char* text;
    int has_line_end;
    bool passed_over;
};

TEST(IsPassedOver, CommentsShortAndBlankLines)
{
    const PassCase cases[] = {
        {"#Clubavond", 1, true},     // comment
        {"#", 0, true},
        {"", 1, true},               // empty line
        {"X", 1, true},              // one character
        {"XY", 1, false},            // two characters are a command line
        {"XY", 0, true},             // a last line without line end: at most two
        {"XYZ", 0, false},
        {"   ", 1, true},            // white space only
        {" \t\r\v\f ", 0, true},
        {"  #note", 1, false},       // # only makes a comment in the first column
        {" x ", 1, false},
        {"ROUND 20 5 1 2", 1, false},
    };
    for (const PassCase& c : cases)
        EXPECT_EQ(c.passed_over, is_passed_over(raw(c.text, c.has_line_end))) << "\"" << c.text << "\"";
}

struct ReadLine {
    std::string text;
    int has_line_end;
};

struct RawFileCase {
    const char* what;
    std::string content;
    std::vector<ReadLine> lines;
};

TEST_F(LineParser, RawLinesFromFiles)
{
    const std::string p300(300, 'p');
    const RawFileCase cases[] = {
        {"line feeds", "ab\ncd\n", {{"ab", 1}, {"cd", 1}}},
        {"CR LF", "ab\r\ncd\r\n", {{"ab", 1}, {"cd", 1}}},
        {"last line without line end", "ab\r\ncd", {{"ab", 1}, {"cd", 0}}},
        {"empty lines", "\n\r\n", {{"", 1}, {"", 1}}},
        {"empty file", "", {}},
        {"byte order mark skipped", "\xEF\xBB\xBFROUND 1\r\n", {{"ROUND 1", 1}}},
        {"byte order mark alone", "\xEF\xBB\xBF", {}},
        {"byte order mark only at the start", "x\n\xEF\xBB\xBFy\n", {{"x", 1}, {"\xEF\xBB\xBFy", 1}}},
        {"part of a byte order mark is text", "\xEF\xBB" "ab\n", {{"\xEF\xBB" "ab", 1}}},
        {"lone carriage return ends a line, as old Macintosh editors wrote", "a\rb\n\r\r\n",
         {{"a", 1}, {"b", 1}, {"", 1}, {"", 1}}},
        {"carriage return at the end of the file", "ab\r", {{"ab", 1}}},
        {"overlong line read as one", p300 + "\r\nnext\n", {{p300.substr(0, 259), 1}, {"next", 1}}},
        {"overlong last line", p300, {{p300.substr(0, 259), 0}}},
    };
    for (const RawFileCase& c : cases) {
        write_file("raw.clk", c.content);
        std::FILE* file = std::fopen("raw.clk", "rb");
        ASSERT_NE(nullptr, file) << c.what;
        RawLine line;
        for (const ReadLine& expected : c.lines) {
            ASSERT_EQ(1, read_raw_line(file, line)) << c.what;
            EXPECT_EQ(expected.text, std::string(line.text, line.length)) << c.what;
            EXPECT_EQ('\0', line.text[line.length]) << c.what;
            EXPECT_EQ(expected.has_line_end, line.has_line_end) << c.what;
        }
        EXPECT_EQ(0, read_raw_line(file, line)) << c.what << ": end of file";
        EXPECT_EQ(0, read_raw_line(file, line)) << c.what << ": and stays there";
        std::fclose(file);
    }
}

// One script with every kind of line that is passed over, a syntax error, an
// overlong line and a last line without line end.
std::string club_script(const char* line_end, bool byte_order_mark)
{
    const char* lines[] = {
        "#Clubavond",
        "",
        "X",
        "   ",
        "COLOR FGDA 254 69 66",
        "\t ",
        "TUNE EXTRA  TUNES\\Bus Horn.wav  ",
        "FONT 12 Courier New",
        "END PRO",
        "ROUND 20:00 5:00 1:00 2:00 extra",
        nullptr, // the overlong line
        "  #note",
        "END",
    };
    std::string script = byte_order_mark ? "\xEF\xBB\xBF" : "";
    for (const char* line : lines) {
        // Only its first 259 characters count; the SIZE line after them is dropped.
        script += line ? line : "TUNE BREAK " + std::string(248, 'p') + "SIZE MAXI";
        script += line_end;
    }
    return script + "SIZE USER 800 600";
}

struct CommandStep {
    int kind;
    const char* keyword;
    const char* word;
    std::int32_t numbers[4];
    std::string tail;
};

struct ScriptCase {
    const char* what;
    const char* line_end;
    bool byte_order_mark;
};

TEST_F(LineParser, CommandsOfAScriptFileInOrder)
{
    const std::string p248(248, 'p');
    const CommandStep steps[] = {
        {2, "COLOR", "FGDA", {254, 69, 66, -5}, ""},
        {3, "TUNE", "EXTRA", {-5, -5, -5, -5}, "TUNES\\Bus Horn.wav  "},
        {5, "FONT", "", {12, -5, -5, -5}, "Courier New"},
        {4, "END", "PRO", {-5, -5, -5, -5}, ""},
        {1, "ROUND", "", {1200, 300, 60, 120}, "extra"},
        {3, "TUNE", "BREAK", {-5, -5, -5, -5}, p248},
        {0, "#note", "", {-5, -5, -5, -5}, ""},  // the syntax error
        {4, "END", "", {-5, -5, -5, -5}, ""},    // emptied, not left from END PRO
        {6, "SIZE", "USER", {800, 600, -5, -5}, ""},
    };
    const ScriptCase cases[] = {
        {"CR LF", "\r\n", false},
        {"line feeds", "\n", false},
        {"CR LF after a byte order mark", "\r\n", true},
    };
    for (const ScriptCase& c : cases) {
        fake.boxes.clear();
        write_file("club.clk", club_script(c.line_end, c.byte_order_mark));
        app.script_file = std::fopen("club.clk", "rb");
        ASSERT_NE(nullptr, app.script_file) << c.what;
        for (const CommandStep& step : steps) {
            ScriptLine fields{};
            copy_text(fields.keyword, "junk");
            copy_text(fields.word, "junk");
            copy_text(fields.tail, "junk");
            for (std::int32_t& number : fields.numbers) number = -5;
            ASSERT_EQ(step.kind, read_script_command(fields)) << c.what << ", at " << step.keyword;
            EXPECT_STREQ(step.keyword, fields.keyword) << c.what;
            EXPECT_STREQ(step.word, fields.word) << c.what << ", at " << step.keyword;
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(step.numbers[i], fields.numbers[i]) << c.what << ", at " << step.keyword << ", number " << i;
            EXPECT_EQ(step.tail, fields.tail) << c.what << ", at " << step.keyword;
        }
        ScriptLine fields{};
        EXPECT_EQ(-1, read_script_command(fields)) << c.what << ": end of file";
        EXPECT_EQ(-1, read_script_command(fields)) << c.what << ": and stays there";
        ASSERT_EQ(1u, fake.boxes.size()) << c.what << ": only the #note line is an error";
        EXPECT_EQ("syntax error: #note", fake.boxes[0].text);
        std::fclose(app.script_file);
        app.script_file = nullptr;
    }
}

TEST_F(LineParser, ScriptOfPassedOverLinesOnlyEndsAtOnce)
{
    write_file("empty.clk", "#only\r\n\r\n;\r\n    \r\n#");
    app.script_file = std::fopen("empty.clk", "rb");
    ASSERT_NE(nullptr, app.script_file);
    ScriptLine fields{};
    EXPECT_EQ(-1, read_script_command(fields));
    EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(LineParser, NoScriptOpenGivesZeroAfterEmptyingTheTexts)
{
    ScriptLine fields = prefilled_fields();
    EXPECT_EQ(0, read_script_command(fields));
    EXPECT_STREQ("", fields.keyword);
    EXPECT_STREQ("", fields.word);
    EXPECT_STREQ("", fields.tail);
    EXPECT_EQ(prior_numbers[3], fields.numbers[3]) << "numbers are left alone";
    EXPECT_TRUE(fake.boxes.empty());
}

} // namespace
