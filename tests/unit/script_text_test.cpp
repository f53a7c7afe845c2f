// A script's bytes as lines: the rewriter must see exactly the lines the
// interpreter reads, or a save would replace one line and join two others.
#include "script/line_parser.h"
#include "script/script_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Seen {
    std::string text; // as the interpreter keeps it: at most 259 characters
    bool has_line_end;
    bool passed_over;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s)
{
    return os << "{\"" << s.text << "\" " << s.has_line_end << " " << s.passed_over << "}";
}

std::vector<Seen> as_the_interpreter_reads(const std::string& bytes)
{
    write_file("script.clk", bytes);
    std::vector<Seen> seen;
    std::FILE* file = std::fopen("script.clk", "rb");
    if (!file) return seen;
    RawLine line;
    while (read_raw_line(file, line))
        seen.push_back({std::string(line.text, std::size_t(line.length)), line.has_line_end == 1, is_passed_over(line)});
    std::fclose(file);
    return seen;
}

std::vector<Seen> as_split(const std::string& bytes)
{
    std::vector<Seen> seen;
    for (const TextLine& line : split_lines(bytes))
        seen.push_back({interpreter_text(bytes, line), !line.ending.empty(), passed_over(bytes, line)});
    return seen;
}

TEST(ScriptText, LinesAreTheInterpretersLines)
{
    WorkFolder folder;
    const std::string cases[] = {
        "",
        "FONT 12 Arial",
        "FONT 12 Arial\r\nEND PRO\r\n",
        "a\nb\rc\r\nd",
        "\r\r\n\n\r",
        "\xEF\xBB\xBF" "FONT 12 Arial\n",
        "\xEF\xBB\xBF",
        "\xEF\xBB" "FONT\n",
        "x\ny",
        "ab\n# kop\n  \t \n\t\tROUND 1 2 3 4\n",
        std::string("FONT\0 12\n", 9),
        std::string(300, 'r') + "\n" + std::string(259, 's') + "\r\n" + std::string(260, 't'),
    };
    for (const std::string& bytes : cases) EXPECT_EQ(as_the_interpreter_reads(bytes), as_split(bytes)) << bytes;
}

TEST(ScriptText, EveryByteBelongsToALine)
{
    const std::string cases[] = {"", "a", "a\r\nb\nc\rd", "\r\n\r\n", "\xEF\xBB\xBF" "a\r", "x\r\r\n"};
    for (const std::string& bytes : cases) {
        std::string again(byte_order_mark(bytes));
        for (const TextLine& line : split_lines(bytes)) again.append(line.content(bytes)).append(line.ending);
        EXPECT_EQ(bytes, again);
    }
}

TEST(ScriptText, UsualLineEndIsTheMostUsed)
{
    struct Case {
        std::string bytes;
        std::string line_end;
    } const cases[] = {
        {"", "\r\n"},
        {"no line end at all", "\r\n"},
        {"a\nb\nc\r\n", "\n"},
        {"a\rb\rc\n", "\r"},
        {"a\r\nb\r\nc\n", "\r\n"},
        {"a\nb\r\n", "\r\n"}, // a tie keeps Windows' own
        {"a\nb\r", "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line_end, usual_line_end(split_lines(c.bytes))) << c.bytes;
}

// One rule for the blanks around a field or a line's tail: the parser's white
// space, so the composer's fields, the round times and BEGIN's AUTO agree.
TEST(ScriptText, TrimmedDropsTheParsersWhiteSpaceAtBothEnds)
{
    struct Case {
        std::string text, trimmed;
    } const cases[] = {
        {"", ""},
        {" \t\r\n\v\f", ""},
        {"  19:30\t", "19:30"},
        {"AUTO \r\n", "AUTO"},
        {"caf\xC3\xA9 .wav", "caf\xC3\xA9 .wav"}, // blanks inside stay
        {"\xA0x\xA0", "\xA0x\xA0"},                // a no-break space is no white space here
    };
    for (const Case& c : cases) EXPECT_EQ(c.trimmed, trimmed(c.text)) << c.text;
}

} // namespace
