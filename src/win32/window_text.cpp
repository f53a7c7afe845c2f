// Window texts through the wide calls; see window_text.h.
#include "window_text.h"

#include "win32/wide_text.h"

std::string window_text(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return from_wide(text);
}

void set_window_text(HWND window, const char* utf8) { SetWindowTextW(window, to_wide(utf8).c_str()); }

std::string dialog_item_text(HWND dialog, int id) { return window_text(GetDlgItem(dialog, id)); }

void set_dialog_item_text(HWND dialog, int id, const char* utf8) { set_window_text(GetDlgItem(dialog, id), utf8); }
