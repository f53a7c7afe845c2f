// /bin/sh started through Wine, its output written under another name and
// renamed when the command is done.
#include "linux_command.h"

#include "driver.h"

#include <fstream>
#include <sstream>

namespace {

const char* const SHELL = "Z:\\bin\\sh";

} // namespace

std::string shell_quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string bash_command(const std::string& command) { return "bash -c " + shell_quoted(command); }

std::vector<std::string> output_lines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string unix_path(const std::string& windows_path)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    static const auto to_unix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH];
    if (!to_unix || !MultiByteToWideChar(CP_ACP, 0, windows_path.c_str(), -1, wide, MAX_PATH)) return "";
    char* path = to_unix(wide);
    if (!path) return "";
    std::string result = path;
    HeapFree(GetProcessHeap(), 0, path);
    return result;
}

std::string linux_output(const std::string& shell_command, const std::string& scratch_folder, DWORD timeout_ms)
{
    static int run = 0;
    const std::string base = "linux" + std::to_string(++run);
    const std::string unix_base = unix_path(scratch_folder) + "/" + base;
    const std::string script = "(" + shell_command + ") >" + shell_quoted(unix_base + ".part") + " 2>&1; mv " +
                               shell_quoted(unix_base + ".part") + " " + shell_quoted(unix_base + ".out");
    // Windows' rules for a command line: a double-quoted argument, its own quotes doubled back.
    std::string quoted;
    for (char c : script) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    std::string command = std::string(SHELL) + " -c \"" + quoted + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return "";
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const std::string out_file = scratch_folder + "\\" + base + ".out";
    if (!wait_until([&] { return GetFileAttributesA(out_file.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeout_ms))
        return "";
    std::ifstream in(out_file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
