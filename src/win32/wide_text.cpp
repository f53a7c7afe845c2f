// The conversion by the core's own rules, so the Windows side and the unit
// tests agree on every byte (a byte that is no UTF-8 becomes U+FFFD).
#include "wide_text.h"

#include "core/text_encoding.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");

std::wstring to_wide(std::string_view utf8)
{
    const std::u16string utf16 = utf16_from_utf8(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string from_wide(std::wstring_view wide)
{
    return utf8_from_utf16(std::u16string(wide.begin(), wide.end()));
}
