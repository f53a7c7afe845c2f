// The title's status part for a while (a phone's command obeyed, say).
#include "clock/timed_status.h"

#include "core/app_state.h"
#include "core/platform.h"

#include <cstring>

namespace {

// What was shown, to tell it from a status written over it since.
char timed_text[PATH_SIZE] = "";

} // namespace

void show_status_until(const char* text, std::uint64_t until_ms)
{
    copy_text(timed_text, text);
    copy_text(app.status_text, text);
    app.timed_status_until_ms = until_ms;
    platform_repaint();
}

void expire_timed_status(std::uint64_t now_ms)
{
    if (!app.timed_status_until_ms || now_ms < app.timed_status_until_ms) return;
    app.timed_status_until_ms = 0;
    if (std::strcmp(app.status_text, timed_text) != 0) return;
    app.status_text[0] = '\0';
    platform_repaint();
}
