// What a file's first bytes say it is. The shell's "open" starts executable
// content whatever the extension says, so a sound or a help page is handed to
// it only when its content looks like one.
#pragma once

#include <cstddef>
#include <cstdio>

// True when the file starts like one of the audio types a signal may be:
// WAVE or RMID in RIFF, MP3 (ID3 or an MPEG frame), MIDI, Ogg, FLAC, AIFF,
// ASF (wma), ISO media (m4a), AAC (ADIF or ADTS frames) or AU.
bool looks_like_audio(const char* path);
// The same for a file already open for reading, left at its start.
bool looks_like_audio(std::FILE* file);
bool head_is_audio(const unsigned char* head, std::size_t got);

// True when the file starts, after an optional UTF-8 byte order mark and
// white space, with an HTML doctype, an <html> tag or a comment, and holds no
// NUL byte in its first kilobyte.
bool looks_like_html(const char* path);
bool looks_like_html(std::FILE* file);
bool head_is_html(const unsigned char* head, std::size_t got);
