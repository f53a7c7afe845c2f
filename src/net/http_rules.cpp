// Range, Date and request targets, by the letter of HTTP/1.1 where browsers
// rely on it and conservatively elsewhere: what is not understood is ignored
// (Range) or refused (a target for another server).
#include "net/http_rules.h"

#include <cstdio>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != prefix[i]) return false;
    return true;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Digits only; a number beyond any file size saturates, which no file satisfies.
std::optional<std::uint64_t> number(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!is_digit(c)) return std::nullopt;
        value = value > (UINT64_MAX - 9) / 10 ? UINT64_MAX : value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

} // namespace

ByteRange byte_range(std::string_view header, std::uint64_t size, bool has_if_range)
{
    const ByteRange whole;
    ByteRange unsatisfiable;
    unsatisfiable.kind = ByteRange::Kind::unsatisfiable;
    header = trimmed(header);
    if (header.empty() || has_if_range || !starts_with_ignoring_case(header, "bytes=")) return whole;
    const std::string_view asked = trimmed(header.substr(6));
    const std::size_t dash = asked.find('-');
    if (asked.find(',') != std::string_view::npos || dash == std::string_view::npos) return whole;
    const std::string_view from = asked.substr(0, dash);
    const std::string_view to = asked.substr(dash + 1);
    ByteRange part;
    part.kind = ByteRange::Kind::part;
    if (from.empty()) { // the last n bytes
        const std::optional<std::uint64_t> n = number(to);
        if (!n) return whole;
        if (*n == 0 || size == 0) return unsatisfiable;
        part.first = *n >= size ? 0 : size - *n;
        part.last = size - 1;
        return part;
    }
    const std::optional<std::uint64_t> first = number(from);
    const std::optional<std::uint64_t> last = to.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : number(to);
    if (!first || !last) return whole;
    if (*last < *first || *first >= size) return unsatisfiable;
    part.first = *first;
    part.last = *last < size ? *last : size - 1;
    return part;
}

std::string content_range(const ByteRange& range, std::uint64_t size)
{
    // The numbers named first: a literal before a temporary string is an insert
    // at its front, where GCC 12 warns of an overlap that cannot happen.
    const std::string total = std::to_string(size);
    if (range.kind != ByteRange::Kind::part) return "bytes */" + total;
    const std::string first = std::to_string(range.first), last = std::to_string(range.last);
    return "bytes " + first + "-" + last + "/" + total;
}

std::string http_date(std::chrono::system_clock::time_point when)
{
    static const char* const day_names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    using namespace std::chrono;
    const sys_days day = floor<days>(when);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(floor<seconds>(when) - day);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT", day_names[weekday(day).c_encoding()],
                  static_cast<unsigned>(date.day()), month_names[static_cast<unsigned>(date.month()) - 1],
                  static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<std::string> origin_target(std::string_view target, const std::string& local_address,
                                         unsigned short port)
{
    if (target == "*" || (!target.empty() && target.front() == '/')) return std::string(target);
    if (!starts_with_ignoring_case(target, "http://")) return std::nullopt;
    target.remove_prefix(7);
    const std::size_t end = target.find_first_of("/?#");
    const std::string_view authority = target.substr(0, end);
    std::string rest(end == std::string_view::npos ? std::string_view() : target.substr(end));
    if (rest.empty() || rest.front() != '/') rest = "/" + rest; // not insert(0, ...): GCC 12 warns of an overlap

    // host[:port]; no user information and no IPv6 literal (we listen on IPv4 alone).
    const std::size_t colon = authority.rfind(':');
    const std::string_view host = authority.substr(0, colon);
    unsigned long long named_port = 80;
    if (colon != std::string_view::npos) {
        const std::string_view digits = authority.substr(colon + 1);
        const std::optional<std::uint64_t> n = digits.size() <= 5 ? number(digits) : std::nullopt;
        if (!n) return std::nullopt;
        named_port = *n;
    }
    if (named_port != port || host.empty() || host.size() > 253) return std::nullopt;
    bool numeric = true;
    std::string lowered;
    for (char c : host) {
        const char l = lower(c);
        if (!(is_digit(l) || (l >= 'a' && l <= 'z') || l == '-' || l == '.')) return std::nullopt;
        if (!is_digit(l) && l != '.') numeric = false;
        lowered += l;
    }
    // An address must be the one the client reached; a name cannot be checked
    // (the computer's name, a local DNS name), only the port that came with it.
    if (numeric && lowered != local_address) return std::nullopt;
    return rest;
}
