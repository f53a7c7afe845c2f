// The platform seam with the real Win32 calls.
#include "core/platform.h"

#include "core/app_state.h"

#include "net/web_page.h"
#include "win32/audio_engine.h"
#include "net/web_server.h"
#include "win32/clock_face.h"
#include "win32/end_session.h"
#include "win32/window_state.h"
#include "win32/shell_actions.h"
#include "win32/about.h"
#include "win32/file_pickers.h"
#include "win32/full_screen.h"
#include "win32/network_dialog.h"
#include "win32/room_message_dialog.h"
#include "win32/font.h"
#include "win32/palette.h"
#include "win32/signals.h"
#include "win32/wide_text.h"

#include <shellapi.h>
#include <fcntl.h>
#include <io.h>

namespace {

ScreenRect screen_rect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }
RECT windows_rect(const ScreenRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

} // namespace

void platform_close_main_window() { SendMessageA(main_window, WM_CLOSE, 0, 0); }
void platform_show_about() { show_about(main_window); }
void platform_explore_work_dir() { explore_work_dir(main_window); }

void platform_send_command(int id) { SendMessageA(main_window, WM_COMMAND, id, 0); }
void platform_send_forced_tick() { SendMessageA(main_window, WM_TIMER, 0, 0); }
void platform_repaint() { InvalidateRect(main_window, nullptr, TRUE); }
// Not while a box is open (it disables the window it belongs to): the keys
// stay with the box the director is answering.
void platform_focus_main_window()
{
    if (IsWindowEnabled(main_window)) SetFocus(main_window);
}

void platform_local_time(int* hour, int* minute)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    *hour = now.wHour;
    *minute = now.wMinute;
}

int platform_local_second_of_day()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return (now.wHour * 60 + now.wMinute) * 60 + now.wSecond;
}

std::int32_t platform_message_time() { return static_cast<std::int32_t>(GetMessageTime()); }

int platform_message_box(const char* text, const char* caption, unsigned style)
{
    // Every box belongs to the main window once it exists, so it stands above
    // the clock in full screen and the clock's keys wait until it is answered.
    // While the window is being created: no owner then.
    return MessageBoxW(main_window_created ? main_window : nullptr, to_wide(text).c_str(), to_wide(caption).c_str(), style);
}

bool platform_shell_open(const char* path)
{
    // Above 32 a program was started; a fresh Wine has none for .wav and says 31.
    return reinterpret_cast<INT_PTR>(ShellExecuteW(main_window_created ? main_window : nullptr, L"open", to_wide(path).c_str(), nullptr, nullptr, SW_HIDE)) > 32;
}

void platform_play_sound(const char* path, int token) { audio_engine_play(path, token); }

void platform_show_window(int show_command)
{
    ShowWindow(main_window, show_command);
    UpdateWindow(main_window);
}

void platform_move_window(int x, int y, int width, int height)
{
    place_in_work_area(main_window, x, y, width, height, true);
}

void platform_rebuild_clock_font()
{
    delete_clock_fonts();
    HDC dc = GetDC(main_window);
    // During a session the window stays where it stands.
    create_clock_fonts(main_window, dc, app.session_running != 0);
    ReleaseDC(main_window, dc);
}

std::int64_t platform_wall_ms()
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const std::int64_t ticks = (std::int64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime; // 100 ns since 1601
    constexpr std::int64_t TICKS_1601_TO_1970 = 116444736000000000LL;
    return (ticks - TICKS_1601_TO_1970) / 10000;
}

void platform_keep_awake(bool on)
{
    SetThreadExecutionState(on ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED : ES_CONTINUOUS);
    // While a session runs Windows does not end without saying why.
    set_end_session_reason(main_window, on);
}

std::vector<ScreenRect> platform_monitors()
{
    std::vector<ScreenRect> monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT area, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back(screen_rect(*area));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

ScreenRect platform_window_monitor() { return screen_rect(window_monitor_rect(main_window)); }

void platform_set_full_screen(bool on, const ScreenRect& monitor)
{
    set_full_screen(main_window, on, windows_rect(monitor));
}

void platform_move_to_monitor(const ScreenRect& monitor) { move_to_monitor(main_window, windows_rect(monitor)); }

WebStartResult platform_web_start(int port)
{
    switch (web_server_start(static_cast<unsigned short>(port), web_page_assets())) {
    case WebStart::started: return WebStartResult::started;
    case WebStart::port_in_use: return WebStartResult::port_in_use;
    case WebStart::failed: break;
    }
    return WebStartResult::failed;
}

void platform_web_stop() { web_server_stop(); }
void platform_web_publish(const WebSnapshot& snapshot) { web_server_publish(std::make_shared<const WebSnapshot>(snapshot)); }
std::vector<std::string> platform_local_addresses() { return local_addresses(); }
bool platform_edit_network(NetworkChoice* choice) { return edit_network(main_window, choice); }
bool platform_edit_room_message(std::string* text) { return edit_room_message(main_window, text); }

bool platform_edit_palette() { return edit_palette(main_window); }
bool platform_edit_signals() { return edit_signals(main_window); }
bool platform_choose_font() { return choose_display_font(main_window) != 0; }
bool platform_pick_script(char* picked) { return pick_script(main_window, picked) != 0; }
void platform_start_editor(const char* path) { start_notepad(path); }

void platform_show_document(const char* path) { show_document(main_window, path); }

PathKind platform_path_kind(const char* path)
{
    const DWORD attributes = GetFileAttributesW(to_wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::none;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::folder;
    return attributes & FILE_ATTRIBUTE_READONLY ? PathKind::read_only_file : PathKind::file;
}

namespace {

// A stream over an open handle, binary; the handle is closed when it fails.
std::FILE* stream_of(HANDLE file, int access, const char* mode)
{
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), access | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* f = _fdopen(fd, mode);
    if (!f) _close(fd);
    return f;
}

} // namespace

std::FILE* platform_open_regular_file(const char* path)
{
    const DWORD attributes = GetFileAttributesW(to_wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return nullptr;
    const HANDLE file = CreateFileW(to_wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    // A serial port or a pipe opened by name is read by no one here.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return nullptr;
    }
    return stream_of(file, _O_RDONLY, "rb");
}

std::FILE* platform_create_new_file(const char* path)
{
    const HANDLE file = CreateFileW(to_wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return stream_of(file, _O_WRONLY, "wb");
}

bool platform_replace_file(const char* from, const char* to)
{
    return MoveFileExW(to_wide(from).c_str(), to_wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != 0;
}

bool platform_remove_file(const char* path) { return DeleteFileW(to_wide(path).c_str()) != 0; }

void platform_pause_ms(int ms) { Sleep(static_cast<DWORD>(ms)); }

std::uint64_t platform_monotonic_ms()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<std::uint64_t>(now.QuadPart / frequency.QuadPart * 1000 +
                                      now.QuadPart % frequency.QuadPart * 1000 / frequency.QuadPart);
}
