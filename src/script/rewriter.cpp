// The script rewriter. A save works on the script's bytes read whole through
// a stream of its own, so a tick, F2 or F3 handled inside one of its message
// boxes cannot take lines from it. Only the lines a save replaces or places
// change; every other byte (blanks, line ends, a byte order mark, whatever
// follows END) is the club's and stays. The new version goes to a temporary
// file made for this save alone and replaces the script in one move, never
// before it is completely written, so a failure cannot lose the club's script.
#include "rewriter.h"

#include "core/open_boxes.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/text_encoding.h"
#include "core/whole_file.h"
#include "script/line_parser.h"
#include "script/script_file.h"
#include "script/script_text.h"
#include "script/session_record.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- The text side.

struct NewLine {
    std::string text;
    ScriptLine fields;
    bool placed;
};

std::vector<NewLine> prepare(const std::vector<std::string>& lines)
{
    std::vector<NewLine> prepared(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        NewLine& n = prepared[i];
        n.text = lines[i];
        // One line stays one line, whatever a path or face held.
        const std::size_t line_end = n.text.find_first_of("\r\n");
        if (line_end != std::string::npos) n.text.resize(line_end);
        n.text.resize(utf8_cut(n.text, MAX_WRITTEN_LINE));
        n.fields = ScriptLine{};
        parse_script_line_quietly(n.text.c_str(), n.fields);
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

// What the prologue holds: the line each replaced line takes, and where the
// lines that replaced nothing go.
struct Prologue {
    std::vector<NewLine*> replaced; // per line of the script; null: copied as it is
    std::size_t end;                // the line they go before; the line count: after everything
    bool exists = true;             // false when the first command line is the closing END
};

Prologue read_prologue(const std::string& bytes, const std::vector<TextLine>& lines, std::vector<NewLine>& new_lines,
                       int kind, int mode)
{
    Prologue p;
    p.replaced.assign(lines.size(), nullptr);
    p.end = lines.size();
    bool any_command = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (passed_over(bytes, lines[i])) continue;
        ScriptLine fields{};
        const int line_kind = parse_script_line_quietly(interpreter_text(bytes, lines[i]).c_str(), fields);
        if (line_kind == KIND_END) {
            if (p.end == lines.size()) p.end = i;
            p.exists = any_command || ends_prologue(fields);
            break; // nothing after the first END line is replaced, or read
        }
        // Without END PRO the rounds begin the evening: the next load reads up to the first.
        if (line_kind == KIND_ROUND && p.end == lines.size()) p.end = i;
        any_command = true;
        NewLine* replacement = replacement_for(fields, line_kind, new_lines, kind, mode);
        if (replacement) replacement->placed = true;
        p.replaced[i] = replacement;
    }
    return p;
}

void place_unplaced(std::string& out, std::vector<NewLine>& new_lines, std::string_view line_end,
                    std::vector<std::string>* named)
{
    for (NewLine& n : new_lines) {
        if (n.placed) continue;
        out.append(n.text).append(line_end);
        n.placed = true;
        if (named) named->push_back(n.text);
    }
}

bool any_unplaced(const std::vector<NewLine>& new_lines)
{
    for (const NewLine& n : new_lines)
        if (!n.placed) return true;
    return false;
}

// ---- The file side.

void report_temporary_failure(const std::string& name)
{
    const std::string text = "maken hulpfile " + name + " mislukt";
    show_box(text.c_str(), "???", BOX_ICONERROR);
}

struct TemporaryFile {
    std::string name; // as the messages name it: relative in the working folder
    std::string full;
    std::FILE* out = nullptr;
};

// The folder a file goes into, with its separator; "" for a bare name.
std::string folder_of(const std::string& path)
{
    std::size_t end = path.size();
    while (end > 0 && !is_separator(path[end - 1]) && !(end == 2 && path[1] == ':')) --end;
    return path.substr(0, end);
}

// tmp_script.clk beside the file it will replace, so the one move never
// crosses a folder and a save elsewhere needs nothing of the working folder;
// tmp_script1.clk and on when that name is taken (by the script itself, or
// by a file another program left there).
TemporaryFile create_temporary(const char* destination)
{
    constexpr int MAX_TRIES = 100;
    const std::string folder = folder_of(destination);
    auto named = [&folder](const std::string& bare) {
        TemporaryFile t;
        t.full = in_work_dir((folder + bare).c_str());
        char name[PATH_SIZE];
        copy_text(name, t.full.c_str());
        make_relative_to_work_dir(name);
        t.name = name;
        return t;
    };
    for (int i = 0; i < MAX_TRIES; ++i) {
        TemporaryFile t = named(i == 0 ? temporary_script : "tmp_script" + std::to_string(i) + ".clk");
        if (platform_path_kind(t.full.c_str()) != PathKind::none) continue;
        t.out = platform_create_new_file(t.full.c_str());
        if (t.out || platform_path_kind(t.full.c_str()) == PathKind::none) return t;
    }
    return named(temporary_script);
}

// The new version is gone with its temporary file: the script is as it was.
void report_failed_move(const char* script)
{
    std::snprintf(app.message_buffer, sizeof app.message_buffer, "Opslaan in %s mislukt", script);
    show_box(app.message_buffer, "Fout", BOX_ICONERROR);
}

bool refused_read_only(const char* path, const char* consequence)
{
    if (platform_path_kind(in_work_dir(path).c_str()) != PathKind::read_only_file) return false;
    std::snprintf(app.message_buffer, sizeof app.message_buffer, "%s is alleen-lezen.\n%s", path, consequence);
    show_box(app.message_buffer, "Fout", BOX_ICONERROR);
    return true;
}

// Past the first rounds ROUND lines of a freshly opened script, where the
// interpreter stood after reading them. It stops before the closing END, so
// that END still ends the evening and what follows it is never read.
void skip_rounds(std::FILE* script, int rounds)
{
    RawLine line;
    for (int seen = 0; seen < rounds;) {
        const long before = std::ftell(script);
        if (!read_raw_line(script, line)) return;
        if (is_passed_over(line)) continue;
        ScriptLine fields{};
        const int kind = parse_script_line_quietly(line.text, fields);
        if (kind == KIND_END && !ends_prologue(fields)) {
            if (before >= 0) std::fseek(script, before, SEEK_SET);
            return;
        }
        if (kind == KIND_ROUND) ++seen;
    }
}

// A session reads its script as it goes: after a save it reads on in the
// saved script, past rounds_read ROUND lines (where the saved rounds put the
// round that runs). Before the first round the script stays closed, as a
// load leaves it.
void reopen_at_place(bool was_open, int rounds_read)
{
    if (!was_open || app.round_number <= 0 || app.script_file) return;
    if (open_interpreter_script(app.script_path) != ScriptOpen::opened) return;
    app.round_number = rounds_read;
    skip_rounds(app.script_file, rounds_read);
}

enum class Saved { yes, not_made, not_written, not_moved };

// The one way a script reaches the disk: the whole of bytes into a new
// temporary file, then one move over path. The interpreter's own stream is
// closed meanwhile (Windows moves nothing over an open file) and opened again
// at its place before any message, so F2 inside a box reads the saved script.
Saved save_through_temporary(const char* path, const std::string& bytes, int rounds_read = -1)
{
    const bool was_open = app.script_file != nullptr;
    close_script();
    TemporaryFile temporary = create_temporary(path);
    Saved saved = Saved::yes;
    if (!temporary.out) {
        saved = Saved::not_made;
    } else {
        const WholeWrite written = write_whole_file(temporary.out, temporary.full, in_work_dir(path), bytes);
        if (written == WholeWrite::not_written) saved = Saved::not_written;
        if (written == WholeWrite::not_moved) saved = Saved::not_moved;
    }
    reopen_at_place(was_open, saved == Saved::yes && rounds_read >= 0 ? rounds_read : app.round_number);
    // A crash from now on finds the session's record fitting the saved script.
    if (saved == Saved::yes) keep_session_record_after_save();
    if (saved == Saved::not_made || saved == Saved::not_written) report_temporary_failure(temporary.name);
    if (saved == Saved::not_moved) report_failed_move(path);
    return saved;
}

enum class ScriptRead { read, missing, refused };

// The whole script into bytes, after a box when it is saved as UTF-16 (the
// box of a load), too long or unreadable. A missing script is for the caller
// to report.
ScriptRead read_whole(const char* script, std::string& bytes)
{
    bytes.clear();
    std::FILE* file = nullptr;
    const ScriptOpen opened = open_script_file(script, &file);
    if (opened == ScriptOpen::missing) return ScriptRead::missing;
    if (opened != ScriptOpen::opened) {
        report_script_open(opened, script);
        return ScriptRead::refused;
    }
    const bool failed = !read_open_script(file, bytes);
    std::fclose(file);
    if (bytes.size() > MAX_SCRIPT_BYTES) {
        bytes.clear();
        script_message_box("Dit bestand is groter dan 4 MB en is geen script; het wordt niet gelezen.", script,
                           BOX_ICONERROR);
        return ScriptRead::refused;
    }
    if (failed) {
        bytes.clear();
        script_message_box("Lezen van het script mislukt.", script, BOX_ICONERROR);
        return ScriptRead::refused;
    }
    return ScriptRead::read;
}

// One box for a script that is not there, or none chosen; a settings save
// says both, as it always has.
void report_missing(const char* script, bool settings_save)
{
    if (settings_save || !script[0]) report_script_open(ScriptOpen::missing, script);
    if (settings_save || script[0]) show_box("file niet gevonden", script, BOX_ICONERROR);
}

// The refusals of every save into an existing script; current: its bytes now.
bool may_replace(const char* script, std::string& current, bool settings_save)
{
    const ScriptRead read = read_whole(script, current);
    if (read == ScriptRead::missing) report_missing(script, settings_save);
    if (read != ScriptRead::read) return false;
    return !refused_read_only(script, "De instellingen zijn niet opgeslagen.");
}

// The new lines (UTF-8, as every text inside) in the script's own encoding.
// When a Windows-1252 script cannot hold one, the director chooses: the
// whole script turned into UTF-8 (with a byte order mark), or no save.
bool in_script_encoding(const char* script, std::string& bytes, std::vector<std::string>& lines)
{
    const TextEncoding encoding = script_encoding(bytes);
    std::vector<std::string> encoded(lines.size());
    bool fits = true;
    for (std::size_t i = 0; i < lines.size(); ++i) fits = encoded_text(lines[i], encoding, encoded[i]) && fits;
    if (fits) {
        lines = encoded;
        return true;
    }
    if (!may_save_as_utf8(script)) return false;
    bytes = utf8_script_from_1252(bytes);
    return true;
}

} // namespace

