// What the clock's own player may hold for its sounds, and how long a sound
// may be. A sound asks here before it reads or decodes a file, so that a
// burst of large sounds holds a fixed amount of memory at most.
#pragma once

#include <cstddef>

// File bytes and decoded samples held by the sounds being read, waiting for
// a voice or playing, all together. A sound that would pass it is refused.
constexpr std::size_t SOUND_MEMORY_BUDGET = std::size_t(256) << 20;
// The longest the clock plays of one file, at any sample rate; the rest of a
// longer file is left off.
constexpr int MAX_SOUND_SECONDS = 180;

// The frames of MAX_SOUND_SECONDS at this rate; 0 for a rate of 0 or less.
std::size_t max_sound_frames(int sample_rate);

// The most bytes of 16-bit samples that a WAVE file of file_bytes bytes at
// this rate and channel count decodes to: one sample per byte at most (8-bit
// samples), and max_sound_frames at most.
std::size_t wav_decoded_bound(std::size_t file_bytes, int sample_rate, int channels);

// Whether more bytes fit beside the bytes held under SOUND_MEMORY_BUDGET.
bool fits_sound_budget(std::size_t held, std::size_t more);

// What all leases hold now.
std::size_t sound_budget_held();

// One sound's share of the budget; what it holds goes back when it ends.
// Leases are taken and given from any thread.
class SoundLease {
public:
    SoundLease() = default;
    SoundLease(const SoundLease&) = delete;
    SoundLease& operator=(const SoundLease&) = delete;
    ~SoundLease() { shrink_to(0); }

    // Takes more bytes; false, taking nothing, when they do not fit.
    bool grow(std::size_t more);
    // Gives back whatever is held above bytes.
    void shrink_to(std::size_t bytes);
    std::size_t bytes() const { return bytes_; }

private:
    std::size_t bytes_ = 0;
};
