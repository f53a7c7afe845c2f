// The few HTTP rules the page server applies itself rather than leaving to
// Beast: a single byte range of a signal, the Date of every answer, and which
// request targets name this server. Pure functions, tested apart from sockets.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ByteRange {
    enum class Kind { whole, part, unsatisfiable };
    Kind kind = Kind::whole;
    std::uint64_t first = 0; // of a part, both inclusive
    std::uint64_t last = 0;
};

// What a Range header asks of a file of size bytes. One range of bytes is
// served as a part; anything else (other units, several ranges, bad syntax,
// an If-Range we cannot check) is answered with the whole file.
ByteRange byte_range(std::string_view header, std::uint64_t size, bool has_if_range = false);

// The Content-Range of a part or an unsatisfiable range.
std::string content_range(const ByteRange& range, std::uint64_t size);

// "Sun, 06 Nov 1994 08:49:37 GMT".
std::string http_date(std::chrono::system_clock::time_point when);

// The origin-form of a request target. An absolute-form target
// ("http://host:port/path?query") names this server when its scheme is http,
// its port is ours and its host is a name or the address the client reached us
// on; nullopt for any other absolute or unknown form. "/..." and "*" pass as they are.
std::optional<std::string> origin_target(std::string_view target, const std::string& local_address,
                                         unsigned short port);
