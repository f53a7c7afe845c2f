// The evening as data. A time field is read by the script parser's own rule
// (m:s is m * 60 + s, a bare number whole minutes), but only in the forms that
// rule reads as the director meant them, so a saved row reads back unchanged.
#include "evening.h"

#include "core/app_state.h"
#include "script/line_parser.h"
#include "script/script_text.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr std::int64_t QUARTER_HOUR = 15 * 60;
// A digit run stops growing past this: it is over 99:59 either way, and no
// length of digits can overflow.
constexpr std::int64_t DIGITS_CAP = 1'000'000;

const char* const EMPTY_FIELD = "Vul een tijd in, bijvoorbeeld 24:00.";
const char* const NEGATIVE_TIME = "Een tijd kan niet negatief zijn.";
const char* const OVER_MAXIMUM = "Een tijd is hoogstens 99:59.";
const char* const NOT_A_TIME = "Schrijf een tijd als minuten:seconden, bijvoorbeeld 24:00.";
const char* const MINUTES_FIRST = "Schrijf de minuten voor de dubbele punt, bijvoorbeeld 0:30.";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_control(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }

bool only_digits(const std::string& text, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        if (!is_digit(text[i])) return false;
    return true;
}

// The value of text[from, to) as digits, capped.
std::int64_t digits_value(const std::string& text, std::size_t from, std::size_t to)
{
    std::int64_t value = 0;
    for (std::size_t i = from; i < to; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > DIGITS_CAP) return DIGITS_CAP;
    }
    return value;
}

// A decimal fraction of a minute (the digits after the comma) in whole
// seconds, halves rounded up. Worked exactly for any number of digits: the
// fraction times 120 by long multiplication from its last digit; its whole
// part n gives round(fraction * 60) = (n + 1) / 2.
std::int64_t fraction_in_seconds(const std::string& text, std::size_t from, std::size_t to)
{
    int carry = 0;
    for (std::size_t i = to; i > from; --i) carry = ((text[i - 1] - '0') * 120 + carry) / 10;
    return (carry + 1) / 2;
}

// "-5", "-1:30", "-2,5": a time with a minus before it.
bool looks_negative(const std::string& text)
{
    if (text.size() < 2 || text[0] != '-') return false;
    bool digit = false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (is_digit(c))
            digit = true;
        else if (c != ':' && c != ',' && c != '.')
            return false;
    }
    return digit;
}

bool refuse(std::string& message, std::string text)
{
    message = std::move(text);
    return false;
}

// Minutes with a decimal comma or dot, as clubs reckon a game ("7,5"): the
// time it means, in the form to write instead.
bool refuse_decimal_minutes(const std::string& text, std::size_t separator, std::string& message)
{
    const std::int64_t whole = digits_value(text, 0, separator);
    const std::int64_t total = whole * 60 + fraction_in_seconds(text, separator + 1, text.size());
    if (total > MAX_FIELD_SECONDS) return refuse(message, OVER_MAXIMUM);
    return refuse(message, text + " is geen tijd; schrijf " + format_time(std::int32_t(total)) + ".");
}

} // namespace

bool read_time_field(const std::string& typed, std::int32_t& seconds, std::string& message)
{
    message.clear();
    const std::string text = trimmed(typed);
    if (text.empty()) return refuse(message, EMPTY_FIELD);
    if (looks_negative(text)) return refuse(message, NEGATIVE_TIME);

    const std::size_t separator = text.find_first_of(",.");
    if (separator != std::string::npos) {
        const bool one_decimal = text.find_first_of(",.", separator + 1) == std::string::npos &&
                                 only_digits(text, 0, separator) && only_digits(text, separator + 1, text.size()) &&
                                 text.size() > 1;
        if (!one_decimal) return refuse(message, NOT_A_TIME);
        return refuse_decimal_minutes(text, separator, message);
    }

    const std::size_t colon = text.find(':');
    const std::size_t minutes_end = colon == std::string::npos ? text.size() : colon;
    const std::size_t seconds_begin = colon == std::string::npos ? text.size() : colon + 1;
    if (!only_digits(text, 0, minutes_end) || !only_digits(text, seconds_begin, text.size()))
        return refuse(message, NOT_A_TIME);
    // The parser reads ":30" as no minutes at all, so as 0:00.
    if (minutes_end == 0) return refuse(message, MINUTES_FIRST);

    const std::int64_t total = digits_value(text, 0, minutes_end) * 60 + digits_value(text, seconds_begin, text.size());
    if (total > MAX_FIELD_SECONDS) return refuse(message, OVER_MAXIMUM);
    seconds = std::int32_t(total);
    return true;
}

