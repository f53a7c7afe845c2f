// Building little-endian binary files (WAV, ICO) in memory and writing them
// whole, shared by the sound and icon generators.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline void put_u16(std::vector<unsigned char>& bytes, unsigned value)
{
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

inline void put_u32(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    put_u16(bytes, value & 0xFFFF);
    put_u16(bytes, value >> 16);
}

// False when the file could not be written completely.
inline bool write_file(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}
