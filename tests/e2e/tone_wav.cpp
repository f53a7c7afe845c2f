// The tone files of the tests: a sine at one pitch with raised-cosine edges,
// written as the plainest WAVE a player can take (PCM, 16-bit, mono).
#include "tone_wav.h"

#include <cmath>
#include <cstdint>

namespace {

void put16(std::string& out, std::uint16_t value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, std::uint16_t(value & 0xFFFF));
    put16(out, std::uint16_t(value >> 16));
}

} // namespace

std::string tone_wav(const Tone& tone)
{
    const double pi = std::acos(-1.0);
    const int frames = tone.rate * tone.ms / 1000;
    const int edge = tone.rate * tone.edge_ms / 1000;
    const std::uint32_t data_size = std::uint32_t(frames) * 2;

    std::string out = "RIFF";
    put32(out, 36 + data_size);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, std::uint32_t(tone.rate));
    put32(out, std::uint32_t(tone.rate) * 2);
    put16(out, 2);  // block align
    put16(out, 16); // bits per sample
    out += "data";
    put32(out, data_size);
    for (int i = 0; i < frames; ++i) {
        double gain = tone.amplitude;
        const int from_edge = i < frames - 1 - i ? i : frames - 1 - i;
        if (from_edge < edge) gain *= 0.5 - 0.5 * std::cos(pi * from_edge / edge);
        const double value = gain * std::sin(2 * pi * tone.hz * i / tone.rate);
        put16(out, std::uint16_t(std::int16_t(std::lround(value * 32767))));
    }
    return out;
}
