// The script rewriter. It copies the old script through a stream of its own, so
// a tick, F2 or F3 handled inside one of its message boxes cannot take lines
// from the copy; the new version replaces the script in one move, never before
// it is completely written, so a failure cannot lose the club's script.
#include "rewriter.h"

#include "app/platform.h"
#include "script/interpreter.h"
#include "script/line_parser.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int MAX_WRITTEN_LINE = 258;

struct NewLine {
    std::string text;
    ScriptLine fields;
    bool placed;
};

// Equal ignoring case, with both slashes alike; two empty texts are unequal.
bool same_text(const char* a, const char* b)
{
    const int la = int(std::strlen(a)), lb = int(std::strlen(b));
    return paths_equal(a, b, la > lb ? la : lb) != 0;
}

bool write_line(std::FILE* out, const std::string& text)
{
    // CR LF written explicitly: the same bytes on every runtime.
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fputs("\r\n", out) >= 0;
}

void strip_trailing_blanks(std::string& text)
{
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
}

std::vector<NewLine> prepare(const char (*lines)[PATH_SIZE], int count)
{
    std::vector<NewLine> prepared(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        NewLine& n = prepared[i];
        n.text.assign(lines[i], strnlen(lines[i], PATH_SIZE));
        if (n.text.size() > std::size_t(MAX_WRITTEN_LINE)) n.text.resize(MAX_WRITTEN_LINE);
        n.fields = ScriptLine{};
        parse_script_line(n.text.c_str(), n.fields);
        n.placed = false;
    }
    return prepared;
}

NewLine* replacement_for(const ScriptLine& line, int line_kind, std::vector<NewLine>& new_lines, int kind, int mode)
{
    if (line_kind != kind || new_lines.empty()) return nullptr;
    if (mode == 0) return &new_lines[0];
    if (mode != 1) return nullptr;
    for (NewLine& n : new_lines)
        if (same_text(n.fields.keyword, line.keyword) && same_text(n.fields.word, line.word)) return &n;
    return nullptr;
}

// Copies the old script into out, placing the new lines. False when a write failed.
bool copy_with_replacements(std::FILE* old_script, std::FILE* out, std::vector<NewLine>& new_lines, int kind,
                            int mode)
{
    bool ok = true;
    bool replacing = true;
    std::string text;
    int has_line_end = 0;
    while (read_full_line(old_script, text, has_line_end)) {
        strip_trailing_blanks(text);
        if (text.empty() || text[0] == '#') {
            ok = write_line(out, text) && ok;
            continue;
        }
        ScriptLine line{};
        const int line_kind = parse_script_line(text.c_str(), line);
        if (line_kind == KIND_END || !replacing) {
            replacing = false;
            ok = write_line(out, text) && ok;
            continue;
        }
        NewLine* replacement = replacement_for(line, line_kind, new_lines, kind, mode);
        if (replacement) replacement->placed = true;
        ok = write_line(out, replacement ? replacement->text : text) && ok;
    }
    return ok;
}

// What found no place goes to the bottom, each with its own warning.
bool append_unplaced(std::FILE* out, const std::vector<NewLine>& new_lines)
{
    bool ok = true;
    for (const NewLine& n : new_lines) {
        if (n.placed) continue;
        ok = write_line(out, n.text) && ok;
        std::snprintf(app.message_buffer, sizeof app.message_buffer,
                      "%s\n\nOnderaan geplaatst, geen geschikte regel gevonden om te vervangen", n.text.c_str());
        platform_message_box(app.message_buffer, "Waarschuwing", BoxOwner::none, BOX_ICONWARNING);
    }
    return ok;
}

void report_temporary_failure()
{
    platform_message_box("maken hulpfile tmp_script.clk mislukt", "???", BoxOwner::none, BOX_ICONERROR);
}

} // namespace

int rewrite_script(const char (*lines)[PATH_SIZE], int count, int kind, int mode)
{
    open_script();
    if (!app.script_file) {
        platform_message_box("file niet gevonden", app.script_path, BoxOwner::none, BOX_ICONERROR);
        return -1;
    }
    std::remove(temporary_script);
    std::FILE* out = std::fopen(temporary_script, "wb");
    if (!out) {
        report_temporary_failure();
        return -1; // the script stays open at its start
    }
    // The copy owns the stream from here on; the interpreter sees no script.
    std::FILE* old_script = app.script_file;
    app.script_file = nullptr;

    std::vector<NewLine> new_lines = prepare(lines, count);
    bool ok = copy_with_replacements(old_script, out, new_lines, kind, mode);
    std::fclose(old_script);
    ok = append_unplaced(out, new_lines) && ok;
    ok = std::fflush(out) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::remove(temporary_script);
        report_temporary_failure();
        return -1;
    }
    if (!platform_replace_file(temporary_script, app.script_path)) {
        std::snprintf(app.message_buffer, sizeof app.message_buffer,
                      "Nieuwe versie opgeslagen in tmp_script.clk\nRename naar %s mislukt", app.script_path);
        platform_message_box(app.message_buffer, "Fout", BoxOwner::none, BOX_ICONERROR);
    }
    return 0;
}
