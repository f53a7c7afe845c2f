// The process-wide state of Tafeltempo: one record, one instance, touched only
// on the GUI thread. Portable: window handles, fonts and dialog records live in
// the Windows front end, everything the clock and the script need lives here.
#pragma once

#include "room_message.h"
#include "version.h"

#include <cstdint>
#include <cstdio>

using Colorref = std::uint32_t; // 0x00BBGGRR, as Windows stores a colour

constexpr int PATH_SIZE = 260;    // paths, sound slots, status text, script lines
constexpr int MESSAGE_SIZE = 2048;
// The longest line the program writes into a script: with its CR LF it fits
// the 260-byte line buffer of any reader.
constexpr int MAX_WRITTEN_LINE = 258;

// The window size modes of a SIZE line; any other value (an invalid SIZE
// line leaves 0 or -1) is none of them.
constexpr int SIZE_AUTO = 1; // the window fits the digits whenever the font is built
constexpr int SIZE_MAXI = 2; // shown maximised
constexpr int SIZE_USER = 3; // the width and height the line gives
constexpr int SIZE_FULL = 4; // full screen: asked for, never the mode kept for leaving it

// Who sounds the signals: the clock itself, or the player the shell finds for
// the file (TUNE PLAYER SHELL), for a club that wants its own.
constexpr int PLAYER_CLOCK = 0;
constexpr int PLAYER_SHELL = 1;

constexpr Colorref IDLE_TEXT_COLOR = 0x00293FCD; // R 205, G 63, B 41
constexpr Colorref IDLE_BACK_COLOR = 0x005F3C21; // R 33, G 60, B 95

// The clock font sizes a FONT line and the font chooser accept, in points:
// from digits that still read across a club room to digits that fill a 4K screen.
constexpr int FONT_MIN_POINTS = 3;
constexpr int FONT_MAX_POINTS = 40;

constexpr const char* test_tune_path = "TUNES\\Bus Horn.wav";
constexpr const char* noise_path = "TUNES\\noise.wav";

// The members of the Windows LOGFONT, which the front end converts to and
// from field by field for CreateFontIndirectW and the font chooser; the face
// name is UTF-8, like every name inside.
struct LogFont {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 400;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;        // ANSI_CHARSET
    std::uint8_t lfOutPrecision = 3;   // OUT_STROKE_PRECIS
    std::uint8_t lfClipPrecision = 2;  // CLIP_STROKE_PRECIS
    std::uint8_t lfQuality = 1;        // DRAFT_QUALITY
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = "Tahoma";
};

struct AppState {
    // Settings from the script and the settings dialogs
    char script_path[PATH_SIZE] = "default.clk";
    Colorref color_round_text = 0x004245FE; // R 254, G 69, B 66
    Colorref color_round_back = 0x0039362E; // R 46, G 54, B 57
    Colorref color_pause_text = 0x0000FF00; // R 0, G 255, B 0
    Colorref color_pause_back = 0x00800080; // R 128, G 0, B 128
    LogFont display_logfont;
    int font_size_tenths = 100;
    int chooser_font_height = 16;
    int size_mode = SIZE_AUTO;
    char tune_start[PATH_SIZE] = "";
    char tune_alarm1[PATH_SIZE] = "";
    char tune_alarm2[PATH_SIZE] = "";
    char tune_break[PATH_SIZE] = "";
    char tune_extra[PATH_SIZE] = "";
    int sound_player = PLAYER_CLOCK;
    // BEGIN hh:mm [AUTO]: the evening's start in seconds since midnight (-1:
    // the script names none), and whether the idle clock starts it itself.
    int begin_second = -1;
    int begin_auto = 0;
    // The BEGIN minute may start the evening: cleared by its start (or a
    // session already under way), set again once the minute has passed.
    int begin_armed = 1;

    // The round now played (or the last one played, when idle)
    int round_number = 0;
    int round_length = 0;
    int alarm1_lead = 0;
    int alarm2_lead = 0;
    int pause_length = 0;
    char round_end_tune[PATH_SIZE] = "";

    // The session clock
    int session_running = 0;
    int clock_paused = 0;
    int prestart_pending = 0;
    // The round's end of play has sounded: the rest is its change, however
    // much Longer adds to it.
    int pause_reached = 0;
    // The last session played its way to the script's closing END (not an
    // abort): the room reads "Einde zitting" until the next Start.
    int evening_done = 0;
    int noise_available = 0;
    int total_remaining = 5999;
    int display_seconds = 0;
    Colorref current_text_color = IDLE_TEXT_COLOR;
    Colorref current_back_color = IDLE_BACK_COLOR;
    char status_text[PATH_SIZE] = "";
    // A script line passed over during the session, named in the title beside
    // the status until the script is read on again; 0 for none.
    int skipped_line = 0;
    // The message to the room under the digits, checked UTF-8 ("": none). Not
    // a setting: no dialog saves it; only a running session's record keeps it.
    char room_message[ROOM_MESSAGE_SIZE] = "";

