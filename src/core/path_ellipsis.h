// A path shortened to fit a field: its beginning and its file name with "..."
// between, so the director sees which file a signal plays and where it starts.
// The measuring is the caller's (pixels of a font on Windows), the cutting here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// How wide a text would be drawn, in the units of the width given.
using TextWidth = std::function<int(std::string_view)>;

// path itself when it fits in width. Otherwise the longest beginning of the
// path, "..." and its last part from the separator before the file name on;
// when even "..." and that part do not fit, "..." and as much of the path's end
// as fits; "..." alone when nothing more fits.
std::string shorten_path_middle(std::string_view path, int width, const TextWidth& text_width);
