// Fuzz target: arbitrary bytes as a sound file, through the WAVE reader. Besides
// the sanitizers' watch on every read, each result must be one the player can
// take as it is, and a refused file must leave the caller's sound alone.
#include "clock/wav_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool holds)
{
    if (!holds) std::abort();
}

void read_and_check(const std::uint8_t* data, std::size_t size, std::size_t max_frames)
{
    PcmSound out;
    out.channels = 7; // a sound no reader makes, to see that it stays
    out.sample_rate = 1;
    out.samples = {1, 2, 3};
    const WavResult result = read_wav(data, size, max_frames, &out);
    if (result != WavResult::ok) {
        check(out.channels == 7 && out.sample_rate == 1 && out.samples.size() == 3);
        return;
    }
    check(out.channels >= 1 && out.channels <= WAV_MAX_CHANNELS);
    check(out.sample_rate >= WAV_MIN_RATE && out.sample_rate <= WAV_MAX_RATE);
    check(!out.samples.empty());
    check(out.samples.size() % static_cast<std::size_t>(out.channels) == 0);
    check(out.samples.size() <= max_frames * static_cast<std::size_t>(out.channels));
    // Never more samples than bytes: 8-bit mono is the densest format.
    check(out.samples.size() <= size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    read_and_check(data, size, 3);       // the cut at max_frames
    read_and_check(data, size, 1 << 20); // everything there is
    return 0;
}
