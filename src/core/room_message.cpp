// The check of a message to the room: strict UTF-8 decoding, printable
// characters only, Windows-1252 or "?", and the length counted in characters.
#include "room_message.h"

#include <cstdint>

namespace {

// The characters Windows-1252 puts at 0x80 to 0x9F; the rest of it is Latin-1.
constexpr char32_t CP1252_HIGH[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                    0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

bool in_code_page(char32_t c)
{
    if (c >= 0x20 && c <= 0x7E) return true;
    if (c >= 0xA0 && c <= 0xFF) return true;
    for (char32_t high : CP1252_HIGH)
        if (c == high) return true;
    return false;
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The code point at text[at] and its length in bytes; 0 bytes for a sequence
// that is not valid UTF-8 (overlong, a surrogate, past U+10FFFF, cut short).
int decode(std::string_view text, std::size_t at, char32_t& c)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const std::size_t left = text.size() - at;
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;  // overlong below
        if (b0 == 0xED) high = 0x9F; // surrogates above
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F; // past U+10FFFF above
    } else {
        return 0; // a continuation byte first, C0 and C1 (overlong), F5 and up
    }
    if (left < std::size_t(length) || byte(1) < low || byte(1) > high) return 0;
    for (int i = 2; i < length; ++i)
        if (!continuation(byte(i))) return 0;
    c = b0 & (0x7F >> length);
    for (int i = 1; i < length; ++i) c = (c << 6) | (byte(i) & 0x3F);
    return length;
}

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
        const int length = decode(utf8, at, c);
        if (length == 0) return {MessageCheck::not_utf8, ""};
        if (is_control(c)) return {MessageCheck::control, ""};
        if (++characters > ROOM_MESSAGE_CHARACTERS) return {MessageCheck::too_long, ""};
        if (in_code_page(c))
            checked.text.append(utf8.substr(at, std::size_t(length)));
        else
            checked.text += '?';
        at += std::size_t(length);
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
