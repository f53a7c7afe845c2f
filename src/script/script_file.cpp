// Opening and closing the script file, apart from what reads it, so that the
// rewriter can open a script without the interpreter.
#include "script_file.h"

#include "core/app_state.h"
#include "core/file_names.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/text_encoding.h"
#include "script/evening_rounds.h"
#include "script/line_parser.h"

#include <cstring>
#include <string>

bool read_open_script(std::FILE* file, std::string& bytes)
{
    char chunk[16384];
    for (std::size_t got; bytes.size() <= MAX_SCRIPT_BYTES && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.append(chunk, got);
    return std::ferror(file) == 0;
}

void close_script()
{
    if (app.script_file) std::fclose(app.script_file);
    app.script_file = nullptr;
}

ScriptOpen open_script_file(const char* path, std::FILE** file)
{
    *file = nullptr;
    // Read-only: a write-protected script must still run. Binary, so that line
    // ends read the same on every runtime.
    const std::string full = in_work_dir(path);
    if (!path[0]) return ScriptOpen::missing;
    if (names_a_device(full.c_str())) return ScriptOpen::device;
    std::FILE* f = platform_open_regular_file(full.c_str());
    if (!f) return ScriptOpen::missing;
    unsigned char head[4096];
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    const bool utf16 = got >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF));
    const bool not_text = !utf16 && std::memchr(head, 0, got) != nullptr;
    if (utf16 || not_text) {
        std::fclose(f);
        return utf16 ? ScriptOpen::utf16 : ScriptOpen::not_text;
    }
    std::fseek(f, 0, SEEK_SET);
    *file = f;
    return ScriptOpen::opened;
}

void report_script_open(ScriptOpen result, const char* path)
{
    if (result == ScriptOpen::utf16)
        script_message_box("Dit script is als Unicode (UTF-16) opgeslagen en kan niet gelezen worden.\n"
                           "Open het in Kladblok, kies Bestand > Opslaan als, zet Codering op ANSI of UTF-8 "
                           "en sla het op.",
                           path, BOX_ICONERROR);
    else if (result == ScriptOpen::not_text)
        script_message_box("Dit bestand is geen platte tekst en kan niet als script gelezen worden.\n"
                           "Is het als Unicode opgeslagen? Open het in Kladblok, kies Bestand > Opslaan als, "
                           "zet Codering op ANSI of UTF-8 en sla het op.",
                           path, BOX_ICONERROR);
    else if (result == ScriptOpen::device)
        script_message_box("Dit is in Windows de naam van een apparaat (zoals COM1 of AUX), geen scriptbestand.",
                           path, BOX_ICONERROR);
    else if (result == ScriptOpen::missing)
        script_message_box(path[0] ? "Scriptbestand niet gevonden" : "Selecteer eerst een script", path, BOX_ICONERROR);
}

namespace {

// As much of a script as its rounds are read from; the read position goes
// back to the start.
std::string planned_bytes(std::FILE* file)
{
    std::string bytes;
    read_open_script(file, bytes);
    std::fseek(file, 0, SEEK_SET);
    return bytes;
}

} // namespace

std::vector<EveningRow> rounds_of_script_file(const char* path)
{
    std::FILE* file = nullptr;
    if (open_script_file(path, &file) != ScriptOpen::opened) return {};
    const std::string bytes = planned_bytes(file);
    std::fclose(file);
    return rows_from_script(bytes);
}

ScriptOpen open_interpreter_script(const char* path, std::string* planned)
{
    const ScriptOpen opened = open_script_file(path, &app.script_file);
    if (opened != ScriptOpen::opened) return opened;
    const std::string bytes = planned_bytes(app.script_file);
    app.script_utf8 = script_encoding(bytes) == TextEncoding::utf8;
    if (planned) *planned = bytes;
    return opened;
}

void open_script()
{
    close_script();
    std::string bytes;
    const ScriptOpen opened = open_interpreter_script(app.script_path, &bytes);
    // The rounds of the script just opened, for "RONDE 3 van 8" and the expected end.
    plan_evening(bytes);
    report_script_open(opened, app.script_path);
}
