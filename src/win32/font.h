// Choosing the clock's typeface and size in the system font chooser.
#pragma once

#include <windows.h>

// Runs the font chooser on the clock's font template; 1 when a font was accepted.
int choose_display_font(HWND owner);
