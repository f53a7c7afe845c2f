// Device names and names a file cannot have, by the rules of Windows, so that
// the clock refuses them on every system before it opens anything.
#include "file_names.h"

#include <cstring>
#include <initializer_list>

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The part before the first dot, without trailing blanks: "com1 .wav" is COM1.
bool is_device_part(const char* part, std::size_t n)
{
    std::size_t stem = 0;
    while (stem < n && part[stem] != '.') ++stem;
    while (stem > 0 && part[stem - 1] == ' ') --stem;
    char name[8] = {};
    if (stem == 0 || stem >= sizeof name) return false;
    for (std::size_t i = 0; i < stem; ++i) name[i] = upper(part[i]);
    for (const char* fixed : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (std::strcmp(name, fixed) == 0) return true;
    const bool numbered = std::strncmp(name, "COM", 3) == 0 || std::strncmp(name, "LPT", 3) == 0;
    return numbered && stem == 4 && name[3] >= '0' && name[3] <= '9';
}

} // namespace

bool names_a_device(const char* path)
{
    if (is_separator(path[0]) && is_separator(path[1]) && (path[2] == '.' || path[2] == '?') && is_separator(path[3]))
        return true;
    const char* part = path;
    if (((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z')) && path[1] == ':') part += 2;
    while (*part) {
        std::size_t n = 0;
        while (part[n] && !is_separator(part[n])) ++n;
        if (is_device_part(part, n)) return true;
        part += n;
        while (is_separator(*part)) ++part;
    }
    return false;
}

const char* file_name_problem(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (is_separator(*p) || (p == path + 1 && *p == ':')) name = p + 1;
    const std::size_t n = std::strlen(name);
    if (n == 0) return "Geef het script een naam.";
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 32 || std::strchr("<>:\"|?*", *p))
            return "De naam bevat een teken dat Windows niet in een bestandsnaam toelaat "
                   "(zoals ? * : < > | \" of een teken buiten het Westerse alfabet). Kies een andere naam.";
    if (name[n - 1] == ' ' || name[n - 1] == '.')
        return "Een bestandsnaam mag niet op een spatie of een punt eindigen. Kies een andere naam.";
    if (names_a_device(path))
        return "Deze naam is in Windows voor een apparaat gereserveerd (zoals CON, AUX of COM1). Kies een andere naam.";
    return nullptr;
}
