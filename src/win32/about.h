// The About dialog: the version, the working folder and the maker's website.
#pragma once

#include <windows.h>

// Runs the About dialog owned by owner, then has owner repainted.
void show_about(HWND owner);
