// A window's or a dialog control's text as UTF-8, read and written through
// the wide calls, so a name in any language is shown and read back whole.
#pragma once

#include <windows.h>

#include <string>

std::string window_text(HWND window);
void set_window_text(HWND window, const char* utf8);
std::string dialog_item_text(HWND dialog, int id);
void set_dialog_item_text(HWND dialog, int id, const char* utf8);
