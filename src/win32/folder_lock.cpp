// The lock of one clock per working folder, with the real calls: a named
// mutex, which the system lets go when its process ends (WAIT_ABANDONED for
// the next one after a crash), and beside it a named file mapping that holds
// the owner's process id, by which a second copy finds the running window.
#include "core/platform.h"
#include "win32/main_window.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <string>

namespace {

// Held until the process ends; the system closes them then.
HANDLE folder_lock = nullptr;
HANDLE owner_record = nullptr;

// The record of who holds the lock: its own name beside the lock's.
std::wstring owner_record_name(const char* name) { return to_wide(name) + L"-klok"; }

std::wstring current_folder()
{
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return L"";
    std::wstring folder(n, L'\0');
    folder.resize(GetCurrentDirectoryW(n, folder.data()));
    return folder;
}

// The folder as the file system names it: junctions, links and substituted
// drives resolved, short names long. Empty when the system cannot say.
std::wstring final_path(const std::wstring& folder)
{
    const HANDLE handle = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return L"";
    std::wstring path;
    const DWORD n = GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n > 0) {
        path.assign(n, L'\0');
        const DWORD got = GetFinalPathNameByHandleW(handle, path.data(), n, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        path.resize(got < n ? got : 0);
    }
    CloseHandle(handle);
    // "\\?\C:\..." and "\\?\UNC\server\..." as the folder is written otherwise.
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
    if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
    return path;
}

// The full path with long names, when the final path cannot be had.
std::wstring long_path(const std::wstring& folder)
{
    std::wstring full(MAX_PATH, L'\0');
    DWORD n = GetFullPathNameW(folder.c_str(), MAX_PATH, full.data(), nullptr);
    if (n == 0 || n >= MAX_PATH) return folder;
    full.resize(n);
    std::wstring longer(MAX_PATH, L'\0');
    n = GetLongPathNameW(full.c_str(), longer.data(), MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return full;
    longer.resize(n);
    return longer;
}

struct ClockSearch {
    DWORD process_id;
    HWND found;
};

BOOL CALLBACK find_clock_window(HWND window, LPARAM lparam)
{
    auto* search = reinterpret_cast<ClockSearch*>(lparam);
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    char class_name[32] = "";
    GetClassNameA(window, class_name, sizeof class_name);
    if (process_id != search->process_id || lstrcmpA(class_name, window_class_name) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

std::string platform_work_folder_path()
{
    const std::wstring folder = current_folder();
    std::wstring path = final_path(folder);
    if (path.empty()) path = long_path(folder);
    // The file system's own case rules, beyond ASCII too.
    if (!path.empty()) CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    return from_wide(path);
}

FolderLock platform_claim_folder_lock(const char* name)
{
    const HANDLE lock = CreateMutexW(nullptr, FALSE, to_wide(name).c_str());
    if (!lock) return FolderLock::failed;
    const DWORD waited = WaitForSingleObject(lock, 0);
    if (waited == WAIT_TIMEOUT) {
        CloseHandle(lock);
        return FolderLock::held;
    }
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(lock);
        return FolderLock::failed;
    }
    folder_lock = lock;
    // Who holds it, for the next copy to find this one's window. Without the
    // record the lock still holds; the next copy then only says so.
    owner_record = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(DWORD),
                                      owner_record_name(name).c_str());
    if (owner_record) {
        void* view = MapViewOfFile(owner_record, FILE_MAP_WRITE, 0, 0, sizeof(DWORD));
        if (view) {
            const DWORD me = GetCurrentProcessId();
            CopyMemory(view, &me, sizeof me);
            UnmapViewOfFile(view);
        }
    }
    return FolderLock::claimed;
}

void platform_front_folder_clock(const char* name)
{
    const HANDLE record = OpenFileMappingW(FILE_MAP_READ, FALSE, owner_record_name(name).c_str());
    if (!record) return;
    ClockSearch search{0, nullptr};
    if (const void* view = MapViewOfFile(record, FILE_MAP_READ, 0, 0, sizeof(DWORD))) {
        CopyMemory(&search.process_id, view, sizeof search.process_id);
        UnmapViewOfFile(view);
    }
    CloseHandle(record);
    if (search.process_id == 0) return;
    EnumWindows(find_clock_window, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return;
    // Asynchronous: a clock that does not answer must not hold this copy up.
    if (IsIconic(search.found)) ShowWindowAsync(search.found, SW_RESTORE);
    // A box the clock has open comes first, as a click on its button would bring it.
    SetForegroundWindow(GetLastActivePopup(search.found));
}
