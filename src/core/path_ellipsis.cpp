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

// UTF-8: a cut goes between characters, never inside one.
bool continues(std::string_view path, std::size_t at)
{
    return at < path.size() && (static_cast<unsigned char>(path[at]) & 0xC0) == 0x80;
}

std::size_t next_start(std::string_view path, std::size_t at)
{
    do ++at;
    while (continues(path, at));
    return at;
}

} // namespace

std::string shorten_path_middle(std::string_view path, int width, const TextWidth& text_width)
{
    if (text_width(path) <= width) return std::string(path);
    const std::size_t tail_start = last_part(path);
    const std::string_view tail = path.substr(tail_start);
    if (text_width(joined("", tail)) > width) {
        // Not even the file name fits: keep as much of its end as does.
        std::size_t from = path.size();
        while (from > 0) {
            std::size_t before = from - 1;
            while (before > 0 && continues(path, before)) --before;
            if (text_width(joined("", path.substr(before))) > width) break;
            from = before;
        }
        return joined("", path.substr(from));
    }
    std::size_t head = 0;
    while (next_start(path, head) < tail_start && text_width(joined(path.substr(0, next_start(path, head)), tail)) <= width)
        head = next_start(path, head);
    return joined(path.substr(0, head), tail);
}
