// dist_probe.exe: the Windows side of the download tests, run under Wine by
// run_dist_tests.sh. It looks where a person would look (the user's folders,
// a shortcut's properties, the Apps list, the installer's first page, the
// clock's title and the sounds it hands to a player) and prints what it sees; the commands
// that wait poll with timeouts and end with a nonzero status when the expected
// sight never came.
//
//   folders                                 the user's folders, as NAME=PATH
//   link LNK                                a shortcut's target and "Start in" folder
//   apps-entry                              Tafeltempo's entry in the user's Apps list
//   version EXE                             the ProductVersion of an exe's version resource
//   installer-page SETUP TEXT...            starts SETUP and waits until its window shows every TEXT
//   evening EXE FOLDER FACE START_SOUND     the sample evening, started from FOLDER
//   evening-link LNK FACE START_SOUND       the same, started the way the shortcut starts it
//   uninstall                               runs the Apps entry's quiet uninstall command
#include "driver.h"
#include "expected_texts.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr DWORD START_TIMEOUT_MS = 30000;
// Enter plays the countdown noise; round 1 begins four timer steps later.
constexpr DWORD ROUND_ONE_TIMEOUT_MS = 20000;
constexpr DWORD SOUND_SETTLE_MS = 1500;
constexpr const char* UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tafeltempo";

std::string narrow(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return "";
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<size_t>(size - 1));
    return out;
}

std::wstring widen(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1) return L"";
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
    out.resize(static_cast<size_t>(size - 1));
    return out;
}

std::string folder_path(int csidl)
{
    // UTF-8, as the clock and the driver take paths: a user named Łukasz too.
    wchar_t path[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
    return narrow(path);
}

struct Shortcut {
    std::string target;
    std::string work_dir;
};

bool read_shortcut(const std::string& lnk, Shortcut* out)
{
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    bool ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    ok = ok && SUCCEEDED(file->Load(widen(lnk).c_str(), STGM_READ));
    wchar_t target[MAX_PATH] = L"";
    wchar_t work_dir[MAX_PATH] = L"";
    // The stored path as written, not resolved against a moved target: from
    // the item list, which keeps every name whole (Wine's raw path holds the
    // code page's form, Łukasz as Lukasz), else the raw path.
    PIDLIST_ABSOLUTE items = nullptr;
    const bool listed = ok && SUCCEEDED(link->GetIDList(&items)) && items && SHGetPathFromIDListW(items, target);
    if (items) CoTaskMemFree(items);
    ok = ok && (listed || SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)));
    ok = ok && SUCCEEDED(link->GetWorkingDirectory(work_dir, MAX_PATH));
    if (file) file->Release();
    link->Release();
    if (!ok) return false;
    out->target = narrow(target);
    out->work_dir = narrow(work_dir);
    return true;
}

