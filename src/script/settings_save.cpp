// The save flow shared by the palette, signals and font commands.
#include "settings_save.h"

#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/signal_slots.h"
#include "core/text_encoding.h"
#include "script/line_parser.h"
#include "script/rewriter.h"
#include "script/script_says.h"

#include <cstdio>
#include <string>

namespace {

// "Tune Alarm1 path": every path in the thirteenth column.
void tune_line(char (&line)[PATH_SIZE], int slot)
{
    std::snprintf(line, sizeof line, "Tune %-7s%s", SIGNAL_SLOTS[slot].save_word, slot_file(slot));
    cut_written_line(line);
}

void color_line(char (&line)[PATH_SIZE], const char* slot, Colorref colour)
{
    std::snprintf(line, sizeof line, "Color %s %u %u %u", slot, colour & 255, (colour >> 8) & 255,
                  (colour >> 16) & 255);
}

// The save flow of every settings dialog. The question was formatted with
// script_path just before this call; the save goes into that script, and
// nothing can choose or change another one while the boxes are open. A script
// that already says it all is neither asked about nor written.
void save_settings(const char* caption, const std::string& question, const char (*lines)[PATH_SIZE], int count,
                   int kind, int mode)
{
    char script[PATH_SIZE];
    copy_text(script, app.script_path);
    if (script_already_says(script, lines, count, kind, mode)) return;
    app.saving = 1;
    if (confirm_save(caption, question) && rewrite_script(script, lines, count, kind, mode) == 0)
        say_session_goes_on();
    app.saving = 0;
}

} // namespace

void color_save_lines(char (&lines)[4][PATH_SIZE])
{
    color_line(lines[0], "FgdA", app.color_round_text);
    color_line(lines[1], "BkdA", app.color_round_back);
    color_line(lines[2], "FgdB", app.color_pause_text);
    color_line(lines[3], "BkdB", app.color_pause_back);
}

void cut_written_line(char (&line)[PATH_SIZE]) { line[utf8_cut(line, MAX_WRITTEN_LINE)] = '\0'; }

void tune_save_lines(char (&lines)[SIGNAL_SLOT_COUNT][PATH_SIZE])
{
    for (int slot = 0; slot < SIGNAL_SLOT_COUNT; ++slot) tune_line(lines[slot], slot);
}

void font_save_line(char (&line)[PATH_SIZE])
{
    std::snprintf(line, sizeof line, "Font %d %s", app.font_size_tenths / 10, font_face);
    cut_written_line(line);
}

void save_colors_if_wanted()
{
    char lines[4][PATH_SIZE];
    color_save_lines(lines);
    save_settings("Palet", std::string("Deze instellingen opslaan in ") + app.script_path + "?", lines, 4, KIND_COLOR,
                  REWRITE_SAME_SLOT);
}

void save_tunes_if_wanted()
{
    char lines[SIGNAL_SLOT_COUNT][PATH_SIZE];
    tune_save_lines(lines);
    save_settings("Muziek", std::string("Deze instellingen opslaan in ") + app.script_path + "?", lines,
                  SIGNAL_SLOT_COUNT, KIND_TUNE,
                  REWRITE_SAME_SLOT);
}

void save_font_if_wanted()
{
    char line[1][PATH_SIZE];
    font_save_line(line[0]);
    const std::string question = std::to_string(app.font_size_tenths / 10) + " p " + font_face +
                                 "\nDeze instelling opslaan in " + app.script_path + "?";
    save_settings("Font", question, line, 1, KIND_FONT, REWRITE_ALL_OF_KIND);
}

void web_save_line(char (&line)[PATH_SIZE], int port, bool remote)
{
    if (!port)
        copy_text(line, "WEB OFF");
    else if (remote)
        std::snprintf(line, sizeof line, "WEB %d %s", port, REMOTE_WORD);
    else
        std::snprintf(line, sizeof line, "WEB %d", port);
}

void save_web_if_wanted(int port, bool remote)
{
    char line[1][PATH_SIZE];
    web_save_line(line[0], port, remote);
    save_settings("Netwerk", std::string("Deze instelling opslaan in ") + app.script_path + "?", line, 1, KIND_WEB,
                  REWRITE_ALL_OF_KIND);
}

bool confirm_save(const char* caption, const std::string& question)
{
    return show_box(question.c_str(), caption, BOX_YESNO) == ANSWER_YES;
}

// The save does not end a running session: it reads on in the saved script
// from the round it is in. Said once the save is done, never before the
// question, so nobody takes a declined save for one that happened.
void say_session_goes_on()
{
    if (!app.session_running) return;
    show_box("De lopende zitting gaat verder met de opgeslagen wijziging.", "Tafeltempo", BOX_ICONWARNING);
}

bool refused_while_saving()
{
    if (!app.saving) return false;
    show_box("Het script wordt nog opgeslagen.\nSluit eerst de openstaande melding.", "Tafeltempo", BOX_ICONWARNING);
    return true;
}
