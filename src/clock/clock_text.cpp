// Clock face text, font height, the two forms of the window title, and the
// words the room reads under the digits and on the page.
#include "clock_text.h"

#include "clock/auto_start.h"
#include "core/app_state.h"
#include "core/evening_plan.h"
#include "core/time_of_day.h"
#include "core/paths.h"
#include "core/session_phase.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The digits are 29 times the size chosen in points (kept in tenths): FONT 10
// gives digits of 290 points, to be read across a club's room.
constexpr double DIGIT_POINTS_PER_TENTH = 2.9;
constexpr double POINTS_PER_INCH = 72.0;

} // namespace

int clock_font_height(int font_size_tenths, int dpi)
{
    // Bounded before the conversion: no size or resolution can make it overflow.
    constexpr double LOWEST = 1, HIGHEST = 100000;
    const double height = std::round(font_size_tenths * DIGIT_POINTS_PER_TENTH / (POINTS_PER_INCH / dpi));
    if (!(height >= LOWEST)) return int(LOWEST);
    return height > HIGHEST ? int(HIGHEST) : static_cast<int>(height);
}

void format_clock_text(int display_seconds, char (&out)[8])
{
    // The face shows seven characters: "5:00" and three blanks, "123:45" and
    // one; a longer value is cut after its seventh character.
    char full[32];
    std::snprintf(full, sizeof full, "%1d:%02d    ", display_seconds / 60, display_seconds % 60);
    std::memcpy(out, full, sizeof out - 1);
    out[sizeof out - 1] = '\0';
}

namespace {

// The title's idle form: between sessions and while a session starts.
bool title_is_idle() { return !round_runs(); }

// "RONDE" while the round is played, "PAUZE na Ronde" in its pause: the title's words.
const char* phase_label() { return round_in_change() ? "PAUZE na Ronde" : "RONDE"; }

// The same as the room reads them, one word in capitals: "PAUZE na ronde".
const char* room_phase_words() { return round_in_change() ? "PAUZE na ronde" : "RONDE"; }

// The evening played out and no new one started: the room is told so.
bool evening_over() { return app.evening_done && !app.session_running; }

// The round that runs is one of the loaded script's: the plan can say how
// many there are and when they end. A script changed on disk during the
// session may have fewer; then the room is told only what it was told before.
bool plan_has_round()
{
    return round_runs() && static_cast<std::size_t>(app.round_number) <= evening_plan.size();
}

// A local time seconds after midnight as the face writes it, "21:14".
void write_local_time(char* out, std::size_t size, long long seconds)
{
    std::snprintf(out, size, "%s", clock_time(seconds).c_str());
}

// now plus seconds_ahead as a local time; empty for a negative (unknown) ahead.
void write_time_ahead(char* out, std::size_t size, int second_of_day, std::int64_t seconds_ahead)
{
    if (seconds_ahead < 0) return;
    // Bounded: the day wraps anyway, and no sum may overflow.
    write_local_time(out, size, second_of_day + static_cast<long long>(seconds_ahead % SECONDS_PER_DAY));
}

// The title's status part: the last status, and a line the session passed over.
std::string status_part()
{
    std::string part = app.status_text;
    const std::string waiting = auto_start_text(); // "" once a session is under way
    if (!waiting.empty()) part = part.empty() ? waiting : waiting + "   " + part;
    if (app.skipped_line > 0) {
        if (!part.empty()) part += "   ";
        part += "regel " + std::to_string(app.skipped_line) + " overgeslagen";
    }
    return part;
}

} // namespace

void compose_title(char* out, std::size_t size)
{
    char script_name[PATH_SIZE];
    file_name_part(app.script_path, script_name, sizeof script_name);
    const std::string status = status_part();
    if (title_is_idle()) {
        std::snprintf(out, size, "TAFELTEMPO     ---   Lokale tijd        Toets [Enter] om %s te starten      %s   %s",
                      script_name, status.c_str(), font_face);
        return;
    }
    int n = std::snprintf(out, size, "TAFELTEMPO     ---   %s %d    %s    %s     %s", phase_label(), app.round_number,
                          script_name, status.c_str(), font_face);
    if (app.clock_paused && n >= 0 && static_cast<std::size_t>(n) < size)
        std::snprintf(out + n, size - n, "   KLOK GESTOPT");
}

void compose_round_label(char* out, std::size_t size)
{
    if (size == 0) return;
    out[0] = '\0';
    if (!title_is_idle()) std::snprintf(out, size, "%s %d", phase_label(), app.round_number);
}

