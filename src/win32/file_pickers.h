// The system's open-file dialog for scripts and sound files, and the command
// that picks and loads another script.
#pragma once

#include <windows.h>

// Runs the open-file dialog; buffer (260 bytes) holds the pick afterwards,
// relative to the working folder when it lies inside it. Nonzero when a file
// was chosen; 0 (and an empty buffer) otherwise.
int pick_file(HWND owner, char* buffer, const char* title, const char* file_types, const char* initial_dir);

// Picks a script into picked (260 bytes), starting in the working folder.
int pick_script(HWND owner, char* picked);

// Picks a sound file, starting in the working folder's TUNES.
int pick_tune(HWND owner, char* buffer);
