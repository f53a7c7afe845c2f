// The message to the room's dialog (Ctrl+B): one line, OK, Wissen, Annuleren.
#pragma once

#include <windows.h>

#include <string>

// Runs the dialog owned by owner, opened with *text (UTF-8); true on OK, with
// what was typed in *text.
bool edit_room_message(HWND owner, std::string* text);
