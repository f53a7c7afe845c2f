// Clock face text, font height and the two forms of the window title.
#include "clock_text.h"

#include "core/app_state.h"
#include "core/paths.h"

#include <cmath>
#include <cstdio>
#include <cstring>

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

constexpr long long SECONDS_PER_DAY = 24 * 60 * 60;

// A session on its way to round 1: the countdown, or the prologue being read
// again (a box about it may be open a while).
bool session_starting() { return app.session_running && (app.prestart_pending || app.round_number == 0); }

// The title's idle form: between sessions and while a session starts.
bool title_is_idle() { return !app.session_running || session_starting(); }

// "RONDE" while the round is played, "PAUZE na Ronde" in its pause.
const char* phase_label() { return in_pause() ? "PAUZE na Ronde" : "RONDE"; }

} // namespace

bool in_pause() { return app.pause_reached || app.total_remaining <= app.pause_length; }

void compose_title(char* out, std::size_t size)
{
    char script_name[PATH_SIZE];
    file_name_part(app.script_path, script_name, sizeof script_name);
    if (title_is_idle()) {
        std::snprintf(out, size, "TAFELTEMPO     ---   Lokale tijd        Toets [Enter] om %s te starten      %s   %s",
                      script_name, app.status_text, font_face);
        return;
    }
    int n = std::snprintf(out, size, "TAFELTEMPO     ---   %s %d    %s    %s     %s", phase_label(), app.round_number,
                          script_name, app.status_text, font_face);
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
    const long long ends = (static_cast<long long>(second_of_day) + app.display_seconds) % SECONDS_PER_DAY;
    const int minute_of_day = int((ends + SECONDS_PER_DAY) % SECONDS_PER_DAY) / 60;
    std::snprintf(out, size, "%d:%02d", minute_of_day / 60, minute_of_day % 60);
}

void compose_label_line(char* out, std::size_t size, int second_of_day)
{
    if (size == 0) return;
    out[0] = '\0';
    if (session_starting()) {
        // The digits count the countdown down: the words say what is coming.
        std::snprintf(out, size, "RONDE 1 begint");
        return;
    }
    if (title_is_idle()) {
        // With the page on, the address to type in the other rooms.
        if (app.web_port && app.web_address[0])
            std::snprintf(out, size, "http://%s:%d/", app.web_address, app.web_port);
        return;
    }
    char label[64], ends[16];
    compose_round_label(label, sizeof label);
    compose_phase_end(ends, sizeof ends, second_of_day);
    if (app.clock_paused)
        std::snprintf(out, size, "%s   KLOK GESTOPT", label);
    else
        std::snprintf(out, size, "%s   tot %s", label, ends);
}
