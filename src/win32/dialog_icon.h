// The clock's own icon in the title bar of each of its dialogs.
#pragma once

#include <windows.h>

// Sets the small icon of dialog to the program's icon.
void set_dialog_icon(HWND dialog);
