// The clock face: the big digits in the current colours, drawn off-screen so
// they never flicker, and the status line in the title bar.
#pragma once

#include <windows.h>

// Builds clock_font from the state at the DC's resolution, measures it and, in
// the AUTO size mode, fits the window to the digits. The old font must be gone.
void create_clock_fonts(HWND window, HDC dc);

// Paints the face into dc, filling rect.
void draw_clock(HDC dc, const RECT& rect);

// WM_PAINT: the face through an off-screen bitmap, never over the button strip,
// then the title.
void paint_clock_window(HWND window);
