// UTF-8, the program's own form of every text and path, and the wide form the
// system's W calls take: converted exactly at the call that shows or opens it.
#pragma once

#include <string>
#include <string_view>

std::wstring to_wide(std::string_view utf8);
std::string from_wide(std::wstring_view wide);
