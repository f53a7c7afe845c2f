// The one instance of the process-wide state and the bounded text copies that
// every fixed buffer goes through.
#include "app_state.h"

#include <cstring>

AppState app;
char (&font_face)[32] = app.display_logfont.lfFaceName;

void copy_text(char* dst, std::size_t size, const char* src)
{
    if (size == 0) return;
    std::size_t n = std::strlen(src);
    if (n > size - 1) n = size - 1;
    std::memmove(dst, src, n);
    dst[n] = '\0';
}

void append_text(char* dst, std::size_t size, const char* src)
{
    std::size_t used = std::strlen(dst);
    if (used + 1 >= size) return;
    copy_text(dst + used, size - used, src);
}
