// Reading a WAVE file that a script names as a signal into 16-bit samples the
// sound device takes as they are. The bytes come from outside: every size in
// the header is checked against the bytes there really are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The sample rates and channel counts the clock plays itself.
constexpr int WAV_MIN_RATE = 8000;
constexpr int WAV_MAX_RATE = 192000;
constexpr int WAV_MAX_CHANNELS = 2;

struct PcmSound {
    int channels = 0;    // 1 or 2
    int sample_rate = 0; // frames per second
    std::vector<std::int16_t> samples; // interleaved, channels per frame
};

enum class WavResult {
    ok,          // samples hold what could be read (a cut-off data chunk plays as far as it goes)
    not_wave,    // no RIFF/WAVE file: another decoder may know it
    other_codec, // a WAVE file in a format other than PCM or float: another decoder may know it
    broken,      // a WAVE file whose header lies, or that holds no sample at all
};

// Reads the WAVE file in data[0, size) into out. PCM of 8, 16, 24 or 32 bits
// and 32-bit float, plain or in WAVE_FORMAT_EXTENSIBLE; 1 or 2 channels at
// WAV_MIN_RATE to WAV_MAX_RATE. At most max_frames frames are kept; the rest
// is left off. out is untouched unless the result is ok.
WavResult read_wav(const unsigned char* data, std::size_t size, std::size_t max_frames, PcmSound* out);
