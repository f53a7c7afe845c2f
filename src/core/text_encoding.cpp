// UTF-8, Windows-1252 and UTF-16 by hand: the core includes no system header,
// and these rules must read the same on Linux and on Windows.
#include "text_encoding.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Windows-1252's bytes 0x80 to 0x9F; 0 where it assigns nothing.
constexpr char16_t HIGH_1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Decodes one UTF-8 character at text[at]; its length in used. False (used 1)
// for a byte that starts no valid sequence there.
bool decode(std::string_view text, std::size_t at, char32_t& code, std::size_t& used)
{
    const unsigned char first = static_cast<unsigned char>(text[at]);
    used = 1;
    code = first;
    if (first < 0x80) return true;
    std::size_t length = 0;
    char32_t least = 0;
    if (first >= 0xC2 && first <= 0xDF) length = 2, least = 0x80, code = first & 0x1F;
    else if (first >= 0xE0 && first <= 0xEF) length = 3, least = 0x800, code = first & 0x0F;
    else if (first >= 0xF0 && first <= 0xF4) length = 4, least = 0x10000, code = first & 0x07;
    else return false;
    if (at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return false;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    used = length;
    return true;
}

void append_utf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

char32_t code_of_1252(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && HIGH_1252[byte - 0x80]) return HIGH_1252[byte - 0x80];
    return byte;
}

// The Windows-1252 byte of a code point; false when there is none.
bool byte_of_1252(char32_t code, char& byte)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        byte = static_cast<char>(code);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        const bool unassigned_c1 = !HIGH_1252[i] && code == char32_t(0x80 + i);
        if (unassigned_c1 || (HIGH_1252[i] && code == HIGH_1252[i])) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

bool decode_utf8(std::string_view text, std::size_t at, char32_t& code, std::size_t& used)
{
    return decode(text, at, code, used);
}

bool in_windows_1252(char32_t code)
{
    char byte;
    return byte_of_1252(code, byte);
}

bool is_valid_utf8(std::string_view bytes)
{
    char32_t code;
    std::size_t used;
    for (std::size_t at = 0; at < bytes.size(); at += used)
        if (!decode(bytes, at, code, used)) return false;
    return true;
}

TextEncoding script_encoding(std::string_view bytes)
{
    if (bytes.substr(0, UTF8_BOM.size()) == UTF8_BOM) return TextEncoding::utf8;
    bool multi_byte = false;
    for (unsigned char c : bytes)
        if (c >= 0x80) multi_byte = true;
    return multi_byte && is_valid_utf8(bytes) ? TextEncoding::utf8 : TextEncoding::windows_1252;
}

std::string utf8_from_1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) append_utf8(out, code_of_1252(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8_script_from_1252(std::string_view bytes) { return std::string(UTF8_BOM) + utf8_from_1252(bytes); }

bool utf8_to_1252(std::string_view utf8, std::string& out)
{
    out.clear();
    bool fits = true;
    char32_t code;
    std::size_t used;
    for (std::size_t at = 0; at < utf8.size(); at += used) {
        decode(utf8, at, code, used);
        char byte;
        if (!byte_of_1252(code, byte)) {
            byte = '?';
            fits = false;
        }
        out.push_back(byte);
    }
    return fits;
}

std::string utf8_text(std::string_view bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::utf8 ? std::string(bytes) : utf8_from_1252(bytes);
}

bool encoded_text(std::string_view utf8, TextEncoding encoding, std::string& out)
{
    if (encoding == TextEncoding::utf8) {
        out.assign(utf8);
        return true;
    }
    return utf8_to_1252(utf8, out);
}

std::u16string utf16_from_utf8(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    char32_t code;
    std::size_t used;
    for (std::size_t at = 0; at < utf8.size(); at += used) {
        if (!decode(utf8, at, code, used)) code = REPLACEMENT;
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string utf8_from_utf16(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        char32_t code = utf16[at];
        const bool high = code >= 0xD800 && code <= 0xDBFF;
        const bool low_next = at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 && utf16[at + 1] <= 0xDFFF;
        if (high && low_next) code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++at] - 0xDC00);
        else if (code >= 0xD800 && code <= 0xDFFF) code = REPLACEMENT;
        append_utf8(out, code);
    }
    return out;
}

std::size_t utf8_cut(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) return text.size();
    std::size_t cut = limit;
    // Back over continuation bytes to the start of the character that would be split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}
