// Scratch folders for the scenarios, with plain Win32 file calls so that the
// paths are the same long Windows paths that the program and the shell see.
#include "scratch_folder.h"

#include "tone_wav.h"

#include <windows.h>

namespace {

int next_number = 0;

std::string long_path(const std::string& path)
{
    char full[MAX_PATH] = "";
    const DWORD n = GetLongPathNameA(path.c_str(), full, sizeof full);
    if (n == 0 || n >= sizeof full) return path;
    return full;
}

void remove_tree(const std::string& folder)
{
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = entry.cFileName;
            if (name == "." || name == "..") continue;
            const std::string child = folder + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                remove_tree(child);
            else
                DeleteFileA(child.c_str());
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

ScratchFolder::ScratchFolder()
{
    char temp[MAX_PATH] = "";
    const DWORD n = GetTempPathA(sizeof temp, temp);
    if (n == 0 || n >= sizeof temp) return;
    std::string base = long_path(temp);
    if (!base.empty() && base.back() == '\\') base.pop_back();
    const std::string folder = base + "\\tafeltempo-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(++next_number);
    remove_tree(folder);
    if (CreateDirectoryA(folder.c_str(), nullptr)) path_ = long_path(folder);
}

ScratchFolder::~ScratchFolder()
{
    if (ok()) remove_tree(path_);
}

std::string ScratchFolder::full(const std::string& relative) const { return path_ + "\\" + relative; }

bool ScratchFolder::write(const std::string& relative, const std::string& content) const
{
    for (size_t slash = relative.find('\\'); slash != std::string::npos; slash = relative.find('\\', slash + 1))
        CreateDirectoryA(full(relative.substr(0, slash)).c_str(), nullptr);
    HANDLE file = CreateFileA(full(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool done = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                      written == content.size();
    CloseHandle(file);
    return done;
}

bool ScratchFolder::write_sound(const std::string& relative) const
{
    // Short and quiet: the clock plays it whole when no player is named.
    return write(relative, tone_wav({.hz = 440, .ms = 60, .amplitude = 0.05, .rate = 8000}));
}

std::string ScratchFolder::read(const std::string& relative) const
{
    std::string content;
    // Shared access: a player may be appending at this moment.
    HANDLE file = CreateFileA(full(relative).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return content;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        content.append(buffer, got);
    CloseHandle(file);
    return content;
}

bool ScratchFolder::exists(const std::string& relative) const
{
    return GetFileAttributesA(full(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> ScratchFolder::lines(const std::string& relative) const
{
    std::vector<std::string> result;
    const std::string content = read(relative);
    size_t begin = 0;
    for (size_t end = content.find('\n'); end != std::string::npos; end = content.find('\n', begin)) {
        std::string line = content.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        result.push_back(line);
        begin = end + 1;
    }
    return result;
}
