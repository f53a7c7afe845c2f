// Where a session stands: on its way to round 1, in a round, in a round's
// change or between rounds. Decided here only, for the face, the title, the
// page, the plan of the evening, the session's record, the interpreter and
// the automatic start.
#pragma once

#include <cstdint>

// A round with left seconds to go in all (play and change together), change
// of them its change, is in its change once the end of play has sounded or
// when no more than the change is left.
bool in_change(std::int64_t left, std::int64_t change, bool end_of_play_sounded);

// The round that runs is in its change.
bool round_in_change();

// A session on its way to round 1: the countdown, or the prologue being read
// again (a box about it may be open a while).
bool session_starting();

// A round is being counted down (halted or not), past the countdown and the
// prologue of round 1.
bool round_runs();

// A session has started and not ended: a round runs, or the script is read
// between rounds, or the prologue is read again at the start. After an abort
// or the evening's end the clock is idle, whatever round it stopped at.
bool session_under_way();

// The timer lets go of session_running when a round's change is over and
// asks the script for the next round; while the script reads on (a box about
// a line may stay open a while) the round that ran is over and the evening
// still goes on. After the last round the script is closed.
bool between_rounds();
