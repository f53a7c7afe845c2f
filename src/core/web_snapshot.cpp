// The JSON form of a face snapshot. Texts are UTF-8, so every character
// outside printable ASCII is written as \uXXXX (a pair of them beyond the
// BMP): the browser gets valid, pure-ASCII JSON whatever a label holds.
#include "web_snapshot.h"

#include "core/text_encoding.h"

#include <cstdio>

const char* const SIGNAL_SLOT_NAMES[SIGNAL_SLOT_COUNT] = {"start", "alarm1", "alarm2", "break", "extra"};

namespace {

void append_escaped(std::string& out, const std::string& text)
{
    out += '"';
    // A byte that is no UTF-8 becomes U+FFFD.
    for (const char16_t unit : utf16_from_utf8(text)) {
        if (unit == '"' || unit == '\\') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit < 0x20 || unit >= 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(unit));
            out += code;
        } else {
            out += static_cast<char>(unit);
        }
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
    append_escaped(out, snapshot.bericht);
    // Only while there is something to take back, so the usual word stays as it was.
    if (snapshot.undo) out += ",\"undo\":true";
    out += '}';
    return out;
}
