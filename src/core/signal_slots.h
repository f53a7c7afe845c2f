// The five signals a script names (TUNE START ... TUNE EXTRA) in one table:
// the word in the script, the word a save writes, the file in the state and
// the signals dialog's three controls. The page names them by the same index
// (SIGNAL_SLOT_NAMES), in the same order.
#pragma once

#include "core/app_state.h"
#include "core/web_snapshot.h"

#include <string_view>

enum SignalSlot { SLOT_START, SLOT_ALARM1, SLOT_ALARM2, SLOT_BREAK, SLOT_EXTRA };

struct SignalSlotInfo {
    const char* keyword;                // after TUNE in a script, in capitals: "ALARM1"
    const char* save_word;              // as a save writes it: "Tune Alarm1 path"
    char (AppState::*file)[PATH_SIZE];  // the signal's file in the state
    int edit_control;                   // the signals dialog's path field,
    int choose_control;                 // its "..." button
    int test_control;                   // and its Test button
};

extern const SignalSlotInfo SIGNAL_SLOTS[SIGNAL_SLOT_COUNT];

// The file of a slot, in the state.
inline char* slot_file(int slot) { return app.*SIGNAL_SLOTS[slot].file; }

// Sets a slot's file to path as the clock will open it, whether a TUNE line
// or the signals dialog gives it: cut to fit where a UTF-8 character ends,
// trailing blanks and dots dropped (Windows ignores them).
void set_slot_file(int slot, std::string_view path);

// Empties all five.
void clear_slot_files();
