// Decoding what is not a plain WAVE file (MP3, WMA, AAC, ...) with Windows'
// own Media Foundation, loaded when first needed: where it is missing (N
// editions, an old Wine) the file is simply one the clock cannot decode.
#pragma once

#include "clock/wav_reader.h"

#include <cstddef>

// Decodes the file at path (a full path) to 16-bit samples, at most max_frames
// frames. False when Media Foundation is missing or does not know the file.
bool decode_with_media_foundation(const char* path, std::size_t max_frames, PcmSound* out);
