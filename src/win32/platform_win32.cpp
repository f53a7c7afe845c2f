// The platform seam with the real Win32 calls.
#include "core/platform.h"
#include "win32/platform_win32.h"

#include "win32/clock_face.h"
#include "win32/main_window.h"
#include "win32/shell_actions.h"
#include "win32/file_pickers.h"
#include "win32/font.h"
#include "win32/palette.h"
#include "win32/signals.h"

#include <shellapi.h>

namespace {

// The window that commands go to; set at the start of its creation.
HWND command_window = nullptr;

} // namespace

void platform_attach_window(HWND window) { command_window = window; }

void platform_send_command(int id) { SendMessageA(command_window, WM_COMMAND, id, 0); }
void platform_send_forced_tick() { SendMessageA(command_window, WM_TIMER, 0, 0); }
void platform_repaint() { InvalidateRect(command_window, nullptr, TRUE); }
void platform_focus_main_window() { SetFocus(command_window); }

void platform_local_time(int* hour, int* minute)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    *hour = now.wHour;
    *minute = now.wMinute;
}

std::int32_t platform_message_time() { return static_cast<std::int32_t>(GetMessageTime()); }

int platform_message_box(const char* text, const char* caption, BoxOwner owner, unsigned style)
{
    // While the window is being created main_window is null: such boxes have no owner.
    return MessageBoxA(owner == BoxOwner::main_window ? main_window : nullptr, text, caption, style);
}

void platform_shell_open(const char* path) { ShellExecuteA(main_window, "open", path, nullptr, nullptr, SW_HIDE); }

void platform_show_window(int show_command)
{
    ShowWindow(command_window, show_command);
    UpdateWindow(command_window);
}

void platform_move_window(int x, int y, int width, int height) { MoveWindow(command_window, x, y, width, height, TRUE); }

void platform_rebuild_clock_font()
{
    if (clock_font) DeleteObject(clock_font);
    clock_font = nullptr;
    HDC dc = GetDC(command_window);
    create_clock_fonts(command_window, dc);
    ReleaseDC(command_window, dc);
}

bool platform_edit_palette() { return edit_palette(command_window); }
bool platform_edit_signals() { return edit_signals(command_window); }
bool platform_choose_font() { return choose_display_font(command_window) != 0; }
bool platform_pick_script(char* picked) { return pick_script(command_window, picked) != 0; }
void platform_start_editor(const char* path) { start_notepad(path); }

void platform_show_document(const char* path) { show_document(command_window, path); }

PathKind platform_path_kind(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::none;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::folder;
    return attributes & FILE_ATTRIBUTE_READONLY ? PathKind::read_only_file : PathKind::file;
}

bool platform_replace_file(const char* from, const char* to)
{
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != 0;
}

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
