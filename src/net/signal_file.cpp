// Signal files for the page: audio by extension and by content, opened with
// the system's own calls so that the path is taken as the clock holds it
// (UTF-8; wide on Windows) and a sync tool may still replace the file while it is read.
#include "net/signal_file.h"

#include "core/file_content.h"
#include "core/file_names.h"
#include "core/text_encoding.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

struct AudioType {
    const char* extension;
    const char* content_type;
};

const AudioType audio_types[] = {
    {"wav", "audio/wav"},       {"mp3", "audio/mpeg"},  {"mid", "audio/midi"},  {"midi", "audio/midi"},
    {"rmi", "audio/midi"},      {"wma", "audio/x-ms-wma"}, {"ogg", "audio/ogg"}, {"oga", "audio/ogg"},
    {"opus", "audio/ogg"},      {"flac", "audio/flac"}, {"m4a", "audio/mp4"},   {"aac", "audio/aac"},
    {"aif", "audio/aiff"},      {"aiff", "audio/aiff"}, {"au", "audio/basic"},  {"snd", "audio/basic"},
};

std::string lower_extension(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

#ifdef _WIN32

const std::intptr_t NO_FILE = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);

HANDLE as_handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Every sharing mode: a download must not keep the clock or a sync tool from
// replacing the file. Only disk files: a pipe or device named .wav is refused.
std::intptr_t open_for_reading(const std::string& path, FileStamp& stamp)
{
    // The path is UTF-8, as the clock holds it; the system takes it in wide form.
    const std::u16string utf16 = utf16_from_utf8(path);
    const std::wstring wide(utf16.begin(), utf16.end());
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return NO_FILE;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(file);
        return NO_FILE;
    }
    stamp.size = static_cast<long long>((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    stamp.modified = static_cast<long long>(
        (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime);
    stamp.identity = ((static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow) ^
                     (static_cast<unsigned long long>(info.dwVolumeSerialNumber) << 20);
    return reinterpret_cast<std::intptr_t>(file);
}

void close_file(std::intptr_t handle) { CloseHandle(as_handle(handle)); }

bool read_file_at(std::intptr_t handle, long long offset, char* into, std::size_t size)
{
    while (size > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(static_cast<unsigned long long>(offset) & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32);
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(size < (1u << 30) ? size : (1u << 30));
        if (!ReadFile(as_handle(handle), into, want, &got, &at) || got == 0) return false;
        offset += got;
        into += got;
        size -= got;
    }
    return true;
}

#else

const std::intptr_t NO_FILE = -1;

// Non-blocking, so that a named pipe given a sound's name cannot hold the
// thread; only regular files are kept.
std::intptr_t open_for_reading(const std::string& path, FileStamp& stamp)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return NO_FILE;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return NO_FILE;
    }
    stamp.size = static_cast<long long>(info.st_size);
    stamp.modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    stamp.identity = (static_cast<unsigned long long>(info.st_ino) << 8) ^ static_cast<unsigned long long>(info.st_dev);
    return fd;
}

void close_file(std::intptr_t handle) { ::close(static_cast<int>(handle)); }

bool read_file_at(std::intptr_t handle, long long offset, char* into, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = pread(static_cast<int>(handle), into, size, static_cast<off_t>(offset));
        if (got <= 0) return false;
        offset += got;
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

#endif

} // namespace

const char* signal_content_type(const std::string& path)
{
    const std::string ext = lower_extension(path);
    for (const AudioType& type : audio_types)
        if (ext == type.extension) return type.content_type;
    return nullptr;
}

std::unique_ptr<SignalFile> SignalFile::open(const std::string& path, std::size_t max_bytes)
{
    if (path.empty() || names_a_device(path.c_str()) || !signal_content_type(path)) return nullptr;
    FileStamp stamp;
    const std::intptr_t handle = open_for_reading(path, stamp);
    if (handle == NO_FILE) return nullptr;
    std::unique_ptr<SignalFile> file(new SignalFile(path, stamp, handle));
    // Checked at every open: a file replaced by something else stops being served at once.
    if (stamp.size <= 0 || static_cast<unsigned long long>(stamp.size) > max_bytes || !looks_like_audio(path.c_str()))
        return nullptr;
    return file;
}

SignalFile::~SignalFile() { close_file(handle_); }

bool SignalFile::read_at(long long offset, char* into, std::size_t size)
{
    return read_file_at(handle_, offset, into, size);
}
