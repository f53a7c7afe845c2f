// The two encodings a script may have, and the one the program keeps inside:
// every text, path and name is held as UTF-8; a Windows-1252 script is turned
// into UTF-8 as it is read and back when a name is written into it.
#pragma once

#include <string>
#include <string_view>

enum class TextEncoding { windows_1252, utf8 };

// The UTF-8 byte order mark.
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// One UTF-8 character at text[at], its length in used. False (used 1) for a
// byte that starts no well-formed sequence there.
bool decode_utf8(std::string_view text, std::size_t at, char32_t& code, std::size_t& used);

// Whether Windows-1252 has a byte for the character.
bool in_windows_1252(char32_t code);

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF, no sequence cut off.
bool is_valid_utf8(std::string_view bytes);

// A script is UTF-8 when it starts with the UTF-8 byte order mark, or when it
// is valid UTF-8 holding at least one multi-byte sequence; any other script
// (pure ASCII too) reads as Windows-1252, as every older script was read.
TextEncoding script_encoding(std::string_view bytes);

// Windows-1252 bytes as UTF-8. The five bytes 1252 leaves unassigned keep the
// C1 code point of the same number, so nothing is lost.
std::string utf8_from_1252(std::string_view bytes);

// A Windows-1252 script turned whole into UTF-8, behind the byte order mark
// that keeps it read as UTF-8 whatever it holds (pure ASCII too).
std::string utf8_script_from_1252(std::string_view bytes);

// UTF-8 as Windows-1252 into out; false when a character has no place there
// (out then holds '?' for it). Invalid UTF-8 bytes count as Latin-1.
bool utf8_to_1252(std::string_view utf8, std::string& out);

// Bytes in the given encoding as UTF-8, and UTF-8 back into an encoding.
std::string utf8_text(std::string_view bytes, TextEncoding encoding);
bool encoded_text(std::string_view utf8, TextEncoding encoding, std::string& out);

// UTF-8 and UTF-16, as the system's wide calls take and give names. A byte
// that is no valid UTF-8 becomes U+FFFD; an unpaired surrogate as well.
std::u16string utf16_from_utf8(std::string_view utf8);
std::string utf8_from_utf16(std::u16string_view utf16);

// The length of the longest start of text (at most limit bytes) that does not
// end inside a UTF-8 sequence, so a cut never splits a character.
std::size_t utf8_cut(std::string_view text, std::size_t limit);
