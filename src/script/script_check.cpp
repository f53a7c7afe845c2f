// The load check: the script's lines read as the interpreter reads them, with
// the same parser, but only to find what would go wrong at that line later in
// the evening. Each message says what the clock would do and how to mend it.
#include "script_check.h"

#include "core/app_state.h"
#include "core/file_names.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/room_message.h"
#include "core/signal_slots.h"
#include "script/begin_line.h"
#include "core/text_encoding.h"
#include "script/evening.h"
#include "script/line_parser.h"
#include "script/script_file.h"
#include "script/script_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

// A line in the box: enough to recognise it in the editor.
constexpr std::size_t SHOWN_CHARACTERS = 60;

// Text as a box can show it: control characters (a tab, a stray NUL) as
// blanks, cut short with "..." when long.
std::string shown_text(std::string_view text)
{
    std::string out;
    for (char c : text.substr(0, SHOWN_CHARACTERS))
        out.push_back(static_cast<unsigned char>(c) < 32 || c == 127 ? ' ' : c);
    if (text.size() > SHOWN_CHARACTERS) out += "...";
    return out;
}

bool is_absolute(const std::string& path)
{
    if (!path.empty() && is_separator(path[0])) return true;
    const bool letter = path.size() > 1 && ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
    return letter && path[1] == ':';
}

// A path as the clock opens it: Windows ignores trailing blanks and dots.
std::string trimmed_path(const char* path)
{
    char trimmed[PATH_SIZE];
    copy_text(trimmed, path);
    trim_path_end(trimmed);
    return trimmed;
}

// What the reading of the lines gathers for the script as a whole.
struct Scan {
    Scan(const std::string& b, const SoundLookup& lookup) : bytes(b), sound_at(lookup) {}

    const std::string& bytes;
    const SoundLookup& sound_at;
    std::vector<ScriptProblem> problems;
    int line_number = 0;
    TextLine line;
    bool prologue_ended = false; // an END PRO before any ROUND line
    int first_round = 0;         // the line of the first ROUND
    bool closing_end = false;
    bool signal_named = false;   // a TUNE slot or a ROUND end names a file

    void add(std::string text)
    {
        problems.push_back({line_number, std::move(text), shown_text(line.content(bytes))});
    }
};

void check_sound(Scan& scan, const std::string& path)
{
    if (path.empty()) return;
    scan.signal_named = true;
    if (names_a_device(path.c_str())) {
        scan.add(shown_text(path) + " is in Windows de naam van een apparaat, geen geluid. Kies een andere naam.");
        return;
    }
    const PathKind kind = scan.sound_at(path);
    if (kind == PathKind::file || kind == PathKind::read_only_file) return;
    const std::string name = shown_text(path);
    if (kind == PathKind::folder)
        scan.add(name + " is een map, geen geluid. Noem het geluidsbestand zelf, met zijn map ervoor.");
    else if (is_absolute(path))
        scan.add("het geluid " + name + " is niet gevonden. Zet het bestand daar neer of verbeter de naam.");
    else
        scan.add("het geluid " + name +
                 " is niet gevonden in de werkmap. Zet het bestand daar neer of verbeter de naam.");
}

void check_round(Scan& scan, const std::string& text, const ScriptLine& fields)
{
    if (!scan.first_round) scan.first_round = scan.line_number;
    // A comma or dot reads as whole minutes (22,5 plays as 22:00), trailing
    // letters and a second colon are dropped: the composer marks the same.
    for (const MisreadTime& misread : misread_round_times(text)) scan.add(misread.message);
    if (fields.tail[0] == '#') {
        scan.add("een # telt alleen als commentaar in de eerste kolom; hier wordt \"" + shown_text(fields.tail) +
                 "\" gelezen als het geluid aan het eind van de ronde. Zet het commentaar op een eigen regel.");
        return;
    }
    // As the interpreter chooses the end sound: nothing is the break signal,
    // "extra" the extra signal, anything else a file.
    if (static_cast<unsigned char>(fields.tail[0]) <= 32 || begins_with_word(fields.tail, "EXTRA")) return;
    check_sound(scan, trimmed_path(fields.tail));
}

void check_tune(Scan& scan, const ScriptLine& fields)
{
    for (int slot = 0; slot < SIGNAL_SLOT_COUNT; ++slot)
        if (match_keyword(fields.word, SIGNAL_SLOTS[slot].keyword) == 1) {
            check_sound(scan, trimmed_path(fields.tail));
            return;
        }
}

void check_end(Scan& scan, const ScriptLine& fields)
{
    if (!ends_prologue(fields)) {
        scan.closing_end = true;
        return;
    }
    if (!scan.first_round) {
        scan.prologue_ended = true;
        return;
    }
    if (scan.prologue_ended) return;
    scan.add("END PRO staat na de eerste ROUND (regel " + std::to_string(scan.first_round) +
             "): de eerste ronde begint zodra het script geladen is. Zet END PRO na de instellingen, voor de "
             "eerste ROUND.");
    scan.prologue_ended = true;
}

void check_begin(Scan& scan, const ScriptLine& fields)
{
    BeginTime begin;
    std::string message;
    if (!read_begin_line(fields, begin, message)) scan.add(message);
}

