// The main window of the Windows front end: its procedure, and the state that
// only the front end holds (window handle, clock font, colour chooser record).
#pragma once

#include <windows.h>
#include <commdlg.h>

extern HWND main_window;          // null until the window's creation has returned
extern HFONT clock_font;
extern int line_height;
extern CHOOSECOLORA choose_color;
extern COLORREF custom_colors[16];

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
