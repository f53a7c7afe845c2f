#include "session_phase.h"

#include "core/app_state.h"

bool in_change(std::int64_t left, std::int64_t change, bool end_of_play_sounded)
{
    return end_of_play_sounded || left <= change;
}

bool round_in_change() { return in_change(app.total_remaining, app.pause_length, app.pause_reached != 0); }

bool session_starting() { return app.session_running && (app.prestart_pending || app.round_number == 0); }

bool round_runs() { return app.session_running && !app.prestart_pending && app.round_number > 0; }

bool session_under_way() { return app.session_running || between_rounds(); }

bool between_rounds() { return !app.session_running && app.round_number > 0 && app.script_file != nullptr; }
