// The script interpreter. A run of settings lines is executed in a loop inside
// one handling rather than as a chain of nested commands, so a prologue of any
// length cannot exhaust the stack; the order of the effects is unchanged.
#include "interpreter.h"

#include "core/app_state.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/port_number.h"
#include "core/session_phase.h"
#include "core/signal_slots.h"
#include "clock/room_message_commands.h"
#include "clock/round_timer.h"
#include "clock/screen.h"
#include "clock/web_clock.h"
#include "script/settings_save.h"
#include "core/resource.h"
#include "script/begin_line.h"
#include "script/line_parser.h"
#include "script/script_check.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

std::int32_t given_or_zero(std::int32_t n) { return n == NOT_GIVEN ? 0 : n; }

void show_window_if_pending()
{
    if (!app.show_pending) return;
    // In full screen the window is shown already; it stays as it is.
    if (!app.full_screen) platform_show_window(app.size_mode == SIZE_MAXI ? SHOW_MAXIMIZED : SHOW_DEFAULT);
    app.show_pending = 0;
    enter_full_screen_as_wanted();
}

Colorref colour_from(const std::int32_t numbers[4])
{
    // A missing number counts as 0.
    const Colorref red = Colorref(given_or_zero(numbers[0])) & 255;
    const Colorref green = Colorref(given_or_zero(numbers[1])) & 255;
    const Colorref blue = Colorref(given_or_zero(numbers[2])) & 255;
    return red + green * 256 + blue * 65536;
}

void execute_round(const ScriptLine& line)
{
    app.round_number += 1;
    app.round_length = line.numbers[0];
    app.alarm1_lead = line.numbers[1];
    app.alarm2_lead = line.numbers[2];
    app.pause_length = line.numbers[3];
    if (static_cast<unsigned char>(line.tail[0]) <= 32)
        copy_text(app.round_end_tune, app.tune_break);
    else if (begins_with_word(line.tail, "EXTRA"))
        copy_text(app.round_end_tune, app.tune_extra);
    else
        copy_text(app.round_end_tune, line.tail);
    trim_path_end(app.round_end_tune);
    start_round();
    show_window_if_pending();
}

void execute_color(const ScriptLine& line)
{
    Colorref* const slots[] = {&app.color_round_text, &app.color_round_back, &app.color_pause_text,
                               &app.color_pause_back};
    int slot = match_keyword(line.word, "FGDA/BKDA/FGDB/BKDB");
    if (slot >= 1 && slot <= 4) *slots[slot - 1] = colour_from(line.numbers);
}

// TUNE PLAYER CLOCK or SHELL: who sounds the signals.
void execute_player(const ScriptLine& line)
{
    char word[PATH_SIZE];
    copy_text(word, line.tail);
    trim_path_end(word);
    const int player = match_keyword(word, "CLOCK/SHELL");
    if (player == 1 || player == 2) {
        app.sound_player = player == 1 ? PLAYER_CLOCK : PLAYER_SHELL;
        return;
    }
    if (passed_over_in_session()) return;
    std::snprintf(app.message_buffer, sizeof app.message_buffer,
                  "TUNE PLAYER onbekend: %s\nKies CLOCK (de klok speelt zelf) of SHELL (de speler van Windows).",
                  line.tail);
    script_message_box(app.message_buffer, "Error", BOX_ICONERROR);
}

void execute_tune(const ScriptLine& line)
{
    if (match_keyword(line.word, "PLAYER") == 1) {
        execute_player(line);
        return;
    }
    for (int slot = 0; slot < SIGNAL_SLOT_COUNT; ++slot) {
        if (match_keyword(line.word, SIGNAL_SLOTS[slot].keyword) != 1) continue;
        set_slot_file(slot, line.tail);
        return;
    }
}

// The size and face only; the font itself is rebuilt once the run of settings
// lines ends, so a script of many FONT lines costs one rebuild.
void execute_font(const ScriptLine& line)
{
    // Without a readable size only the face changes.
    const std::int32_t points = line.numbers[0];
    if (points >= FONT_MIN_POINTS && points <= FONT_MAX_POINTS) {
        app.font_size_tenths = points * 10;
    } else if (points != NOT_GIVEN) {
        if (passed_over_in_session()) return;
        std::snprintf(app.message_buffer, sizeof app.message_buffer,
                      "FONT grootte ongeldig: FONT %d %s\nKies een grootte van %d tot %d punten.", int(points),
                      line.tail, FONT_MIN_POINTS, FONT_MAX_POINTS);
        script_message_box(app.message_buffer, "Error", BOX_ICONERROR);
    }
    copy_text(font_face, line.tail);
}

// The mode a SIZE line's word names: SIZE_AUTO, SIZE_MAXI, SIZE_USER or
// SIZE_FULL; 0 (no letter or digit) or -1 (no such word) when none.
int size_word_mode(const char* word)
{
    static const int modes[] = {SIZE_AUTO, SIZE_MAXI, SIZE_USER, SIZE_FULL};
    const int at = match_keyword(word, "AUTO/MAXI/USER/FULL");
    return at >= 1 ? modes[at - 1] : at;
}

