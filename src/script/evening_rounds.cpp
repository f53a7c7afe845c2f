// The rounds of a script: read as the interpreter reads them, and written back
// so that a save touches no byte the director did not change.
#include "evening_rounds.h"

#include "core/app_state.h"
#include "core/evening_plan.h"
#include "core/paths.h"
#include "core/text_encoding.h"
#include "script/evening.h"
#include "script/line_parser.h"
#include "script/script_text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A script's lines and where its rounds are: the ROUND lines before the
// closing END, in order, and that END.
struct RoundsOfScript {
    std::vector<TextLine> lines;
    std::vector<std::size_t> round_lines; // line index of each ROUND line
    std::vector<EveningRow> rows;         // what each of them says
    std::size_t end_line = SIZE_MAX;      // the closing END, SIZE_MAX without one
};

// The end word as the interpreter takes it from the tail: a tail that starts
// with a control character plays the break signal, and trailing blanks and
// dots are no part of a file name. A line break would split the line in two
// once written, so the word stops there.
std::string end_word_of(const std::string& text)
{
    char word[PATH_SIZE];
    std::size_t n = 0;
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    for (; at < text.size() && n + 1 < sizeof word; ++at) {
        const char c = text[at];
        if (c == '\r' || c == '\n' || c == '\0') break;
        word[n++] = c;
    }
    word[n] = '\0';
    if (static_cast<unsigned char>(word[0]) <= 32) return "";
    trim_path_end(word);
    return word;
}

RoundsOfScript read_rounds(const std::string& bytes)
{
    RoundsOfScript script;
    const TextEncoding encoding = script_encoding(bytes);
    script.lines = split_lines(bytes);
    for (std::size_t i = 0; i < script.lines.size(); ++i) {
        const TextLine& line = script.lines[i];
        if (passed_over(bytes, line)) continue;
        ScriptLine fields = {};
        const int kind = parse_script_line_quietly(interpreter_text(bytes, line).c_str(), fields);
        if (kind == KIND_END && !ends_prologue(fields)) {
            script.end_line = i;
            break;
        }
        if (kind != KIND_ROUND) continue;
        EveningRow row;
        row.play = fields.numbers[0];
        row.alarm1 = fields.numbers[1];
        row.alarm2 = fields.numbers[2];
        row.change = fields.numbers[3];
        row.end_word = utf8_text(end_word_of(fields.tail), encoding); // a name is UTF-8 inside
        row.source = int(script.rows.size());
        const std::vector<MisreadTime> misread = misread_round_times(interpreter_text(bytes, line));
        if (!misread.empty()) {
            row.misread_field = misread[0].field;
            row.misread = misread[0].message;
        }
        script.rows.push_back(row);
        script.round_lines.push_back(i);
    }
    return script;
}

// The rewritten script as it grows. A line written after one that had no line
// end (the file's last line) gets the usual one first: two lines never glue.
struct Output {
    std::string bytes;
    std::string_view usual_end;
    bool line_open = false;

    void line(std::string_view content, std::string_view ending)
    {
        if (line_open) bytes += usual_end;
        bytes += content;
        bytes += ending;
        line_open = ending.empty();
    }
};

} // namespace

std::string round_line_text(const EveningRow& row)
{
    std::string text = "ROUND " + format_time(row.play) + " " + format_time(row.alarm1) + " " +
                       format_time(row.alarm2) + " " + format_time(row.change);
    const std::string end_word = end_word_of(row.end_word);
    if (!end_word.empty()) text += " " + end_word;
    if (text.size() > std::size_t(MAX_WRITTEN_LINE)) {
        // Cut as every written line is, then without what the reader would trim.
        text.resize(utf8_cut(text, MAX_WRITTEN_LINE));
        char cut[PATH_SIZE];
        copy_text(cut, text.c_str());
        trim_path_end(cut);
        text = cut;
    }
    return text;
}

std::vector<EveningRow> rows_from_script(const std::string& bytes) { return read_rounds(bytes).rows; }

bool rounds_fit_script(const std::string& bytes, const std::vector<EveningRow>& rows)
{
    const TextEncoding encoding = script_encoding(bytes);
    std::string encoded;
    for (const EveningRow& row : rows)
        if (!encoded_text(round_line_text(row), encoding, encoded)) return false;
    return true;
}

std::string rewrite_rounds_text(const std::string& original, const std::vector<EveningRow>& rows)
{
    // A name a Windows-1252 script cannot hold turns the script into UTF-8
    // (the director was asked); otherwise each line goes in the script's own.
    const std::string bytes =
        rounds_fit_script(original, rows) ? original : utf8_script_from_1252(original);
    const TextEncoding encoding = script_encoding(bytes);
    const RoundsOfScript script = read_rounds(bytes);
    const std::size_t round_count = script.round_lines.size();

    // The row that stands for each ROUND line: the first with its source.
    // Another row with the same source, or one with a source the script does
    // not have, is a new row.
    std::vector<int> owner(round_count, -1);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int source = rows[k].source;
        if (source >= 0 && std::size_t(source) < round_count && owner[std::size_t(source)] < 0)
            owner[std::size_t(source)] = int(k);
    }

    Output out;
    out.usual_end = usual_line_end(script.lines);
    out.bytes = byte_order_mark(bytes);
    std::size_t next = 0; // rows are written in order: rows[0, next) are out

    auto written = [&](const EveningRow& row) {
        std::string text;
        encoded_text(round_line_text(row), encoding, text);
        return text;
    };
    auto insert_row = [&](std::size_t k) { out.line(written(rows[k]), out.usual_end); };
    auto insert_rest = [&] {
        for (; next < rows.size(); ++next) insert_row(next);
    };

    std::size_t j = 0; // the ROUND line the walk reaches next
    for (std::size_t i = 0; i < script.lines.size(); ++i) {
        const TextLine& line = script.lines[i];
        const bool is_round = j < round_count && script.round_lines[j] == i;
        if (!is_round) {
            if (i == script.end_line && round_count == 0) insert_rest();
            out.line(line.content(bytes), line.ending);
            continue;
        }
        const int k = owner[j];
        if (k >= 0 && std::size_t(k) >= next) {
            for (; next < std::size_t(k); ++next) insert_row(next);
            const EveningRow& row = rows[next++];
            // A row the director left alone keeps its line as it was, spacing,
            // case and all; the values are compared too, so an edit is never lost.
            if (!row.changed && same_round(row, script.rows[j]))
                out.line(line.content(bytes), line.ending);
            else
                out.line(written(row), line.ending);
        }
        // Otherwise the row was removed, or moved up and written already: the line goes.
        if (++j == round_count) insert_rest();
    }
    insert_rest();
    return out.bytes;
}

void plan_evening(const std::string& bytes)
{
    evening_plan.clear();
    for (const EveningRow& row : rows_from_script(bytes)) evening_plan.push_back({row.play, row.change});
}

int rounds_read_after(const std::vector<EveningRow>& rows, int running)
{
    int after_played = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].source == running) return int(i) + 1;
        if (rows[i].source >= 0 && rows[i].source < running) after_played = int(i) + 1;
    }
    return after_played;
}

const char* row_state_text(const EveningRow& row, int running)
{
    if (row.source < 0 || running < 0 || row.source > running) return "";
    return row.source == running ? "loopt" : "klaar";
}

bool same_round(const EveningRow& a, const EveningRow& b)
{
    return a.play == b.play && a.alarm1 == b.alarm1 && a.alarm2 == b.alarm2 && a.change == b.change &&
           a.end_word == b.end_word;
}
