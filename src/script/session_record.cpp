// The session record: written atomically beside the script whenever the
// session moves otherwise than by its seconds or its script is saved, removed
// when it ends, and at start-up offered to go on with, counting the time the
// clock was away. Where it cannot be kept, the director is told.
#include "session_record.h"

#include "core/app_state.h"
#include "core/file_names.h"
#include "core/fnv1a.h"
#include "core/open_boxes.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/room_message.h"
#include "core/session_phase.h"
#include "core/whole_file.h"
#include "clock/room_message_commands.h"
#include "clock/round_timer.h"
#include "clock/screen.h"
#include "clock/sound.h"
#include "clock/web_clock.h"
#include "core/resource.h"
#include "script/script_file.h"
#include "clock/remote_secret.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr const char* RECORD_HEADER = "Tafeltempo-zitting 1";
constexpr const char* UNREADABLE = "De opgeslagen zitting kon niet worden gelezen en is verwijderd.";
constexpr const char* UNREADABLE_KEPT = "De opgeslagen zitting kon niet worden gelezen en niet worden verwijderd.";
// A record is a few lines; anything longer is no record of ours.
constexpr std::size_t MAX_RECORD_BYTES = 4096;
// Where an aborted session's record waits while Afbreken can be taken back.
constexpr const char* ASIDE_SUFFIX = ".afgebroken";

// Asked for by keep_record_aside_at_end, taken by the next keep_session_record.
bool aside_asked = false;

enum class Read { whole, too_long, failed };

Read read_bounded(const std::string& path, std::size_t limit, std::string& out)
{
    // A device is never opened: a script named COM1 would hold the clock.
    std::FILE* f = names_a_device(path.c_str()) ? nullptr : platform_open_regular_file(path.c_str());
    if (!f) return Read::failed;
    char buffer[4096];
    std::size_t got = 0;
    bool fits = true;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        if (out.size() + got > limit) {
            out.append(buffer, limit - out.size());
            fits = false;
            break;
        }
        out.append(buffer, got);
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? Read::failed : fits ? Read::whole : Read::too_long;
}

std::string name_of(const std::string& path)
{
    char name[PATH_SIZE];
    file_name_part(path.c_str(), name, sizeof name);
    return name;
}

// True when nothing is at full (any more). A read-only file stays, as Windows
// leaves it, on every runtime alike.
bool remove_file(const std::string& full)
{
    if (platform_path_kind(full.c_str()) == PathKind::file) platform_remove_file(full.c_str());
    return platform_path_kind(full.c_str()) == PathKind::none;
}

// The note that the record, as it is, was declined but could not be removed:
// the record's place holds a session, not a setting, and so does this note.
std::string declined_note(const std::string& path) { return in_work_dir(path.c_str()) + ".nee"; }

std::string declined_line(const std::string& record_text)
{
    char line[64];
    std::snprintf(line, sizeof line, "Tafeltempo-zitting afgewezen %016" PRIx64 "\r\n", fnv1a(record_text));
    return line;
}

bool was_declined(const std::string& path, const std::string& record_text)
{
    std::string note;
    return read_bounded(declined_note(path), 64, note) == Read::whole && note == declined_line(record_text);
}

void note_declined(const std::string& path, const std::string& record_text)
{
    const std::string note = declined_note(path);
    if (!remove_file(note)) return;
    std::FILE* f = platform_create_new_file(note.c_str());
    if (!f) return;
    if (!write_all_and_close(f, declined_line(record_text))) platform_remove_file(note.c_str());
}

// True when the record is gone; a note that it was declined goes with it.
bool remove_record(const std::string& path)
{
    if (!remove_file(in_work_dir(path.c_str()))) return false;
    remove_file(declined_note(path));
    return true;
}

// Why no record can be written at path while what is there stays; empty when
// nothing stands in the way.
std::string place_taken(const std::string& path)
{
    const PathKind kind = platform_path_kind(in_work_dir(path.c_str()).c_str());
    if (kind == PathKind::folder) return name_of(path) + " is een map";
    if (kind == PathKind::read_only_file) return name_of(path) + " is alleen-lezen";
    return "";
}

