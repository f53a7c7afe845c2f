// The round timer: counts a round and its pause down one second per step, fires
// the signals and colour changes at their moments, and asks the script for the
// next round when the pause is over. Between sessions a step shows the time of day.
#pragma once

#include <cstdint>

// Script values are not bounded: sums of them are taken in 64 bits and stored
// back modulo 2^32, so no ROUND line can overflow the clock's arithmetic.
using WideSeconds = std::int64_t;
inline int wrap_to_int(WideSeconds v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }

// The countdown noise sounds this many seconds before each event, and Start
// counts down as long before the first round.
constexpr int NOISE_LEAD_SECONDS = 4;

// Sets the clock from the round values just stored by the script and sounds
// the start signal.
void start_round();

// One second of the clock.
void clock_tick();

// Starts the one-second grid at the monotonic time now_ms; nothing has run yet.
void start_step_grid(std::uint64_t now_ms);

// At start-up, before the window is first shown: the grid starts at now_ms,
// and the idle face holds the time of day from its first paint on (also
// behind a box about the script), not 0:00 until the first step.
void start_clock(std::uint64_t now_ms);

// Handles one timer message. A forced one (wParam 0, sent by Forward) is
// exactly one clock_tick; otherwise every grid step that has fallen due and has
// not run yet is run now, so late, merged or dropped messages cost no time.
void on_timer_message(bool forced);

// Milliseconds from now_ms until the next grid step falls due (0 when one is due).
std::uint32_t ms_until_next_step(std::uint64_t now_ms);