    // Drift-free stepping: the one-second grid starts at timer_origin_ms on the
    // monotonic clock; timer_steps_run counts the grid steps already run, shared
    // so that a nested timer message never runs a step twice.
    std::uint64_t timer_origin_ms = 0;
    std::uint64_t timer_steps_run = 0;
    // While one timer handling catches up several steps, their sounds are held
    // here and only the last is launched when the handling ends.
    int sound_batch_active = 0;
    char batched_sound[PATH_SIZE] = "";
    // Counts every sound asked for; the title speaks of the last one, so an
    // outcome that comes back later changes the title only if it is that one's.
    int sound_token = 0;

    // Script reading
    std::FILE* script_file = nullptr;
    // The open script is UTF-8 (its lines are kept as read); otherwise Windows-1252, turned into UTF-8.
    bool script_utf8 = false;
    int show_pending = 1;
    // SIZE FULL [n]: shown in full screen, on monitor n counted from the left
    // (0: the window's own). The other SIZE modes' settings stay as they were.
    int full_screen_wanted = 0;
    int full_screen_monitor = 0;
    // Message boxes about the script now open: a reload that arrives inside
    // one would only open the same box again, nested without end.
    int script_boxes_open = 0;
    // A settings save runs, from its first box to the end of the rewrite:
    // nothing else may change or replace the script meanwhile.
    int saving = 0;

    // Start button debounce, in message time (ms)
    std::int32_t enter_prev_time = 0;
    std::int32_t enter_last_time = 0;

    // The window and the room: full screen now, the system asked to stay awake,
    // the dots per inch of the window's monitor (96: no scaling).
    int full_screen = 0;
    int keep_awake = 0;
    int window_dpi = 96;

    // The clock on the network: the port its page is served on (0: off), the
    // address to type on the club's network, the last signal launched (index
    // of its slot, -1: none) and the sequences the page follows.
    int web_port = 0;
    int web_wanted = 0; // the port the script or the dialog asked for last (0: off)
    char web_address[64] = "";
    // Control from a paired phone: allowed by the script or the dialog (WEB
    // port BEDIENING), and the secret this run made (32 hex digits, never
    // saved; empty: none made yet).
    int web_remote = 0;
    char remote_secret[40] = "";
    // Until when (monotonic) the title's status part holds a timed status,
    // such as a phone's command obeyed; 0 for none.
    std::uint64_t timed_status_until_ms = 0;
    int signal_slot = -1;
    std::uint64_t signal_sequence = 0;
    std::uint64_t web_sequence = 0;

    // The session's record as this run last wrote it (exists 0: none of ours),
    // so it is written again only when the session moved otherwise than by
    // its seconds: steady is what is left while paused, what is left plus the
    // grid steps run while running.
    struct RecordWritten {
        int exists = 0;
        char path[PATH_SIZE] = "";
        int round = 0, paused = 0, pause_reached = 0;
        std::int64_t steady = 0;
        std::uint64_t origin = 0;
        int stale = 0; // a save changed the script: written again at once
        // How the clock stood on the screen (a RecordScreen), and in full
        // screen its monitor's x, y, width and height.
        int screen = 0;
        int monitor[4] = {0, 0, 0, 0};
        char room_message[ROOM_MESSAGE_SIZE] = "";
        char code[40] = ""; // the pairing code it holds
        int aside = 0;      // ended by Afbreken, it waits beside its place (.afgebroken)
    } record_written;
    // This evening was told that its record cannot be kept (the title during
    // a session, a box when idle): once, not at every write that fails.
    int record_unkept_told = 0;
    // Until when (monotonic) the last Vooruit, Volgende ronde or Afbreken can
    // be taken back (Ctrl+Z); 0 for nothing to take back.
    std::uint64_t undo_until_ms = 0;

    char work_dir[PATH_SIZE] = "";
    char message_buffer[MESSAGE_SIZE] = "";
};

extern AppState app;

// The face name is the logfont's own member: one storage, not a copy.
extern char (&font_face)[32];

// Copies src into a fixed buffer, cut so that it fits with its terminator.
void copy_text(char* dst, std::size_t size, const char* src);

// Appends src to the text in a fixed buffer, cut so that it fits.
void append_text(char* dst, std::size_t size, const char* src);

template <std::size_t N>
void copy_text(char (&dst)[N], const char* src) { copy_text(dst, N, src); }

template <std::size_t N>
void append_text(char (&dst)[N], const char* src) { append_text(dst, N, src); }
