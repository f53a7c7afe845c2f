// The clock on the network, decided here and carried out by the window side's
// page server through the seam.
#include "web_clock.h"

#include "clock/clock_text.h"
#include "clock/remote_secret.h"
#include "clock/sound.h"
#include "core/app_state.h"
#include "core/evening_plan.h"
#include "core/open_boxes.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/signal_slots.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The last face published: the next is sent only when it differs.
WebSnapshot last_published;

// The page lists an evening's rounds up to this many: a club plays a dozen
// or two, and a script of thousands would only make every second's word long.
constexpr std::size_t LISTED_ROUNDS_MAX = 40;

// A path that climbs out of the folder it starts in.
bool climbs_out(const char* path)
{
    for (const char* p = path; *p;) {
        const char* end = p;
        while (*end && !is_separator(*end)) ++end;
        if (end - p == 2 && p[0] == '.' && p[1] == '.') return true;
        p = *end ? end + 1 : end;
    }
    return false;
}

// The file of a slot the page may fetch: a sound by name, in the working folder.
std::string servable(const char* slot)
{
    if (!slot[0] || !app.work_dir[0] || !is_audio_file(slot)) return "";
    char relative[PATH_SIZE];
    copy_text(relative, slot);
    make_relative_to_work_dir(relative);
    const bool absolute = is_separator(relative[0]) || (relative[0] && relative[1] == ':');
    if (absolute || climbs_out(relative)) return "";
    return in_work_dir(relative);
}

bool same_face(const WebSnapshot& a, const WebSnapshot& b)
{
    for (int i = 0; i < SIGNAL_SLOT_COUNT; ++i)
        if (a.slot_files[i] != b.slot_files[i]) return false;
    return a.face == b.face && a.text_color == b.text_color && a.back_color == b.back_color && a.label == b.label &&
           a.ends_at == b.ends_at && a.state == b.state && a.signal_slot == b.signal_slot &&
           a.signal_sequence == b.signal_sequence && a.line == b.line && a.evening_end == b.evening_end && a.next_round == b.next_round &&
           a.round == b.round && a.round_ends == b.round_ends && a.bericht == b.bericht && a.undo == b.undo;
}

// Where the evening is: the words under the digits, its expected end, and
// the expected end of each round while one runs.
void add_evening(WebSnapshot& s, int second_of_day)
{
    char text[PATH_SIZE + 64];
    compose_page_line(text, sizeof text);
    s.line = text;
    compose_evening_end(text, sizeof text, second_of_day);
    s.evening_end = text;
    compose_next_round(text, sizeof text, second_of_day);
    s.next_round = text;
    if (s.state == WebSnapshot::State::idle) return;
    s.round = app.round_number;
    // A script changed during the session may lack the round that runs: then
    // its list would say nothing true.
    if (evening_plan.size() > LISTED_ROUNDS_MAX || std::size_t(app.round_number) > evening_plan.size()) return;
    for (std::size_t n = 1; n <= evening_plan.size(); ++n) {
        compose_round_end(text, sizeof text, int(n), second_of_day);
        s.round_ends.push_back(text);
    }
}

void report_port_trouble(WebStartResult result, int port)
{
    char text[256];
    if (result == WebStartResult::port_in_use)
        std::snprintf(text, sizeof text,
                      "Poort %d is al in gebruik door een ander programma.\nDe klok loopt door, zonder de pagina op "
                      "het netwerk.",
                      port);
    else
        std::snprintf(text, sizeof text,
                      "De klok op het netwerk kon niet starten op poort %d.\nDe klok loopt door, zonder de pagina.",
                      port);
    show_box(text, "Tafeltempo", BOX_ICONWARNING);
}

} // namespace

WebSnapshot face_snapshot(int second_of_day)
{
    WebSnapshot s;
    char text[8];
    format_clock_text(app.display_seconds, text);
    s.face = text;
    s.face.erase(s.face.find_last_not_of(' ') + 1);
    s.text_color = app.current_text_color;
    s.back_color = app.current_back_color;
    char line[64];
    compose_round_label(line, sizeof line);
    s.label = line;
    compose_phase_end(line, sizeof line, second_of_day);
    s.ends_at = line;
    if (s.label.empty())
        s.state = WebSnapshot::State::idle;
    else
        s.state = app.clock_paused ? WebSnapshot::State::paused : WebSnapshot::State::running;
    if (app.signal_slot >= 0) s.signal_slot = SIGNAL_SLOT_NAMES[app.signal_slot];
    s.signal_sequence = app.signal_sequence;
    for (int i = 0; i < SIGNAL_SLOT_COUNT; ++i) s.slot_files[i] = servable(slot_file(i));
    add_evening(s, second_of_day);
    s.bericht = app.room_message;
    s.undo = app.undo_until_ms != 0;
    return s;
}

void publish_face()
{
    if (!app.web_port) return;
    WebSnapshot now = face_snapshot(platform_local_second_of_day());
    if (app.web_sequence > 0 && same_face(now, last_published)) return;
    now.sequence = ++app.web_sequence;
    last_published = now;
    platform_web_publish(now);
}

namespace {

// Starts or stops the page; false when the port could not be had.
bool move_page(int port)
{
    if (app.web_port) platform_web_stop();
    app.web_port = 0;
    app.web_address[0] = '\0';
    if (port == 0) return true;
    const WebStartResult result = platform_web_start(port);
    if (result != WebStartResult::started) {
        // Told before the box: its message loop runs on meanwhile.
        apply_remote();
        report_port_trouble(result, port);
        return false;
    }
    app.web_port = port;
    const std::vector<std::string> addresses = platform_local_addresses();
    if (!addresses.empty()) copy_text(app.web_address, addresses.front().c_str());
    return true;
}

} // namespace

void set_web_port(int port)
{
    if (port == app.web_port) return;
    if (!move_page(port)) return;
    // Control follows the page: on only while the page is served.
    apply_remote();
    if (!app.web_port) return;
    // The page shows the face at once, not from the next step on.
    app.web_sequence = 0;
    publish_face();
}

void set_web_setting(int port, bool remote)
{
    app.web_remote = remote ? 1 : 0;
    if (port != app.web_port)
        set_web_port(port);
    else
        apply_remote();
}

void apply_web_line(int port, bool remote)
{
    const bool port_asked = port != app.web_wanted;
    if (!port_asked && remote == (app.web_remote != 0)) return;
    app.web_wanted = port;
    // Only BEDIENING added or taken away: a port that was in use is not tried again.
    if (!port_asked) {
        app.web_remote = remote ? 1 : 0;
        apply_remote();
        return;
    }
    set_web_setting(port, remote);
}

