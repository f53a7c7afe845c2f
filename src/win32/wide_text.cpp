// The conversion by the core's own rules, so the Windows side and the unit
// tests agree on every byte (a byte that is no UTF-8 becomes U+FFFD).
#include "wide_text.h"

#include "core/text_encoding.h"

#include <algorithm>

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

void copy_wide(std::string_view utf8, wchar_t* out, int capacity)
{
    if (!out || capacity <= 0) return;
    const std::wstring wide = to_wide(utf8);
    std::size_t n = std::min(wide.size(), static_cast<std::size_t>(capacity - 1));
    if (n > 0 && n < wide.size() && wide[n - 1] >= 0xD800 && wide[n - 1] <= 0xDBFF) --n;
    wide.copy(out, n);
    out[n] = L'\0';
}