void compose_phase_end(char* out, std::size_t size, int second_of_day)
{
    if (size == 0) return;
    out[0] = '\0';
    if (title_is_idle() || app.clock_paused) return;
    // The phase ends when what the face counts down has run out.
    write_local_time(out, size, static_cast<long long>(second_of_day) + app.display_seconds);
}

void compose_room_round(char* out, std::size_t size)
{
    if (size == 0) return;
    out[0] = '\0';
    if (title_is_idle()) {
        if (evening_over()) std::snprintf(out, size, "Einde zitting");
        return;
    }
    if (!plan_has_round()) {
        std::snprintf(out, size, "%s %d", room_phase_words(), app.round_number);
        return;
    }
    const int rounds = int(evening_plan.size());
    const bool last = app.round_number == rounds && !round_in_change();
    std::snprintf(out, size, "%s %d van %d%s", room_phase_words(), app.round_number, rounds,
                  last ? " \xC2\xB7 laatste ronde" : "");
}

void compose_next_round(char* out, std::size_t size, int second_of_day)
{
    if (size == 0) return;
    out[0] = '\0';
    if (!plan_has_round() || !round_in_change() || app.clock_paused) return;
    if (app.round_number >= int(evening_plan.size())) return;
    char begins[16] = "";
    compose_phase_end(begins, sizeof begins, second_of_day);
    std::snprintf(out, size, "ronde %d begint om %s", app.round_number + 1, begins);
}

void compose_evening_end(char* out, std::size_t size, int second_of_day)
{
    if (size == 0) return;
    out[0] = '\0';
    if (plan_has_round()) write_time_ahead(out, size, second_of_day, seconds_to_evening_end());
}

void compose_round_end(char* out, std::size_t size, int n, int second_of_day)
{
    if (size == 0) return;
    out[0] = '\0';
    if (plan_has_round()) write_time_ahead(out, size, second_of_day, seconds_to_round_end(n));
}

void compose_label_parts(LabelParts& parts, int second_of_day)
{
    parts = LabelParts{};
    if (session_starting()) {
        // The digits count the countdown down: the words say what is coming.
        std::snprintf(parts.first, sizeof parts.first, "RONDE 1 begint");
        return;
    }
    if (evening_over()) {
        compose_room_round(parts.first, sizeof parts.first);
        return;
    }
    if (title_is_idle()) {
        // With the page on, the address to type in the other rooms.
        if (app.web_port && app.web_address[0])
            std::snprintf(parts.first, sizeof parts.first, "http://%s:%d/", app.web_address, app.web_port);
        return;
    }
    char room[64], ends[16], evening[16], next[48];
    compose_room_round(room, sizeof room);
    compose_phase_end(ends, sizeof ends, second_of_day);
    compose_evening_end(evening, sizeof evening, second_of_day);
    compose_next_round(next, sizeof next, second_of_day);
    if (app.clock_paused) {
        // Not the evening's end: it moves on with the time of day, and the
        // halted face is not painted again until something changes.
        std::snprintf(parts.first, sizeof parts.first, "%s   KLOK GESTOPT", room);
        return;
    }
    const char* gap = next[0] && evening[0] ? "   " : "";
    if (next[0]) {
        // In the change: when the next round begins says when the change ends.
        std::snprintf(parts.first, sizeof parts.first, "%s", room);
        std::snprintf(parts.second, sizeof parts.second, "%s%s%s%s", next, gap, evening[0] ? "einde " : "", evening);
        return;
    }
    std::snprintf(parts.first, sizeof parts.first, "%s   tot %s", room, ends);
    if (evening[0]) std::snprintf(parts.second, sizeof parts.second, "einde %s", evening);
}

void join_label_parts(const LabelParts& parts, char* out, std::size_t size)
{
    if (size == 0) return;
    std::snprintf(out, size, "%s%s%s", parts.first, parts.second[0] ? "   " : "", parts.second);
}

void compose_page_line(char* out, std::size_t size)
{
    if (size == 0) return;
    out[0] = '\0';
    if (session_starting()) {
        std::snprintf(out, size, "RONDE 1 begint");
        return;
    }
    if (title_is_idle() && !evening_over()) {
        // Before a session: which script Enter starts, by its name alone.
        char script_name[PATH_SIZE];
        file_name_part(app.script_path, script_name, sizeof script_name);
        const bool named = std::strcmp(script_name, ".") != 0 && std::strcmp(script_name, "/") != 0;
        const std::string waiting = auto_start_text();
        if (!waiting.empty())
            std::snprintf(out, size, named ? "Zitting %s: %s" : "Zitting %s", waiting.c_str(), script_name);
        else
            std::snprintf(out, size, named ? "Zitting begint na Enter: %s" : "Zitting begint na Enter", script_name);
        return;
    }
    compose_room_round(out, size);
}
