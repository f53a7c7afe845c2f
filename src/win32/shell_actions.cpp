// Shell actions of the menu. None waits for the program it starts, and none
// reports a failure to start it.
#include "shell_actions.h"

#include "core/app_state.h"

#include <shellapi.h>

#include <string>

namespace {

// Notepad from the Windows folder; without windir, whichever the search path finds.
std::string notepad_program()
{
    char windir[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("windir", windir, sizeof windir);
    if (n == 0 || n >= sizeof windir) return "";
    return std::string(windir) + "\\system32\\notepad.exe";
}

} // namespace

void explore_work_dir(HWND owner)
{
    ShellExecuteA(owner, "explore", app.work_dir, nullptr, nullptr, SW_SHOWNORMAL);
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

void show_document(HWND owner, const char* path)
{
    ShellExecuteA(owner, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}
