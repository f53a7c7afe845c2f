// The log the shell and Notepad stand-ins append to: one line per start, in the
// file named by TAFELTEMPO_SHELL_LOG, so a scenario can see what the clock launched.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>

inline bool append_to_launch_log(const std::string& line)
{
    const char* log_path = std::getenv("TAFELTEMPO_SHELL_LOG");
    if (!log_path || !*log_path) return false;
    // Append-only access makes each write land whole at the end.
    HANDLE log = CreateFileA(log_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return false;
    const std::string text = line + "\n";
    DWORD written = 0;
    const bool done = WriteFile(log, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                      written == text.size();
    CloseHandle(log);
    return done;
}