// A temporary beside the record, made new (a leftover of an earlier run under
// its name is removed first); null, with why, when it cannot be made.
std::FILE* create_temporary(const std::string& path, std::string& why)
{
    const std::string temporary = in_work_dir(path.c_str()) + ".tmp";
    if (!remove_file(temporary)) {
        why = name_of(path) + ".tmp staat in de weg";
        return nullptr;
    }
    std::FILE* f = platform_create_new_file(temporary.c_str());
    if (!f) why = "map niet beschrijfbaar";
    return f;
}

// Temporary file, then replace: a record is whole or not there. Why it could
// not be written; empty when it was.
std::string write_record(const std::string& path, const SessionRecord& record)
{
    std::string why = place_taken(path);
    if (!why.empty()) return why;
    std::FILE* f = create_temporary(path, why);
    if (!f) return why;
    const std::string full = in_work_dir(path.c_str());
    const WholeWrite written = write_whole_file(f, full + ".tmp", full, format_session_record(record));
    if (written == WholeWrite::written) return "";
    return written == WholeWrite::not_moved ? "vervangen van " + name_of(path) + " mislukt" : "schrijven mislukt";
}

// Whether a record could be written at path now: a temporary is made there
// and removed at once. Why not; empty when it could.
std::string why_unkept(const std::string& path)
{
    std::string why = place_taken(path);
    if (!why.empty()) return why;
    std::FILE* f = create_temporary(path, why);
    if (!f) return why;
    std::fclose(f);
    platform_remove_file((in_work_dir(path.c_str()) + ".tmp").c_str());
    return "";
}

// Once an evening: in the title while a session runs (a box would cover the
// room's clock and take its keys), in a box when idle.
void tell_unkept(const std::string& why)
{
    if (app.record_unkept_told) return;
    app.record_unkept_told = 1;
    if (app.session_running) {
        std::snprintf(app.status_text, sizeof app.status_text, "Zitting niet bewaard voor herstart: %s", why.c_str());
        platform_repaint();
        return;
    }
    std::snprintf(app.message_buffer, sizeof app.message_buffer,
                  "Een zitting kan niet worden bewaard voor een herstart: %s.", why.c_str());
    show_box(app.message_buffer, "Tafeltempo", BOX_ICONWARNING);
}

bool parse_number(const std::string& text, std::int64_t* value)
{
    if (text.empty() || text.size() > 19) return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        if (v > (INT64_MAX - (c - '0')) / 10) return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

// A whole number within -limit..limit, a minus sign allowed.
bool parse_bounded(const std::string& text, int limit, int* value)
{
    const bool negative = !text.empty() && text[0] == '-';
    std::int64_t n = 0;
    if (!parse_number(negative ? text.substr(1) : text, &n) || n > limit) return false;
    *value = int(negative ? -n : n);
    return true;
}

// "window", or "full" and the monitor's x, y, width and height, one blank apart.
bool parse_screen(const std::string& value, SessionRecord* r)
{
    if (value == "window") {
        r->screen = RecordScreen::window;
        return true;
    }
    std::vector<std::string> words(1);
    for (char c : value) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    ScreenRect m;
    if (words.size() != 5 || words[0] != "full" || !parse_bounded(words[1], RECORD_MAX_SCREEN_PX, &m.x) ||
        !parse_bounded(words[2], RECORD_MAX_SCREEN_PX, &m.y) ||
        !parse_bounded(words[3], RECORD_MAX_SCREEN_PX, &m.width) ||
        !parse_bounded(words[4], RECORD_MAX_SCREEN_PX, &m.height) || m.width < 1 || m.height < 1)
        return false;
    r->screen = RecordScreen::full;
    r->monitor = m;
    return true;
}

bool parse_hex(const std::string& text, std::uint64_t* value)
{
    if (text.size() != 16) return false;
    std::uint64_t v = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        v = v * 16 + std::uint64_t(digit);
    }
    *value = v;
    return true;
}

// How the clock stands on the screen, as far as a restart needs it.
RecordScreen screen_now()
{
    if (app.full_screen) return RecordScreen::full;
    return app.full_screen_wanted ? RecordScreen::window : RecordScreen::unsaid;
}

// Back on the screen as the record says: full screen on its monitor (or the
// nearest), a window, or unsaid as the script has shown it.
void restore_screen(const SessionRecord& record)
{
    if (record.screen == RecordScreen::full) enter_full_screen_near(record.monitor);
    if (record.screen == RecordScreen::window && app.full_screen) leave_full_screen();
}

