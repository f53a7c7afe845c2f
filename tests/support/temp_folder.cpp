// Temporary folders for the tests, with the standard library's files, and on
// Windows the share modes and long paths that the program and the shell see.
#include "temp_folder.h"

#include "tone_wav.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

// The same folder as the program and the shell name it: no 8.3 short names.
fs::path long_form(const fs::path& folder)
{
#ifdef _WIN32
    wchar_t full[MAX_PATH] = L"";
    const DWORD n = GetLongPathNameW(folder.c_str(), full, MAX_PATH);
    if (n > 0 && n < MAX_PATH) return full;
#endif
    return folder;
}

// Paths in the tests are UTF-8, as the clock holds them.
fs::path path_of(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace

bool write_file(const std::string& path, const std::string& content)
{
    const fs::path p = path_of(path);
    std::error_code ignored;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ignored);
    std::ofstream out(p, std::ios::binary);
    out << content;
    out.close();
    return out.good();
}

bool write_sound(const std::string& path)
{
    // Short and quiet: the clock plays it whole when no player is named.
    return write_file(path, tone_wav({.hz = 440, .ms = 60, .amplitude = 0.05, .rate = 8000}));
}

std::string read_file(const std::string& path)
{
#ifdef _WIN32
    // A player may be appending and the clock replacing a script at this moment.
    std::string content;
    HANDLE file = CreateFileW(path_of(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return content;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        content.append(buffer, got);
    CloseHandle(file);
    return content;
#else
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
#endif
}

TempFolder::TempFolder()
{
    static std::atomic<unsigned> made{0};
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return;
    std::random_device random;
    // Tests of other processes make theirs beside it: a name already there is never taken over.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path folder =
            base / ("tafeltempo-test-" + std::to_string(random()) + "-" + std::to_string(made++));
        if (fs::create_directory(folder, ec)) {
            const std::u8string utf8 = long_form(folder).u8string();
            path_.assign(utf8.begin(), utf8.end());
            return;
        }
    }
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    if (ok()) fs::remove_all(path_, ignored);
}

std::string TempFolder::full(const std::string& relative) const
{
    return path_ + char(fs::path::preferred_separator) + relative;
}

bool TempFolder::write(const std::string& relative, const std::string& content) const
{
    return write_file(full(relative), content);
}

std::string TempFolder::file(const std::string& relative, const std::string& content) const
{
    write(relative, content);
    return full(relative);
}

bool TempFolder::write_sound(const std::string& relative) const { return ::write_sound(full(relative)); }

std::string TempFolder::read(const std::string& relative) const { return read_file(full(relative)); }

bool TempFolder::exists(const std::string& relative) const
{
    std::error_code ignored;
    return fs::exists(path_of(full(relative)), ignored);
}

std::vector<std::string> TempFolder::lines(const std::string& relative) const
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

WorkFolder::WorkFolder() : previous_(fs::current_path())
{
    fs::current_path(path());
}

WorkFolder::~WorkFolder()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}
