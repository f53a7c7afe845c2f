// Start-up under Wine: from CreateProcess to a visible window, for the clock
// with a small script (no WEB line) in a fresh working folder and for a bare
// Win32 window, taken in turns in one Wine session so both pay the same for
// Wine and for whatever else the machine is doing. Also names the network
// libraries loaded in the clock by the time its window shows: none, without a
// WEB line.
// Usage: bench_startup.exe [runs] [another tafeltempo.exe ...]
// (tafeltempo.exe and bench_bare_window.exe beside it; other builds of the clock
// are taken in the same turns, to hold a change against what it replaces)
#include "bench_clock.h"

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int DEFAULT_RUNS = 25;
constexpr DWORD SHOW_TIMEOUT_MS = 30000;
// After each run: a program just ended (its window, its sound connection) slows
// the next start for a while.
constexpr DWORD SETTLE_MS = 1000;
constexpr double GOAL_RATIO = 1.10;

// Lines as a club writes them, but without a WEB line: the page stays off.
constexpr const char* SCRIPT = "END PRO\r\n"
                               "ROUND 20:00 5:00 1:00 2:00\r\n"
                               "ROUND 20:00 5:00 1:00 2:00\r\n"
                               "END\r\n";

const char* const NETWORK_DLLS[] = {"ws2_32.dll", "iphlpapi.dll", "mswsock.dll", "dnsapi.dll", "nsi.dll",
                                    "winhttp.dll", "wininet.dll", "netapi32.dll"};

std::string beside_me(const char* name)
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1) + name;
}

struct Program {
    std::string label;
    std::string exe;
    const char* window_class;
    bool with_script;
    std::vector<double> times;
};

// A visible top-level window of this class made by the process, if there is one.
bool shows(DWORD pid, const char* window_class)
{
    for (HWND window = FindWindowExA(nullptr, nullptr, window_class, nullptr); window;
         window = FindWindowExA(nullptr, window, window_class, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == pid && IsWindowVisible(window)) return true;
    }
    return false;
}

std::vector<std::string> network_modules(DWORD pid)
{
    std::vector<std::string> loaded;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (snapshot == INVALID_HANDLE_VALUE) return {"(modules not readable)"};
    MODULEENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry))
        for (const char* dll : NETWORK_DLLS)
            if (_stricmp(entry.szModule, dll) == 0) loaded.push_back(dll);
    CloseHandle(snapshot);
    return loaded;
}

void remove_folder(const std::string& folder)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            if (name == "." || name == "..") continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                remove_folder(folder + "\\" + name);
            else
                DeleteFileA((folder + "\\" + name).c_str());
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

std::string fresh_folder(const Program& program, int run)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "tafeltempo-startup-" + std::to_string(GetCurrentProcessId()) +
                               "-" + std::to_string(run) + (program.with_script ? "-clock" : "-bare");
    remove_folder(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    if (program.with_script) {
        HANDLE file = CreateFileA((folder + "\\default.clk").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, SCRIPT, DWORD(std::strlen(SCRIPT)), &written, nullptr);
        CloseHandle(file);
    }
    return folder;
}

// Milliseconds from CreateProcess to the program's window being visible, or a
// negative number when it did not show. modules gets the network libraries
// loaded by then.
double time_one(const Program& program, int run, std::vector<std::string>* modules)
{
    const std::string folder = fresh_folder(program, run);
    std::string command = "\"" + program.exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = now_ms();
    if (!CreateProcessA(program.exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        std::printf("%s could not be started (error %lu)\n", program.exe.c_str(), GetLastError());
        return -1;
    }
    double shown_ms = -1;
    // Looked for by class, the fewest calls to the Wine server, which the program shares.
    for (int poll = 0;; ++poll) {
        if (shows(process.dwProcessId, program.window_class)) {
            shown_ms = now_ms() - start;
            break;
        }
        if (poll % 64 == 63 && shows(process.dwProcessId, "#32770")) {
            std::printf("%s showed a message box instead of its window\n", program.label.c_str());
            break;
        }
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
            std::printf("%s ended before its window showed\n", program.label.c_str());
            break;
        }
        if (now_ms() - start > SHOW_TIMEOUT_MS) {
            std::printf("%s showed no window within %lu s\n", program.label.c_str(), SHOW_TIMEOUT_MS / 1000);
            break;
        }
        Sleep(1);
    }
    if (modules && shown_ms >= 0) *modules = network_modules(process.dwProcessId);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    Sleep(SETTLE_MS);
    remove_folder(folder);
    return shown_ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void print_side(const Program& program)
{
    const auto [low, high] = std::minmax_element(program.times.begin(), program.times.end());
    std::printf("  %-44s median %6.1f ms (%.1f to %.1f)\n", program.label.c_str(), median(program.times), *low, *high);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_RUNS;
    std::vector<Program> programs;
    programs.push_back({"bare Win32 window", beside_me("bench_bare_window.exe"), "bench_bare_window", false, {}});
    programs.push_back(
        {"tafeltempo.exe, script without a WEB line", beside_me("tafeltempo.exe"), "tafeltempo", true, {}});
    for (int i = 2; i < argc; ++i) programs.push_back({argv[i], argv[i], "tafeltempo", true, {}});

    // Once each unmeasured, so that none pays for the first read from disk.
    std::vector<std::vector<std::string>> modules(programs.size());
    for (std::size_t p = 0; p < programs.size(); ++p)
        if (time_one(programs[p], -1, p ? &modules[p] : nullptr) < 0) return 1;

    std::vector<std::vector<double>> ratios(programs.size());
    for (int run = 0; run < runs; ++run) {
        // Each turn starts with the next program, so a slow spell falls on all.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(run + k) % programs.size()];
            const double ms = time_one(program, run, nullptr);
            if (ms < 0) return 1;
            program.times.push_back(ms);
        }
        for (std::size_t p = 1; p < programs.size(); ++p)
            ratios[p].push_back(programs[p].times.back() / programs[0].times.back());
    }

    std::printf("start-up to a visible window under Wine, %d runs each, in turns:\n", runs);
    for (const Program& program : programs) print_side(program);
    for (std::size_t p = 1; p < programs.size(); ++p) {
        std::printf("  %s / bare: %.2f by the medians, %.2f the median of the turns (goal: within %.2f)\n",
                    p == 1 ? "clock" : programs[p].label.c_str(), median(programs[p].times) / median(programs[0].times),
                    median(ratios[p]), GOAL_RATIO);
        std::string names;
        for (const std::string& m : modules[p]) names += " " + m;
        std::printf("    network libraries loaded when its window showed:%s\n", names.empty() ? " none" : names.c_str());
    }
    return 0;
}
