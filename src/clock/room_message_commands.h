// The message to the room on the clock: set from the laptop's dialog
// (Ctrl+B), a paired phone or a BERICHT line, shown under the digits and on
// the page until it is cleared or replaced.
#pragma once

#include <string_view>

// Checks text and, when it passes, shows it ("" or blanks clear it): the face
// is painted again and the page told. Returns why it was refused (nothing
// changes then), or "" when it is shown.
const char* set_room_message(std::string_view text);

// IDM_ROOM_MESSAGE (Ctrl+B, Beeld > Bericht aan de zaal): the dialog, opened
// with the message that shows; a refused text is said and the dialog opens
// again with it.
void on_room_message();
