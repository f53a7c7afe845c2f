// The working-folder rule of the file pickers.
#include "relative_path.h"

#include "app/app_state.h"
#include "script/line_parser.h"

#include <cstring>

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

} // namespace

void make_relative_to_work_dir(char* path)
{
    const int n = int(std::strlen(app.work_dir));
    if (n == 0 || paths_equal(path, app.work_dir, n) != n) return;
    // C:\Klok2 is not inside C:\Klok; a root such as C:\ ends in its own separator.
    const char next = path[n];
    if (next != '\0' && !is_separator(next) && !is_separator(app.work_dir[n - 1])) return;
    const char* rest = path + n;
    if (is_separator(*rest)) ++rest;
    copy_text(app.message_buffer, rest);
    copy_text(path, PATH_SIZE, app.message_buffer);
}
