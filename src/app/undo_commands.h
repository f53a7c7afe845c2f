// Ctrl+Z: the last Vooruit, Volgende ronde or Afbreken taken back within ten
// minutes, by a key, a button or a phone alike. One level; Longer and Shorter
// undo each other and are not taken back here.
#pragma once

#include <cstdint>

// How long after its key a command can be taken back, on the monotonic clock.
constexpr std::uint64_t UNDO_MS = 10 * 60 * 1000;
// The title's status part after a command was taken back, and for how long.
constexpr const char* UNDO_STATUS_TEXT = "ongedaan gemaakt";
constexpr std::uint64_t UNDO_STATUS_MS = 4000;
// The same when the script was changed or replaced since.
constexpr const char* UNDO_REFUSED_TEXT = "niet ongedaan gemaakt: script gewijzigd";

// Around a command given by hand (a key, the menu, a button, a phone), not
// one the program sends itself: before it runs, where the session stands is
// kept when it is one that can be taken back; after it, an evening begun anew
// leaves nothing to take back.
void before_command_by_hand(int id);
void after_command_by_hand(int id);

// True while there is something to take back.
bool undo_available();

// IDM_UNDO: the session as it was just before the command, with the time
// since counted; nothing when there is nothing to take back.
void on_undo();

// On each timer message: after ten minutes nothing is taken back any more,
// and an aborted session's record kept aside goes.
void expire_undo(std::uint64_t now_ms);
