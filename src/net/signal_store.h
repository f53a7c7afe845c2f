// Signal files as downloads read them: in chunks, from one cache of checked
// content that every download of the same file version shares. Memory stays
// bounded whatever the files do: the cache holds at most SIGNAL_CACHE_BYTES,
// and each download holds at most the one chunk it is sending.
#pragma once

#include "net/signal_file.h"

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>

constexpr std::size_t SIGNAL_CHUNK_BYTES = 64u * 1024;
// Room for the largest signal a slot may hold, so that a whole one fits.
constexpr std::size_t SIGNAL_CACHE_BYTES = MAX_SIGNAL_BYTES;

// A piece of a signal file in memory, counted while it lives.
class SignalChunk {
public:
    explicit SignalChunk(std::size_t size);
    ~SignalChunk();
    SignalChunk(const SignalChunk&) = delete;
    SignalChunk& operator=(const SignalChunk&) = delete;

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

// Bytes of signal files in memory in this process, now and at most since the last reset.
std::size_t signal_bytes_held();
std::size_t signal_bytes_peak();
void reset_signal_bytes_peak();

// Used on one thread only (the server's disk thread); it may be destroyed on any.
class SignalStore {
public:
    explicit SignalStore(std::size_t cache_bytes = SIGNAL_CACHE_BYTES) : budget_(cache_bytes) {}

    // Opens path for one download; nullptr when it is not served. A version of
    // the file other than the cached one replaces it in the cache.
    std::shared_ptr<SignalFile> open(const std::string& path);

    // Chunk index of an open file (SIGNAL_CHUNK_BYTES each, the last one
    // shorter): from the cache when it holds this version, else read from the
    // file itself and kept while this is the version the cache knows.
    // nullptr when the file no longer holds it.
    std::shared_ptr<const SignalChunk> chunk(SignalFile& file, std::size_t index);

    std::size_t cached_bytes() const { return bytes_; }

private:
    struct Cached;
    using Place = std::list<std::pair<std::string, std::size_t>>::iterator;
    struct Cached {
        std::shared_ptr<const SignalChunk> chunk;
        Place place; // in recent_
    };
    struct Version {
        FileStamp stamp;
        std::map<std::size_t, Cached> chunks;
    };

    void forget(Version& version);
    void evict_to(std::size_t budget);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::map<std::string, Version> files_;
    std::list<std::pair<std::string, std::size_t>> recent_; // most recently used first
};
