// The script line parser: keyword matching, splitting a line into its fields,
// reading command lines from the open script and the path comparison. Every
// item is read by hand so that no field can overrun and no number can overflow.
#include "line_parser.h"

#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/session_phase.h"
#include "core/text_encoding.h"
#include "script/script_text.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* line_kinds = "ROUND/COLOR/TUNE/END/FONT/SIZE/WEB/BEGIN/BERICHT";
constexpr int TEXT_MAX = PATH_SIZE - 1;

bool is_letter_or_digit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The part of a line that is read: up to its first line feed, and a carriage
// return just before that feed belongs to the line end as well.
struct Cursor {
    const char* at;
    const char* end;
};

Cursor line_cursor(const char* line)
{
    const char* end = std::strchr(line, '\n');
    if (!end) return {line, line + std::strlen(line)};
    if (end > line && end[-1] == '\r') --end;
    return {line, end};
}

void skip_blanks(Cursor& c)
{
    while (c.at < c.end && is_white_space(*c.at)) ++c.at;
}

// A run of non-blank characters; a word longer than the field is consumed
// whole and cut. False, with out untouched, when the line has no more words.
bool read_word(Cursor& c, char* out, std::size_t size)
{
    skip_blanks(c);
    if (c.at == c.end) return false;
    std::size_t kept = 0;
    for (; c.at < c.end && !is_white_space(*c.at); ++c.at)
        if (kept + 1 < size) out[kept++] = *c.at;
    out[kept] = '\0';
    return true;
}

// An optional sign and decimal digits. The value wraps modulo 2^32, like the
// unsigned arithmetic it is done in: a colour then keeps its low 8 bits of any
// written value, and no length of digits is undefined behaviour.
bool read_number(Cursor& c, std::int32_t& out)
{
    skip_blanks(c);
    Cursor p = c;
    bool negative = false;
    if (p.at < p.end && (*p.at == '+' || *p.at == '-')) negative = *p.at++ == '-';
    if (p.at == p.end || *p.at < '0' || *p.at > '9') return false;
    std::uint32_t value = 0;
    for (; p.at < p.end && *p.at >= '0' && *p.at <= '9'; ++p.at)
        value = value * 10u + std::uint32_t(*p.at - '0');
    if (negative) value = 0u - value;
    out = static_cast<std::int32_t>(value);
    c = p;
    return true;
}

// Everything after the blanks up to the line end, inner and trailing blanks
// included. An empty rest leaves out as it is.
void read_tail(Cursor& c, char* out, std::size_t size)
{
    skip_blanks(c);
    std::size_t n = std::size_t(c.end - c.at);
    if (n == 0) return;
    if (n > size - 1) n = size - 1;
    std::memcpy(out, c.at, n);
    out[n] = '\0';
    c.at = c.end;
}

// m:s is m * 60 + s seconds; without a colon (or without seconds) whole
// minutes; minutes that are no number give 0. Worked in 64 bits, kept in 32.
std::int32_t time_in_seconds(const char* word)
{
    Cursor c = {word, word + std::strlen(word)};
    std::int32_t minutes = 0, seconds = 0;
    // The word has no blanks, so the readers' blank skipping never applies.
    if (read_number(c, minutes) && c.at < c.end && *c.at == ':') {
        ++c.at;
        read_number(c, seconds);
    }
    std::int64_t total = std::int64_t(minutes) * 60 + seconds;
    return static_cast<std::int32_t>(total);
}

void read_round(Cursor& c, ScriptLine& fields)
{
    char times[4][PATH_SIZE] = {};
    bool complete = true;
    for (auto& word : times)
        if (complete && !read_word(c, word, sizeof word)) complete = false;
    if (complete) read_tail(c, fields.tail, sizeof fields.tail);
    for (int i = 0; i < 4; ++i) fields.numbers[i] = time_in_seconds(times[i]);
}

// The arguments of each kind, read left to right until one does not convert.
void read_arguments(int kind, Cursor& c, ScriptLine& fields)
{
    switch (kind) {
    case KIND_ROUND:
        read_round(c, fields);
        break;
    case KIND_COLOR:
        if (read_word(c, fields.word, sizeof fields.word))
            for (int i = 0; i < 3 && read_number(c, fields.numbers[i]); ++i) {}
        break;
    case KIND_TUNE:
        if (read_word(c, fields.word, sizeof fields.word))
            read_tail(c, fields.tail, sizeof fields.tail);
        break;
    case KIND_END:
        read_word(c, fields.word, sizeof fields.word);
        break;
    case KIND_FONT:
        // Without a readable size the rest is still the face: "FONT Arial"
        // names a face, and the size stays as it was.
        read_number(c, fields.numbers[0]);
        read_tail(c, fields.tail, sizeof fields.tail);
        break;
    case KIND_SIZE:
        if (read_word(c, fields.word, sizeof fields.word) && read_number(c, fields.numbers[0]))
            read_number(c, fields.numbers[1]);
        break;
    case KIND_WEB:
    case KIND_BEGIN:
        if (read_word(c, fields.word, sizeof fields.word)) read_tail(c, fields.tail, sizeof fields.tail);
        break;
    case KIND_BERICHT:
        // The text as written, inner blanks kept; the message check judges it.
        read_tail(c, fields.tail, sizeof fields.tail);
        break;
    }
}

void report_syntax_error(const char* keyword)
{
    copy_text(app.message_buffer, "syntax error: ");
    append_text(app.message_buffer, keyword);
    script_message_box(app.message_buffer, "Error", BOX_ICONERROR);
}

