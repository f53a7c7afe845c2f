// How long the clock takes to catch up after the machine was suspended: eight
// hours of due steps run in one timer handling, across rounds and pauses. The
// GUI thread is blocked for that long, so it must stay far below a second.
#include "core/app_state.h"
#include "core/platform.h"
#include "clock/round_timer.h"
#include "fake_platform.h"
#include "core/resource.h"

#include <chrono>
#include <cstdio>

int main()
{
    reset_fake_and_state();
    fake.intercept_command = [](int id) {
        if (id != IDM_NEXT_ROUND) return false;
        app.round_length = 1800; // every round of the evening alike
        app.alarm1_lead = 600;
        app.alarm2_lead = 300;
        app.pause_length = 120;
        start_round();
        return true;
    };
    platform_send_command(IDM_NEXT_ROUND);
    start_step_grid(0);
    fake.now_ms = 8ull * 3600 * 1000;

    auto begin = std::chrono::steady_clock::now();
    on_timer_message(false);
    auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin);

    std::printf("catch-up of %llu steps (8 hours): %.2f ms, %zu sound launched\n",
                static_cast<unsigned long long>(app.timer_steps_run), took.count(), fake.sounds_played.size());
    return 0;
}
