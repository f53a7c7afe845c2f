// The colour palette dialog: the four palette colours with their previews, the
// system colour chooser behind each, and Test buttons that show a phase's look.
#pragma once

#include <windows.h>

extern HWND swatch_windows[4]; // the previews; valid only while the dialog is open

INT_PTR CALLBACK palette_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void repaint_swatch(HWND control, COLORREF colour);

// Runs the palette dialog owned by owner; true on OK.
bool edit_palette(HWND owner);
