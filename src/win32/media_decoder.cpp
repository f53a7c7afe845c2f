// Media Foundation's source reader turns any file Windows can decode into
// 16-bit PCM. Its DLLs are loaded from the system folder on first use, never
// from the working folder, and never linked: a Windows without them still runs
// the clock, which then hands such files to the shell's player.
#include "win32/media_decoder.h"
#include "win32/wide_text.h"

#include <windows.h>
#include <mfapi.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include <new>
#include <string>

namespace {

using StartupFn = HRESULT(WINAPI*)(ULONG, DWORD);
using ShutdownFn = HRESULT(WINAPI*)();
using CreateMediaTypeFn = HRESULT(WINAPI*)(IMFMediaType**);
using CreateReaderFn = HRESULT(WINAPI*)(LPCWSTR, IMFAttributes*, IMFSourceReader**);

struct MediaFoundation {
    StartupFn startup = nullptr;
    ShutdownFn shutdown = nullptr;
    CreateMediaTypeFn create_media_type = nullptr;
    CreateReaderFn create_reader = nullptr;
    bool loaded() const { return startup && shutdown && create_media_type && create_reader; }
};

// A reader that keeps answering with no sample is given up after this many answers.
constexpr int MAX_EMPTY_READS = 1000;
constexpr DWORD AUDIO_STREAM = static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM);

HMODULE load_system_library(const char* name)
{
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    if (length == 0 || length >= sizeof folder) return nullptr;
    return LoadLibraryA((std::string(folder) + "\\" + name).c_str());
}

template <typename Fn>
Fn function(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// Loaded once for the life of the program, by whichever sound needs it first.
const MediaFoundation& media_foundation()
{
    static const MediaFoundation mf = [] {
        MediaFoundation m;
        HMODULE platform = load_system_library("mfplat.dll");
        HMODULE readwrite = load_system_library("mfreadwrite.dll");
        m.startup = function<StartupFn>(platform, "MFStartup");
        m.shutdown = function<ShutdownFn>(platform, "MFShutdown");
        m.create_media_type = function<CreateMediaTypeFn>(platform, "MFCreateMediaType");
        m.create_reader = function<CreateReaderFn>(readwrite, "MFCreateSourceReaderFromURL");
        return m;
    }();
    return mf;
}

template <typename T>
void release(T*& object)
{
    if (object) object->Release();
    object = nullptr;
}

bool ask_for_pcm(const MediaFoundation& mf, IMFSourceReader* reader)
{
    IMFMediaType* wanted = nullptr;
    if (FAILED(mf.create_media_type(&wanted))) return false;
    wanted->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
    wanted->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
    wanted->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
    reader->SetStreamSelection(static_cast<DWORD>(MF_SOURCE_READER_ALL_STREAMS), FALSE);
    reader->SetStreamSelection(AUDIO_STREAM, TRUE);
    const HRESULT result = reader->SetCurrentMediaType(AUDIO_STREAM, nullptr, wanted);
    release(wanted);
    return SUCCEEDED(result);
}

// The format the decoder settled on; only what the device takes as it is.
bool output_format(IMFSourceReader* reader, PcmSound* out)
{
    IMFMediaType* actual = nullptr;
    if (FAILED(reader->GetCurrentMediaType(AUDIO_STREAM, &actual))) return false;
    UINT32 channels = 0, rate = 0, bits = 0;
    actual->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &channels);
    actual->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, &rate);
    actual->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, &bits);
    release(actual);
    if (bits != 16 || channels < 1 || channels > UINT32(WAV_MAX_CHANNELS)) return false;
    if (rate < UINT32(WAV_MIN_RATE) || rate > UINT32(WAV_MAX_RATE)) return false;
    out->channels = int(channels);
    out->sample_rate = int(rate);
    return true;
}

void append_samples(IMFSample* sample, std::size_t max_samples, PcmSound* out)
{
    IMFMediaBuffer* buffer = nullptr;
    if (FAILED(sample->ConvertToContiguousBuffer(&buffer))) return;
    BYTE* data = nullptr;
    DWORD length = 0;
    if (SUCCEEDED(buffer->Lock(&data, nullptr, &length))) {
        const auto* first = reinterpret_cast<const std::int16_t*>(data);
        std::size_t count = length / sizeof(std::int16_t);
        if (count > max_samples - out->samples.size()) count = max_samples - out->samples.size();
        out->samples.insert(out->samples.end(), first, first + count);
        buffer->Unlock();
    }
    release(buffer);
}

// The samples go into one block of the longest a sound may be, taken from
// the budget first, and then, where the budget has room for both at once,
// into one of their own length.
SoundOutcome read_samples(IMFSourceReader* reader, SoundLease& lease, PcmSound* out)
{
    if (!output_format(reader, out)) return SoundOutcome::cannot_decode;
    const std::size_t max_samples = max_sound_frames(out->sample_rate) * out->channels;
    if (!lease.grow(max_samples * sizeof(std::int16_t))) return SoundOutcome::failed;
    try {
        out->samples.reserve(max_samples); // appending never moves it: nothing throws past the reader
    } catch (const std::bad_alloc&) {
        return SoundOutcome::failed;
    }
    for (int empty = 0; out->samples.size() < max_samples && empty < MAX_EMPTY_READS;) {
        DWORD flags = 0;
        IMFSample* sample = nullptr;
        if (FAILED(reader->ReadSample(AUDIO_STREAM, 0, nullptr, &flags, nullptr, &sample))) break;
        if (sample) {
            append_samples(sample, max_samples, out);
            release(sample);
        } else {
            ++empty;
        }
        if (flags & (MF_SOURCE_READERF_ENDOFSTREAM | MF_SOURCE_READERF_ERROR)) break;
    }
    // Whole frames only: a decoder that stopped mid-frame leaves the rest off.
    out->samples.resize(out->samples.size() / out->channels * out->channels);
    if (out->samples.empty()) return SoundOutcome::cannot_decode;
    if (lease.grow(out->samples.size() * sizeof(std::int16_t))) out->samples.shrink_to_fit();
    return SoundOutcome::playing;
}

SoundOutcome decode(const MediaFoundation& mf, const wchar_t* path, SoundLease& lease, PcmSound* out)
{
    IMFSourceReader* reader = nullptr;
    if (FAILED(mf.create_reader(path, nullptr, &reader))) return SoundOutcome::cannot_decode;
    SoundOutcome outcome = SoundOutcome::cannot_decode;
    if (ask_for_pcm(mf, reader)) outcome = read_samples(reader, lease, out);
    release(reader);
    return outcome;
}

} // namespace

SoundOutcome decode_with_media_foundation(const char* path, SoundLease& lease, PcmSound* out)
{
    const MediaFoundation& mf = media_foundation();
    if (!mf.loaded()) return SoundOutcome::cannot_decode;
    // The path is UTF-8, as every path inside.
    const std::wstring wide = to_wide(path);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    SoundOutcome outcome = SoundOutcome::cannot_decode;
    PcmSound pcm;
    if (SUCCEEDED(mf.startup(MF_VERSION, MFSTARTUP_LITE))) {
        outcome = decode(mf, wide.c_str(), lease, &pcm);
        mf.shutdown();
    }
    if (SUCCEEDED(com)) CoUninitialize();
    if (outcome == SoundOutcome::playing) *out = std::move(pcm);
    return outcome;
}
