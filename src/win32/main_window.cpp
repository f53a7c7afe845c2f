// The main window procedure: a table of contents of the messages, each handed
// to one small function; commands and released keys go to the command table.
#include "main_window.h"
#include "win32/window_state.h"

#include "core/app_state.h"
#include "win32/clock_face.h"
#include "app/close_question.h"
#include "app/command_dispatch.h"
#include "app/released_keys.h"
#include "app/remote_commands.h"
#include "win32/control_buttons.h"
#include "core/platform.h"
#include "clock/round_timer.h"
#include "clock/screen.h"
#include "clock/web_clock.h"
#include "win32/audio_engine.h"
#include "win32/dpi.h"
#include "win32/full_screen.h"
#include "core/resource.h"
#include "win32/wide_text.h"

#include <string>

namespace {

// The working folder as UTF-8, whatever characters its name holds.
void remember_work_dir()
{
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(DWORD(folder.size()), folder.data()));
    copy_text(app.work_dir, from_wide(folder).c_str());
}

constexpr UINT_PTR CLOCK_TIMER = 1;
constexpr UINT MIN_TIMER_MS = 10;
constexpr UINT MAX_TIMER_MS = 1000;

// Re-arms the one timer for the next step of the grid, so a step runs close to
// its due time; a little late rather than early.
void arm_clock_timer(HWND window)
{
    UINT wait = ms_until_next_step(platform_monotonic_ms()) + 2;
    if (wait < MIN_TIMER_MS) wait = MIN_TIMER_MS;
    if (wait > MAX_TIMER_MS) wait = MAX_TIMER_MS;
    SetTimer(window, CLOCK_TIMER, wait, nullptr);
}

// When the first load showed nothing (no script, a broken prologue, neither
// END PRO nor a round), the window still has to appear.
void show_if_never_shown(HWND window)
{
    if (IsWindowVisible(window)) return;
    ShowWindow(window, app.size_mode == SIZE_MAXI ? SW_SHOWMAXIMIZED : SW_SHOWDEFAULT);
    UpdateWindow(window);
    app.show_pending = 0;
}

LRESULT on_create(HWND window, const CREATESTRUCTA* create)
{
    // The seam needs the window before its creation has returned.
    main_window = window;
    audio_engine_start(window);
    app.window_dpi = window_dpi(window);
    if (app.window_dpi != 96) {
        // Scaled first, then kept inside the monitor's work area.
        RECT now{};
        GetWindowRect(window, &now);
        place_in_work_area(window, now.left, now.top, scale_for_dpi(DEFAULT_WIDTH, app.window_dpi),
                           scale_for_dpi(DEFAULT_HEIGHT, app.window_dpi), false);
    }
    HDC dc = GetDC(window);
    create_clock_fonts(window, dc);
    ReleaseDC(window, dc);
    remember_work_dir();
    SetTimer(window, CLOCK_TIMER, MAX_TIMER_MS, nullptr);
    start_clock(platform_monotonic_ms());
    SendMessageA(window, WM_COMMAND, IDM_RELOAD, 0);
    show_if_never_shown(window);
    // Once shown: a hidden window taking the focus makes Wine load COM for
    // the input method before anything is on the screen.
    SetForegroundWindow(window);
    // Asked once the window stands, with its boxes belonging to it.
    PostMessageA(window, WM_COMMAND, IDM_OFFER_RESUME, 0);

    choose_color = CHOOSECOLORA{};
    choose_color.lStructSize = sizeof choose_color;
    choose_color.hwndOwner = window;
    choose_color.lpCustColors = custom_colors;
    choose_color.Flags = CC_RGBINIT | CC_FULLOPEN;

    create_control_button(window, create->hInstance, START_BUTTON_X, IDC_START_BUTTON);
    create_control_button(window, create->hInstance, LONGER_BUTTON_X, IDC_LONGER_BUTTON);
    create_control_button(window, create->hInstance, SHORTER_BUTTON_X, IDC_SHORTER_BUTTON);
    return 0;
}

