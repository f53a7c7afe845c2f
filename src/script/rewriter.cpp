// The script rewriter. It copies the old script through a stream of its own, so
// a tick, F2 or F3 handled inside one of its message boxes cannot take lines
// from the copy; the new version goes to a temporary file made for this save
// alone and replaces the script in one move, never before it is completely
// written, so a failure cannot lose the club's script.
#include "rewriter.h"

#include "core/paths.h"
#include "core/platform.h"
#include "script/script_file.h"
#include "script/line_parser.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {


struct NewLine {
    std::string text;
    ScriptLine fields;
    bool placed;
};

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
    if (mode == REWRITE_ALL_OF_KIND) return &new_lines[0];
    if (mode != REWRITE_SAME_SLOT) return nullptr;
    for (NewLine& n : new_lines)
        if (same_word(n.fields.keyword, line.keyword) && same_word(n.fields.word, line.word)) return &n;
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

void report_temporary_failure(const std::string& name)
{
    const std::string text = "maken hulpfile " + name + " mislukt";
    platform_message_box(text.c_str(), "???", BoxOwner::none, BOX_ICONERROR);
}

struct TemporaryFile {
    std::string name; // as the messages name it: in the working folder
    std::string full;
    std::FILE* out = nullptr;
};

// tmp_script.clk, or tmp_script1.clk and on when that name is taken (by the
// script itself, or by a version an earlier failed save left there).
TemporaryFile create_temporary()
{
    constexpr int MAX_TRIES = 100;
    for (int i = 0; i < MAX_TRIES; ++i) {
        TemporaryFile t;
        t.name = i == 0 ? temporary_script : "tmp_script" + std::to_string(i) + ".clk";
        t.full = in_work_dir(t.name.c_str());
        if (platform_path_kind(t.full.c_str()) != PathKind::none) continue;
        t.out = platform_create_new_file(t.full.c_str());
        if (t.out || platform_path_kind(t.full.c_str()) == PathKind::none) return t;
    }
    return {temporary_script, in_work_dir(temporary_script), nullptr};
}

void report_failed_move(const TemporaryFile& temporary, const char* script)
{
    // Name the new version only where it really is.
    if (platform_path_kind(temporary.full.c_str()) != PathKind::none)
        std::snprintf(app.message_buffer, sizeof app.message_buffer, "Nieuwe versie opgeslagen in %s\nRename naar %s mislukt",
                      temporary.name.c_str(), script);
    else
        std::snprintf(app.message_buffer, sizeof app.message_buffer, "Opslaan in %s mislukt", script);
    platform_message_box(app.message_buffer, "Fout", BoxOwner::none, BOX_ICONERROR);
}

// Nothing is touched when the script cannot be saved into: missing, saved as
// UTF-16, or write-protected.
bool open_for_copy(const char* script, std::FILE** old_script)
{
    const ScriptOpen opened = open_script_file(script, old_script);
    if (opened == ScriptOpen::utf16) {
        report_script_open(opened, script);
        return false;
    }
    if (opened == ScriptOpen::missing) {
        close_script();
        report_script_open(opened, script);
        platform_message_box("file niet gevonden", script, BoxOwner::none, BOX_ICONERROR);
        return false;
    }
    if (platform_path_kind(in_work_dir(script).c_str()) == PathKind::read_only_file) {
        std::fclose(*old_script);
        std::snprintf(app.message_buffer, sizeof app.message_buffer,
                      "%s is alleen-lezen.\nDe instellingen zijn niet opgeslagen.", script);
        platform_message_box(app.message_buffer, "Fout", BoxOwner::none, BOX_ICONERROR);
        return false;
    }
    return true;
}

} // namespace

int rewrite_script(const char* script, const char (*lines)[PATH_SIZE], int count, int kind, int mode)
{
    std::FILE* old_script = nullptr;
    if (!open_for_copy(script, &old_script)) return -1;
    // A running session ends at its next round: the interpreter sees no script.
    close_script();
    TemporaryFile temporary = create_temporary();
    if (!temporary.out) {
        // Nothing was written: the script stays open at its start, so the session reads on from there.
        app.script_file = old_script;
        report_temporary_failure(temporary.name);
        return -1;
    }

    std::vector<NewLine> new_lines = prepare(lines, count);
    bool ok = copy_with_replacements(old_script, temporary.out, new_lines, kind, mode);
    std::fclose(old_script);
    ok = append_unplaced(temporary.out, new_lines) && ok;
    ok = std::fflush(temporary.out) == 0 && ok;
    ok = std::fclose(temporary.out) == 0 && ok;
    if (!ok) {
        std::remove(temporary.full.c_str());
        report_temporary_failure(temporary.name);
        return -1;
    }
    if (!platform_replace_file(temporary.full.c_str(), in_work_dir(script).c_str()))
        report_failed_move(temporary, script);
    return 0;
}
