// WAVE files made by the tests themselves: a pure tone of one pitch, as 16-bit
// mono PCM, or silence of a given size. The scenarios tell the clock's signals
// apart by their pitches, and every sound file they hand the clock is one of
// these or a deliberately broken copy.
#pragma once

#include "wave_file.h"

#include <cstddef>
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

// A whole file of 8-bit mono silence with data_size bytes of samples: the
// cheapest real sound of a size a test needs.
std::string silent_wav(std::size_t data_size);
