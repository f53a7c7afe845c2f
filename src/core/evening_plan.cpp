// The expected end of the evening and of its rounds. The round that runs
// counts from what the clock has left of it (so Longer, Shorter and a halted
// clock move the ends); the rounds after it count as the plan has them.
#include "evening_plan.h"

#include "core/app_state.h"
#include "core/session_phase.h"

#include <algorithm>

std::vector<PlannedRound> evening_plan;

namespace {

// A round of the plan lasts its play and its change; the clock ends a round
// whose sum is not above 0 at once, and its play ends within that length.
std::int64_t round_length(const PlannedRound& r) { return std::max<std::int64_t>(0, std::int64_t(r.play) + r.change); }
std::int64_t play_length(const PlannedRound& r) { return std::clamp<std::int64_t>(r.play, 0, round_length(r)); }

// What the clock has left of the round that runs: play and change together.
std::int64_t left_of_current_round() { return round_runs() ? std::max(0, app.total_remaining) : 0; }

// The plan's rounds after the current one up to (not including) round n, 1-based.
std::int64_t planned_rounds_before(int n)
{
    std::int64_t total = 0;
    const std::size_t last = std::min<std::size_t>(std::size_t(n - 1), evening_plan.size());
    for (std::size_t i = std::size_t(app.round_number); i < last; ++i) total += round_length(evening_plan[i]);
    return total;
}

} // namespace

std::int64_t seconds_to_evening_end()
{
    if (!round_runs() && !between_rounds()) return -1;
    std::int64_t total = left_of_current_round();
    for (std::size_t i = std::size_t(app.round_number); i < evening_plan.size(); ++i)
        total += round_length(evening_plan[i]);
    return total;
}

std::int64_t seconds_to_round_end(int n)
{
    if (!round_runs() && !between_rounds()) return -1;
    if (n < app.round_number) return -1;
    if (n == app.round_number) {
        if (between_rounds() || round_in_change()) return -1;
        return std::int64_t(app.total_remaining) - app.pause_length;
    }
    // A round the plan does not have is no round of this evening.
    if (std::size_t(n) > evening_plan.size()) return -1;
    return left_of_current_round() + planned_rounds_before(n) + play_length(evening_plan[std::size_t(n) - 1]);
}
