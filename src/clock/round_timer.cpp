// Round timer. T (total_remaining) counts the playing time plus the pause; the
// phase follows from T alone. Every moment is a test of equality on the new T,
// so a moment that Longer, Shorter or Forward jumps over does not fire.
#include "round_timer.h"

#include "core/app_state.h"
#include "core/platform.h"
#include "clock/auto_start.h"
#include "clock/screen.h"
#include "clock/sound.h"
#include "clock/timed_status.h"
#include "clock/web_clock.h"
#include "core/resource.h"

#include <cstring>

namespace {

void end_of_playing_time(int pause)
{
    app.pause_reached = 1;
    app.display_seconds = pause;
    app.current_back_color = app.color_pause_back;
    app.current_text_color = app.color_pause_text;
    play_sound(app.round_end_tune);
    if (app.display_seconds <= 0) {
        // A round without pause: the next round starts in this same step.
        app.session_running = 0;
        platform_send_command(IDM_NEXT_ROUND);
    }
}

void end_of_pause(int t, int pause)
{
    if (app.prestart_pending) {
        app.prestart_pending = 0;
        platform_send_command(IDM_BEGIN_SESSION);
    } else if (t == pause) {
        end_of_playing_time(pause);
    } else {
        app.session_running = 0;
        platform_send_command(IDM_NEXT_ROUND);
    }
}

void alarm1()
{
    play_sound(app.tune_alarm1);
}

void alarm2()
{
    app.current_back_color = app.color_round_text;
    app.current_text_color = app.color_round_back;
    play_sound(app.tune_alarm2);
}

// An alarm moment: the end of the pause and of the playing time take precedence.
void alarm_moment(int t, int pause, void (*alarm)())
{
    if (t <= 0)
        end_of_pause(t, pause);
    else if (t == pause)
        end_of_playing_time(pause);
    else
        alarm();
}

void show_time_of_day()
{
    int hour = 0, minute = 0;
    platform_local_time(&hour, &minute);
    app.display_seconds = hour * 60 + minute;
    platform_repaint();
}

// Runs one clock_tick with the sound batch on or off, restoring the outer
// handling's batch afterwards so that nested handlings keep their own.
void run_tick_batched(int batch)
{
    int outer_active = app.sound_batch_active;
    app.sound_batch_active = batch;
    clock_tick();
    app.sound_batch_active = outer_active;
}

// Grid steps that have fallen due and not run yet; asked again before every
// step, since a step may restart the grid (Start or Continue inside a box).
std::uint64_t steps_due()
{
    const std::uint64_t now = platform_monotonic_ms();
    if (now < app.timer_origin_ms) return 0;
    const std::uint64_t due = (now - app.timer_origin_ms) / 1000;
    return due > app.timer_steps_run ? due - app.timer_steps_run : 0;
}

void run_due_steps()
{
    const std::uint64_t due = steps_due();
    if (due == 0) return;
    // Catching up: only the last sound asked for is launched, not a burst.
    const int batch = due > 1;
    char outer_sound[PATH_SIZE];
    copy_text(outer_sound, app.batched_sound);
    app.batched_sound[0] = '\0';

    while (steps_due() > 0) {
        // Counted before it runs: a timer message handled inside this step
        // (a message box's own loop) must not run it again.
        ++app.timer_steps_run;
        run_tick_batched(batch);
    }
    if (batch && app.batched_sound[0])
        start_sound(app.batched_sound);
    copy_text(app.batched_sound, outer_sound);
}

} // namespace

void start_round()
{
    app.clock_paused = 0;
    app.pause_reached = 0;
    app.display_seconds = app.round_length;
    app.total_remaining = wrap_to_int(WideSeconds{app.round_length} + app.pause_length);
    app.current_back_color = app.color_round_back;
    app.current_text_color = app.color_round_text;
    app.session_running = 1;
    play_sound(app.tune_start);
    platform_focus_main_window();
}

void clock_tick()
{
    if (!app.session_running) {
        show_time_of_day();
        start_evening_if_due(platform_local_second_of_day());
        return;
    }
    // A session at the BEGIN minute keeps it from starting the evening again.
    start_evening_if_due(platform_local_second_of_day());
    if (app.clock_paused) return;

    const int pause = app.pause_length;
    const WideSeconds alarm1_at = WideSeconds{app.alarm1_lead} + pause;
    const WideSeconds alarm2_at = WideSeconds{app.alarm2_lead} + pause;
    app.display_seconds = wrap_to_int(WideSeconds{app.display_seconds} - 1);
    app.total_remaining = wrap_to_int(WideSeconds{app.total_remaining} - 1);
    const int t = app.total_remaining;

    if (app.pause_reached) {
        // A lengthened change stays a change: no alarm, and no second end of play.
        if (t <= 0)
            end_of_pause(t, pause);
        else if (app.noise_available && t == NOISE_LEAD_SECONDS)
            play_noise();
    } else if (t == alarm1_at && t != alarm2_at)
        alarm_moment(t, pause, alarm1);
    else if (t == alarm2_at)
        alarm_moment(t, pause, alarm2);
    else if (t <= 0)
        end_of_pause(t, pause);
    else if (t == pause)
        end_of_playing_time(pause);
    else if (app.noise_available &&
             (t == alarm1_at + NOISE_LEAD_SECONDS || t == alarm2_at + NOISE_LEAD_SECONDS ||
              t == WideSeconds{pause} + NOISE_LEAD_SECONDS || t == NOISE_LEAD_SECONDS))
        play_noise();

    platform_repaint();
}

void start_step_grid(std::uint64_t now_ms)
{
    app.timer_origin_ms = now_ms;
    app.timer_steps_run = 0;
}

void start_clock(std::uint64_t now_ms)
{
    start_step_grid(now_ms);
    if (!app.session_running) show_time_of_day();
}

void on_timer_message(bool forced)
{
    if (forced) {
        run_tick_batched(0);
    } else {
        run_due_steps();
    }
    expire_timed_status(platform_monotonic_ms());
    update_keep_awake();
    publish_face();
}

std::uint32_t ms_until_next_step(std::uint64_t now_ms)
{
    if (now_ms < app.timer_origin_ms) return 1000;
    const std::uint64_t next_due = app.timer_origin_ms + (app.timer_steps_run + 1) * 1000;
    if (now_ms >= next_due) return 0;
    return static_cast<std::uint32_t>(next_due - now_ms);
}
