// BEGIN lines: a strict hh:mm, so that a time the clock would read otherwise
// than written ("19.45", "7:5", "19:45u") is refused rather than guessed.
#include "begin_line.h"

#include "core/time_of_day.h"
#include "script/script_text.h"

#include <cstdio>

namespace {

// Digits only, one or two of them for the hours, exactly two for the minutes.
int digits_value(const std::string& text, std::size_t min_digits, std::size_t max_digits)
{
    // The size check also bounds the value at two digits, so the sum below cannot overflow; an
    // empty text gives -1 too.
    if (text.size() < min_digits || text.size() > max_digits) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

bool read_clock_time(const std::string& word, int& second)
{
    // Splits at the first colon; with a second one, as in "1:2:3", the minutes part becomes "2:3"
    // and is refused for its length.
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos) return false;
    const int hours = digits_value(word.substr(0, colon), 1, 2);
    const int minutes = digits_value(word.substr(colon + 1), 2, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return false;
    // 19:45 becomes (19 * 60 + 45) * 60 = 71100; second is written only on success.
    second = (hours * 60 + minutes) * 60;
    return true;
}

bool read_begin_line(const ScriptLine& fields, BeginTime& begin, std::string& message)
{
    // Filled apart from begin, so a refused line leaves the caller's value as it was.
    BeginTime read;
    if (!read_clock_time(fields.word, read.second)) {
        message = "BEGIN leest geen tijd: schrijf uren:minuten, zoals BEGIN 19:45 of BEGIN 19:45 AUTO.";
        return false;
    }
    const std::string after = trimmed(fields.tail); // the parser left no blanks before it
    if (!after.empty() && !same_word(after.c_str(), "AUTO")) {
        message = "BEGIN: na de tijd mag alleen AUTO staan (de klok begint dan zelf), zoals BEGIN 19:45 AUTO.";
        return false;
    }
    // Any other word has been refused above, so text left here can only be AUTO.
    read.automatic = !after.empty();
    begin = read;
    return true;
}

std::string begin_line_text(const BeginTime& begin)
{
    char line[32];
    // Whole minutes: 71100 gives 1185, written as 19:45; odd seconds are dropped.
    const int minutes = second_of_day(begin.second) / 60;
    std::snprintf(line, sizeof line, "BEGIN %d:%02d%s", minutes / 60, minutes % 60, begin.automatic ? " AUTO" : "");
    return line;
}

BeginTime begin_of_script(const std::string& bytes)
{
    BeginTime found;
    for (std::size_t at = byte_order_mark(bytes).size(); at < bytes.size();) {
        const TextLine line = line_at(bytes, at);
        // Moved on before any continue, so a skipped line is not read again.
        at = line.begin + line.length + line.ending.size();
        if (passed_over(bytes, line)) continue;
        ScriptLine fields{};
        const int kind = parse_script_line_quietly(interpreter_text(bytes, line).c_str(), fields);
        if (kind == KIND_ROUND || kind == KIND_END) break;
        BeginTime read;
        std::string message;
        // A later readable line replaces both time and AUTO; an unreadable one leaves the earlier
        // find, its message dropped.
        if (kind == KIND_BEGIN && read_begin_line(fields, read, message)) found = read;
    }
    return found;
}
