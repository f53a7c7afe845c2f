// The message to the room ("Koffie staat klaar"): outside input from the
// laptop, a paired phone or the script, checked here before anything shows it.
// Kept as UTF-8; a character the clock's code page (Windows-1252) cannot show
// becomes "?".
#pragma once

#include <string>
#include <string_view>

// At most this many characters, each at most three UTF-8 bytes once the code
// page has been applied: the bytes a message can hold, and a phone may send.
constexpr int ROOM_MESSAGE_CHARACTERS = 60;
constexpr int ROOM_MESSAGE_MAX_BYTES = 3 * ROOM_MESSAGE_CHARACTERS;
constexpr int ROOM_MESSAGE_SIZE = ROOM_MESSAGE_MAX_BYTES + 1;

enum class MessageCheck { ok, not_utf8, control, too_long };

struct CheckedMessage {
    MessageCheck result = MessageCheck::ok;
    std::string text; // when ok: the text to show, "" to clear
};

// Blanks around the text are dropped; then invalid UTF-8 (overlong forms and
// surrogates included) is refused, as is any control character (NUL, tab,
// line ends, DEL, C1), and more than ROOM_MESSAGE_CHARACTERS characters after
// the code page. HTML-like text is text like any other.
CheckedMessage check_room_message(std::string_view utf8);

// Why a text was refused, in Dutch, one line; "" for ok.
const char* room_message_refusal(MessageCheck result);
