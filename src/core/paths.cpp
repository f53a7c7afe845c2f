// Path helpers shared by the sounds, the script, the pickers and the title.
#include "paths.h"

#include "core/app_state.h"

#include <cctype>
#include <cstring>

namespace {

#ifdef _WIN32
constexpr char NATIVE_SEPARATOR = '\\';
#else
constexpr char NATIVE_SEPARATOR = '/';
#endif

bool is_absolute(const char* path)
{
    if (is_separator(path[0])) return true;
    const bool letter = (path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z');
    return letter && path[1] == ':';
}

// Length of text, but never more than limit: a text need not end within it.
std::size_t bounded_length(const char* text, std::size_t limit)
{
    std::size_t n = 0;
    while (n < limit && text[n] != '\0') ++n;
    return n;
}

// Upper case, and the backslash read as a slash.
void fold_path(char* scratch, const char* text, std::size_t n)
{
    std::memcpy(scratch, text, n);
    to_upper_in_place(scratch, int(n));
    for (std::size_t i = 0; i < n; ++i)
        if (scratch[i] == '\\') scratch[i] = '/';
}

} // namespace

bool is_separator(char c) { return c == '\\' || c == '/'; }

void file_name_part(const char* path, char* out, std::size_t size)
{
    if (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        path += 2;
    std::size_t end = std::strlen(path);
    if (end == 0) {
        copy_text(out, size, ".");
        return;
    }
    while (end > 0 && is_separator(path[end - 1]))
        --end;
    if (end == 0) {
        copy_text(out, size, "/");
        return;
    }
    std::size_t begin = end;
    while (begin > 0 && !is_separator(path[begin - 1]))
        --begin;
    std::size_t n = end - begin;
    if (size == 0) return;
    if (n > size - 1) n = size - 1;
    std::memcpy(out, path + begin, n);
    out[n] = '\0';
}

int paths_equal(const char* a, const char* b, int n)
{
    if (n <= 0) return 0;
    // Folding never makes or removes a NUL, so the texts are equal exactly
    // when their lengths (up to n) agree and their folded characters do.
    std::size_t length = bounded_length(a, std::size_t(n));
    if (bounded_length(b, std::size_t(n)) != length) return 0;
    // The scratch is one path long; a longer text is folded a piece at a time,
    // so neither a long text nor a huge n can grow the stack.
    char copy_a[PATH_SIZE], copy_b[PATH_SIZE];
    for (std::size_t done = 0; done < length;) {
        std::size_t piece = length - done;
        if (piece > sizeof copy_a) piece = sizeof copy_a;
        fold_path(copy_a, a + done, piece);
        fold_path(copy_b, b + done, piece);
        if (std::memcmp(copy_a, copy_b, piece) != 0) return 0;
        done += piece;
    }
    return n;
}

bool same_path(const char* a, const char* b)
{
    const std::size_t la = std::strlen(a), lb = std::strlen(b);
    return paths_equal(a, b, int(la > lb ? la : lb)) != 0;
}

void to_upper_in_place(char* buffer, int n)
{
    for (int i = 0; i < n; ++i)
        if (buffer[i] >= 'a' && buffer[i] <= 'z') buffer[i] = char(buffer[i] - 'a' + 'A');
}

void make_relative_to_work_dir(char* path)
{
    const int n = int(std::strlen(app.work_dir));
    if (n == 0 || paths_equal(path, app.work_dir, n) != n) return;
    // C:\Klok2 is not inside C:\Klok; a root such as C:\ ends in its own separator.
    const char next = path[n];
    if (next != '\0' && !is_separator(next) && !is_separator(app.work_dir[n - 1])) return;
    const char* rest = path + n;
    if (is_separator(*rest)) ++rest;
    char relative[PATH_SIZE];
    copy_text(relative, rest);
    copy_text(path, PATH_SIZE, relative);
}

std::string in_work_dir(const char* path)
{
    if (!path[0] || !app.work_dir[0] || is_absolute(path)) return path;
    std::string full = app.work_dir;
    const std::size_t n = full.size();
    if (!is_separator(full[n - 1])) full += NATIVE_SEPARATOR;
    return full + path;
}

void trim_path_end(char* path)
{
    std::size_t n = std::strlen(path);
    while (n > 0 && (path[n - 1] == ' ' || path[n - 1] == '\t' || path[n - 1] == '.')) --n;
    path[n] = '\0';
}
