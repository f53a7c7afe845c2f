// A script's bytes as lines that keep what they were: each line's content,
// its own line end (CR LF, LF, a lone CR or none) and its blanks, so that a
// rewrite copies every line it does not replace byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TextLine {
    std::size_t begin = 0;   // first byte of the line (after a byte order mark)
    std::size_t length = 0;  // bytes of content, without the line end
    std::string_view ending; // "\r\n", "\n", "\r" or "" for a last line without one

    std::string_view content(const std::string& bytes) const { return {bytes.data() + begin, length}; }
};

// The UTF-8 byte order mark, when bytes begin with it; "" otherwise.
std::string_view byte_order_mark(const std::string& bytes);

// The line that begins at at, with its own line end: one at a time, so a
// script of millions of empty lines needs no table of them.
TextLine line_at(const std::string& bytes, std::size_t at);

// Every line of bytes, in order, the byte order mark left out. CR LF, LF and
// a lone CR each end a line, as the interpreter reads them.
std::vector<TextLine> split_lines(const std::string& bytes);

// The line end the script mostly uses, CR LF for a script without any.
std::string_view usual_line_end(const std::vector<TextLine>& lines);

// The bytes of a line as the interpreter sees it: at most 259 characters.
std::string interpreter_text(const std::string& bytes, const TextLine& line);

// The white space of the C locale, whatever locale the process runs in.
bool is_white_space(char c);

// text without the white space at either end.
std::string trimmed(std::string_view text);

// The words of a line split at white space, as the parser splits them.
std::vector<std::string> words_of(const std::string& text);

// The one rule for the lines the interpreter passes over, given a line as it
// sees it (at most 259 characters): a comment (# in the first column, so an
// indented # is a line it reads, and rejects), a short line (at most two
// characters counting its line end), or white space only.
bool is_passed_over(std::string_view text, bool has_line_end);
bool passed_over(const std::string& bytes, const TextLine& line);
