// Edit fields that hold a path and, while they do not have the focus, show it
// shortened in the middle ("TUNES\Bridgeclub...\start.wav"). Only the drawing
// changes: the field's text stays the full path, so whatever reads it (OK, the
// Test buttons) gets the path whole.
#pragma once

#include <windows.h>

// Makes the edit control a path field for the rest of its life.
void show_path_shortened(HWND edit);