void on_destroy()
{
    audio_engine_stop();
    delete_clock_fonts();
    // The session ends with the window: the normal power settings apply again,
    // and the page on the network goes with it.
    if (app.keep_awake) platform_keep_awake(false);
    app.keep_awake = 0;
    set_web_port(0);
    PostQuitMessage(0);
}

// During a session the director is asked first; Ja closes and keeps the record.
void on_close(HWND window)
{
    if (may_close_clock()) DestroyWindow(window);
}

// A virtual-key code as the portable side takes it; -1 for what is none.
int key_code(WPARAM key) { return key < 256 ? int(key) : -1; }

// Which released key acts is decided in released_keys; here only carried out.
void on_key_up(HWND window, WPARAM key)
{
    const int command =
        command_for_released_key(key_code(key), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
    if (command) SendMessageA(window, WM_COMMAND, command, 0);
}

// While a session runs, neither the screen saver nor the monitor's power-off may start.
LRESULT on_sys_command(HWND window, WPARAM command, LPARAM lparam)
{
    const WPARAM kind = command & 0xFFF0;
    if (app.keep_awake && (kind == SC_SCREENSAVE || kind == SC_MONITORPOWER)) return 0;
    return DefWindowProcW(window, WM_SYSCOMMAND, command, lparam);
}

// Another monitor with another DPI: the window takes the size Windows
// suggests, and its fonts and buttons are made for the new DPI.
void on_dpi_changed(HWND window, WPARAM dpi, const RECT* suggested)
{
    app.window_dpi = HIWORD(dpi);
    SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    place_control_buttons(window);
    delete_clock_fonts();
    HDC dc = GetDC(window);
    create_clock_fonts(window, dc, true);
    ReleaseDC(window, dc);
    InvalidateRect(window, nullptr, TRUE);
}

void on_timer(HWND window, WPARAM timer)
{
    if (on_full_screen_timer(window, timer)) return;
    // Not every system says when a monitor goes (Wine does not): a window left
    // on no monitor at all is brought back.
    if (IsWindowVisible(window) && !IsIconic(window) && !MonitorFromWindow(window, MONITOR_DEFAULTTONULL))
        on_display_change();
    // wParam 0 is the forced step of Forward: exactly one step, off the grid.
    handle_timer_message(timer == 0);
    if (timer != 0) arm_clock_timer(window);
}

} // namespace

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_CREATE: return on_create(window, reinterpret_cast<const CREATESTRUCTA*>(lparam));
    case WM_DESTROY: on_destroy(); return 0;
    case WM_PAINT: paint_clock_window(window); return 0;
    case WM_CLOSE: on_close(window); return 0;
    case WM_QUERYENDSESSION: return windows_may_end() ? TRUE : FALSE;
    case WM_DRAWITEM: draw_control_button(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)); return 0;
    case WM_KEYDOWN: key_went_down(key_code(wparam), GetKeyState(VK_CONTROL) < 0); return 0;
    case WM_KEYUP: on_key_up(window, wparam); return 0;
    case WM_KILLFOCUS: keys_lost_focus(); return 0;
    case WM_COMMAND:
        dispatch_command(LOWORD(wparam));
        return DefWindowProcW(window, message, wparam, lparam);
    case WM_TIMER: on_timer(window, wparam); return 0;
    case WM_LBUTTONDBLCLK: SendMessageA(window, WM_COMMAND, IDM_FULL_SCREEN, 0); return 0;
    case WM_MOUSEMOVE: on_full_screen_mouse_move(window, lparam); return 0;
    case WM_SETCURSOR:
        if (on_full_screen_set_cursor(lparam)) return TRUE;
        return DefWindowProcW(window, message, wparam, lparam);
    case WM_SYSCOMMAND: return on_sys_command(window, wparam, lparam);
    case WM_SOUND_OUTCOME: take_sound_report(wparam, lparam); return 0;
    case WM_REMOTE_COMMAND: answer_remote_command(wparam, lparam); return 0;
    case WM_DPICHANGED: on_dpi_changed(window, wparam, reinterpret_cast<const RECT*>(lparam)); return 0;
    case WM_DISPLAYCHANGE: on_display_change(); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
    }
}