void check_command_word(Scan& scan, const std::string& text)
{
    const std::vector<std::string> words = words_of(text);
    if (!words.empty() && words[0][0] == '#') {
        scan.add("een # telt alleen als commentaar in de eerste kolom. Haal de spaties of tabs voor de # weg.");
        return;
    }
    // Named first: a literal before a temporary string makes GCC 12 warn of an overlap.
    const std::string word = shown_text(words.empty() ? "" : words[0]);
    scan.add("\"" + word +
             "\" is geen opdracht: een regel begint met ROUND, COLOR, TUNE, FONT, SIZE, WEB of END. "
             "Verbeter het woord, of maak er commentaar van met een # in de eerste kolom.");
}

// The text a BERICHT line would show, refused as the clock would refuse it.
void check_bericht(Scan& scan, const ScriptLine& fields)
{
    const CheckedMessage checked = check_room_message(fields.tail);
    if (checked.result == MessageCheck::ok) return;
    scan.add(std::string(room_message_refusal(checked.result)) +
             " De klok slaat deze regel over. Verbeter de tekst na BERICHT.");
}

void check_line(Scan& scan)
{
    if (passed_over(scan.bytes, scan.line)) return;
    // The parser reads a line as a C string, as the interpreter hands it over.
    const std::string text = interpreter_text(scan.bytes, scan.line).c_str();
    ScriptLine fields{};
    fields.numbers[0] = fields.numbers[1] = fields.numbers[2] = fields.numbers[3] = NOT_GIVEN;
    switch (parse_script_line_quietly(text.c_str(), fields)) {
    case KIND_ROUND: check_round(scan, text, fields); break;
    case KIND_TUNE: check_tune(scan, fields); break;
    case KIND_END: check_end(scan, fields); break;
    case KIND_BEGIN: check_begin(scan, fields); break;
    case KIND_COLOR:
    case KIND_FONT:
    case KIND_SIZE:
    case KIND_WEB: break; // their own messages come as the clock reads them
    case KIND_BERICHT: check_bericht(scan, fields); break;
    default: check_command_word(scan, text); break;
    }
}

} // namespace

std::vector<ScriptProblem> check_script(const std::string& bytes, const SoundLookup& sound_at)
{
    const bool cut = bytes.size() > MAX_CHECKED_BYTES;
    const std::string checked = cut ? bytes.substr(0, MAX_CHECKED_BYTES) : bytes;
    Scan scan(checked, sound_at);
    for (std::size_t at = byte_order_mark(checked).size(); at < checked.size() && !scan.closing_end;) {
        scan.line = line_at(checked, at);
        at = scan.line.begin + scan.line.length + scan.line.ending.size();
        // The line the bound cuts through is not judged by its first half.
        if (cut && scan.line.ending.empty()) break;
        ++scan.line_number;
        check_line(scan);
    }

    // The script as a whole, as far as it was read.
    std::vector<ScriptProblem> whole;
    if (cut)
        whole.push_back({0, "Het script is groter dan 4 MB; alleen de eerste 4 MB zijn nagekeken.", ""});
    if (!scan.prologue_ended && (scan.first_round || !cut))
        whole.push_back({0,
                         "Het script heeft geen END PRO: de eerste ronde begint zodra het script geladen is. "
                         "Zet END PRO na de instellingen, voor de eerste ROUND.",
                         ""});
    if (!scan.signal_named && !cut)
        whole.push_back({0,
                         "Het script noemt geen enkel geluid: de klok geeft dan geen signalen. Zet TUNE-regels "
                         "met een geluidsbestand voor END PRO, zoals TUNE START TUNES\\start.wav.",
                         ""});
    if (!scan.closing_end && !cut)
        whole.push_back({0, "Het script heeft geen END aan het eind. Zet END op een eigen regel na de laatste ROUND.",
                         ""});
    // Line by line in order; a late END PRO was found after the lines before it.
    std::stable_sort(scan.problems.begin(), scan.problems.end(),
                     [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
    whole.insert(whole.end(), scan.problems.begin(), scan.problems.end());
    return whole;
}

std::string compose_check_message(const std::vector<ScriptProblem>& problems)
{
    if (problems.empty()) return "";
    std::string text = "Het script is nagekeken. Verbeter dit voordat de avond begint:\n";
    const std::size_t shown = std::min(problems.size(), MAX_SHOWN_PROBLEMS);
    for (std::size_t i = 0; i < shown; ++i) {
        const ScriptProblem& p = problems[i];
        text += "\n";
        if (p.line > 0) text += "Regel " + std::to_string(p.line) + ": ";
        text += p.text;
        if (p.line > 0) text += "\n    \"" + p.shown + "\"";
    }
    if (problems.size() > shown) text += "\n\n... en nog " + std::to_string(problems.size() - shown) + ".";
    return text;
}

void check_loaded_script()
{
    std::FILE* file = nullptr;
    if (open_script_file(app.script_path, &file) != ScriptOpen::opened) return;
    std::string bytes;
    read_open_script(file, bytes); // what was read is checked; past the limit the check says so
    std::fclose(file);
    bytes = utf8_text(bytes, script_encoding(bytes)); // names are checked as the interpreter reads them

    const std::vector<ScriptProblem> problems = check_script(bytes, [](const std::string& path) {
        return platform_path_kind(in_work_dir(path.c_str()).c_str());
    });
    if (problems.empty()) return;
    // Copied: a script chosen while the box is open changes the path.
    const std::string caption = app.script_path;
    script_message_box(compose_check_message(problems).c_str(), caption.c_str(), BOX_ICONWARNING);
}