namespace {

// Read as written: digits, with one colon and digits after it, a sign before.
bool reads_as_written(const std::string& word)
{
    std::size_t at = word.size() > 1 && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    const std::size_t colon = word.find(':', at);
    const std::size_t minutes_end = colon == std::string::npos ? word.size() : colon;
    if (minutes_end == at || !only_digits(word, at, minutes_end)) return false;
    if (colon == std::string::npos) return true;
    return colon + 1 < word.size() && only_digits(word, colon + 1, word.size());
}

// A word cut for a message: a long one would not fit the box.
std::string shown_word(const std::string& word)
{
    constexpr std::size_t SHOWN = 40;
    std::string out;
    for (char c : word.substr(0, SHOWN)) out.push_back(is_control(c) ? ' ' : c);
    return word.size() > SHOWN ? out + "..." : out;
}

} // namespace

std::vector<MisreadTime> misread_round_times(const std::string& line_text)
{
    std::vector<MisreadTime> found;
    const std::vector<std::string> words = words_of(line_text);
    for (std::size_t i = 1; i < words.size() && i <= 4; ++i) {
        if (reads_as_written(words[i])) continue;
        std::int32_t seconds = 0;
        std::string message;
        read_time_field(words[i], seconds, message);
        // The message that names the time it means; one that does not name
        // the word would not say which of the four is meant.
        if (message.compare(0, words[i].size(), words[i]) != 0)
            message = shown_word(words[i]) + " is geen tijd; schrijf minuten:seconden, zoals 22:30.";
        found.push_back({int(i) - 1, message});
    }
    return found;
}

CoffeeBreak coffee_break_of(const std::vector<EveningRow>& rows)
{
    if (rows.size() < 3) return {};
    const std::size_t changes = rows.size() - 1; // the last round's change ends no round
    std::int32_t longest = rows[0].change, shortest = rows[0].change;
    for (std::size_t i = 0; i < changes; ++i) {
        longest = std::max(longest, rows[i].change);
        shortest = std::min(shortest, rows[i].change);
    }
    if (longest == shortest) return {};
    CoffeeBreak found;
    for (std::size_t i = 0; i < changes; ++i) {
        if (rows[i].change == longest) {
            if (found.after) return {}; // two long changes: no one coffee break
            found = {int(i) + 1, longest};
        } else if (rows[i].change != shortest) {
            return {}; // three different changes
        }
    }
    return found;
}

std::string format_time(std::int32_t seconds)
{
    // Worked in 64 bits so that the most negative value has a magnitude too.
    std::int64_t s = seconds;
    const char* sign = s < 0 ? "-" : "";
    if (s < 0) s = -s;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld:%02lld", sign, static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
    return text;
}

namespace {

const char* const ALARM_NAMES[] = {"Alarm 1", "Alarm 2"};

RowProblem problem(int field, std::string message) { return {field, std::move(message)}; }

// The ROUND line the row becomes, without its end word: "ROUND" and the four times.
std::size_t times_part_length(const EveningRow& row)
{
    std::size_t n = 5; // "ROUND"
    for (std::int32_t t : {row.play, row.alarm1, row.alarm2, row.change}) n += 1 + format_time(t).size();
    return n;
}

RowProblem check_end_word(const EveningRow& row)
{
    const std::string& word = row.end_word;
    for (char c : word)
        if (is_control(c)) return problem(FIELD_END, "Het eindsignaal mag geen tab of regeleinde bevatten.");
    // The line is read from its first non-blank character on.
    const std::string read = trimmed(word);
    if (!read.empty() && read[0] == '#')
        return problem(FIELD_END, "Het eindsignaal mag niet met # beginnen.");
    // The clock takes any end word that begins with "extra" for the fanfare.
    if (begins_with_word(read.c_str(), "extra") && read.size() > 5)
        return problem(FIELD_END, "Een eindsignaal dat met \"extra\" begint, speelt de fanfare; "
                                  "geef het bestand een andere naam.");
    const std::size_t room = std::size_t(MAX_WRITTEN_LINE) - times_part_length(row) - 1;
    if (!word.empty() && word.size() > room)
        return problem(FIELD_END, "Het eindsignaal is te lang: hoogstens " + std::to_string(room) + " tekens.");
    return {};
}

} // namespace

