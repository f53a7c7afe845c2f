// Saving the composed evening into the loaded script or as a new one, under
// the rules of every save.
#include "evening_save.h"

#include "core/app_state.h"
#include "core/file_names.h"
#include "core/open_boxes.h"
#include "core/platform.h"
#include "script/evening_rounds.h"
#include "script/interpreter.h"
#include "script/rewriter.h"
#include "script/settings_save.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The dialog lets no empty evening through; a save never writes one either.
bool refused_as_empty(const std::vector<EveningRow>& rows)
{
    if (!rows.empty()) return false;
    show_box("Een avond heeft minstens \xC3\xA9\xC3\xA9n ronde.", "Avond", BOX_ICONWARNING);
    return true;
}

// The rows say what the script's ROUND lines say, in the same order: saving
// them would change no round, whatever was typed, removed and added back.
bool same_rounds(const std::vector<EveningRow>& rows, const std::vector<EveningRow>& held)
{
    if (rows.size() != held.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!same_round(rows[i], held[i])) return false;
    return true;
}

} // namespace

int save_rounds_if_wanted(const char* script, const std::vector<EveningRow>& rows,
                          const std::string& bytes_when_opened, int running)
{
    if (refused_as_empty(rows)) return -1;
    if (same_rounds(rows, rows_from_script(bytes_when_opened))) return 1;
    // The script named in the question is the one saved into, whatever the
    // boxes let happen meanwhile.
    char path[PATH_SIZE];
    copy_text(path, script);
    int result = 1;
    app.saving = 1;
    if (confirm_save("Avond", std::string("De ronden opslaan in ") + path + "?")) {
        const std::string bytes = rewrite_rounds_text(bytes_when_opened, rows);
        const int rounds_read = running >= 0 ? rounds_read_after(rows, running) : -1;
        result = replace_script_bytes(path, bytes, &bytes_when_opened, rounds_read);
        if (result == 0) plan_evening(bytes);
    }
    if (result == 0) say_session_goes_on();
    app.saving = 0;
    return result;
}

bool refused_as_name(const char* path)
{
    if (std::strlen(path) >= std::size_t(PATH_SIZE)) {
        show_box("Fout: de naam van het script is te lang.\nHet script is niet opgeslagen.", "Avond", BOX_ICONERROR);
        return true;
    }
    const char* problem = file_name_problem(path);
    if (!problem) return false;
    show_box((std::string(problem) + "\nHet script is niet opgeslagen.").c_str(), "Avond", BOX_ICONERROR);
    return true;
}

int save_rounds_as(const char* path, const std::vector<EveningRow>& rows)
{
    if (!path || !*path) return -1;
    if (refused_as_empty(rows)) return -1;
    if (refused_as_name(path)) return -1;

    std::string bytes;
    auto add = [&bytes](const char* line) {
        bytes += line;
        bytes += "\r\n";
    };
    add("# Tafeltempo - avond samengesteld");
    char colors[4][PATH_SIZE];
    color_save_lines(colors);
    for (const auto& line : colors) add(line);
    char tunes[SIGNAL_SLOT_COUNT][PATH_SIZE];
    tune_save_lines(tunes);
    for (const auto& line : tunes) add(line);
    if (app.sound_player == PLAYER_SHELL) add("Tune Player Shell");
    char font[PATH_SIZE];
    font_save_line(font);
    add(font);
    if (app.web_port) {
        char web[PATH_SIZE];
        web_save_line(web, app.web_port, app.web_remote != 0);
        add(web);
    }
    add("END PRO");
    for (const EveningRow& row : rows) add(round_line_text(row).c_str());
    add("END");

    app.saving = 1;
    const bool written = write_script_file(path, bytes);
    app.saving = 0;
    if (!written) return -1;
    // The new script is the loaded one from now on, as if it had been chosen.
    copy_text(app.script_path, path);
    load_script();
    return 0;
}
