// The sounds' memory budget: one count for the whole process, taken and given
// back by the sounds' own threads without a lock.
#include "clock/sound_budget.h"

#include <atomic>

namespace {

std::atomic<std::size_t> held{0};

} // namespace

std::size_t max_sound_frames(int sample_rate)
{
    return sample_rate > 0 ? std::size_t(sample_rate) * MAX_SOUND_SECONDS : 0;
}

std::size_t wav_decoded_bound(std::size_t file_bytes, int sample_rate, int channels)
{
    if (channels <= 0) return 0;
    std::size_t frames = file_bytes / std::size_t(channels);
    const std::size_t cap = max_sound_frames(sample_rate);
    if (frames > cap) frames = cap;
    return frames * std::size_t(channels) * 2;
}

bool fits_sound_budget(std::size_t held_now, std::size_t more)
{
    return held_now <= SOUND_MEMORY_BUDGET && more <= SOUND_MEMORY_BUDGET - held_now;
}

std::size_t sound_budget_held() { return held; }

bool SoundLease::grow(std::size_t more)
{
    std::size_t now = held;
    do {
        if (!fits_sound_budget(now, more)) return false;
    } while (!held.compare_exchange_weak(now, now + more));
    bytes_ += more;
    return true;
}

void SoundLease::shrink_to(std::size_t bytes)
{
    if (bytes >= bytes_) return;
    held -= bytes_ - bytes;
    bytes_ = bytes;
}
