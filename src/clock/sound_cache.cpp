// The decoded copies the sounds share. The sounds' own threads come here; a
// file is decoded by the first sound that asks for it, while later sounds of
// the same file wait for it rather than decode it again beside it.
#include "clock/sound_cache.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

struct Entry {
    std::string path;
    SoundStamp stamp;
    std::weak_ptr<const PcmSound> sound;
    bool decoding = false;
};

// A copy and its share of the budget, given back when the copy goes.
struct HeldSound {
    PcmSound pcm;
    SoundLease lease;
};

std::mutex cache_lock;
std::condition_variable decoding_done;
std::vector<Entry> entries; // a few: at most one for each sound on its way
int waiting = 0;

bool same_file(const Entry& e, const std::string& path, SoundStamp stamp)
{
    return e.path == path && e.stamp.size == stamp.size && e.stamp.written == stamp.written;
}

// Drops the copies no sound holds any more.
void drop_unheld()
{
    std::erase_if(entries, [](const Entry& e) { return !e.decoding && e.sound.expired(); });
}

Entry* entry_of(const std::string& path, SoundStamp stamp)
{
    drop_unheld();
    for (Entry& e : entries)
        if (same_file(e, path, stamp)) return &e;
    return nullptr;
}

} // namespace

SoundOutcome shared_sound(const std::string& path, SoundStamp stamp, const SoundDecoder& decode, SharedSound* out)
{
    std::unique_lock<std::mutex> hold(cache_lock);
    for (Entry* e = entry_of(path, stamp); e; e = entry_of(path, stamp)) {
        if (!e->decoding) {
            *out = e->sound.lock();
            if (*out) return SoundOutcome::playing;
            break; // its last sound ended just now
        }
        ++waiting;
        decoding_done.wait(hold);
        --waiting;
    }
    // Made before the entry: once it is there, the sounds of this file wait for this one.
    std::shared_ptr<HeldSound> held = std::make_shared<HeldSound>();
    entries.push_back({path, stamp, {}, true});
    hold.unlock();

    const SoundOutcome outcome = decode(held->lease, held->pcm);
    if (outcome == SoundOutcome::playing) {
        // The decoder took the most it could need; the copy keeps what it holds.
        held->lease.shrink_to(held->pcm.samples.capacity() * sizeof(std::int16_t));
        *out = SharedSound(held, &held->pcm);
    } else {
        held.reset(); // its bytes back before the sounds that waited try
    }
    hold.lock();
    for (auto e = entries.begin(); e != entries.end(); ++e) {
        if (!e->decoding || !same_file(*e, path, stamp)) continue;
        if (outcome == SoundOutcome::playing) {
            e->sound = *out;
            e->decoding = false;
        } else { // the sounds that waited try for themselves
            entries.erase(e);
        }
        break;
    }
    decoding_done.notify_all();
    return outcome;
}

int shared_sound_files()
{
    std::lock_guard<std::mutex> hold(cache_lock);
    drop_unheld();
    int files = 0;
    for (const Entry& e : entries) files += e.decoding ? 0 : 1;
    return files;
}

int sounds_waiting_for_decoding()
{
    std::lock_guard<std::mutex> hold(cache_lock);
    return waiting;
}