// Where the room is now: the round and what is left of it, the time away
// counted as if the clock had kept running.
struct RoomNow {
    bool evening_over = false;
    int round = 0;
    int left = 0;
    bool pause_reached = false;
};

RoomNow room_now(const SessionRecord& record, std::int64_t now_ms, const std::vector<EveningRow>& rounds)
{
    RoomNow room;
    room.round = record.round;
    room.pause_reached = record.pause_reached;
    std::int64_t left = record.left;
    if (!record.paused) {
        const std::int64_t away_ms = record.ends_ms - now_ms;
        left = away_ms > 0 ? (away_ms + 999) / 1000 : -((-away_ms) / 1000);
    }
    while (left <= 0) {
        if (room.round >= int(rounds.size())) {
            room.evening_over = true;
            return room;
        }
        const EveningRow& next = rounds[room.round];
        left += WideSeconds{next.play} + next.change;
        ++room.round;
        room.pause_reached = false;
    }
    if (room.round < 1 || room.round > int(rounds.size())) {
        room.evening_over = true;
        return room;
    }
    room.left = int(left > 2000000000 ? 2000000000 : left);
    room.pause_reached = in_change(room.left, rounds[room.round - 1].change, room.pause_reached);
    return room;
}

// Reads the script from its start to the round the room is in, without a
// sound: signals that fell while the clock was away are not played now. By
// commands, as a reload and the next round run: the interpreter's own unit
// reaches the rewriter, which writes this record after a save.
bool replay_to(int round)
{
    app.sound_batch_active = 1;
    app.session_running = 1;
    app.prestart_pending = 0;
    platform_send_command(IDM_RELOAD);
    while (app.session_running && app.round_number < round) {
        const int before = app.round_number;
        app.session_running = 0;
        platform_send_command(IDM_NEXT_ROUND);
        if (app.round_number == before) break;
    }
    app.batched_sound[0] = '\0';
    app.sound_batch_active = 0;
    return app.session_running && app.round_number == round;
}

void go_on_there(const SessionRecord& record, std::int64_t now_ms, const std::vector<EveningRow>& rounds)
{
    const RoomNow room = room_now(record, now_ms, rounds);
    if (room.evening_over || !replay_to(room.round)) {
        platform_send_command(IDM_ABORT);
        return;
    }
    const int pause = app.pause_length;
    app.total_remaining = room.left;
    app.pause_reached = room.pause_reached ? 1 : 0;
    app.display_seconds = room.pause_reached ? room.left : int(WideSeconds{room.left} - pause);
    app.clock_paused = record.paused && room.round == record.round ? 1 : 0;
    if (app.pause_reached) {
        app.current_back_color = app.color_pause_back;
        app.current_text_color = app.color_pause_text;
    } else if (WideSeconds{room.left} <= WideSeconds{app.alarm2_lead} + pause) {
        app.current_back_color = app.color_round_text;
        app.current_text_color = app.color_round_back;
    }
    app.noise_available = sound_file_exists(in_work_dir(noise_path).c_str()) ? 1 : 0;
    app.status_text[0] = '\0';
    app.record_unkept_told = 0; // told again, after the replay's writes
    // The next step falls where it would have, had the clock kept running.
    const std::uint64_t mono = platform_monotonic_ms();
    std::int64_t next_in = 1000;
    if (!app.clock_paused) {
        next_in = (record.ends_ms - now_ms) % 1000;
        if (next_in <= 0) next_in += 1000;
    }
    start_step_grid(mono + std::uint64_t(next_in) >= 1000 ? mono + std::uint64_t(next_in) - 1000 : 0);
    app.record_written.exists = 1; // this run now owns the record
    // The message as the room last read it, not as the replayed lines left it.
    set_room_message(record.room_message);
    restore_screen(record);
    platform_repaint();
    update_keep_awake();
    publish_face();
    keep_session_record();
}

} // namespace

std::string session_record_path(const char* script_path)
{
    std::string path = script_path;
    const std::size_t separator = path.find_last_of("\\/:");
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) path.resize(dot);
    return path + ".sessie";
}

