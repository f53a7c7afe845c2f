// The Windows side of the platform seam needs the window before its creation
// has returned (main_window is still null then): the procedure hands it over here.
#pragma once

#include <windows.h>

void platform_attach_window(HWND window);
