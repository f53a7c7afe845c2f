// Clock commands. Each changes the clock state at once; the round timer counts
// on from the new values at its next step. Starting and ending a session, which
// needs the script too, is the app's.
#include "clock_commands.h"

#include "core/app_state.h"
#include "core/platform.h"
#include "clock/round_timer.h"
#include "core/resource.h"

#include <cstdint>

namespace {

constexpr std::int32_t DOUBLE_PRESS_MS = 499; // a press counts only if it comes later than this
constexpr int STEP_SECONDS = 60;

} // namespace

void on_start_button()
{
    app.enter_prev_time = app.enter_last_time;
    app.enter_last_time = platform_message_time();
    // Message times wrap after 49 days: the difference is taken in 32 bits.
    const auto since = static_cast<std::int32_t>(static_cast<std::uint32_t>(app.enter_last_time) -
                                                 static_cast<std::uint32_t>(app.enter_prev_time));
    if (since <= DOUBLE_PRESS_MS) return;
    platform_send_command(IDM_START_PAUSE);
    platform_focus_main_window();
}

void on_shorter_button()
{
    platform_send_command(IDM_SHORTER);
    platform_focus_main_window();
}

void on_longer_button()
{
    platform_send_command(IDM_LONGER);
    platform_focus_main_window();
}

void on_pause()
{
    app.clock_paused = 1;
    platform_repaint();
}

void on_continue()
{
    // A whole second after Continue, not what was left of the paused one.
    start_step_grid(platform_monotonic_ms());
    app.clock_paused = 0;
    platform_repaint();
}

void on_shorter()
{
    const int d = app.display_seconds;
    if (d > STEP_SECONDS) {
        app.display_seconds = d - STEP_SECONDS;
        app.total_remaining = wrap_to_int(WideSeconds{app.total_remaining} - STEP_SECONDS);
    } else if (d > 1) {
        // The next step ends the current phase.
        app.total_remaining = wrap_to_int(WideSeconds{app.total_remaining} - d + 1);
        app.display_seconds = 1;
    }
    platform_repaint();
}

void on_longer()
{
    app.display_seconds = wrap_to_int(WideSeconds{app.display_seconds} + STEP_SECONDS);
    app.total_remaining = wrap_to_int(WideSeconds{app.total_remaining} + STEP_SECONDS);
    platform_repaint();
}

void on_forward()
{
    const WideSeconds t = app.total_remaining;
    const WideSeconds p = app.pause_length;
    const WideSeconds a1 = app.alarm1_lead;
    const WideSeconds a2 = app.alarm2_lead;
    // Alarm 1 is tested before alarm 2, whichever comes first in time; in a
    // lengthened change only its end is ahead.
    if (app.pause_reached) {
        app.total_remaining = 1;
        app.display_seconds = 1;
    } else if (a1 + p < t) {
        app.total_remaining = wrap_to_int(a1 + p + 1);
        app.display_seconds = wrap_to_int(a1 + 1);
    } else if (a2 + p < t) {
        app.total_remaining = wrap_to_int(a2 + p + 1);
        app.display_seconds = wrap_to_int(a2 + 1);
    } else if (p >= t) {
        app.total_remaining = 1;
        app.display_seconds = 1;
    } else {
        app.total_remaining = wrap_to_int(p + 1);
        app.display_seconds = wrap_to_int(p + 1);
    }
    platform_send_forced_tick();
}
