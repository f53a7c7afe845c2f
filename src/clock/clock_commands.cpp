// Clock commands. Each changes the clock state at once; the round timer counts
// on from the new values at its next step.
#include "clock_commands.h"

#include "core/app_state.h"
#include "core/platform.h"
#include "clock/round_timer.h"
#include "clock/sound.h"
#include "script/settings_save.h"
#include "resources/resource.h"
#include "script/interpreter.h"

#include <cstdint>

namespace {

constexpr std::int32_t DOUBLE_PRESS_MS = 499; // a press counts only if it comes later than this
constexpr int STEP_SECONDS = 60;
constexpr int PRESTART_TICKS = 4;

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

void on_start_pause()
{
    if (app.session_running) {
        platform_send_command(app.clock_paused ? IDM_CONTINUE : IDM_PAUSE);
        return;
    }
    // A session starts on a second of its own: the first step comes a whole
    // second after Start, whatever the grid of the idle clock was.
    start_step_grid(platform_monotonic_ms());
    if (play_noise() == 0) {
        app.noise_available = 1;
        app.session_running = 1;
        app.clock_paused = 0;
        app.total_remaining = PRESTART_TICKS;
        app.prestart_pending = 1;
        app.pause_reached = 0;
    } else {
        app.noise_available = 0;
        on_begin_session();
    }
}

void on_begin_session()
{
    // The script is being replaced; the director starts again once it is saved.
    if (refused_while_saving()) {
        on_abort();
        return;
    }
    app.session_running = 1;
    load_script();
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

void on_abort()
{
    app.session_running = 0;
    app.pause_reached = 0;
    app.current_back_color = IDLE_BACK_COLOR;
    app.current_text_color = IDLE_TEXT_COLOR;
    close_script();
    // An abort during the countdown must not leave the next session counting it.
    app.prestart_pending = 0;
}
