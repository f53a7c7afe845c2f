// The state only the Windows front end holds: the main window, the clock
// font, the colour chooser's record. Apart from the window procedure, so the
// face's code can be linked alone (the repaint benchmark does).
#pragma once

#include <windows.h>
#include <commdlg.h>

extern HWND main_window;         // set at the start of its creation (WM_CREATE)
extern bool main_window_created; // its creation has returned: it can own boxes
extern HFONT clock_font;
extern int line_height;
extern CHOOSECOLORA choose_color;
extern COLORREF custom_colors[16];
