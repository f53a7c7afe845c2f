// The logs the recording stand-ins append to, one line per start: the player's
// in the file named by TAFELTEMPO_PLAYER_LOG, the shell's and Notepad's in the
// one named by TAFELTEMPO_SHELL_LOG, so a scenario can see what the clock launched.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>

// Set by the driver for the clock, which hands them on to every program it starts.
constexpr const char* PLAYER_LOG_VARIABLE = "TAFELTEMPO_PLAYER_LOG";
constexpr const char* SHELL_LOG_VARIABLE = "TAFELTEMPO_SHELL_LOG";

// Appends line to the file named by the environment variable; false when it is unset or unwritable.
inline bool append_to_launch_log(const char* variable, const std::string& line)
{
    // Wide: the scratch folder may lie under a user named Łukasz.
    wchar_t log_path[MAX_PATH] = L"";
    std::wstring name(variable, variable + std::char_traits<char>::length(variable));
    const DWORD n = GetEnvironmentVariableW(name.c_str(), log_path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return false;
    // Append-only access makes each write land whole at the end, even when two
    // stand-ins are started in the same instant.
    HANDLE log = CreateFileW(log_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return false;
    const std::string text = line + "\n";
    DWORD written = 0;
    const bool done = WriteFile(log, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                      written == text.size();
    CloseHandle(log);
    return done;
}
