// Start with the countdown noise, the session's first round from the script,
// and abort. The script drives the clock; these two meet only here.
#include "session_commands.h"

#include "clock/round_timer.h"
#include "clock/sound.h"
#include "core/app_state.h"
#include "core/platform.h"
#include "core/resource.h"
#include "script/interpreter.h"
#include "script/settings_save.h"

void on_start_pause()
{
    if (app.session_running) {
        platform_send_command(app.clock_paused ? IDM_CONTINUE : IDM_PAUSE);
        return;
    }
    app.evening_done = 0;
    // A session starts on a second of its own: the first step comes a whole
    // second after Start, whatever the grid of the idle clock was.
    start_step_grid(platform_monotonic_ms());
    if (play_noise() == 0) {
        app.noise_available = 1;
        app.session_running = 1;
        app.clock_paused = 0;
        app.total_remaining = NOISE_LEAD_SECONDS;
        // The face counts the countdown's own seconds, 0:04 to 0:01.
        app.display_seconds = NOISE_LEAD_SECONDS;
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
