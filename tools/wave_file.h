// The plainest WAVE file a player takes: a RIFF header, one PCM "fmt " chunk
// and one "data" chunk. Written by the sound generator and by the tests.
#pragma once

#include "little_endian_file.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

struct PcmFormat {
    unsigned channels = 1;
    std::uint32_t rate = 44100; // frames per second
    unsigned bits = 16;         // per sample
};

// Where the header's fields lie, for tests that break them on purpose.
constexpr std::size_t WAV_BLOCK_ALIGN_OFFSET = 32;
constexpr std::size_t WAV_DATA_SIZE_OFFSET = 40;
constexpr std::size_t WAV_HEADER_SIZE = 44;

// The header of a file whose samples, data_size bytes of them, follow it.
template <class Bytes>
void put_wav_header(Bytes& out, const PcmFormat& format, std::uint32_t data_size)
{
    const unsigned block_align = format.channels * format.bits / 8;
    put_tag(out, "RIFF");
    put_u32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1); // PCM
    put_u16(out, format.channels);
    put_u32(out, format.rate);
    put_u32(out, format.rate * block_align);
    put_u16(out, block_align);
    put_u16(out, format.bits);
    put_tag(out, "data");
    put_u32(out, data_size);
}

// One 16-bit sample of a value from -1 to 1, clipped at full scale.
template <class Bytes>
void put_sample16(Bytes& out, double value)
{
    const long q = std::clamp(std::lround(value * 32767.0), -32768L, 32767L);
    put_u16(out, static_cast<unsigned>(q) & 0xFFFF);
}
