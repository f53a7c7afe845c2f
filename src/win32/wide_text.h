// UTF-8 inside, UTF-16 where Windows shows a text: the two conversions.
#pragma once

#include <string>
#include <string_view>

std::wstring to_wide(std::string_view utf8);
std::string from_wide(std::wstring_view wide);