std::string format_session_record(const SessionRecord& r)
{
    char text[1024];
    std::snprintf(text, sizeof text,
                  "%s\r\nscript %s\r\nfingerprint %016" PRIx64 "\r\nwritten %" PRId64 "\r\nround %d\r\n"
                  "paused %d\r\nchange %d\r\nleft %d\r\nends %" PRId64 "\r\n",
                  RECORD_HEADER, r.script.c_str(), r.fingerprint, r.written_ms, r.round, r.paused ? 1 : 0,
                  r.pause_reached ? 1 : 0, r.left, r.ends_ms);
    std::string out = text;
    if (r.screen == RecordScreen::window) out += "screen window\r\n";
    if (r.screen == RecordScreen::full) {
        // Kept within what a record may hold, so the clock never writes one it
        // would call damaged; the nearest monitor is found from it all the same.
        const int m = RECORD_MAX_SCREEN_PX;
        std::snprintf(text, sizeof text, "screen full %d %d %d %d\r\n", std::clamp(r.monitor.x, -m, m),
                      std::clamp(r.monitor.y, -m, m), std::clamp(r.monitor.width, 1, m),
                      std::clamp(r.monitor.height, 1, m));
        out += text;
    }
    // Only while there is one, so a record without stays as older clocks read it.
    if (!r.room_message.empty()) out += "bericht " + r.room_message + "\r\n";
    if (!r.code.empty()) out += "code " + r.code + "\r\n";
    return out;
}

bool parse_session_record(const std::string& text, SessionRecord* record)
{
    SessionRecord r;
    const char* const keys[] = {"script", "fingerprint", "written", "round", "paused", "change", "left", "ends"};
    std::size_t at = 0;
    int line_number = 0;
    int seen = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return false; // cut off
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line_number++ == 0) {
            if (line != RECORD_HEADER) return false;
            continue;
        }
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) return false;
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
        // After the others, one optional line says how the clock stood on the
        // screen, and then, in either order, one the message to the room,
        // checked as any other, and one the phone's pairing code.
        if (line_number - 2 == int(std::size(keys)) && key == "screen") {
            if (!parse_screen(value, &r)) return false;
            continue;
        }
        if (line_number - 2 >= int(std::size(keys)) && key == "bericht" && r.room_message.empty()) {
            const CheckedMessage checked = check_room_message(value);
            if (checked.result != MessageCheck::ok || checked.text.empty() || checked.text != value) return false;
            r.room_message = checked.text;
            continue;
        }
        if (line_number - 2 >= int(std::size(keys)) && key == "code" && r.code.empty()) {
            if (!is_remote_secret(value)) return false;
            r.code = value;
            continue;
        }
        if (line_number - 2 >= int(std::size(keys)) || key != keys[line_number - 2]) return false;
        std::int64_t n = 0;
        switch (line_number - 2) {
        case 0:
            if (value.empty() || value.size() >= std::size_t(PATH_SIZE)) return false;
            for (char c : value)
                if (static_cast<unsigned char>(c) < 32) return false;
            r.script = value;
            break;
        case 1: if (!parse_hex(value, &r.fingerprint)) return false; break;
        case 2: if (!parse_number(value, &r.written_ms)) return false; break;
        case 3:
            if (!parse_number(value, &n) || n < 1 || n > 100000) return false;
            r.round = int(n);
            break;
        case 4:
        case 5:
            if (value != "0" && value != "1") return false;
            (line_number - 2 == 4 ? r.paused : r.pause_reached) = value == "1";
            break;
        case 6:
            if (!parse_number(value, &n) || n > RECORD_MAX_LEFT_S) return false;
            r.left = int(n);
            break;
        case 7: if (!parse_number(value, &r.ends_ms)) return false; break;
        }
        ++seen;
    }
    if (seen != int(std::size(keys))) return false;
    // A running count ends within the evening it was written in.
    if (!r.paused && (r.ends_ms - r.written_ms > RECORD_DAY_MS || r.written_ms - r.ends_ms > RECORD_DAY_MS))
        return false;
    *record = r;
    return true;
}

std::uint64_t script_fingerprint(const char* path)
{
    const PathKind kind = platform_path_kind(path);
    if (kind != PathKind::file && kind != PathKind::read_only_file) return 0;
    // Opened and read as the clock opens and reads a script, as far as it reads one.
    std::FILE* f = nullptr;
    if (open_script_file(path, &f) != ScriptOpen::opened) return 0;
    std::string bytes;
    const bool read = read_open_script(f, bytes);
    std::fclose(f);
    return read ? fnv1a(bytes) : 0;
}

