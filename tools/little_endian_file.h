// Building little-endian binary files (WAV, ICO) in memory and writing them
// whole, shared by the sound and icon generators and by the tests' sounds.
// Bytes is std::vector<unsigned char> in the tools, std::string in the tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

template <class Bytes>
void put_u16(Bytes& bytes, unsigned value)
{
    using Byte = typename Bytes::value_type;
    bytes.push_back(static_cast<Byte>(value & 0xFF));
    bytes.push_back(static_cast<Byte>((value >> 8) & 0xFF));
}

template <class Bytes>
void put_u32(Bytes& bytes, std::uint32_t value)
{
    put_u16(bytes, value & 0xFFFF);
    put_u16(bytes, value >> 16);
}

// A four-character chunk name, as RIFF files have them.
template <class Bytes>
void put_tag(Bytes& bytes, const char* tag)
{
    bytes.insert(bytes.end(), tag, tag + 4);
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
