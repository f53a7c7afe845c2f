// About, explore, and Notepad on the script.
#include "about.h"

#include "core/app_state.h"
#include "resources/resource.h"

#include <shellapi.h>

#include <string>

namespace {

// The version shows without its four-character "@(#)" marker.
constexpr int VERSION_MARKER = 4;

void on_about_init(HWND dialog)
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP));
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SetDlgItemTextA(dialog, IDC_WORK_DIR, app.work_dir);
    SetDlgItemTextA(dialog, IDC_VERSION_TEXT, version_text + VERSION_MARKER);
    InvalidateRect(dialog, nullptr, TRUE);
}

void on_about_command(HWND dialog, int id)
{
    if (id == IDCANCEL)
        EndDialog(dialog, IDCANCEL);
    else if (id == IDC_WEBSITE)
        ShellExecuteA(dialog, "open", website_address, "", "", SW_SHOWNORMAL);
    else if (id == IDOK)
        EndDialog(dialog, IDOK);
}

// Notepad from the Windows folder; without windir, whichever the search path finds.
std::string notepad_program()
{
    char windir[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("windir", windir, sizeof windir);
    if (n == 0 || n >= sizeof windir) return "";
    return std::string(windir) + "\\system32\\notepad.exe";
}

} // namespace

INT_PTR CALLBACK about_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: on_about_init(dialog); return TRUE;
    case WM_COMMAND: on_about_command(dialog, LOWORD(wparam)); return TRUE;
    default: return FALSE;
    }
}

void on_info(HWND window)
{
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), window, about_dialog_proc, 0);
    InvalidateRect(window, nullptr, TRUE);
}

void on_explore(HWND window)
{
    ShellExecuteA(window, "explore", app.work_dir, nullptr, nullptr, SW_SHOWNORMAL);
}

void start_notepad(const char* path)
{
    // The path is Notepad's one argument, quoted, and no command interpreter
    // sees it: blanks, "&" and "%" stay part of the file name. Started in the
    // working folder, against which a relative script path resolves.
    const std::string program = notepad_program();
    std::string command_line = "\"" + (program.empty() ? std::string("notepad.exe") : program) + "\" \"" +
                               std::string(path) + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(program.empty() ? nullptr : program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                       nullptr, app.work_dir[0] ? app.work_dir : nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}
