// The signals dialog: the five sound files with their edit fields, a file
// picker and a play button for each.
#pragma once

#include <windows.h>

INT_PTR CALLBACK signals_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Runs the signals dialog owned by owner; true on OK.
bool edit_signals(HWND owner);
