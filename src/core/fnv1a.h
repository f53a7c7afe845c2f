// FNV-1a, 64 bits: a plain hash of bytes, spread well enough to tell a
// script's versions and a handful of folders apart. Not for secrets.
#pragma once

#include <cstdint>
#include <string_view>

inline std::uint64_t fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}
