// The WAVE reader on files built here byte by byte: the layouts and sample
// formats a club's sounds come in, and the broken, cut-off and lying files a
// signal folder may also hold.
#include "clock/wav_reader.h"
#include "little_endian_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The fixtures' writer: any layout, on the sound generator's little-endian bytes.
struct Writer {
    Bytes b;
    Writer& u8(unsigned v) { b.push_back(static_cast<unsigned char>(v)); return *this; }
    Writer& u16(unsigned v) { put_u16(b, v); return *this; }
    Writer& u24(unsigned v) { return u16(v & 0xFFFF).u8((v >> 16) & 0xFF); }
    Writer& u32(std::uint32_t v) { put_u32(b, v); return *this; }
    Writer& f32(float v)
    {
        std::uint32_t raw;
        std::memcpy(&raw, &v, sizeof raw);
        return u32(raw);
    }
    Writer& id(const char* four) { put_tag(b, four); return *this; }
    Writer& raw(const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); return *this; }
};

// A chunk with its true size and, when odd, its pad byte.
Bytes chunk(const char* id, const Bytes& body)
{
    Writer w;
    w.id(id).u32(static_cast<std::uint32_t>(body.size())).raw(body);
    if (body.size() & 1) w.u8(0);
    return w.b;
}

// A chunk whose header claims declared bytes, whatever follows it.
Bytes chunk_claiming(const char* id, std::uint32_t declared, const Bytes& body)
{
    return Writer().id(id).u32(declared).raw(body).b;
}

Bytes fmt(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits, unsigned block_align)
{
    return Writer().u16(tag).u16(channels).u32(rate).u32(rate * block_align).u16(block_align).u16(bits).b;
}

Bytes fmt(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits)
{
    return fmt(tag, channels, rate, bits, channels * bits / 8);
}

const Bytes GUID_TAIL = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

Bytes fmt_extensible(unsigned sub_tag, unsigned channels, std::uint32_t rate, unsigned bits, const Bytes& tail = GUID_TAIL)
{
    Writer w;
    w.raw(fmt(0xFFFE, channels, rate, bits)).u16(22).u16(bits).u32(channels == 1 ? 0x4 : 0x3);
    return w.u16(sub_tag).raw(tail).b;
}

Bytes riff(const char* form, std::initializer_list<Bytes> chunks)
{
    Bytes body;
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return Writer().id("RIFF").u32(static_cast<std::uint32_t>(body.size() + 4)).id(form).raw(body).b;
}

Bytes wave(std::initializer_list<Bytes> chunks)
{
    return riff("WAVE", chunks);
}

Bytes cut(Bytes file, std::size_t length)
{
    file.resize(length);
    return file;
}

// Samples for the files below: 16-bit stereo, four frames.
const Bytes STEREO16 = Writer().u16(0x1234).u16(0xFFFE).u16(0x8000).u16(0x7FFF)
                           .u16(1).u16(2).u16(3).u16(4).b;
const std::vector<std::int16_t> STEREO16_SAMPLES = {0x1234, -2, -32768, 32767, 1, 2, 3, 4};

Bytes plain16()
{
    return wave({chunk("fmt ", fmt(1, 2, 44100, 16)), chunk("data", STEREO16)});
}

constexpr std::size_t ALL = 1 << 20;

struct GoodCase {
    const char* what;
    Bytes file;
    int channels;
    int rate;
    std::vector<std::int16_t> samples;
};