// SIZE FULL [n] asks for full screen and leaves the other modes' settings as
// they are; a SIZE line of another mode asks for the window again.
void execute_size(const ScriptLine& line)
{
    const int mode = size_word_mode(line.word);
    if (mode <= 0 && passed_over_in_session()) return;
    // A session reads the prologue again at its start and the lines between
    // rounds as it goes: the window stays where the director put it then (on
    // the projector, in full screen). The mode is kept for leaving full screen.
    if (session_under_way() && mode > 0) {
        if (mode != SIZE_FULL) app.size_mode = mode;
        return;
    }
    if (mode == SIZE_FULL) {
        app.full_screen_wanted = 1;
        app.full_screen_monitor = given_or_zero(line.numbers[0]);
        app.show_pending = 1;
        return;
    }
    app.size_mode = mode;
    if (app.size_mode > 0) {
        app.full_screen_wanted = 0;
        if (app.full_screen) leave_full_screen();
    }
    if (app.size_mode <= 0) {
        std::snprintf(app.message_buffer, sizeof app.message_buffer, "SIZE optie ongeldig: %s", line.word);
        script_message_box(app.message_buffer, "Error", BOX_ICONERROR);
    } else {
        app.show_pending = 1;
    }
    // Re-read after the box: its message loop may have run other commands. A
    // width without a readable height leaves the window alone, as no width does.
    const std::int32_t width = given_or_zero(line.numbers[0]);
    if (app.size_mode == SIZE_USER && width != 0 && line.numbers[1] != NOT_GIVEN)
        platform_move_window(0, 0, scale_for_dpi(width, app.window_dpi), scale_for_dpi(line.numbers[1], app.window_dpi));
}

// WEB port turns the clock on the network on at that port, WEB port BEDIENING
// also allows control from a paired phone, WEB OFF turns both off.
void execute_web(const ScriptLine& line)
{
    if (match_keyword(line.word, "OFF") == 1) {
        apply_web_line(0, false);
        return;
    }
    const int port = parse_port(line.word);
    if (port != PORT_INVALID) {
        apply_web_line(port, web_allows_remote(line));
        return;
    }
    if (passed_over_in_session()) return;
    std::snprintf(app.message_buffer, sizeof app.message_buffer,
                  "WEB poort ongeldig: WEB %s\nKies een poort van %d tot %d, of OFF.", line.word, WEB_PORT_MIN,
                  WEB_PORT_MAX);
    script_message_box(app.message_buffer, "Error", BOX_ICONERROR);
}

// BEGIN hh:mm [AUTO]. A line that cannot be read is named by the load check
// and changes nothing here: the evening then starts on Enter only.
void execute_begin(const ScriptLine& line)
{
    BeginTime begin;
    std::string message;
    if (!read_begin_line(line, begin, message)) return;
    app.begin_second = begin.second;
    app.begin_auto = begin.automatic ? 1 : 0;
}

// BERICHT text shows the message to the room when the interpreter passes
// the line; BERICHT alone clears it. A text the check refuses changes nothing.
void execute_bericht(const ScriptLine& line)
{
    const char* refused = set_room_message(line.tail);
    if (!*refused || passed_over_in_session()) return;
    std::snprintf(app.message_buffer, sizeof app.message_buffer, "%s\nVerbeter de regel BERICHT in het script.",
                  refused);
    script_message_box(app.message_buffer, "Error", BOX_ICONERROR);
}

// The rounds played out to the script's end: the room reads "Einde zitting"
// until the next Start. An idle reload reads no round and says nothing.
void note_evening_done()
{
    if (app.round_number > 0) app.evening_done = 1;
}

} // namespace

void load_script()
{
    // A session reads its prologue again at Start: the script was checked when it was loaded.
    const bool outside_session = !app.session_running;
    app.skipped_line = 0;
    clear_slot_files();
    app.sound_player = PLAYER_CLOCK;
    app.begin_second = -1;
    app.begin_auto = 0;
    app.round_number = 0;
    open_script();
    platform_send_command(IDM_NEXT_ROUND);
    // After the prologue, so that the window stands behind the box.
    if (outside_session) check_loaded_script();
}

void on_reload()
{
    // Inside a box about the script a reload would show that box again.
    if (app.script_boxes_open) return;
    if (refused_while_saving()) return;
    load_script();
}

void on_next_round()
{
    // FONT lines only set size and face; the font is built and the window
    // fitted once, before anything that shows or sizes the window.
    bool font_changed = false;
    auto build_font = [&font_changed] {
        if (font_changed) platform_rebuild_clock_font();
        font_changed = false;
    };
    // END PRO during a session reads on first and shows the window after.
    bool show_after_reading = false;
    // BEGIN counts in the prologue only, as begin_of_script reads it: a
    // session reading on past END PRO, or between rounds, leaves it be.
    bool in_prologue = app.round_number == 0;
    app.skipped_line = 0;
    for (bool reading = true; reading;) {
        ScriptLine line{};
        line.numbers[0] = line.numbers[1] = line.numbers[2] = line.numbers[3] = NOT_GIVEN;
        const int kind = read_script_command(line);
        if (kind != KIND_COLOR && kind != KIND_TUNE && kind != KIND_FONT && kind != KIND_WEB) build_font();
        switch (kind) {
        case KIND_ROUND:
            execute_round(line);
            reading = false;
            break;
        case KIND_COLOR: execute_color(line); break;
        case KIND_TUNE: execute_tune(line); break;
        case KIND_FONT:
            execute_font(line);
            font_changed = true;
            break;
        case KIND_SIZE: execute_size(line); break;
        case KIND_WEB: execute_web(line); break;
        case KIND_BEGIN:
            if (in_prologue) execute_begin(line);
            break;
        case KIND_BERICHT: execute_bericht(line); break;
        case KIND_END:
            if (!ends_prologue(line)) {
                note_evening_done();
                platform_send_command(IDM_ABORT);
                reading = false;
            } else if (app.session_running) {
                show_after_reading = true;
                in_prologue = false;
            } else {
                close_script();
                show_window_if_pending();
                reading = false;
            }
            break;
        default:
            // The end of the file ends the evening as END does (no keyword was
            // read); a line that is no command only stops it.
            if (kind == -1 && !line.keyword[0]) note_evening_done();
            platform_send_command(IDM_ABORT);
            reading = false;
            break;
        }
    }
    if (show_after_reading) show_window_if_pending();
}
