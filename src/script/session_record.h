// The record of a running session beside its script (<name>.sessie): where the
// evening stands, so that a clock closed by mistake, ended from outside or
// restarted with Windows can go on where the room is. It holds a session, not
// a setting, and it is removed when the session ends.
#pragma once

#include "core/platform.h"

#include <cstdint>
#include <string>

// How the clock stood on the screen. Said only where a restart needs it (full
// screen, or a window while the script asks for full screen), so that the
// record of a plain window stays as clocks before this one read it; unsaid,
// the clock comes back as the script shows it.
enum class RecordScreen { unsaid, window, full };

// Where an evening stood when its record was written.
struct SessionRecord {
    std::string script;            // the script's path as the clock names it
    std::uint64_t fingerprint = 0; // of the script's bytes
    std::int64_t written_ms = 0;   // wall clock, milliseconds since 1970
    int round = 0;
    bool paused = false;
    bool pause_reached = false;    // the round's end of play had sounded
    int left = 0;                  // seconds of the round and its pause still to count
    std::int64_t ends_ms = 0;      // running: wall clock when they run out
    RecordScreen screen = RecordScreen::unsaid;
    ScreenRect monitor;            // full: the monitor it covered
    std::string room_message;      // the message to the room then shown, checked; "" for none
    std::string code;              // the phone's pairing code while control was on; "" for none
};

// A record is taken up only this soon after it was written.
constexpr std::int64_t RECORD_MAX_AGE_MS = 3LL * 60 * 60 * 1000;
// An evening's range. More left than this, or a running record whose end lies
// further than a day from its writing, is damaged; a record written up to a
// day ahead of the wall clock (the clock was set back) is taken up as if no
// time had passed.
constexpr int RECORD_MAX_LEFT_S = 100 * 60 * 60;
constexpr std::int64_t RECORD_DAY_MS = 24LL * 60 * 60 * 1000;
// A monitor's corner lies within this of the origin and its sides are at most
// this long; beyond, the record is damaged.
constexpr int RECORD_MAX_SCREEN_PX = 100000;

// The record's file for a script path: the same name with ".sessie".
std::string session_record_path(const char* script_path);

// The text of a record, and back; false when the text is no whole record.
std::string format_session_record(const SessionRecord& record);
bool parse_session_record(const std::string& text, SessionRecord* record);

// FNV-1a over the file's bytes; 0 when it cannot be read.
std::uint64_t script_fingerprint(const char* path);

// After every command and timer message: writes the record when the session
// moved otherwise than by its seconds (a phase, a round, a command), removes
// it when the session has ended. Never once a second.
void keep_session_record();

// Right after a save replaced a script: a running session's record is written
// again at once with the saved script's fingerprint, so that a crash from
// then on still finds a record that fits.
void keep_session_record_after_save();

// At start-up, once the script is loaded: a fitting record of this script is
// offered to go on with; one that does not fit is removed, a damaged one is
// removed with a message, one that cannot be opened is said and left. A record
// declined that cannot be removed is not offered again while it stays the
// same. When no session runs after that, a box says if a session could not be
// kept here for a restart, and why.
void offer_to_resume_session();

// The record of the session as it stands now, as keep_session_record would
// write it; false when no session runs that a record would be kept for.
bool session_record_now(SessionRecord* record);

// The record was written for the script loaded now, and the script is
// unchanged since: only then can it say where this evening stands.
bool record_fits_loaded_script(const SessionRecord& record);

// Goes back to where record stood, the time since counted as a restart counts
// it, without the signals of the gap. Only for a record of the script loaded
// now, unchanged; false when it was not taken up (and nothing changed).
bool go_back_to_record(const SessionRecord& record);

// The next time the session's record is found ended, it is kept aside
// (<name>.sessie.afgebroken) instead of removed, until drop_record_aside.
void keep_record_aside_at_end();
void drop_record_aside();
