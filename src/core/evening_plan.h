// The rounds of the loaded script in playing order, for what the room sees:
// "RONDE 3 van 8", the expected end of the evening and of each round.
#pragma once

#include <cstdint>
#include <vector>

struct PlannedRound {
    std::int32_t play = 0;   // playing time, seconds
    std::int32_t change = 0; // change time after it, seconds
};

// Filled at every load of the script and after the rounds are saved.
extern std::vector<PlannedRound> evening_plan;

// Seconds from now to the end of the evening (the last round's change
// included): what remains of the round that runs, plus every round after it.
// -1 when no round runs (idle, or the countdown before round 1).
std::int64_t seconds_to_evening_end();

// Seconds from now to the end of the playing time of round n (1-based) of
// the plan; -1 for a round already played or when no round runs. The round
// that runs counts from what it has left, so Longer, Shorter and a pause move it.
std::int64_t seconds_to_round_end(int n);