namespace {

// The pairing code goes into the record while a phone may command the clock,
// so that a restart that goes on with the evening keeps the phone paired.
const char* code_to_keep() { return app.web_remote && app.web_port && app.remote_secret[0] ? app.remote_secret : ""; }

SessionRecord record_of_now(RecordScreen screen, const ScreenRect& monitor)
{
    SessionRecord r;
    r.script = app.script_path;
    r.fingerprint = script_fingerprint(in_work_dir(app.script_path).c_str());
    r.written_ms = platform_wall_ms();
    r.round = app.round_number;
    r.paused = app.clock_paused != 0;
    r.pause_reached = app.pause_reached != 0;
    r.left = app.total_remaining < 0 ? 0 : app.total_remaining;
    // The count reaches 0 left whole steps after the next one falls due.
    r.ends_ms = r.written_ms + std::int64_t(ms_until_next_step(platform_monotonic_ms())) +
                (std::int64_t(r.left) - 1) * 1000;
    r.screen = screen;
    r.monitor = monitor;
    r.room_message = app.room_message;
    r.code = code_to_keep();
    return r;
}

// The ended session's record moved aside, or removed where it cannot be.
void put_aside(const std::string& path)
{
    drop_record_aside();
    const std::string full = in_work_dir(path.c_str());
    const std::string aside = full + ASIDE_SUFFIX;
    if (platform_path_kind(full.c_str()) == PathKind::file && remove_file(aside) &&
        platform_replace_file(full.c_str(), aside.c_str())) {
        app.record_written.aside = 1;
        remove_file(declined_note(path));
        return;
    }
    remove_record(path);
}

} // namespace

bool session_record_now(SessionRecord* record)
{
    if (!round_runs()) return false;
    *record = record_of_now(screen_now(), app.full_screen ? platform_window_monitor() : ScreenRect{});
    return true;
}

void keep_record_aside_at_end() { aside_asked = true; }

void drop_record_aside()
{
    AppState::RecordWritten& written = app.record_written;
    if (written.aside) remove_file(in_work_dir(written.path) + ASIDE_SUFFIX);
    written.aside = 0;
}

void keep_session_record()
{
    const std::string path = session_record_path(app.script_path);
    const bool running = round_runs();
    const bool aside = aside_asked;
    aside_asked = false;
    AppState::RecordWritten& written = app.record_written;
    if (written.exists && (!running || path != written.path)) {
        if (aside && !running)
            put_aside(written.path);
        else
            remove_record(written.path);
        written.exists = 0;
    }
    if (!running) {
        app.record_unkept_told = 0; // the next evening is told again
        return;
    }
    const std::int64_t steady =
        app.clock_paused ? app.total_remaining : WideSeconds{app.total_remaining} + std::int64_t(app.timer_steps_run);
    const RecordScreen screen = screen_now();
    const ScreenRect monitor = screen == RecordScreen::full ? platform_window_monitor() : ScreenRect{};
    const int on_monitor[4] = {monitor.x, monitor.y, monitor.width, monitor.height};
    if (written.exists && !written.stale && written.round == app.round_number && written.paused == app.clock_paused &&
        written.pause_reached == app.pause_reached && written.steady == steady && written.origin == app.timer_origin_ms &&
        written.screen == int(screen) && std::equal(on_monitor, on_monitor + 4, written.monitor) &&
        std::strcmp(written.room_message, app.room_message) == 0 && std::strcmp(written.code, code_to_keep()) == 0)
        return;

    const SessionRecord r = record_of_now(screen, monitor);
    const std::string why = write_record(path, r);
    if (!why.empty()) tell_unkept(why);
    written.exists = 1;
    written.stale = 0;
    copy_text(written.path, path.c_str());
    written.round = app.round_number;
    written.paused = app.clock_paused;
    written.pause_reached = app.pause_reached;
    written.steady = steady;
    written.origin = app.timer_origin_ms;
    written.screen = int(screen);
    std::copy(on_monitor, on_monitor + 4, written.monitor);
    copy_text(written.room_message, app.room_message);
    copy_text(written.code, code_to_keep());
}

