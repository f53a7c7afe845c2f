// Splitting a script's bytes into lines without losing a byte.
#include "script_text.h"

#include "core/app_state.h"
#include "core/text_encoding.h"

std::string_view byte_order_mark(const std::string& bytes)
{
    // With fewer bytes than the mark, compare takes what there is and finds them unequal, so an
    // empty or very short script needs no check of its own.
    return bytes.compare(0, UTF8_BOM.size(), UTF8_BOM) == 0 ? UTF8_BOM : std::string_view();
}

TextLine line_at(const std::string& bytes, std::size_t at)
{
    // The line holds offsets and a view of a literal, never a pointer into bytes, so it stays
    // usable when the string is moved.
    TextLine line;
    line.begin = at;
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    line.length = end - at;
    if (end == bytes.size())
        line.ending = "";
    else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
        line.ending = "\r\n";
    else
        line.ending = bytes[end] == '\n' ? "\n" : "\r";
    return line;
}

std::vector<TextLine> split_lines(const std::string& bytes)
{
    std::vector<TextLine> lines;
    for (std::size_t at = byte_order_mark(bytes).size(); at < bytes.size();) {
        lines.push_back(line_at(bytes, at));
        // Each pass moves on: an empty line still has its line end, and only the last line can
        // lack one. "a\r\n\nb" gives lines at 0, 3 and 4; a line end at the very end adds no empty
        // line.
        at = lines.back().begin + lines.back().length + lines.back().ending.size();
    }
    return lines;
}

std::string_view usual_line_end(const std::vector<TextLine>& lines)
{
    int crlf = 0, lf = 0, cr = 0;
    for (const TextLine& line : lines) {
        if (line.ending == "\r\n") ++crlf;
        else if (line.ending == "\n") ++lf;
        else if (line.ending == "\r") ++cr;
    }
    // Ties go to CR LF first, then LF: two LF against two CR LF give CR LF, two LF against two CR
    // give LF.
    if (lf > crlf && lf >= cr) return "\n";
    if (cr > crlf && cr > lf) return "\r";
    return "\r\n";
}

std::string interpreter_text(const std::string& bytes, const TextLine& line)
{
    const std::size_t kept = line.length < std::size_t(PATH_SIZE - 1) ? line.length : std::size_t(PATH_SIZE - 1);
    return std::string(bytes, line.begin, kept);
}

bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool is_passed_over(std::string_view text, bool has_line_end)
{
    if (!text.empty() && text[0] == '#') return true;
    // Any line end counts as one character, CR LF too: "a" with a line end is passed over and "ab"
    // with one is read, but "ab" as an unended last line is passed over.
    if (text.size() + (has_line_end ? 1 : 0) <= 2) return true;
    for (char c : text)
        if (!is_white_space(c)) return false;
    return true;
}

bool passed_over(const std::string& bytes, const TextLine& line)
{
    return is_passed_over(interpreter_text(bytes, line), !line.ending.empty());
}

std::string trimmed(std::string_view text)
{
    while (!text.empty() && is_white_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_white_space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::vector<std::string> words_of(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && is_white_space(text[at])) ++at;
        // Tested after the blanks are skipped, so trailing white space adds no empty word and a
        // blank text gives none.
        if (at == text.size()) return words;
        const std::size_t begin = at;
        while (at < text.size() && !is_white_space(text[at])) ++at;
        words.push_back(text.substr(begin, at - begin));
    }
}
