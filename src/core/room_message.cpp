// The check of a message to the room: strict UTF-8 decoding, printable
// characters only, Windows-1252 or "?", and the length counted in characters.
#include "room_message.h"

#include "core/text_encoding.h"

namespace {

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool is_outer_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

CheckedMessage check_room_message(std::string_view utf8)
{
    while (!utf8.empty() && is_outer_blank(utf8.front())) utf8.remove_prefix(1);
    while (!utf8.empty() && is_outer_blank(utf8.back())) utf8.remove_suffix(1);
    CheckedMessage checked;
    int characters = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        std::size_t length = 0;
        if (!decode_utf8(utf8, at, c, length)) return {MessageCheck::not_utf8, ""};
        if (is_control(c)) return {MessageCheck::control, ""};
        if (++characters > ROOM_MESSAGE_CHARACTERS) return {MessageCheck::too_long, ""};
        // Controls are refused above, so what Windows-1252 holds is printable.
        if (in_windows_1252(c))
            checked.text.append(utf8.substr(at, length));
        else
            checked.text += '?';
        at += length;
    }
    return checked;
}

const char* room_message_refusal(MessageCheck result)
{
    switch (result) {
    case MessageCheck::not_utf8: return "Bericht geweigerd: geen geldige UTF-8-tekst.";
    case MessageCheck::control: return "Bericht geweigerd: stuurtekens (zoals tab of Enter) mogen er niet in.";
    case MessageCheck::too_long: return "Bericht geweigerd: langer dan 60 tekens.";
    case MessageCheck::ok: break;
    }
    return "";
}
