// The three owner-drawn buttons in the top-left corner: start/pause (a circle),
// one minute longer and one minute shorter (triangles), in the clock's colours.
#pragma once

#include <windows.h>

// Squares of this side at 96 dpi, side by side from the top-left corner of the
// client area: start/pause, longer, shorter.
constexpr int CONTROL_BUTTON_SIZE = 30;
constexpr int START_BUTTON_X = 0;
constexpr int LONGER_BUTTON_X = START_BUTTON_X + CONTROL_BUTTON_SIZE;
constexpr int SHORTER_BUTTON_X = LONGER_BUTTON_X + CONTROL_BUTTON_SIZE;
// The corner of the client area the three cover, at 96 dpi.
constexpr int CONTROL_STRIP_WIDTH = SHORTER_BUTTON_X + CONTROL_BUTTON_SIZE;
constexpr int CONTROL_STRIP_HEIGHT = CONTROL_BUTTON_SIZE;

// One button at x (in pixels at 96 dpi), scaled with the window's DPI.
void create_control_button(HWND parent, HINSTANCE instance, int x, int id);
// Places the three buttons again after the window's DPI changed.
void place_control_buttons(HWND parent);
void draw_control_button(const DRAWITEMSTRUCT* item);
// In full screen the buttons go with the mouse pointer and come back with it.
void show_control_buttons(HWND parent, bool show);
bool control_buttons_shown(HWND parent);
