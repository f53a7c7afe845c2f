// Full screen as a popup window over the monitor's whole area, in the manner
// of a media player: the frame style, menu and placement are restored on leaving.
#include "full_screen.h"

#include "clock/screen.h"
#include "win32/control_buttons.h"
#include "win32/full_screen_face.h"

namespace {

constexpr UINT_PTR CURSOR_TIMER = 2;
constexpr UINT CURSOR_HIDE_MS = 3000;

struct SavedWindow {
    bool saved = false;
    WINDOWPLACEMENT placement{};
    LONG_PTR style = 0;
    HMENU menu = nullptr;
} saved;

bool cursor_hidden = false;
LPARAM last_mouse_position = -1;

void cover(HWND window, const RECT& monitor)
{
    SetWindowPos(window, HWND_TOP, monitor.left, monitor.top, monitor.right - monitor.left,
                 monitor.bottom - monitor.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
}

void show_cursor_again(HWND window)
{
    KillTimer(window, CURSOR_TIMER);
    if (cursor_hidden) {
        cursor_hidden = false;
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        show_control_buttons(window, true);
    }
}

// A new frame style can leave the keyboard with no window at all; the keys
// stay with the clock, unless a box it opened is being answered.
void keep_the_keys(HWND window)
{
    if (IsWindowEnabled(window) && GetActiveWindow() == window) SetFocus(window);
}

// Empty when the system does not say: then nothing is fitted to it.
ScreenRect work_area(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return {};
    const RECT& r = info.rcWork;
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

} // namespace

RECT window_monitor_rect(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

ScreenRect work_area_at(int x, int y)
{
    const POINT corner = {x, y};
    return work_area(MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST));
}

void place_in_work_area(HWND window, int x, int y, int width, int height, bool repaint)
{
    // The monitor the window's corner will stand on.
    const ScreenRect fitted = fit_in_work_area({x, y, width, height}, work_area_at(x, y));
    MoveWindow(window, fitted.x, fitted.y, fitted.width, fitted.height, repaint);
}

void set_full_screen(HWND window, bool on, const RECT& monitor)
{
    if (on) {
        // From the taskbar: the window as it was first, so Esc gives that back.
        if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
        if (!saved.saved) {
            saved.placement.length = sizeof saved.placement;
            GetWindowPlacement(window, &saved.placement);
            saved.style = GetWindowLongPtrA(window, GWL_STYLE);
            saved.menu = GetMenu(window);
            saved.saved = true;
            SetMenu(window, nullptr);
            // Without its maximised mark too: on leaving, the saved placement
            // then maximises the window anew instead of finding it done.
            SetWindowLongPtrA(window, GWL_STYLE,
                              (saved.style & ~(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE)) | WS_POPUP | WS_VISIBLE);
        }
        cover(window, monitor);
        SetTimer(window, CURSOR_TIMER, CURSOR_HIDE_MS, nullptr);
        keep_the_keys(window);
    } else if (saved.saved) {
        show_cursor_again(window);
        SetWindowLongPtrA(window, GWL_STYLE, saved.style & ~WS_MAXIMIZE);
        SetMenu(window, saved.menu);
        SetWindowPlacement(window, &saved.placement);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        saved.saved = false;
        forget_full_screen_face();
        keep_the_keys(window);
    }
    InvalidateRect(window, nullptr, TRUE);
}

void move_to_monitor(HWND window, const RECT& monitor)
{
    if (saved.saved) {
        cover(window, monitor);
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    const ScreenRect from = work_area(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    const ScreenRect to = work_area(MonitorFromRect(&monitor, MONITOR_DEFAULTTONEAREST));
    const bool maximised = IsZoomed(window) != 0;
    if (maximised) ShowWindow(window, SW_RESTORE);
    RECT now;
    GetWindowRect(window, &now);
    const ScreenRect fitted =
        same_place_in_work_area({now.left, now.top, now.right - now.left, now.bottom - now.top}, from, to);
    SetWindowPos(window, nullptr, fitted.x, fitted.y, fitted.width, fitted.height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (maximised) ShowWindow(window, SW_MAXIMIZE);
}

bool on_full_screen_mouse_move(HWND window, LPARAM position)
{
    if (!saved.saved) return false;
    // Windows repeats a move message when the pointer is changed; only a real
    // move shows it again.
    if (position == last_mouse_position) return true;
    last_mouse_position = position;
    show_cursor_again(window);
    SetTimer(window, CURSOR_TIMER, CURSOR_HIDE_MS, nullptr);
    return true;
}

bool on_full_screen_set_cursor(LPARAM hit_and_message)
{
    if (!saved.saved || !cursor_hidden || LOWORD(hit_and_message) != HTCLIENT) return false;
    SetCursor(nullptr);
    return true;
}

bool on_full_screen_timer(HWND window, WPARAM timer)
{
    if (timer != CURSOR_TIMER) return false;
    KillTimer(window, CURSOR_TIMER);
    if (saved.saved) {
        cursor_hidden = true;
        SetCursor(nullptr);
        // The projector shows the clock alone; the face paints the corner now.
        show_control_buttons(window, false);
        InvalidateRect(window, nullptr, FALSE);
    }
    return true;
}