bool read_value(HKEY key, const char* name, std::string* out)
{
    // Wide, as UTF-8: the user's folder may be named Łukasz.
    wchar_t data[2048] = L"";
    DWORD size = sizeof data - sizeof data[0];
    DWORD type = 0;
    if (RegQueryValueExW(key, widen(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
        return false;
    if (type == REG_DWORD) {
        DWORD number = 0;
        std::memcpy(&number, data, sizeof number);
        *out = std::to_string(number);
    } else {
        const std::size_t length = size / sizeof data[0];
        data[length < 2048 ? length : 2047] = L'\0';
        *out = narrow(data);
    }
    return true;
}

std::vector<std::string> file_lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void print_lines(const char* label, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        std::printf("%s: %s\n", label, line.c_str());
}

// Starts the clock in folder, as the shortcut or a double click in that folder
// would, and takes the sample evening as far as round 1.
int evening(const std::string& exe, const std::string& folder, const std::string& face, const std::string& start_sound)
{
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    const std::string log = narrow(temp) + "tafeltempo-dist-" + PLAYER_LOG;
    DeleteFileW(widen(log).c_str());

    ClockProcess clock;
    if (!clock.start(exe, folder, log)) {
        std::printf("could not start %s in %s (error %lu)\n", exe.c_str(), folder.c_str(), GetLastError());
        return 1;
    }
    if (!clock.wait_for_window(START_TIMEOUT_MS) || !clock.wait_visible(START_TIMEOUT_MS)) {
        std::printf("no visible window of class tafeltempo\n");
        // A message box in its place says why, for example a missing script.
        for (const BoxView& box : clock.message_boxes())
            std::printf("message box: %s: %s\n", box.caption.c_str(), box.text.c_str());
        return 1;
    }

    const std::string idle = idle_title({.face = face});
    const bool idle_seen = wait_until([&] { return clock.title() == idle; }, START_TIMEOUT_MS);
    std::printf("idle title: %s\n", clock.title().c_str());
    if (!idle_seen) {
        std::printf("expected:   %s\n", idle.c_str());
        return 1;
    }

    clock.post_key_up(VK_RETURN);
    const std::string running = running_title(PHASE_ROUND, 1, {.status = start_sound, .face = face});
    bool round_seen = wait_until([&] { return clock.title() == running; }, ROUND_ONE_TIMEOUT_MS);
    // The clock sounds its signals itself: a sound it cannot play says so in
    // the title a moment later, and no player is started.
    Sleep(SOUND_SETTLE_MS);
    round_seen = round_seen && clock.title() == running && file_lines(log).empty();
    std::printf("after Enter: %s\n", clock.title().c_str());
    print_lines("handed to a player", file_lines(log));
    if (!round_seen) {
        std::printf("expected:    %s, and nothing handed to a player\n", running.c_str());
        return 1;
    }
    if (!clock.close(START_TIMEOUT_MS)) {
        std::printf("the clock did not close when asked\n");
        return 1;
    }
    return 0;
}

struct Found {
    DWORD pid;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect_dialog(HWND window, LPARAM data)
{
    Found* found = reinterpret_cast<Found*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (pid == found->pid && IsWindowVisible(window) && std::string(name) == "#32770") found->windows.push_back(window);
    return TRUE;
}

BOOL CALLBACK collect_text(HWND window, LPARAM data)
{
    if (!IsWindowVisible(window)) return TRUE;
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    if (text[0]) reinterpret_cast<std::vector<std::string>*>(data)->push_back(text);
    return TRUE;
}

// The caption and every visible text of the process's dialogs, as one list.
std::vector<std::string> dialog_texts(DWORD pid)
{
    Found found{pid, {}};
    EnumWindows(collect_dialog, reinterpret_cast<LPARAM>(&found));
    std::vector<std::string> texts;
    for (HWND window : found.windows) {
        char caption[512] = "";
        GetWindowTextA(window, caption, sizeof caption);
        texts.push_back(caption);
        EnumChildWindows(window, collect_text, reinterpret_cast<LPARAM>(&texts));
    }
    return texts;
}

bool contains(const std::vector<std::string>& all, const std::string& one)
{
    for (const std::string& item : all)
        if (item == one) return true;
    return false;
}

int installer_page(const std::string& setup, const std::vector<std::string>& expected)
{
    std::string command_line = "\"" + setup + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(setup.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::printf("could not start %s (error %lu)\n", setup.c_str(), GetLastError());
        return 1;
    }
    std::vector<std::string> texts;
    const bool all_seen = wait_until(
        [&] {
            texts = dialog_texts(process.dwProcessId);
            for (const std::string& text : expected)
                if (!contains(texts, text)) return false;
            return true;
        },
        START_TIMEOUT_MS);
    print_lines("text", texts);
    // Nothing is installed before the first page is left.
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, START_TIMEOUT_MS);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!all_seen) {
        for (const std::string& text : expected)
            if (!contains(texts, text)) std::printf("missing: %s\n", text.c_str());
        return 1;
    }
    return 0;
}

int apps_entry()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, UNINSTALL_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        std::printf("absent\n");
        return 3;
    }
    const char* names[] = {"DisplayName",     "DisplayVersion",       "DisplayIcon", "InstallLocation",
                           "UninstallString", "QuietUninstallString", "NoModify",    "NoRepair"};
    for (const char* name : names) {
        std::string value;
        if (read_value(key, name, &value)) std::printf("%s=%s\n", name, value.c_str());
    }
    RegCloseKey(key);
    return 0;
}

