// The tests' sound files: a sine at one pitch with raised-cosine edges, or
// silence, written as the plainest WAVE a player can take.
#include "tone_wav.h"

#include <cmath>
#include <cstdint>

std::string tone_wav(const Tone& tone)
{
    const double pi = std::acos(-1.0);
    const int frames = tone.rate * tone.ms / 1000;
    const int edge = tone.rate * tone.edge_ms / 1000;
    const std::uint32_t data_size = std::uint32_t(frames) * 2;

    std::string out;
    out.reserve(WAV_HEADER_SIZE + data_size);
    put_wav_header(out, {.channels = 1, .rate = std::uint32_t(tone.rate), .bits = 16}, data_size);
    for (int i = 0; i < frames; ++i) {
        double gain = tone.amplitude;
        const int from_edge = i < frames - 1 - i ? i : frames - 1 - i;
        if (from_edge < edge) gain *= 0.5 - 0.5 * std::cos(pi * from_edge / edge);
        put_sample16(out, gain * std::sin(2 * pi * tone.hz * i / tone.rate));
    }
    return out;
}

std::string silent_wav(std::size_t data_size)
{
    std::string out;
    out.reserve(WAV_HEADER_SIZE + data_size);
    put_wav_header(out, {.channels = 1, .rate = 8000, .bits = 8}, std::uint32_t(data_size));
    out.append(data_size, '\x80'); // the middle of unsigned 8-bit samples
    return out;
}
