// Shell actions of the menu. None waits for the program it starts, and none
// reports a failure to start it.
#include "shell_actions.h"

#include "core/app_state.h"
#include "win32/wide_text.h"

#include <shellapi.h>

#include <string>

namespace {

// Notepad from the Windows folder; without windir, whichever the search path finds.
std::wstring notepad_program()
{
    wchar_t windir[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"windir", windir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return L"";
    return std::wstring(windir) + L"\\system32\\notepad.exe";
}

} // namespace

void explore_work_dir(HWND owner)
{
    ShellExecuteW(owner, L"explore", to_wide(app.work_dir).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void start_notepad(const char* path)
{
    // The path is Notepad's one argument, quoted, and no command interpreter
    // sees it: blanks, "&" and "%" stay part of the file name. Started in the
    // working folder, against which a relative script path resolves.
    const std::wstring program = notepad_program();
    std::wstring command_line = L"\"" + (program.empty() ? std::wstring(L"notepad.exe") : program) + L"\" \"" +
                                to_wide(path) + L"\"";
    const std::wstring work_dir = to_wide(app.work_dir);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(program.empty() ? nullptr : program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                       nullptr, work_dir.empty() ? nullptr : work_dir.c_str(), &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

void show_document(HWND owner, const char* path)
{
    ShellExecuteW(owner, L"open", to_wide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
