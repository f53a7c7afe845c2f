// The colour palette dialog: the four palette colours with their previews, the
// system colour chooser behind each, and Test buttons that show a phase's look.
#pragma once

#include <windows.h>

// Runs the palette dialog owned by owner; true on OK.
bool edit_palette(HWND owner);
