// The JSON form of a face snapshot. Texts are ANSI code page bytes, so every
// byte outside printable ASCII is written as \u00XX: the browser gets valid,
// pure-ASCII JSON whatever a label holds.
#include "web_snapshot.h"

#include <cstdio>

const char* const SIGNAL_SLOT_NAMES[SIGNAL_SLOT_COUNT] = {"start", "alarm1", "alarm2", "break", "extra"};

namespace {

void append_escaped_byte(std::string& out, char ch)
{
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte == '"' || byte == '\\') {
        out += '\\';
        out += ch;
    } else if (byte < 0x20 || byte >= 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(byte));
        out += code;
    } else {
        out += ch;
    }
}

void append_escaped(std::string& out, const std::string& text)
{
    out += '"';
    for (const char ch : text) append_escaped_byte(out, ch);
    out += '"';
}

// The message is UTF-8 (checked when it was set): each character as \uXXXX,
// a pair of them beyond the first plane, so the JSON stays pure ASCII.
void append_escaped_utf8(std::string& out, const std::string& text)
{
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char b0 = static_cast<unsigned char>(text[at]);
        const int length = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 1;
        if (length == 1 || at + length > text.size()) {
            // ASCII, or a stray byte where the check would have let none through.
            append_escaped_byte(out, text[at] & 0x80 ? '?' : text[at]);
            ++at;
            continue;
        }
        std::uint32_t c = b0 & (0x7F >> length);
        for (int i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        at += std::size_t(length);
        char code[16];
        if (c >= 0x10000)
            std::snprintf(code, sizeof code, "\\u%04x\\u%04x", unsigned(0xD800 + ((c - 0x10000) >> 10)),
                          unsigned(0xDC00 + ((c - 0x10000) & 0x3FF)));
        else
            std::snprintf(code, sizeof code, "\\u%04x", unsigned(c));
        out += code;
    }
    out += '"';
}

// COLORREF keeps red in the low byte; the page wants #RRGGBB.
std::string css_color(std::uint32_t colorref)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(colorref & 0xFF),
                  static_cast<unsigned>((colorref >> 8) & 0xFF), static_cast<unsigned>((colorref >> 16) & 0xFF));
    return text;
}

const char* state_name(WebSnapshot::State state)
{
    switch (state) {
    case WebSnapshot::State::running: return "running";
    case WebSnapshot::State::paused: return "paused";
    case WebSnapshot::State::idle: break;
    }
    return "idle";
}

} // namespace

int signal_slot_index(const std::string& name)
{
    for (int i = 0; i < SIGNAL_SLOT_COUNT; ++i)
        if (name == SIGNAL_SLOT_NAMES[i]) return i;
    return -1;
}

std::string snapshot_json(const WebSnapshot& snapshot)
{
    std::string out = "{\"seq\":" + std::to_string(snapshot.sequence) + ",\"face\":";
    append_escaped(out, snapshot.face);
    out += ",\"text\":\"" + css_color(snapshot.text_color) + "\",\"back\":\"" + css_color(snapshot.back_color);
    out += "\",\"label\":";
    append_escaped(out, snapshot.label);
    out += ",\"ends\":";
    append_escaped(out, snapshot.ends_at);
    out += ",\"state\":\"";
    out += state_name(snapshot.state);
    out += "\",\"signal\":{\"slot\":";
    append_escaped(out, snapshot.signal_slot);
    out += ",\"seq\":" + std::to_string(snapshot.signal_sequence) + "},\"line\":";
    append_escaped(out, snapshot.line);
    out += ",\"evening\":";
    append_escaped(out, snapshot.evening_end);
    out += ",\"next\":";
    append_escaped(out, snapshot.next_round);
    out += ",\"round\":" + std::to_string(snapshot.round) + ",\"rounds\":[";
    for (std::size_t i = 0; i < snapshot.round_ends.size(); ++i) {
        if (i > 0) out += ',';
        append_escaped(out, snapshot.round_ends[i]);
    }
    out += "],\"bericht\":";
    append_escaped_utf8(out, snapshot.bericht);
    // Only while there is something to take back, so the usual word stays as it was.
    if (snapshot.undo) out += ",\"undo\":true";
    out += '}';
    return out;
}
