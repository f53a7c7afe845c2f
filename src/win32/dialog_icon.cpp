// One place that loads the program's icon for its dialogs.
#include "dialog_icon.h"

#include "core/resource.h"

void set_dialog_icon(HWND dialog)
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP));
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}