void keep_session_record_after_save()
{
    app.record_written.stale = 1;
    keep_session_record();
}

namespace {

// The record of this script offered, if there is one. True when a box said
// that something is wrong with it.
bool offer_record()
{
    const std::string path = session_record_path(app.script_path);
    const std::string full = in_work_dir(path.c_str());
    const PathKind kind = platform_path_kind(full.c_str());
    if (kind == PathKind::none) {
        remove_file(declined_note(path)); // outlived its record
        return false;
    }
    if (kind == PathKind::folder) return false; // no record: the check of the place says it
    std::string text;
    const Read read = read_bounded(full, MAX_RECORD_BYTES, text);
    if (read == Read::failed) {
        std::snprintf(app.message_buffer, sizeof app.message_buffer,
                      "De opgeslagen zitting %s kon niet worden geopend en blijft staan.", name_of(path).c_str());
        show_box(app.message_buffer, "Tafeltempo", BOX_ICONWARNING);
        return true;
    }
    SessionRecord record;
    if (read == Read::too_long || !parse_session_record(text, &record)) {
        const char* said = remove_record(path) ? UNREADABLE : UNREADABLE_KEPT;
        show_box(said, "Tafeltempo", BOX_ICONWARNING);
        return true;
    }
    if (was_declined(path, text)) {
        remove_record(path); // once it can be
        return false;
    }
    const std::int64_t now_ms = platform_wall_ms();
    if (record.written_ms > now_ms && record.written_ms - now_ms <= RECORD_DAY_MS) {
        // The wall clock was set back since: no time away is counted.
        record.ends_ms -= record.written_ms - now_ms;
        record.written_ms = now_ms;
    }
    const bool fits = record_fits_loaded_script(record) && now_ms >= record.written_ms &&
                      now_ms - record.written_ms < RECORD_MAX_AGE_MS;
    // The script is read once for the question and for going on.
    const std::vector<EveningRow> rounds = fits ? rounds_of_script_file(app.script_path) : std::vector<EveningRow>{};
    const RoomNow room = fits ? room_now(record, now_ms, rounds) : RoomNow{true};
    if (!fits || room.evening_over || app.session_running) {
        remove_record(path);
        return false;
    }
    const int shown = room.pause_reached ? room.left : room.left - rounds[room.round - 1].change;
    std::snprintf(app.message_buffer, sizeof app.message_buffer,
                  "Er liep een zitting: ronde %d, nog %d:%02d %s. Doorgaan?", room.round, shown / 60, shown % 60,
                  room.pause_reached ? "pauze" : "speeltijd");
    if (show_box(app.message_buffer, "Tafeltempo", BOX_YESNO | BOX_ICONQUESTION) != ANSWER_YES) {
        // Not asked again at the next start while it stays as it is.
        if (!remove_record(path)) note_declined(path, text);
        return false;
    }
    // The box's own loop may have run commands meanwhile.
    if (app.session_running) return false;
    // The phone paired with this evening stays paired: its code comes back.
    if (!record.code.empty()) copy_text(app.remote_secret, record.code.c_str());
    go_on_there(record, platform_wall_ms(), rounds);
    if (!record.code.empty()) apply_remote();
    return false;
}

} // namespace

void offer_to_resume_session()
{
    // An evening aborted just before a close or a crash is not offered.
    remove_file(in_work_dir(session_record_path(app.script_path).c_str()) + ASIDE_SUFFIX);
    // Enter pressed before the offer came: the record is that session's now.
    if (app.session_running) return;
    if (offer_record() || app.session_running) return;
    const std::string why = why_unkept(session_record_path(app.script_path));
    if (!why.empty()) tell_unkept(why);
}

bool record_fits_loaded_script(const SessionRecord& record)
{
    return same_path(record.script.c_str(), app.script_path) &&
           record.fingerprint == script_fingerprint(in_work_dir(app.script_path).c_str());
}

bool go_back_to_record(const SessionRecord& record)
{
    if (app.session_running || !record_fits_loaded_script(record)) return false;
    const std::vector<EveningRow> rounds = rounds_of_script_file(app.script_path);
    if (record.round < 1 || record.round > int(rounds.size())) return false;
    go_on_there(record, platform_wall_ms(), rounds);
    return true;
}
