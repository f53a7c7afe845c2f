// The sound files behind /signal/<slot>: the content type a browser needs for
// each audio extension, and a file opened for reading by offset only while it
// is audio, so that a download streams it in chunks instead of holding it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Larger signal files are refused.
constexpr std::size_t MAX_SIGNAL_BYTES = 32u * 1024 * 1024;

// The content type for the extension at the end of path (any case), or
// nullptr when it is no audio type a signal may be.
const char* signal_content_type(const std::string& path);

// Which version of a file is open: when any part differs, so may the content.
struct FileStamp {
    long long size = -1;
    long long modified = -1;         // in the file system's finest unit
    unsigned long long identity = 0; // inode or file index: another file put in its place
    bool operator==(const FileStamp&) const = default;
};

// A signal file open for reading. Opened so that the clock or a sync tool can
// still replace or delete it while a phone downloads it.
class SignalFile {
public:
    // Opens path (UTF-8, as the window side holds it) when it names a
    // regular file with an audio extension, of at most max_bytes, that starts
    // like audio; nullptr otherwise. Never waits for a writer (a named pipe).
    static std::unique_ptr<SignalFile> open(const std::string& path, std::size_t max_bytes = MAX_SIGNAL_BYTES);
    ~SignalFile();
    SignalFile(const SignalFile&) = delete;
    SignalFile& operator=(const SignalFile&) = delete;

    const std::string& path() const { return path_; }
    const FileStamp& stamp() const { return stamp_; }
    long long size() const { return stamp_.size; }

    // Reads size bytes at offset; false when the file no longer holds them all.
    bool read_at(long long offset, char* into, std::size_t size);

private:
    SignalFile(std::string path, FileStamp stamp, std::intptr_t handle)
        : path_(std::move(path)), stamp_(stamp), handle_(handle) {}

    std::string path_;
    FileStamp stamp_;
    std::intptr_t handle_; // a HANDLE on Windows, a descriptor elsewhere
};
