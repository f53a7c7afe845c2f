// The face in full screen: the digits fitted to the monitor and centred, the
// label line under them. Drawn often and large (a 4K screen has eight million
// pixels), so its fonts, its rendered digits and its off-screen bitmap are kept
// from one paint to the next.
#pragma once

#include <windows.h>

// Paints the full-screen face into dc (background already filled), filling rect.
void draw_full_screen_face(HDC dc, const RECT& rect);

// The off-screen bitmap of the full screen, selected into a memory DC that
// stays valid until the size changes or the face is forgotten.
HDC full_screen_buffer(HDC paint_dc, int width, int height);

// Frees what the full screen keeps; it is made again at the next paint (after
// a new font, or when leaving full screen).
void forget_full_screen_face();