TEST(WavReader, ReadsEveryFormatAndLayoutItKnows)
{
    const Bytes list = chunk("LIST", Writer().id("INFO").id("INAM").u32(5).raw({'g', 'o', 'n', 'g', 0}).b);
    const GoodCase cases[] = {
        // 8-bit is unsigned around 128
        {"pcm8 mono 8 kHz", wave({chunk("fmt ", fmt(1, 1, 8000, 8)), chunk("data", {0x80, 0xFF, 0x00, 0x81})}),
         1, 8000, {0, 32512, -32768, 256}},
        {"pcm16 stereo 44.1 kHz", plain16(), 2, 44100, STEREO16_SAMPLES},
        // 24-bit: the top two bytes of each sample
        {"pcm24 mono 48 kHz", wave({chunk("fmt ", fmt(1, 1, 48000, 24)),
                                    chunk("data", Writer().u24(0x123456).u24(0x800000).u24(0xFFFFFF).b)}),
         1, 48000, {0x1234, -32768, -1}},
        {"pcm32 stereo 48 kHz", wave({chunk("fmt ", fmt(1, 2, 48000, 32)),
                                      chunk("data", Writer().u32(0x7856ABCD).u32(0x80000000).b)}),
         2, 48000, {0x7856, -32768}},
        // float is clamped to [-1, 1]; NaN becomes silence
        {"float mono", wave({chunk("fmt ", fmt(3, 1, 22050, 32)),
                             chunk("data", Writer().f32(1.0f).f32(-1.0f).f32(0.25f).f32(2.5f).f32(-7.0f)
                                               .f32(NAN).f32(-INFINITY).b)}),
         1, 22050, {32767, -32767, 8192, 32767, -32767, 0, -32767}},
        // a float fmt chunk of 18 bytes, with cbSize 0
        {"float with cbSize", wave({chunk("fmt ", Writer().raw(fmt(3, 2, 8000, 32)).u16(0).b),
                                    chunk("data", Writer().f32(0.5f).f32(-0.5f).b)}),
         2, 8000, {16384, -16384}},
        {"extensible pcm16", wave({chunk("fmt ", fmt_extensible(1, 2, 44100, 16)), chunk("data", STEREO16)}),
         2, 44100, STEREO16_SAMPLES},
        {"extensible pcm24", wave({chunk("fmt ", fmt_extensible(1, 1, 96000, 24)),
                                   chunk("data", Writer().u24(0x7FFF00).b)}),
         1, 96000, {0x7FFF}},
        {"extensible float", wave({chunk("fmt ", fmt_extensible(3, 1, 192000, 32)),
                                   chunk("data", Writer().f32(-0.25f).b)}),
         1, 192000, {-8192}},
        // data first, with an odd size and its pad byte, then fmt
        {"data before fmt", wave({chunk("data", {0x80, 0x00, 0xFF}), chunk("fmt ", fmt(1, 1, 11025, 8))}),
         1, 11025, {0, -32768, 32512}},
        // an unknown odd chunk between fmt and data
        {"unknown chunk", wave({chunk("fmt ", fmt(1, 2, 44100, 16)), chunk("junk", {1, 2, 3}),
                                chunk("data", STEREO16)}),
         2, 44100, STEREO16_SAMPLES},
        {"LIST before fmt", wave({list, chunk("fmt ", fmt(1, 2, 44100, 16)), chunk("data", STEREO16)}),
         2, 44100, STEREO16_SAMPLES},
        // a second data chunk is not the sound
        {"two data chunks", wave({chunk("fmt ", fmt(1, 1, 8000, 8)), chunk("data", {0x80}), chunk("data", {0xFF})}),
         1, 8000, {0}},
        // a half frame at the end of the data is left off
        {"partial last frame", wave({chunk("fmt ", fmt(1, 2, 44100, 16)), chunk("data", {1, 0, 2, 0, 3, 0})}),
         2, 44100, {1, 2}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        PcmSound out;
        ASSERT_EQ(read_wav(c.file.data(), c.file.size(), ALL, &out), WavResult::ok);
        EXPECT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.sample_rate, c.rate);
        EXPECT_EQ(out.samples, c.samples);
    }
}

struct ShortCase {
    const char* what;
    Bytes file;
    std::size_t max_frames;
    std::size_t frames; // what is kept: the first frames of STEREO16
};

