// Saving the composed evening into the loaded script or as a new one, under
// the rules of every save.
#include "evening_save.h"

#include "core/app_state.h"
#include "core/file_names.h"
#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/signal_slots.h"
#include "core/time_of_day.h"
#include "script/evening.h"
#include "script/begin_line.h"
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

// "# 7 ronden, begin 19:45, einde ca. 22:53": what the evening is, for whoever opens the file.
std::string evening_comment(const std::vector<EveningRow>& rows, const BeginTime& begin)
{
    std::string text = "# " + std::to_string(rows.size()) + (rows.size() == 1 ? " ronde" : " ronden");
    if (begin.second >= 0)
        text += ", begin " + clock_time(begin.second) + ", einde ca. " + evening_end_time(rows, begin.second);
    return text;
}

// The clock's settings as the sample script writes them: the colours, the
// signals that have a file, the player, the font, the network.
std::vector<std::string> settings_lines()
{
    std::vector<std::string> lines;
    const struct {
        const char* slot;
        Colorref colour;
    } colours[] = {{"FGDA", app.color_round_text},
                   {"BKDA", app.color_round_back},
                   {"FGDB", app.color_pause_text},
                   {"BKDB", app.color_pause_back}};
    char line[PATH_SIZE];
    for (const auto& c : colours) {
        std::snprintf(line, sizeof line, "COLOR %s %u %u %u", c.slot, c.colour & 255, (c.colour >> 8) & 255,
                      (c.colour >> 16) & 255);
        lines.push_back(line);
    }
    for (int slot = 0; slot < SIGNAL_SLOT_COUNT; ++slot) {
        if (!slot_file(slot)[0]) continue;
        std::snprintf(line, sizeof line, "TUNE %-7s%s", SIGNAL_SLOTS[slot].keyword, slot_file(slot));
        cut_written_line(line);
        lines.push_back(line);
    }
    if (app.sound_player == PLAYER_SHELL) lines.push_back("TUNE PLAYER SHELL");
    std::snprintf(line, sizeof line, "FONT %d %s", app.font_size_tenths / 10, font_face);
    cut_written_line(line);
    lines.push_back(line);
    if (app.web_port) {
        web_save_line(line, app.web_port, app.web_remote != 0);
        lines.push_back(line);
    }
    return lines;
}

// The saved BEGIN line is the clock's from now on, as a reload would read it.
void remember_begin(const std::string& bytes)
{
    const BeginTime begin = begin_of_script(bytes);
    app.begin_second = begin.second;
    app.begin_auto = begin.automatic ? 1 : 0;
}

} // namespace

int save_rounds_if_wanted(const char* script, const std::vector<EveningRow>& rows,
                          const std::string& bytes_when_opened, int running, const std::string& begin_line,
                          bool begin_changed)
{
    if (refused_as_empty(rows)) return -1;
    if (same_rounds(rows, rows_from_script(bytes_when_opened)) && !begin_changed) return 1;
    // The script named in the question is the one saved into, whatever the
    // boxes let happen meanwhile.
    char path[PATH_SIZE];
    copy_text(path, script);
    int result = 1;
    app.saving = 1;
    if (confirm_save("Avond", std::string("De ronden opslaan in ") + path + "?") &&
        (rounds_fit_script(bytes_when_opened, rows) || may_save_as_utf8(path))) {
        std::string bytes = rewrite_rounds_text(bytes_when_opened, rows);
        if (!begin_line.empty())
            bytes = rewrite_settings_text(bytes, {begin_line}, KIND_BEGIN, REWRITE_ALL_OF_KIND, nullptr);
        const int rounds_read = running >= 0 ? rounds_read_after(rows, running) : -1;
        result = replace_script_bytes(path, bytes, &bytes_when_opened, rounds_read);
        if (result == 0) {
            plan_evening(bytes);
            remember_begin(bytes);
        }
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

int save_rounds_as(const char* path, const std::vector<EveningRow>& rows, const BeginTime& begin)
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
    add(evening_comment(rows, begin).c_str());
    for (const std::string& line : settings_lines()) add(line.c_str());
    if (begin.second >= 0) add(begin_line_text(begin).c_str());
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