int uninstall()
{
    HKEY key = nullptr;
    std::string command;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, UNINSTALL_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        std::printf("no Apps entry\n");
        return 1;
    }
    const bool found = read_value(key, "QuietUninstallString", &command);
    RegCloseKey(key);
    if (!found) {
        std::printf("no quiet uninstall command\n");
        return 1;
    }
    std::wstring wide_command = widen(command);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, wide_command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("could not run %s (error %lu)\n", command.c_str(), GetLastError());
        return 1;
    }
    // The uninstaller hands over to a copy of itself in %TEMP% and ends; the
    // caller watches the files for the copy's work.
    const bool ended = WaitForSingleObject(process.hProcess, START_TIMEOUT_MS) == WAIT_OBJECT_0;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("exit=%lu\n", code);
    return ended && code == 0 ? 0 : 1;
}

int version(const std::string& exe)
{
    DWORD ignored = 0;
    const std::wstring wide_exe = widen(exe);
    const DWORD size = GetFileVersionInfoSizeW(wide_exe.c_str(), &ignored);
    std::vector<char> data(size);
    if (size == 0 || !GetFileVersionInfoW(wide_exe.c_str(), 0, size, data.data())) {
        std::printf("no version resource in %s\n", exe.c_str());
        return 1;
    }
    struct Translation {
        WORD language;
        WORD code_page;
    }* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof *translation) {
        std::printf("no translation in the version resource\n");
        return 1;
    }
    wchar_t query[64];
    std::swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\ProductVersion", translation->language,
                  translation->code_page);
    wchar_t* value = nullptr;
    if (!VerQueryValueW(data.data(), query, reinterpret_cast<void**>(&value), &length) || !value) {
        std::printf("no ProductVersion\n");
        return 1;
    }
    std::printf("%s\n", narrow(value).c_str());
    return 0;
}

int usage()
{
    std::printf("usage: dist_probe folders | link LNK | apps-entry | version EXE | installer-page SETUP TEXT... |\n"
                "       evening EXE FOLDER FACE START_SOUND | evening-link LNK FACE START_SOUND | uninstall\n");
    return 2;
}

} // namespace

// The arguments as UTF-8, whatever the code page: a folder may be named in any language.
std::vector<std::string> utf8_arguments()
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide && i < count; ++i) arguments.push_back(narrow(wide[i]));
    if (wide) LocalFree(wide);
    return arguments;
}

int main()
{
    std::vector<std::string> arguments = utf8_arguments();
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const int argc = static_cast<int>(arguments.size());
    char** argv = pointers.data();
    // Unbuffered, so what was seen is printed even when Wine is stopped mid-way.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::string command = argc > 1 ? argv[1] : "";
    int status = 2;
    if (command == "folders" && argc == 2) {
        std::printf("LocalAppData=%s\n", folder_path(CSIDL_LOCAL_APPDATA).c_str());
        std::printf("Documents=%s\n", folder_path(CSIDL_PERSONAL).c_str());
        std::printf("StartMenuPrograms=%s\n", folder_path(CSIDL_PROGRAMS).c_str());
        std::printf("Desktop=%s\n", folder_path(CSIDL_DESKTOPDIRECTORY).c_str());
        status = 0;
    } else if (command == "link" && argc == 3) {
        Shortcut shortcut;
        if (read_shortcut(argv[2], &shortcut)) {
            std::printf("target=%s\nworkdir=%s\n", shortcut.target.c_str(), shortcut.work_dir.c_str());
            status = 0;
        } else {
            std::printf("unreadable shortcut %s\n", argv[2]);
            status = 1;
        }
    } else if (command == "apps-entry" && argc == 2) {
        status = apps_entry();
    } else if (command == "version" && argc == 3) {
        status = version(argv[2]);
    } else if (command == "installer-page" && argc >= 3) {
        status = installer_page(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    } else if (command == "evening" && argc == 6) {
        status = evening(argv[2], argv[3], argv[4], argv[5]);
    } else if (command == "evening-link" && argc == 5) {
        Shortcut shortcut;
        if (!read_shortcut(argv[2], &shortcut)) {
            std::printf("unreadable shortcut %s\n", argv[2]);
            status = 1;
        } else {
            std::printf("target=%s\nworkdir=%s\n", shortcut.target.c_str(), shortcut.work_dir.c_str());
            status = evening(shortcut.target, shortcut.work_dir, argv[3], argv[4]);
        }
    } else if (command == "uninstall" && argc == 2) {
        status = uninstall();
    } else {
        status = usage();
    }
    CoUninitialize();
    return status;
}
