// The dots per inch of the monitor a window is on. The program declares itself
// per-monitor DPI aware, so Windows does not stretch it: sizes given at 96 dpi
// are scaled by the program itself.
#pragma once

#include <windows.h>

// The window's DPI; on a Windows without per-monitor DPI (before Windows 10)
// the screen's.
int window_dpi(HWND window);
