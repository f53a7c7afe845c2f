// The signals dialog: the five sound files with their edit fields, a file
// picker and a play button for each.
#pragma once

#include <windows.h>

// Runs the signals dialog owned by owner; true on OK.
bool edit_signals(HWND owner);
