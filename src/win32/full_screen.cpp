// Full screen as a popup window over the monitor's whole area, in the manner
// of a media player: the frame style, menu and placement are restored on leaving.
#include "full_screen.h"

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
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512))); // IDC_ARROW
    }
}

} // namespace

RECT window_monitor_rect(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

void set_full_screen(HWND window, bool on, const RECT& monitor)
{
    if (on) {
        if (!saved.saved) {
            saved.placement.length = sizeof saved.placement;
            GetWindowPlacement(window, &saved.placement);
            saved.style = GetWindowLongPtrA(window, GWL_STYLE);
            saved.menu = GetMenu(window);
            saved.saved = true;
            SetMenu(window, nullptr);
            SetWindowLongPtrA(window, GWL_STYLE, (saved.style & ~WS_OVERLAPPEDWINDOW) | WS_POPUP | WS_VISIBLE);
        }
        cover(window, monitor);
        SetTimer(window, CURSOR_TIMER, CURSOR_HIDE_MS, nullptr);
    } else if (saved.saved) {
        show_cursor_again(window);
        SetWindowLongPtrA(window, GWL_STYLE, saved.style);
        SetMenu(window, saved.menu);
        SetWindowPlacement(window, &saved.placement);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        saved.saved = false;
        forget_full_screen_face();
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
    MONITORINFO from{}, to{};
    from.cbSize = to.cbSize = sizeof from;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &from);
    GetMonitorInfoA(MonitorFromRect(&monitor, MONITOR_DEFAULTTONEAREST), &to);
    const bool maximised = IsZoomed(window) != 0;
    if (maximised) ShowWindow(window, SW_RESTORE);
    RECT now;
    GetWindowRect(window, &now);
    const int width = now.right - now.left, height = now.bottom - now.top;
    // The same place within the new work area, kept inside it where it fits.
    int x = to.rcWork.left + (now.left - from.rcWork.left);
    int y = to.rcWork.top + (now.top - from.rcWork.top);
    if (x + width > to.rcWork.right) x = to.rcWork.right - width;
    if (y + height > to.rcWork.bottom) y = to.rcWork.bottom - height;
    if (x < to.rcWork.left) x = to.rcWork.left;
    if (y < to.rcWork.top) y = to.rcWork.top;
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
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
    }
    return true;
}