TEST(WavReader, PlaysWhatIsThereWhenSizesLieOrTheFileIsCut)
{
    const Bytes head = Writer().raw(chunk("fmt ", fmt(1, 2, 44100, 16))).b;
    const ShortCase cases[] = {
        // the data chunk claims 16 bytes, 10 are there: two whole frames
        {"cut inside the data", cut(plain16(), plain16().size() - 6), ALL, 2},
        {"kept to max_frames", plain16(), 3, 3},
        {"max_frames of one", plain16(), 1, 1},
        // a streaming writer's data size: to the end of the file
        {"data size 0xFFFFFFFF", Writer().raw(wave({head})).raw(chunk_claiming("data", 0xFFFFFFFF, STEREO16)).b, ALL, 4},
        // a chunk after the data claiming 4 GB ends the walk, not the sound
        {"huge chunk after data", Writer().raw(plain16()).raw(chunk_claiming("junk", 0xFFFFFFFF, {1, 2})).b, ALL, 4},
        {"RIFF size too big", [] { Bytes f = plain16(); f[4] = 0xF0; f[7] = 0x7F; return f; }(), ALL, 4},
        {"RIFF size zero", [] { Bytes f = plain16(); std::memset(&f[4], 0, 4); return f; }(), ALL, 4},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.what);
        PcmSound out;
        ASSERT_EQ(read_wav(c.file.data(), c.file.size(), c.max_frames, &out), WavResult::ok);
        EXPECT_EQ(out.channels, 2);
        const std::vector<std::int16_t> first(STEREO16_SAMPLES.begin(), STEREO16_SAMPLES.begin() + 2 * c.frames);
        EXPECT_EQ(out.samples, first);
    }
}

struct BadCase {
    const char* what;
    Bytes file;
    WavResult expected;
};