bool may_save_as_utf8(const char* script)
{
    const int answer = script_message_box(
        "Deze naam past niet in de tekenset van dit script (Windows-1252).\n"
        "Ja: het script wordt als UTF-8 opgeslagen. Nee: er wordt niets opgeslagen.",
        script, BOX_YESNO | BOX_ICONQUESTION);
    return answer == ANSWER_YES;
}

std::string rewrite_settings_text(const std::string& bytes, const std::vector<std::string>& lines, int kind,
                                  int mode, std::vector<std::string>* appended_after_end)
{
    std::vector<NewLine> new_lines = prepare(lines);
    const std::vector<TextLine> text_lines = split_lines(bytes);
    const std::string_view line_end = usual_line_end(text_lines);
    const Prologue prologue = read_prologue(bytes, text_lines, new_lines, kind, mode);

    std::string out;
    out.reserve(bytes.size() + 64 * new_lines.size());
    out.append(byte_order_mark(bytes));
    for (std::size_t i = 0; i < text_lines.size(); ++i) {
        const TextLine& line = text_lines[i];
        // Only the last line can lack a line end, so a line placed here never joins the one before.
        if (prologue.exists && i == prologue.end) place_unplaced(out, new_lines, line_end, nullptr);
        if (prologue.replaced[i])
            out.append(prologue.replaced[i]->text);
        else
            out.append(line.content(bytes));
        out.append(line.ending);
    }
    if (!any_unplaced(new_lines)) return out;
    if (!text_lines.empty() && text_lines.back().ending.empty()) out.append(line_end);
    place_unplaced(out, new_lines, line_end, prologue.exists ? nullptr : appended_after_end);
    return out;
}

