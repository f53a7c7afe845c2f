// The three owner-drawn buttons in the top-left corner: start/pause (a circle),
// one minute longer and one minute shorter (triangles), in the clock's colours.
#pragma once

#include <windows.h>

void create_control_button(HWND parent, HINSTANCE instance, int x, int id);
void draw_control_button(const DRAWITEMSTRUCT* item);
