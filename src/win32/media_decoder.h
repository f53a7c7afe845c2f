// Decoding what is not a plain WAVE file (MP3, WMA, AAC, ...) with Windows'
// own Media Foundation, loaded when first needed: where it is missing (N
// editions, an old Wine) the file is simply one the clock cannot decode.
#pragma once

#include "clock/sound.h"
#include "clock/sound_budget.h"
#include "clock/wav_reader.h"

// Decodes the file at path (a full path) to 16-bit samples, at most
// MAX_SOUND_SECONDS of them, growing lease by what that may take first.
// cannot_decode when Media Foundation is missing or does not know the file;
// failed when the samples would not fit in the budget.
SoundOutcome decode_with_media_foundation(const char* path, SoundLease& lease, PcmSound* out);
