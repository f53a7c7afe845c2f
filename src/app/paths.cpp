// Resolving against the working folder and cleaning up paths read from a script.
#include "paths.h"

#include "app/app_state.h"

#include <cstring>

namespace {

#ifdef _WIN32
constexpr char NATIVE_SEPARATOR = '\\';
#else
constexpr char NATIVE_SEPARATOR = '/';
#endif

bool ends_in_separator(const char* text)
{
    const std::size_t n = std::strlen(text);
    return n > 0 && (text[n - 1] == '\\' || text[n - 1] == '/');
}

bool is_absolute(const char* path)
{
    if (path[0] == '\\' || path[0] == '/') return true;
    const bool letter = (path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z');
    return letter && path[1] == ':';
}

} // namespace

std::string in_work_dir(const char* path)
{
    if (!path[0] || !app.work_dir[0] || is_absolute(path)) return path;
    std::string full = app.work_dir;
    if (!ends_in_separator(app.work_dir)) full += NATIVE_SEPARATOR;
    return full + path;
}

void trim_path_end(char* path)
{
    std::size_t n = std::strlen(path);
    while (n > 0 && (path[n - 1] == ' ' || path[n - 1] == '\t' || path[n - 1] == '.')) --n;
    path[n] = '\0';
}
