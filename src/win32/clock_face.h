// The clock face: the big digits in the current colours, drawn off-screen so
// they never flicker, and the status line in the title bar.
#pragma once

#include <windows.h>

// Builds clock_font from the state at the window's DPI, measures it and, in
// the AUTO size mode outside full screen, fits the window to the digits: in the
// top-left corner of the screen, or where it stands when fit_in_place (after a
// move to a monitor of another DPI). The old font must be gone.
void create_clock_fonts(HWND window, HDC dc, bool fit_in_place = false);

// Deletes the clock font and the full screen's fonts.
void delete_clock_fonts();

// Paints the face into dc, filling rect.
void draw_clock(HDC dc, const RECT& rect);

// WM_PAINT: the face through an off-screen bitmap, never over the button strip,
// then the title.
void paint_clock_window(HWND window);
