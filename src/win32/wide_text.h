// UTF-8, the program's own form of every text and path, and the wide form the
// system's W calls take: converted exactly at the call that shows or opens it.
#pragma once

#include <string>
#include <string_view>

std::wstring to_wide(std::string_view utf8);
std::string from_wide(std::wstring_view wide);

// Into a buffer the system hands over (a list's cell): at most capacity - 1
// units and the end, never half a surrogate pair.
void copy_wide(std::string_view utf8, wchar_t* out, int capacity);
