// The automatic start. The whole minute counts, not its first second: a step
// may come late (a busy machine, a box closed a moment later), and a start
// within the minute is what the room expects. It starts once per passing of
// that minute, so an abort inside it does not start the evening again.
#include "auto_start.h"

#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/resource.h"
#include "core/session_phase.h"
#include "core/time_of_day.h"

namespace {

constexpr int MINUTE = 60;

bool waits_for_start() { return app.begin_auto && app.begin_second >= 0; }

// The BEGIN minute, across midnight as well (BEGIN 0:00 at 23:59:59 and 0:00:05).
bool in_begin_minute(int now) { return second_of_day(std::int64_t(now) - app.begin_second) < MINUTE; }

} // namespace

void start_evening_if_due(int second_of_day)
{
    if (!waits_for_start()) return;
    if (!in_begin_minute(second_of_day)) {
        app.begin_armed = 1;
        return;
    }
    if (!app.begin_armed) return;
    // A session under way at the minute keeps it: the evening is on already.
    if (session_under_way()) {
        app.begin_armed = 0;
        return;
    }
    // A box has the keys, or a save replaces the script: the start waits, within the minute.
    if (box_open() || app.saving) return;
    app.begin_armed = 0;
    platform_send_command(IDM_START_PAUSE);
}

std::string auto_start_text()
{
    if (!waits_for_start() || session_under_way()) return "";
    return "begint om " + clock_time(app.begin_second);
}
