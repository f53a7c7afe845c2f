// The three owner-drawn buttons in the top-left corner: start/pause (a circle),
// one minute longer and one minute shorter (triangles), in the clock's colours.
#pragma once

#include <windows.h>

// One button at x (in pixels at 96 dpi), scaled with the window's DPI.
void create_control_button(HWND parent, HINSTANCE instance, int x, int id);
// Places the three buttons again after the window's DPI changed.
void place_control_buttons(HWND parent);
void draw_control_button(const DRAWITEMSTRUCT* item);
// In full screen the buttons go with the mouse pointer and come back with it.
void show_control_buttons(HWND parent, bool show);
bool control_buttons_shown(HWND parent);
