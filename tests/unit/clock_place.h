// Where the clock stands in the evening, as the resume and undo tests compare
// it after the fact: the round, the seconds left of it and shown, paused, and
// whether its change has begun.
#pragma once

#include "core/app_state.h"

#include <ostream>

struct ClockPlace {
    int round, total, display, paused, pause_reached;
    bool operator==(const ClockPlace&) const = default;
};

inline ClockPlace clock_place()
{
    return {app.round_number, app.total_remaining, app.display_seconds, app.clock_paused, app.pause_reached};
}

inline void PrintTo(const ClockPlace& p, std::ostream* out)
{
    *out << "round " << p.round << ", total " << p.total << ", display " << p.display << ", paused " << p.paused
         << ", pause reached " << p.pause_reached;
}
