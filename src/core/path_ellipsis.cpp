// Shortening a path in its middle: see path_ellipsis.h.
#include "core/path_ellipsis.h"

#include "core/paths.h"

namespace {

constexpr std::string_view ELLIPSIS = "...";

std::string joined(std::string_view head, std::string_view tail)
{
    std::string text(head);
    text += ELLIPSIS;
    text += tail;
    return text;
}

// Where the last part of path begins: at its last separator, 0 without one.
std::size_t last_part(std::string_view path)
{
    for (std::size_t i = path.size(); i > 0; --i)
        if (is_separator(path[i - 1])) return i - 1;
    return 0;
}

} // namespace

std::string shorten_path_middle(std::string_view path, int width, const TextWidth& text_width)
{
    if (text_width(path) <= width) return std::string(path);
    const std::size_t tail_start = last_part(path);
    const std::string_view tail = path.substr(tail_start);
    if (text_width(joined("", tail)) > width) {
        // Not even the file name fits: keep as much of its end as does.
        std::size_t keep = 0;
        while (keep < path.size() && text_width(joined("", path.substr(path.size() - keep - 1))) <= width) ++keep;
        return joined("", path.substr(path.size() - keep));
    }
    std::size_t head = 0;
    while (head + 1 < tail_start && text_width(joined(path.substr(0, head + 1), tail)) <= width) ++head;
    return joined(path.substr(0, head), tail);
}
