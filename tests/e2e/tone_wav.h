// WAVE files made by the tests themselves: a pure tone of one pitch, as 16-bit
// mono PCM. The scenarios tell the clock's signals apart by their pitches, and
// every sound file they hand the clock is one of these or a deliberately broken copy.
#pragma once

#include <string>

struct Tone {
    double hz = 440;
    int ms = 300;
    double amplitude = 0.25; // of full scale; a few tones at once must not clip
    int rate = 22050;        // frames per second
    // Rising and falling edges, so a tone starts and ends without a click
    // that would sound at every pitch for a moment.
    int edge_ms = 4;
};

// The whole file: RIFF header, "fmt " chunk and "data" chunk.
std::string tone_wav(const Tone& tone);

// Byte offsets in the 44-byte header tone_wav writes, for tests that break it.
constexpr int WAV_BLOCK_ALIGN_OFFSET = 32;
constexpr int WAV_DATA_SIZE_OFFSET = 40;
constexpr int WAV_HEADER_SIZE = 44;
