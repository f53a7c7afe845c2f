// The sound files behind /signal/<slot>: the content type a browser needs for
// each audio extension, and a read that serves a file only while it is audio.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

// Larger signal files are refused rather than held in memory.
constexpr std::size_t MAX_SIGNAL_BYTES = 32u * 1024 * 1024;

// The content type for the extension at the end of path (any case), or
// nullptr when it is no audio type a signal may be.
const char* signal_content_type(const std::string& path);

// The last file read for one slot. Kept so that many browsers asking for the
// same signal at once share one copy in memory.
struct SignalFileCache {
    std::string path;
    long long size = -1;
    long long modified = -1;
    std::shared_ptr<const std::string> body;
};

// The bytes of the file at path (ANSI code page, as the window side holds it)
// when it has an audio extension, starts like audio and holds at most max_bytes;
// nullptr otherwise. Read again whenever its size or time stamp changed.
std::shared_ptr<const std::string> load_signal_file(const std::string& path, SignalFileCache& cache,
                                                    std::size_t max_bytes = MAX_SIGNAL_BYTES);
