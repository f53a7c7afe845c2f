// The seam between the portable heart (clock, script, state) and the window
// system. The Windows front end implements these with the real calls; the unit
// tests link a recording fake instead. Nothing here mentions a Windows type.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct WebSnapshot;
struct EveningChoice;
enum class ComposeResult;

// Message box styles and answers, with the values Windows gives them.
constexpr unsigned BOX_OK = 0x00;
constexpr unsigned BOX_YESNO = 0x04;
constexpr unsigned BOX_ICONERROR = 0x10;
constexpr unsigned BOX_ICONQUESTION = 0x20;
constexpr unsigned BOX_ICONWARNING = 0x30;
constexpr unsigned BOX_ICONINFORMATION = 0x40;
constexpr unsigned BOX_DEFBUTTON2 = 0x100; // the second button (Nee) is the default
constexpr int ANSWER_OK = 1;
constexpr int ANSWER_YES = 6;
constexpr int ANSWER_NO = 7;

// Show commands, with the values Windows gives them.
constexpr int SHOW_MAXIMIZED = 3;
constexpr int SHOW_DEFAULT = 10;

// The window side's own commands: Exit, the About dialog (Info), and the
// working folder in the explorer.
void platform_close_main_window();
void platform_show_about();
void platform_explore_work_dir();
// Sends a command to the main window; it is handled completely before this returns.
void platform_send_command(int id);
// Sends the main window a timer message with wParam 0: exactly one clock step.
void platform_send_forced_tick();
// Invalidates the whole client area, with erase.
void platform_repaint();
// Gives the keyboard focus back to the main window.
void platform_focus_main_window();
// The local time of day.
void platform_local_time(int* hour, int* minute);
// The local time of day in seconds since midnight, 0 to 86399.
int platform_local_second_of_day();
// The time stamp of the message being handled, in milliseconds.
std::int32_t platform_message_time();
// Runs a message box (its own message loop keeps the clock going); returns the
// answer. Once the main window exists every box belongs to it, so no box
// hides behind the clock in full screen.
int platform_message_box(const char* text, const char* caption, unsigned style);
// Hands a file to the shell's "open" action, hidden; false when no program
// could be started for it.
bool platform_shell_open(const char* path);
// Plays a sound file inside the program, beside any sound still playing, on a
// thread of its own: returns at once. How it went comes back later, on the
// window's thread, as on_sound_outcome(token, path, ...).
void platform_play_sound(const char* path, int token);
// ShowWindow followed by UpdateWindow on the main window.
void platform_show_window(int show_command);
// Moves and sizes the main window, with repaint.
void platform_move_window(int x, int y, int width, int height);
// Deletes the clock font and builds it anew from the state (fits the window in AUTO mode).
void platform_rebuild_clock_font();
// What is at path: nothing, a file (writable or read-only) or a folder. Asked
// of the system itself, which reads the path in the same code page as the script.
enum class PathKind { none, file, read_only_file, folder };
PathKind platform_path_kind(const char* path);
// Opens path for reading ("rb") only when it is a regular file on a disk:
// null for a folder, a device or a pipe, which are never read, and for a
// file that is not there or cannot be read.
std::FILE* platform_open_regular_file(const char* path);
// Creates path for writing ("wb") only if nothing is there yet, so a
// temporary file is never one that another save, or the script itself, has
// open; null when something is there or it cannot be made.
std::FILE* platform_create_new_file(const char* path);
// Moves from over to, replacing to in one step and only after from is complete
// on disk. False, with to untouched, when that cannot be done.
bool platform_replace_file(const char* from, const char* to);
// Waits ms milliseconds on the calling thread: only for a short pause between
// tries of a file another program holds for a moment.
void platform_pause_ms(int ms);
// Deletes the file at path (UTF-8, as every path); false when it could not.
bool platform_remove_file(const char* path);
// The settings dialogs, each modal and owned by the main window; true on OK.
// What they change they write into the state at once.
bool platform_edit_palette();
bool platform_edit_signals();
bool platform_choose_font();
// The open-file dialog for a script; true when one was chosen, its path in
// picked (PATH_SIZE bytes), relative to the working folder when inside it.
bool platform_pick_script(char* picked);
// The evening composer, modal and owned by the main window: the rows are
// edited in choice; on "Opslaan als..." choice->save_as holds the new path.
ComposeResult platform_compose_evening(EveningChoice* choice);
// The message to the room's dialog, modal and owned by the main window: one
// line, opened with *text (UTF-8); true on OK with what was typed in *text
// (UTF-8, unchecked; "" after Wissen and OK).
bool platform_edit_room_message(std::string* text);
// Starts Notepad on the script, in the working folder; does not wait.
void platform_start_editor(const char* path);
// Hands a document (the help page) to the shell's "open" action, shown.
void platform_show_document(const char* path);
// Asks the system to keep the display and the machine on (no sleep, screen
// saver or monitor power-off) or lets the normal power settings apply again.
void platform_keep_awake(bool on);

// A monitor's whole area, in the pixels of the virtual screen.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};
// The monitors there are now, in the system's order.
std::vector<ScreenRect> platform_monitors();
// The monitor that holds (most of) the main window, or the nearest one.
ScreenRect platform_window_monitor();
// Full screen on the given monitor: no frame or menu, the digits fitted to
// it; or back to the window exactly as it was before.
void platform_set_full_screen(bool on, const ScreenRect& monitor);
// Moves the main window to another monitor, keeping its place and size there
// (or its maximised state); in full screen it covers the new monitor.
void platform_move_to_monitor(const ScreenRect& monitor);

// The page server of the clock on the network, on a thread of its own.
enum class WebStartResult { started, port_in_use, failed };
WebStartResult platform_web_start(int port);
void platform_web_stop();
// Hands the server what the face shows now; never waits on the network.
void platform_web_publish(const WebSnapshot& snapshot);
// This computer's IPv4 addresses on its local networks, in the order the system
// lists its adapters: nothing ranks them.
std::vector<std::string> platform_local_addresses();
// The network dialog: on or off and the port; in, the setting now; out, the
// choice (port PORT_INVALID, -1, when what was typed is no port). True on OK.
struct NetworkChoice {
    bool on = false;
    int port = 0;
    bool remote = false; // "Bediening vanaf telefoon toestaan"
};
bool platform_edit_network(NetworkChoice* choice);

// Control from a paired phone: the server is told whether it is allowed and
// the secret a phone must send (empty: none). Accepted commands come back on
// the window's thread, as on_remote_command(action).
void platform_web_remote(bool on, const char* secret);
// Fills out with count bytes from the system's cryptographic generator; false
// when it cannot, and then nothing in out may be used.
bool platform_random_bytes(unsigned char* out, std::size_t count);

// The wall clock in milliseconds since 1970 (UTC): it goes on while the
// program is not running, which the monotonic clock does not promise.
std::int64_t platform_wall_ms();

// A monotonic clock in milliseconds; never goes back, keeps counting while suspended.
std::uint64_t platform_monotonic_ms();

// One clock per working folder. The working folder's full path as the system
// knows it (long names, links resolved, folded to upper case), in UTF-8.
std::string platform_work_folder_path();
// Claims the lock of this name for as long as the program runs; the system
// lets it go when the process ends, by a crash too. held: a running copy
// has it; failed: the system gave no lock at all.
enum class FolderLock { claimed, held, failed };
FolderLock platform_claim_folder_lock(const char* name);
// Brings the running copy that holds the lock of this name to the front,
// restored when minimised; nothing when it has no window (yet).
void platform_front_folder_clock(const char* name);
