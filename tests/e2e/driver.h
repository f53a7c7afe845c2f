// Drives a running tafeltempo.exe from another process, the way a person meets
// it: its window, title, pixels, keys, menu commands and message boxes. Every
// wait polls every 50 ms and gives up after a timeout, so no scenario can hang.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

constexpr DWORD DEFAULT_WAIT_MS = 5000;

// Polls condition every 50 ms until it holds or timeout_ms has passed.
bool wait_until(const std::function<bool()>& condition, DWORD timeout_ms = DEFAULT_WAIT_MS);

// The local time of day now, in minutes since midnight.
int local_minute_now();

// The full path of a file beside the running test program.
std::string beside_test_program(const std::string& name);
// TAFELTEMPO_EXE when set, else tafeltempo.exe beside the running test program.
std::string program_under_test();

// Names of the programs running in this Wine prefix ("notepad.exe"), lower case.
std::vector<std::string> running_programs();
// The process a window belongs to.
DWORD process_of(HWND window);

// A message box or dialog of the program as the user sees it.
struct BoxView {
    HWND window = nullptr;
    std::string caption;
    std::string text;
    HWND owner = nullptr; // the window it stays in front of, if any
};

// ---- Controls of a dialog, as a person reads and uses them.

// The text a control shows (a static's text, a button's caption).
// UTF-8 and the system's wide form, converted by the system.
std::wstring to_wide(const std::string& utf8);
std::string from_wide(const std::wstring& wide);
std::string control_text(HWND dialog, int id);
// The text in an edit field or combo box, asked of the control itself.
std::string field_text(HWND dialog, int id);
// Leaves text in the edit field of control id, as typing would; for a combo box
// (the file name box of the open-file dialog) in the edit field inside it.
bool enter_text(HWND dialog, int id, const std::string& text);
// Clicks the button with this id: its own click notice, posted.
bool press_button(HWND dialog, int id);
// Whether the window still exists and is visible.
bool shown(HWND window);

// One control inside a dialog, nested ones included.
struct ControlView {
    HWND window = nullptr;
    int id = 0;
    std::string class_name;
    std::string text;
};
std::vector<ControlView> controls_of(HWND dialog);
// One line per control ("id class \"text\""), for failure messages.
std::string describe_controls(HWND dialog);
// The entries of a combo box, top to bottom.
std::vector<std::string> list_items(HWND dialog, int id);
// Selects the entry with exactly this text in a combo box and tells the
// dialog, as picking it from the list would; handled before this returns.
bool choose_list_item(HWND dialog, int id, const std::string& text);

// A copy of the client area, read in one go so a comparison sees one moment.
struct ClientImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // row by row, top row first

    COLORREF at(int x, int y) const;
};

class ClockProcess {
public:
    ClockProcess() = default;
    ClockProcess(const ClockProcess&) = delete;
    ClockProcess& operator=(const ClockProcess&) = delete;
    // Leaves nothing running: closes the window, and kills the process on timeout.
    ~ClockProcess();

    // Starts exe with folder as its current directory; the program and the
    // stand-ins it launches inherit TAFELTEMPO_PLAYER_LOG = player_log and
    // TAFELTEMPO_SHELL_LOG = shell_log (unset when empty).
    bool start(const std::string& exe, const std::string& folder, const std::string& player_log,
               const std::string& shell_log = "");
    // Waits for the main window (class "tafeltempo") of this process; it may still be hidden.
    bool wait_for_window(DWORD timeout_ms = DEFAULT_WAIT_MS);
    bool wait_visible(DWORD timeout_ms = DEFAULT_WAIT_MS);
    bool visible() const;
    HWND window() const { return window_; }

    std::string title() const;
    RECT client_rect() const;
    // Where the window is on the screen, frame included.
    RECT window_rect() const;
    ClientImage capture() const;
    // One pixel of the client area; CLR_INVALID when it cannot be read.
    COLORREF pixel(int x, int y) const;

    // A menu command, handled completely before this returns (or the timeout passes).
    bool send_command(int id);
    // Posted messages keep their order with keys and posted ticks.
    void post_command(int id);
    // A key pressed and released in the clock's window (it acts on release).
    void post_key_up(int virtual_key);
    // One clock step, as the timer would give it, handled before this returns.
    bool force_tick();
    void post_tick();
    void post_message(UINT message, WPARAM wparam, LPARAM lparam);

    // Top-level message boxes ("#32770") of this process.
    std::vector<BoxView> message_boxes() const;
    bool wait_for_box(BoxView* box, DWORD timeout_ms = DEFAULT_WAIT_MS) const;
    // Waits for the visible dialog ("#32770") of this process with this caption.
    bool wait_for_dialog(const std::string& caption, BoxView* dialog, DWORD timeout_ms = DEFAULT_WAIT_MS) const;
    // Waits for the visible dialog of this process with this caption and this control;
    // tells a chooser from a message box that shares its caption.
    bool wait_for_dialog_with(const std::string& caption, int control_id, BoxView* dialog,
                              DWORD timeout_ms = DEFAULT_WAIT_MS) const;
    // Presses the button with this text (as written, "&" included) in box.
    bool press_box_button(const BoxView& box, const std::string& button_text);

    bool running() const;
    bool wait_for_exit(DWORD timeout_ms = DEFAULT_WAIT_MS);
    DWORD exit_code() const;
    // Asks the window to close; kills the process if it is still there after the timeout.
    bool close(DWORD timeout_ms = DEFAULT_WAIT_MS);
    void kill();

private:
    void release();

    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};
