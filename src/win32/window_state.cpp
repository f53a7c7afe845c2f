// The state only the Windows front end holds: the main window, the clock
// font, the colour chooser's record. Apart from the window procedure, so the
// face's code can be linked alone (the repaint benchmark does).
#include "win32/window_state.h"

HWND main_window = nullptr;
bool main_window_created = false;
HFONT clock_font = nullptr;
int line_height = 0;
CHOOSECOLORA choose_color{};
COLORREF custom_colors[16] = {};
