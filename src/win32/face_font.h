// The clock's digits font, made and measured one way for the window and for
// the full screen, so both fit the same face by the same numbers; and the one
// way a line of text (the label, the message to the room) is fitted to the face.
#pragma once

#include "core/app_state.h"

#include <windows.h>

// The digits are drawn semi-bold, whatever weight the template holds.
constexpr LONG FACE_FONT_WEIGHT = FW_SEMIBOLD;

// The template's typeface with characters pixel_height pixels high, at the face's weight.
HFONT make_face_font(const LogFont& face, int pixel_height);

// The widest time the face can show ("00:00" to "99:99") in the font selected into dc.
int widest_clock_time(HDC dc);

// The height of one line of the font selected into dc, its leading included.
int line_cell_height(HDC dc);

// The width of a line of UTF-8 text in the font selected into dc.
int text_width(HDC dc, const char* utf8);

// One line of UTF-8 text at (x, top) in the current text alignment, in font
// (the face's typeface at font_height), or in a smaller one where it is wider
// than width allows (fitted_label_height).
void draw_fitted_line(HDC dc, const char* utf8, HFONT font, int font_height, int x, int top, int width);