TEST(WavReader, RefusesBrokenAndForeignFilesAndLeavesTheSoundAlone)
{
    const Bytes data = chunk("data", STEREO16);
    const BadCase cases[] = {
        {"empty file", {}, WavResult::not_wave},
        {"cut inside RIFF....WAVE", cut(plain16(), 10), WavResult::not_wave},
        // big-endian RIFX is not read
        {"RIFX", [] { Bytes f = plain16(); f[3] = 'X'; return f; }(), WavResult::not_wave},
        {"RIFF but AVI", riff("AVI ", {chunk("fmt ", fmt(1, 2, 44100, 16)), data}), WavResult::not_wave},
        {"text file", Writer().id("Hall").id("o wa").id("t is").id(" dit").b, WavResult::not_wave},

        // foreign codecs in a proper WAVE file are for another decoder
        {"ADPCM", wave({chunk("fmt ", fmt(2, 2, 44100, 4, 2048)), data}), WavResult::other_codec},
        {"mp3 in WAVE", wave({chunk("fmt ", fmt(0x55, 2, 44100, 0, 1)), data}), WavResult::other_codec},
        {"extensible ADPCM", wave({chunk("fmt ", fmt_extensible(2, 2, 44100, 16)), data}), WavResult::other_codec},
        {"extensible, foreign GUID tail",
         wave({chunk("fmt ", fmt_extensible(1, 2, 44100, 16, Bytes(14, 0x42))), data}), WavResult::other_codec},

        {"only RIFF....WAVE", wave({}), WavResult::broken},
        {"no fmt", wave({data}), WavResult::broken},
        {"no data", wave({chunk("fmt ", fmt(1, 2, 44100, 16))}), WavResult::broken},
        {"fmt of 2 bytes", wave({chunk("fmt ", {1, 0}), data}), WavResult::broken},
        {"fmt of 14 bytes", wave({chunk("fmt ", cut(fmt(1, 2, 44100, 16), 14)), data}), WavResult::broken},
        // cut inside the fmt chunk: its 16 bytes are not all there
        {"cut inside fmt", cut(plain16(), 12 + 8 + 10), WavResult::broken},
        // an extensible header without its extension
        {"extensible of 18 bytes", wave({chunk("fmt ", Writer().raw(fmt(0xFFFE, 2, 44100, 16)).u16(0).b), data}),
         WavResult::broken},
        // cbSize says 22 but the chunk ends after it: the GUID would come from the data
        {"extensible cut after cbSize", wave({chunk("fmt ", cut(fmt_extensible(1, 2, 44100, 16), 24)), data}),
         WavResult::broken},
        {"extensible cbSize 0",
         [&] { Bytes f = fmt_extensible(1, 2, 44100, 16); f[16] = 0; return wave({chunk("fmt ", f), data}); }(),
         WavResult::broken},
        // block align says 4 bytes a frame for mono 16-bit
        {"lying block align", wave({chunk("fmt ", fmt(1, 1, 44100, 16, 4)), data}), WavResult::broken},
        {"block align 0", wave({chunk("fmt ", fmt(1, 2, 44100, 16, 0)), data}), WavResult::broken},
        {"rate 4e9", wave({chunk("fmt ", fmt(1, 2, 4000000000u, 16)), data}), WavResult::broken},
        {"rate above the top", wave({chunk("fmt ", fmt(1, 2, WAV_MAX_RATE + 1, 16)), data}), WavResult::broken},
        {"rate below the bottom", wave({chunk("fmt ", fmt(1, 2, WAV_MIN_RATE - 1, 16)), data}), WavResult::broken},
        {"rate 0", wave({chunk("fmt ", fmt(1, 2, 0, 16)), data}), WavResult::broken},
        {"65535 channels", wave({chunk("fmt ", fmt(1, 65535, 44100, 16, (65535 * 2) & 0xFFFF)), data}), WavResult::broken},
        {"0 channels", wave({chunk("fmt ", fmt(1, 0, 44100, 16)), data}), WavResult::broken},
        {"3 channels", wave({chunk("fmt ", fmt(1, 3, 44100, 16)), chunk("data", Bytes(12))}), WavResult::broken},
        {"12 bits", wave({chunk("fmt ", fmt(1, 1, 44100, 12, 2)), data}), WavResult::broken},
        {"0 bits", wave({chunk("fmt ", fmt(1, 1, 44100, 0, 0)), data}), WavResult::broken},
        {"64-bit float", wave({chunk("fmt ", fmt(3, 1, 44100, 64)), data}), WavResult::broken},
        {"16-bit float", wave({chunk("fmt ", fmt(3, 1, 44100, 16)), data}), WavResult::broken},
        {"0-byte data", wave({chunk("fmt ", fmt(1, 2, 44100, 16)), chunk("data", {})}), WavResult::broken},
        // the data chunk claims 16 bytes and the file ends at its header
        {"cut before the first sample", cut(plain16(), plain16().size() - 16), WavResult::broken},
        // less than one frame: three bytes of a four-byte frame
        {"data of a part frame", wave({chunk("fmt ", fmt(1, 2, 44100, 16)), chunk("data", {1, 2, 3})}),
         WavResult::broken},
        // a chunk claiming 4 GB before data hides the data
        {"huge chunk before data",
         Writer().raw(wave({chunk("fmt ", fmt(1, 2, 44100, 16))})).raw(chunk_claiming("junk", 0xFFFFFFFF, data)).b,
         WavResult::broken},
        // fmt claiming 4 GB, cut at its end: the 16 bytes are there, the data is not
        {"huge fmt", wave({chunk_claiming("fmt ", 0xFFFFFFFF, fmt(1, 2, 44100, 16))}), WavResult::broken},
        // a chunk header cut short after the fmt
        {"cut in a chunk header", cut(plain16(), 12 + 24 + 5), WavResult::broken},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        PcmSound out;
        out.channels = 1;
        out.sample_rate = 12345;
        out.samples = {7, 8, 9};
        EXPECT_EQ(read_wav(c.file.data(), c.file.size(), ALL, &out), c.expected);
        EXPECT_EQ(out.channels, 1);
        EXPECT_EQ(out.sample_rate, 12345);
        EXPECT_EQ(out.samples, (std::vector<std::int16_t>{7, 8, 9}));
    }
}

TEST(WavReader, RateLimitsAreInclusive)
{
    for (const std::uint32_t rate : {std::uint32_t(WAV_MIN_RATE), std::uint32_t(WAV_MAX_RATE)}) {
        SCOPED_TRACE(rate);
        const Bytes file = wave({chunk("fmt ", fmt(1, 2, rate, 16)), chunk("data", STEREO16)});
        PcmSound out;
        ASSERT_EQ(read_wav(file.data(), file.size(), ALL, &out), WavResult::ok);
        EXPECT_EQ(out.sample_rate, static_cast<int>(rate));
    }
}

} // namespace
