// A recording stand-in for the window system. "Send a command" dispatches into
// the real portable handler, so nested and re-entered handlings are real.
#pragma once

#include "core/platform.h"
#include "core/evening_row.h"
#include "core/web_snapshot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MessageBoxCall {
    std::string text;
    std::string caption;
    unsigned style;
};

struct FakePlatform {
    std::uint64_t now_ms = 0;
    std::int64_t wall_ms = 1'765'890'000'000; // a Tuesday evening in December 2025
    int hour = 14, minute = 35, second = 0;
    std::int32_t message_time = 0;

    std::vector<int> commands;             // every command sent, in order
    std::vector<std::string> shell_opens;  // every file handed to the shell
    bool shell_finds_no_player = false;    // as in a fresh Wine, where .wav has no program
    std::vector<std::string> sounds_played; // every file the clock played itself
    std::vector<int> sound_tokens;          // with the token each was started with
    std::vector<MessageBoxCall> boxes;
    std::vector<int> shows;                // show commands handed to the window
    std::vector<std::vector<int>> moves;   // x, y, width, height
    int font_rebuilds = 0;
    bool refuse_replace = false; // as a file system would, say for a script held open
    int refuse_replaces = 0;     // refuses that many replaces, then lets them: a file held for a moment
    std::vector<int> pauses;     // every pause asked for, in ms; the fake clock moves on by it
    bool refuse_create = false;  // no new file can be made: a write-protected folder, also for root
    int replaces = 0;            // files moved into place
    std::vector<std::string> replaced; // the paths they were moved to, in order
    int regular_opens = 0;       // files opened for reading through the seam
    int repaints = 0;
    int focus_calls = 0;

    // Sees every command before the dispatcher; returns true to stand in for
    // its handler (a test of the timer alone stands in for the interpreter).
    std::function<bool(int id)> intercept_command;
    // Runs while a message box is "open": its message loop may deliver timer
    // messages or commands. Returns the answer; ANSWER_OK when unset.
    std::function<int(const MessageBoxCall&)> on_message_box;

    // The dialogs: each runs while "open" and returns OK or not; unset, the
    // user cancels. pick_script fills the picked path.
    std::function<void()> show_about; // while the Info dialog stands
    std::function<bool()> edit_palette;
    std::function<bool()> edit_signals;
    std::function<bool()> choose_font;
    std::function<bool(char* picked)> pick_script;
    std::vector<std::string> editors;   // scripts handed to Notepad
    std::vector<std::string> documents; // documents shown through the shell
    std::vector<std::string> window_side; // "close", "about", "explore": the window's own commands

    std::vector<bool> keep_awake;       // every change asked of the system
    // The monitors as the system lists them, and the one holding the window.
    std::vector<ScreenRect> monitors = {{0, 0, 1920, 1080}};
    ScreenRect window_monitor = {0, 0, 1920, 1080};
    struct FullScreen {
        bool on;
        ScreenRect monitor;
        bool operator==(const FullScreen&) const = default;
    };
    std::vector<FullScreen> full_screens; // every change to or from full screen
    std::vector<ScreenRect> monitor_moves;

    // The page server: ports asked for ("8080", "stop"), the ports another
    // program holds, and every face published.
    std::vector<std::string> web_calls;
    std::vector<int> ports_in_use;
    std::vector<WebSnapshot> published;
    std::vector<std::string> addresses = {"192.168.1.20", "10.0.0.5"};
    std::function<bool(NetworkChoice*)> edit_network;
    // Control from a phone: every call telling the server (on, secret); the
    // generator's next byte (each call gives the bytes counting on from it),
    // or a generator that fails; and a box said to be open, beside the ones
    // that are open while on_message_box or a dialog runs.
    struct RemoteCall {
        bool on;
        std::string secret;
        bool operator==(const RemoteCall&) const = default;
    };
    std::vector<RemoteCall> web_remotes;
    unsigned char next_random_byte = 0;
    bool random_fails = false;
    int random_requests = 0;
    // The evening composer; unset, the user cancels. Every call's choice as it came in.
    std::function<ComposeResult(EveningChoice*)> compose_evening;
    std::vector<EveningChoice> compositions;
    // One clock per working folder: the folder's path as the system gives
    // it, the locks another copy holds, a system that gives no lock, and
    // every lock claimed and every clock brought to the front, by name.
    std::string work_folder_path = "C:\\CLUB";
    std::vector<std::string> locks_held_elsewhere;
    bool lock_fails = false;
    std::vector<std::string> locks_claimed;
    std::vector<std::string> fronted_clocks;
    // The message to the room's dialog: the text it opened with each time,
    // and what the user types and whether OK (unset: Annuleren).
    std::vector<std::string> room_message_dialogs;
    std::function<bool(std::string*)> edit_room_message;
};

extern FakePlatform fake;

// Fresh state and a fresh fake for each test.
void reset_fake_and_state();

// Writes script as default.clk in the current folder and loads it, as at start-up.
void load_default_script(const std::string& script);

// n seconds of the clock as the timer gives them, the wall clock going along.
void run_clock_seconds(int n);

// The texts of the message boxes shown, in order.
std::vector<std::string> box_texts();
// The same as "caption: text".
std::vector<std::string> captioned_box_texts();
