// Where a session stands, from the state alone: the one table every caller
// (the face, the title, the page, the record, the automatic start) relies on.
#include "core/session_phase.h"

#include "core/app_state.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace session_phase_test {

struct PhaseCase {
    const char* what;
    int running, prestart, round;
    bool script_open;
    bool starting, runs, under_way, between;
};

TEST(SessionPhase, EachMomentHasOnePhase)
{
    const PhaseCase cases[] = {
        // what                                    run pre rnd script  start  runs   way    between
        {"idle (a loaded script stays closed)", 0, 0, 0, false, false, false, false, false},
        {"the countdown before round 1", 1, 1, 0, false, true, false, true, false},
        {"the prologue read again at Start", 1, 0, 0, true, true, false, true, false},
        {"round 1 runs", 1, 0, 1, true, false, true, true, false},
        {"round 3 runs, the script open", 1, 0, 3, true, false, true, true, false},
        {"the script read on between rounds", 0, 0, 2, true, false, false, true, true},
        // Afbreken and the evening's end close the script and keep the round:
        // the clock is idle again, so BEGIN AUTO may start the next evening.
        {"after an abort in round 2", 0, 0, 2, false, false, false, false, false},
    };
    // The phases only ask whether a script is open: any open stream stands for it.
    std::FILE* const open_script = stdin;
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        reset_fake_and_state();
        app.session_running = c.running;
        app.prestart_pending = c.prestart;
        app.round_number = c.round;
        app.script_file = c.script_open ? open_script : nullptr;
        EXPECT_EQ(c.starting, session_starting());
        EXPECT_EQ(c.runs, round_runs());
        EXPECT_EQ(c.under_way, session_under_way());
        EXPECT_EQ(c.between, between_rounds());
        app.script_file = nullptr;
    }
}

struct ChangeCase {
    const char* what;
    int left, change;
    bool sounded, in;
};

TEST(SessionPhase, TheChangeBeginsAtItsLengthOrItsSignal)
{
    const ChangeCase cases[] = {
        {"play left", 301, 300, false, false},
        {"the change's first second", 300, 300, false, true},
        {"the end of play sounded, the change lengthened", 400, 300, true, true},
        {"no change at all, the round's last second", 0, 0, false, true},
        {"past the end", -3, 300, false, true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.in, in_change(c.left, c.change, c.sounded));
    }
}

} // namespace session_phase_test