RowProblem check_row(const EveningRow& row)
{
    // Shown first: the time the list shows is not the one written.
    if (row.misread_field >= 0 && !row.misread.empty()) return problem(row.misread_field, row.misread);
    if (row.play <= 0) return problem(FIELD_PLAY, "De speeltijd moet langer zijn dan 0:00.");
    if (row.play > MAX_FIELD_SECONDS) return problem(FIELD_PLAY, "De speeltijd is hoogstens 99:59.");
    // An alarm at 0:00 falls on the end of play, which takes precedence: no
    // alarm sounds. So 0 is allowed and means "no alarm".
    const std::int32_t alarms[] = {row.alarm1, row.alarm2};
    for (int i = 0; i < 2; ++i) {
        const int field = FIELD_ALARM1 + i;
        if (alarms[i] < 0) return problem(field, std::string(ALARM_NAMES[i]) + " kan niet negatief zijn.");
        if (alarms[i] >= row.play)
            return problem(field, std::string(ALARM_NAMES[i]) + " moet voor het einde van de speeltijd (" +
                                      format_time(row.play) + ") klinken.");
    }
    if (row.change < 0) return problem(FIELD_CHANGE, "De wisseltijd kan niet negatief zijn.");
    if (row.change > MAX_FIELD_SECONDS) return problem(FIELD_CHANGE, "De wisseltijd is hoogstens 99:59.");
    return check_end_word(row);
}

ListProblem check_rows(const std::vector<EveningRow>& rows)
{
    if (rows.empty()) return {-1, {FIELD_PLAY, "Een avond heeft minstens \xC3\xA9\xC3\xA9n ronde."}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RowProblem p = check_row(rows[i]);
        if (p.field >= 0) return {int(i), std::move(p)};
    }
    return {};
}

std::vector<EveningRow> quick_fill(const QuickFill& fill)
{
    constexpr int MOST_ROUNDS = 99;
    const int rounds = fill.rounds < 0 ? 0 : fill.rounds > MOST_ROUNDS ? MOST_ROUNDS : fill.rounds;
    std::vector<EveningRow> rows(static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        EveningRow& row = rows[std::size_t(i)];
        row.play = fill.play;
        row.alarm1 = fill.alarm1;
        row.alarm2 = fill.alarm2;
        row.change = i + 1 == fill.coffee_after ? fill.coffee : fill.change;
        row.source = -1;
        row.changed = true;
    }
    if (rounds > 0) {
        rows.back().change = 0;
        rows.back().end_word = fill.fanfare ? "extra" : "";
    }
    return rows;
}

namespace {

std::int64_t evening_length(const std::vector<EveningRow>& rows)
{
    std::int64_t total = 0;
    for (const EveningRow& row : rows) total += std::int64_t(row.play) + row.change;
    return total;
}

// "1 uur", "2 uur", "1 minuut", "45 minuten"; an empty part is left out.
std::string length_text(std::int64_t seconds)
{
    const std::int64_t minutes = seconds < 0 ? 0 : seconds / 60;
    const std::int64_t hours = minutes / 60, rest = minutes % 60;
    std::string text;
    if (hours > 0) text = std::to_string(hours) + " uur";
    if (rest > 0 || hours == 0) {
        if (!text.empty()) text += " ";
        text += std::to_string(rest) + (rest == 1 ? " minuut" : " minuten");
    }
    return text;
}

} // namespace

std::vector<ScheduledRound> schedule(const std::vector<EveningRow>& rows, int start_second)
{
    std::vector<ScheduledRound> out;
    out.reserve(rows.size());
    std::int64_t begin = start_second;
    for (const EveningRow& row : rows) {
        out.push_back({second_of_day(begin), second_of_day(begin + row.play)});
        begin += std::int64_t(row.play) + row.change;
    }
    return out;
}

std::string evening_end_time(const std::vector<EveningRow>& rows, int start_second)
{
    return clock_time(std::int64_t(start_second) + evening_length(rows));
}

std::string evening_end_line(const std::vector<EveningRow>& rows, int start_second)
{
    if (rows.empty()) return "";
    const std::int64_t length = evening_length(rows);
    const std::string count = std::to_string(rows.size()) + (rows.size() == 1 ? " ronde" : " ronden");
    return "Einde avond " + clock_time(std::int64_t(start_second) + length) + " \xE2\x80\x94 " + count + ", " +
           length_text(length);
}

int next_quarter_hour(int second)
{
    const std::int64_t now = second_of_day(second);
    return second_of_day((now / QUARTER_HOUR + 1) * QUARTER_HOUR);
}
