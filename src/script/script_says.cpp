// Comparing a script with its rewrite command by command, so that spelling a
// keyword in capitals is no change worth a question.
#include "script_says.h"

#include "core/text_encoding.h"
#include "script/line_parser.h"
#include "script/rewriter.h"
#include "script/script_file.h"
#include "script/script_text.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Without any box: a script that does not open or is too long is read as
// unknown, and left to the save's own refusal.
bool read_quietly(const char* script, std::string& bytes)
{
    std::FILE* file = nullptr;
    if (open_script_file(script, &file) != ScriptOpen::opened) return false;
    const bool read = read_open_script(file, bytes);
    std::fclose(file);
    bytes = utf8_text(bytes, script_encoding(bytes));
    return read && bytes.size() <= MAX_SCRIPT_BYTES;
}

bool same_command(const std::string& a, const std::string& b)
{
    // A number a line leaves out stays NOT_GIVEN, so it never equals one written.
    ScriptLine one = {};
    ScriptLine other = {};
    for (int i = 0; i < 4; ++i) one.numbers[i] = other.numbers[i] = NOT_GIVEN;
    const int kind = parse_script_line_quietly(a.c_str(), one);
    if (kind <= 0 || kind != parse_script_line_quietly(b.c_str(), other)) return false;
    return same_word(one.word, other.word) && std::memcmp(one.numbers, other.numbers, sizeof one.numbers) == 0 &&
           std::strcmp(one.tail, other.tail) == 0;
}

} // namespace

bool says_the_same(const std::string& bytes, const std::string& rewritten)
{
    if (bytes == rewritten) return true;
    const std::vector<TextLine> before = split_lines(bytes);
    const std::vector<TextLine> after = split_lines(rewritten);
    if (before.size() != after.size()) return false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].content(bytes) == after[i].content(rewritten)) continue;
        if (!same_command(interpreter_text(bytes, before[i]), interpreter_text(rewritten, after[i]))) return false;
    }
    return true;
}

bool script_already_says(const char* script, const char (*lines)[PATH_SIZE], int count, int kind, int mode)
{
    std::string bytes;
    if (!read_quietly(script, bytes)) return false;
    std::vector<std::string> new_lines;
    for (int i = 0; i < count; ++i) new_lines.emplace_back(lines[i], strnlen(lines[i], PATH_SIZE));
    std::vector<std::string> after_end;
    const std::string rewritten = rewrite_settings_text(bytes, new_lines, kind, mode, &after_end);
    return after_end.empty() && says_the_same(bytes, rewritten);
}
