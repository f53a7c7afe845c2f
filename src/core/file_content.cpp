// A small table of file signatures: no decoder, only the first bytes.
#include "file_content.h"

#include "core/file_names.h"
#include "core/text_encoding.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

constexpr std::size_t HEAD_SIZE = 1024;

struct Signature {
    std::size_t offset;
    const char* bytes;
    std::size_t length;
};

// Any one of these at its offset marks an audio file. RIFF and FORM carry the
// kind at offset 8, so both parts are listed as one entry each below.
const Signature audio_signatures[] = {
    {0, "MThd", 4},                     // MIDI
    {0, "OggS", 4},                     // Ogg: ogg, oga, opus
    {0, "fLaC", 4},                     // FLAC
    {0, "ID3", 3},                      // MP3 (or FLAC, AAC) with a tag in front
    {0, ".snd", 4},                     // AU
    {0, "ADIF", 4},                     // AAC
    {4, "ftyp", 4},                     // ISO media: m4a
    {0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16}, // ASF: wma
};

struct Container {
    const char* outer; // at offset 0
    const char* kinds[2]; // at offset 8
};

const Container audio_containers[] = {
    {"RIFF", {"WAVE", "RMID"}},
    {"FORM", {"AIFF", "AIFC"}},
};

bool has(const unsigned char* head, std::size_t got, std::size_t offset, const char* bytes, std::size_t length)
{
    return got >= offset + length && std::memcmp(head + offset, bytes, length) == 0;
}

// An MPEG audio or ADTS frame: eleven set bits of frame sync.
bool frame_sync(const unsigned char* head, std::size_t got)
{
    return got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
}

// A device name is never opened: reading COM1 waits for ever.
std::size_t read_head(const char* path, unsigned char (&head)[HEAD_SIZE])
{
    if (names_a_device(path)) return 0;
#ifdef _WIN32
    // The path is UTF-8; the runtime's narrow open would read it in the code page.
    const std::u16string utf16 = utf16_from_utf8(path);
    std::FILE* f = _wfopen(std::wstring(utf16.begin(), utf16.end()).c_str(), L"rb");
#else
    std::FILE* f = std::fopen(path, "rb");
#endif
    if (!f) return 0;
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return got;
}

// The head of an open stream, which is left at its start.
std::size_t read_head(std::FILE* f, unsigned char (&head)[HEAD_SIZE])
{
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fseek(f, 0, SEEK_SET);
    return got;
}

bool starts_with_ignoring_case(const unsigned char* text, std::size_t got, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    if (got < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        if (c != static_cast<unsigned char>(prefix[i])) return false;
    }
    return true;
}

} // namespace

bool head_is_audio(const unsigned char* head, std::size_t got)
{
    for (const Signature& s : audio_signatures)
        if (has(head, got, s.offset, s.bytes, s.length)) return true;
    for (const Container& c : audio_containers)
        if (has(head, got, 0, c.outer, 4))
            for (const char* kind : c.kinds)
                if (has(head, got, 8, kind, 4)) return true;
    return frame_sync(head, got);
}

bool head_is_html(const unsigned char* head, std::size_t got)
{
    if (got == 0 || std::memchr(head, 0, got)) return false;
    std::size_t at = has(head, got, 0, "\xEF\xBB\xBF", 3) ? 3 : 0;
    while (at < got && (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n')) ++at;
    for (const char* start : {"<!doctype html", "<html", "<!--"})
        if (starts_with_ignoring_case(head + at, got - at, start)) return true;
    return false;
}

bool looks_like_audio(const char* path)
{
    unsigned char head[HEAD_SIZE];
    return head_is_audio(head, read_head(path, head));
}

bool looks_like_audio(std::FILE* file)
{
    unsigned char head[HEAD_SIZE];
    return head_is_audio(head, read_head(file, head));
}

bool looks_like_html(std::FILE* file)
{
    unsigned char head[HEAD_SIZE];
    return head_is_html(head, read_head(file, head));
}

bool looks_like_html(const char* path)
{
    unsigned char head[HEAD_SIZE];
    return head_is_html(head, read_head(path, head));
}
