// Signal files for the page: audio by extension and by content, read with the
// C runtime so that the path is taken in the same code page the clock uses.
#include "net/signal_file.h"

#include "core/file_content.h"

#include <sys/stat.h>

#include <cstdio>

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

bool file_stamp(const std::string& path, long long& size, long long& modified)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size = static_cast<long long>(info.st_size);
    modified = static_cast<long long>(info.st_mtime);
    return true;
}

// At most max_bytes: one byte more means the file is too large.
std::shared_ptr<const std::string> read_whole(const std::string& path, std::size_t max_bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    auto body = std::make_shared<std::string>();
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0 && body->size() <= max_bytes)
        body->append(chunk, got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed || body->size() > max_bytes) return nullptr;
    return body;
}

} // namespace

const char* signal_content_type(const std::string& path)
{
    const std::string ext = lower_extension(path);
    for (const AudioType& type : audio_types)
        if (ext == type.extension) return type.content_type;
    return nullptr;
}

std::shared_ptr<const std::string> load_signal_file(const std::string& path, SignalFileCache& cache,
                                                    std::size_t max_bytes)
{
    long long size = 0, modified = 0;
    if (path.empty() || !signal_content_type(path) || !file_stamp(path, size, modified)) return nullptr;
    if (size < 0 || static_cast<unsigned long long>(size) > max_bytes) return nullptr;
    // Checked on every request: a file replaced by something else stops being served at once.
    if (!looks_like_audio(path.c_str())) return nullptr;
    if (cache.body && cache.path == path && cache.size == size && cache.modified == modified) return cache.body;
    std::shared_ptr<const std::string> body = read_whole(path, max_bytes);
    if (!body) return nullptr;
    cache = {path, size, modified, body};
    return body;
}
