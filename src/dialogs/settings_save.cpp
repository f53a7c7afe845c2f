// The save flow shared by the palette, signals and font commands.
#include "settings_save.h"

#include "app/platform.h"
#include "script/line_parser.h"
#include "script/rewriter.h"

#include <cstdio>

namespace {

// Room for the line end that the rewriter writes after each line.
constexpr int MAX_SAVED_LINE = 258;

void tune_line(char (&line)[PATH_SIZE], const char* prefix, const char* path)
{
    std::snprintf(line, sizeof line, "%s%s", prefix, path);
    line[MAX_SAVED_LINE] = '\0';
}

void color_line(char (&line)[PATH_SIZE], const char* slot, Colorref colour)
{
    std::snprintf(line, sizeof line, "Color %s %u %u %u", slot, colour & 255, (colour >> 8) & 255,
                  (colour >> 16) & 255);
    line[MAX_SAVED_LINE] = '\0';
}

// A running session ends at its next round once the script is rewritten.
void warn_if_session_runs()
{
    if (!app.session_running) return;
    platform_message_box("Als u de wijziging opslaat wordt de lopende zitting afgebroken", "Tafeltempo",
                         BoxOwner::none, BOX_ICONWARNING);
}

// The question in message_buffer; true on Yes.
bool asked_to_save(const char* caption)
{
    return platform_message_box(app.message_buffer, caption, BoxOwner::none, BOX_YESNO) == ANSWER_YES;
}

void format_settings_question()
{
    std::snprintf(app.message_buffer, sizeof app.message_buffer, "Deze instellingen opslaan in %s?", app.script_path);
}

} // namespace

void color_save_lines(char (&lines)[4][PATH_SIZE])
{
    color_line(lines[0], "FgdA", app.color_round_text);
    color_line(lines[1], "BkdA", app.color_round_back);
    color_line(lines[2], "FgdB", app.color_pause_text);
    color_line(lines[3], "BkdB", app.color_pause_back);
}

void tune_save_lines(char (&lines)[5][PATH_SIZE])
{
    tune_line(lines[0], "Tune Start  ", app.tune_start);
    tune_line(lines[1], "Tune Alarm1 ", app.tune_alarm1);
    tune_line(lines[2], "Tune Alarm2 ", app.tune_alarm2);
    tune_line(lines[3], "Tune Break  ", app.tune_break);
    tune_line(lines[4], "Tune Extra  ", app.tune_extra);
}

void font_save_line(char (&line)[PATH_SIZE])
{
    std::snprintf(line, sizeof line, "Font %d %s", app.font_size_tenths / 10, font_face);
    line[MAX_SAVED_LINE] = '\0';
}

void save_colors_if_wanted()
{
    warn_if_session_runs();
    format_settings_question();
    if (!asked_to_save("Palet")) return;
    char lines[4][PATH_SIZE];
    color_save_lines(lines);
    rewrite_script(lines, 4, KIND_COLOR, 1);
}

void save_tunes_if_wanted()
{
    warn_if_session_runs();
    format_settings_question();
    if (!asked_to_save("Muziek")) return;
    char lines[5][PATH_SIZE];
    tune_save_lines(lines);
    rewrite_script(lines, 5, KIND_TUNE, 1);
}

void save_font_if_wanted()
{
    warn_if_session_runs();
    std::snprintf(app.message_buffer, sizeof app.message_buffer, "%d p %s\nDeze instelling opslaan in %s?",
                  app.font_size_tenths / 10, font_face, app.script_path);
    if (!asked_to_save("Font")) return;
    char line[1][PATH_SIZE];
    font_save_line(line[0]);
    rewrite_script(line, 1, KIND_FONT, 0);
}
