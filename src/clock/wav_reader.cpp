// Reading a WAVE file into interleaved 16-bit samples. The file is someone
// else's bytes: every size is weighed against the bytes really present, all
// offsets are 64-bit, and nothing is allocated beyond what the data can hold.
#include "clock/wav_reader.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::uint16_t TAG_PCM = 1;
constexpr std::uint16_t TAG_FLOAT = 3;
constexpr std::uint16_t TAG_EXTENSIBLE = 0xFFFE;

// Bytes 2..15 of every KSDATAFORMAT_SUBTYPE GUID; bytes 0..1 hold the plain tag.
constexpr unsigned char GUID_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t u16_at(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t u32_at(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool id_is(const unsigned char* p, const char* id)
{
    return std::memcmp(p, id, 4) == 0;
}

// A chunk body as far as it is really in the file.
struct Span {
    const unsigned char* bytes = nullptr;
    std::uint64_t length = 0;
};

struct Chunks {
    bool has_fmt = false;
    bool has_data = false;
    Span fmt;
    Span data;
};

// Walks the chunks after "WAVE", keeping the first fmt and data. The RIFF size
// is not trusted: the walk goes over the bytes present and stops where a chunk
// claims more than there is. A body is cut to the bytes present, which also
// reads a streaming writer's data size of 0xFFFFFFFF as "to the end".
Chunks find_chunks(const unsigned char* data, std::uint64_t size)
{
    Chunks found;
    std::uint64_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* head = data + pos;
        const std::uint64_t declared = u32_at(head + 4);
        const std::uint64_t body = pos + 8;
        const std::uint64_t present = size - body;
        const std::uint64_t length = declared < present ? declared : present;
        if (id_is(head, "fmt ") && !found.has_fmt) {
            found.has_fmt = true;
            found.fmt = {data + body, length};
        } else if (id_is(head, "data") && !found.has_data) {
            found.has_data = true;
            found.data = {data + body, length};
        }
        pos = body + declared + (declared & 1); // odd chunks carry a pad byte
    }
    return found;
}

struct Format {
    std::uint16_t tag = 0; // TAG_PCM or TAG_FLOAT once an extensible header is unwrapped
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits = 0;
};

// Reads the fmt chunk, unwrapping WAVE_FORMAT_EXTENSIBLE into the plain tag its
// SubFormat stands for. Anything but PCM or float is for another decoder.
WavResult read_format(Span fmt, Format* format)
{
    if (fmt.length < 16) return WavResult::broken;
    const unsigned char* p = fmt.bytes;
    format->tag = u16_at(p);
    format->channels = u16_at(p + 2);
    format->rate = u32_at(p + 4);
    format->block_align = u16_at(p + 12);
    format->bits = u16_at(p + 14);
    if (format->tag == TAG_EXTENSIBLE) {
        // cbSize 22: valid bits, channel mask, then the 16-byte SubFormat.
        if (fmt.length < 40 || u16_at(p + 16) < 22) return WavResult::broken;
        const unsigned char* guid = p + 24;
        const std::uint16_t sub = u16_at(guid);
        if (std::memcmp(guid + 2, GUID_TAIL, sizeof GUID_TAIL) != 0) return WavResult::other_codec;
        format->tag = sub;
    }
    if (format->tag != TAG_PCM && format->tag != TAG_FLOAT) return WavResult::other_codec;
    return WavResult::ok;
}

bool bits_allowed(const Format& format)
{
    if (format.tag == TAG_FLOAT) return format.bits == 32;
    return format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
}

WavResult check_format(const Format& format)
{
    if (format.channels == 0 || format.channels > WAV_MAX_CHANNELS) return WavResult::broken;
    if (format.rate < static_cast<std::uint32_t>(WAV_MIN_RATE) || format.rate > static_cast<std::uint32_t>(WAV_MAX_RATE))
        return WavResult::broken;
    if (!bits_allowed(format)) return WavResult::broken;
    // Channels at most 2 and bits at most 32: the product cannot overflow.
    if (format.block_align != format.channels * (format.bits / 8)) return WavResult::broken;
    return WavResult::ok;
}

std::int16_t float_sample(const unsigned char* p)
{
    const std::uint32_t raw = u32_at(p);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    if (std::isnan(value)) return 0; // NaN has no place to clamp to
    if (value > 1.0f) value = 1.0f;
    if (value < -1.0f) value = -1.0f;
    return static_cast<std::int16_t>(std::lround(value * 32767.0f));
}

// The top 16 bits of a little-endian sample of the given width.
std::int16_t one_sample(const unsigned char* p, const Format& format)
{
    if (format.tag == TAG_FLOAT) return float_sample(p);
    switch (format.bits) {
    case 8: return static_cast<std::int16_t>((p[0] - 128) * 256); // 8-bit WAVE is unsigned
    case 16: return static_cast<std::int16_t>(u16_at(p));
    case 24: return static_cast<std::int16_t>(u16_at(p + 1));
    default: return static_cast<std::int16_t>(u16_at(p + 2));
    }
}

} // namespace

WavResult read_wav(const unsigned char* data, std::size_t size, std::size_t max_frames, PcmSound* out)
{
    if (data == nullptr || size < 12 || !id_is(data, "RIFF") || !id_is(data + 8, "WAVE")) return WavResult::not_wave;

    const Chunks chunks = find_chunks(data, size);
    if (!chunks.has_fmt) return WavResult::broken;
    Format format;
    const WavResult read = read_format(chunks.fmt, &format);
    if (read != WavResult::ok) return read;
    const WavResult checked = check_format(format);
    if (checked != WavResult::ok) return checked;
    if (!chunks.has_data) return WavResult::broken;

    // A cut-off data chunk plays its whole frames; a partial last frame is left off.
    std::uint64_t frames = chunks.data.length / format.block_align;
    if (frames > max_frames) frames = max_frames;
    if (frames == 0) return WavResult::broken;

    // At most one sample per data byte present: the vector never outgrows the file.
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames * format.channels));
    const unsigned bytes_per_sample = format.bits / 8;
    const unsigned char* p = chunks.data.bytes;
    for (std::uint64_t i = 0; i < frames * format.channels; ++i, p += bytes_per_sample)
        samples.push_back(one_sample(p, format));

    out->channels = format.channels;
    out->sample_rate = static_cast<int>(format.rate);
    out->samples.swap(samples);
    return WavResult::ok;
}