// Passes over a UTF-8 byte order mark when the file is at its very start.
void skip_byte_order_mark(std::FILE* file)
{
    if (std::ftell(file) != 0) return;
    unsigned char head[3] = {};
    std::size_t got = std::fread(head, 1, 3, file);
    if (got == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) return;
    std::fseek(file, 0, SEEK_SET);
}

} // namespace

int match_keyword(const char* word, const char* list)
{
    int n = 0;
    while (is_letter_or_digit(word[n])) ++n;
    if (n == 0) return 0;
    int position = 1, k = 0;
    bool ok = true;
    for (const char* p = list;; ++p) {
        char ch = *p;
        if (is_letter_or_digit(ch)) {
            if (!ok) continue;
            if (k < n)
                ok = to_lower(word[k++]) == to_lower(ch);
            else
                ok = ch >= 'a' && ch <= 'z'; // lower-case letters may be left off
            continue;
        }
        if (ok && k == n) return position;
        if (k == 0 || ch == '\0') return -1;
        ++position;
        k = 0;
        ok = true;
    }
}

bool begins_with_word(const char* text, const char* word)
{
    for (; *word; ++text, ++word)
        if (!*text || to_lower(*text) != to_lower(*word)) return false;
    return true;
}

bool same_word(const char* a, const char* b) { return begins_with_word(a, b) && std::strlen(a) == std::strlen(b); }

bool ends_prologue(const ScriptLine& end_line) { return begins_with_word(end_line.word, "PRO"); }

bool web_allows_remote(const ScriptLine& web_line)
{
    // Only the word after the port counts; more words are passed over, as they always were.
    Cursor c = line_cursor(web_line.tail);
    char word[PATH_SIZE];
    return read_word(c, word, sizeof word) && same_word(word, REMOTE_WORD);
}

int parse_script_line(const char* line, ScriptLine& fields)
{
    const int kind = parse_script_line_quietly(line, fields);
    if (kind < KIND_ROUND || kind > KIND_LAST) report_syntax_error(fields.keyword);
    return kind;
}

int parse_script_line_quietly(const char* line, ScriptLine& fields)
{
    Cursor c = line_cursor(line);
    skip_blanks(c);
    int kept = 0;
    for (; c.at < c.end && !is_white_space(*c.at); ++c.at)
        if (kept < 7) fields.keyword[kept++] = *c.at;
    fields.keyword[kept] = '\0';

    int kind = match_keyword(fields.keyword, line_kinds);
    fields.tail[0] = '\0';
    if (kind >= KIND_ROUND && kind <= KIND_LAST) read_arguments(kind, c, fields);
    return kind;
}

int read_full_line(std::FILE* file, std::string& text, int& has_line_end)
{
    skip_byte_order_mark(file);
    text.clear();
    has_line_end = 0;
    bool read_any = false;
    for (;;) {
        int c = std::fgetc(file);
        if (c == EOF) break;
        read_any = true;
        if (c == '\n') {
            has_line_end = 1;
            break;
        }
        if (c == '\r') {
            // CR LF, or a lone CR as old Macintosh editors end a line.
            int next = std::fgetc(file);
            if (next != '\n' && next != EOF) std::ungetc(next, file);
            has_line_end = 1;
            break;
        }
        text.push_back(char(c));
    }
    return read_any ? 1 : 0;
}

int read_raw_line(std::FILE* file, RawLine& line)
{
    std::string text;
    const int got = read_full_line(file, text, line.has_line_end);
    line.length = int(text.size() < std::size_t(TEXT_MAX) ? text.size() : std::size_t(TEXT_MAX));
    std::memcpy(line.text, text.data(), std::size_t(line.length));
    line.text[line.length] = '\0';
    return got;
}

namespace {

// The number of the line that ends at file's read position, from its start:
// counted again only when a line is passed over, so reading costs nothing.
int line_number_read(std::FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_SET) != 0) return 0;
    RawLine line;
    int number = 0;
    while (std::ftell(file) < here && read_raw_line(file, line)) ++number;
    std::fseek(file, here, SEEK_SET);
    return number;
}

// A Windows-1252 line in UTF-8, as every text inside is; cut where a
// character ends when it no longer fits.
void as_utf8(RawLine& line)
{
    const std::string text = utf8_from_1252(std::string_view(line.text, std::size_t(line.length)));
    const std::size_t kept = utf8_cut(text, sizeof line.text - 1);
    std::memcpy(line.text, text.data(), kept);
    line.text[kept] = '\0';
    line.length = int(kept);
}

} // namespace

bool is_passed_over(const RawLine& line)
{
    return is_passed_over(std::string_view(line.text, std::size_t(line.length)), line.has_line_end != 0);
}

int read_script_command(ScriptLine& fields)
{
    fields.keyword[0] = '\0';
    fields.word[0] = '\0';
    fields.tail[0] = '\0';
    if (!app.script_file) return 0;
    const ScriptLine given = fields;
    RawLine line;
    for (;;) {
        do {
            if (!read_raw_line(app.script_file, line)) return -1;
        } while (is_passed_over(line));
        if (!app.script_utf8) as_utf8(line);
        if (!session_under_way()) return parse_script_line(line.text, fields);
        const int kind = parse_script_line_quietly(line.text, fields);
        if (kind >= KIND_ROUND && kind <= KIND_LAST) return kind;
        passed_over_in_session();
        fields = given;
    }
}

bool passed_over_in_session()
{
    if (!session_under_way() || !app.script_file) return false;
    app.skipped_line = line_number_read(app.script_file);
    platform_repaint();
    return true;
}

int script_message_box(const char* text, const char* caption, unsigned style)
{
    ++app.script_boxes_open;
    const int answer = show_box(text, caption, style);
    --app.script_boxes_open;
    return answer;
}