bool read_script_bytes(const char* script, std::string& bytes)
{
    const ScriptRead read = read_whole(script, bytes);
    if (read == ScriptRead::missing) report_missing(script, false);
    return read == ScriptRead::read;
}

int replace_script_bytes(const char* script, const std::string& bytes, const std::string* expected, int rounds_read)
{
    std::string current;
    if (!may_replace(script, current, false)) return -1;
    if (expected && current != *expected) {
        show_box("Het script is gewijzigd sinds dit venster openging.\n"
                 "Er is niets opgeslagen; open het venster opnieuw.",
                 "Fout", BOX_ICONERROR);
        return -1;
    }
    return save_through_temporary(script, bytes, rounds_read) == Saved::yes ? 0 : -1;
}

bool write_script_file(const char* path, const std::string& bytes)
{
    if (refused_read_only(path, "Het script is niet opgeslagen.")) return false;
    if (!path[0] || platform_path_kind(in_work_dir(path).c_str()) == PathKind::folder) {
        std::snprintf(app.message_buffer, sizeof app.message_buffer, "Opslaan in %s mislukt", path);
        show_box(app.message_buffer, "Fout", BOX_ICONERROR);
        return false;
    }
    return save_through_temporary(path, bytes) == Saved::yes;
}

int rewrite_script(const char* script, const char (*lines)[PATH_SIZE], int count, int kind, int mode)
{
    std::string bytes;
    if (!may_replace(script, bytes, true)) return -1;
    std::vector<std::string> new_lines;
    for (int i = 0; i < count; ++i) new_lines.emplace_back(lines[i], strnlen(lines[i], PATH_SIZE));
    if (!in_script_encoding(script, bytes, new_lines)) return -1;
    std::vector<std::string> after_end;
    const std::string text = rewrite_settings_text(bytes, new_lines, kind, mode, &after_end);
    if (save_through_temporary(script, text) != Saved::yes) return -1;
    // Said once the lines are written: the save did not put them where the next load reads them.
    for (const std::string& line : after_end) {
        std::snprintf(app.message_buffer, sizeof app.message_buffer,
                      "%s\n\nOnderaan geplaatst, geen geschikte regel gevonden om te vervangen", line.c_str());
        show_box(app.message_buffer, "Waarschuwing", BOX_ICONWARNING);
    }
    return 0;
}
