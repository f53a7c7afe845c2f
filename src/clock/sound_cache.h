// One decoded copy per sound file: the sounds of one file (the same path, size
// and time written) that are decoded, waiting for a voice or playing share it,
// and it is dropped, its bytes given back to the budget, when the last ends.
#pragma once

#include "clock/sound.h"
#include "clock/sound_budget.h"
#include "clock/wav_reader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What tells one version of a file from the next.
struct SoundStamp {
    std::uint64_t size = 0;
    std::uint64_t written = 0; // the time it was last written, in the system's units
};

using SharedSound = std::shared_ptr<const PcmSound>;

// Decodes a file into pcm, growing lease before each allocation by as much as
// that may take (nothing is taken where it would not fit: the sound is then
// refused as failed). Must not throw.
using SoundDecoder = std::function<SoundOutcome(SoundLease& lease, PcmSound& pcm)>;

// The decoded copy of the file at path as stamped: the one held already, or
// else decode's, which is kept for the next sound of the file while any sound
// holds it. A sound of the same file meanwhile waits for this decoding and
// shares its copy. *out is set when the outcome is playing.
SoundOutcome shared_sound(const std::string& path, SoundStamp stamp, const SoundDecoder& decode, SharedSound* out);

// The files with a decoded copy held now, and the sounds waiting for another
// sound's decoding of their file.
int shared_sound_files();
int sounds_waiting_for_decoding();
