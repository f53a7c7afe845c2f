// The clock's own player. Each sound gets a thread and a waveOut voice of its
// own on the default device as it is at that moment, so a countdown noise and
// the tune after it are mixed, and a projector unplugged mid-evening only
// changes where the next signal goes. The sounds of one file share one
// decoded copy, and all sounds together keep to a memory budget. The window
// thread hands over a path and goes on; only what went wrong comes back to
// it, as a posted message.
#include "win32/audio_engine.h"

#include "clock/sound.h"
#include "clock/sound_budget.h"
#include "clock/sound_cache.h"
#include "clock/wav_reader.h"
#include "win32/media_decoder.h"
#include "win32/wide_text.h"

#include <mmsystem.h>

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct SoundReport {
    std::string path;
    SoundOutcome outcome;
};

namespace {

// What one sound may read of its file; it plays at most MAX_SOUND_SECONDS of
// it, and all sounds together hold at most SOUND_MEMORY_BUDGET.
constexpr std::size_t MAX_FILE_BYTES = std::size_t(32) << 20;
// Sounds at once: more would only be noise, and each holds a device. A
// sound asked for while all sound waits this long for one to end (a burst of
// F2 presses), and at most this many sounds are on their way at all.
constexpr int MAX_VOICES = 8;
constexpr DWORD VOICE_WAIT_MS = 2000;
constexpr int MAX_SOUNDS = 32;
// The samples go to the device in buffers of this length, all queued at once.
constexpr int CHUNK_MS = 500;
constexpr DWORD POLL_MS = 20;
// A device that stops taking samples is let go this long after the sound's end.
constexpr DWORD GRACE_MS = 3000;
constexpr DWORD STOP_WAIT_MS = 500;

std::atomic<HWND> outcome_window{nullptr};
std::atomic<int> voices{0};   // threads of sounds and the warm-up, for the stop to wait on
std::atomic<int> sounding{0}; // of those, the ones that hold a device
std::atomic<bool> stopping{false};

void report(const std::string& path, int token, SoundOutcome outcome)
{
    if (outcome == SoundOutcome::playing) return; // nothing for the title to say
    SoundReport* r = new (std::nothrow) SoundReport{path, outcome};
    if (!r) return;
    const HWND window = outcome_window;
    if (!window || !PostMessageA(window, WM_SOUND_OUTCOME, static_cast<WPARAM>(token), reinterpret_cast<LPARAM>(r)))
        delete r;
}

// The first wanted bytes of the open file; of a file cut short meanwhile,
// what was there.
void read_head(HANDLE file, std::size_t wanted, std::vector<unsigned char>& bytes)
{
    bytes.resize(wanted);
    DWORD total = 0, got = 0;
    while (total < wanted && ReadFile(file, bytes.data() + total, DWORD(wanted - total), &got, nullptr) && got > 0)
        total += got;
    bytes.resize(total);
}

bool stamp_of(HANDLE file, SoundStamp* stamp)
{
    LARGE_INTEGER size{};
    FILETIME written{};
    if (!GetFileSizeEx(file, &size) || !GetFileTime(file, nullptr, nullptr, &written)) return false;
    stamp->size = std::uint64_t(size.QuadPart);
    stamp->written = (std::uint64_t(written.dwHighDateTime) << 32) | written.dwLowDateTime;
    return true;
}

// A WAVE file is read here, anything else by Media Foundation; each step takes
// from the budget what it may hold before it holds it.
SoundOutcome decode(HANDLE file, SoundStamp stamp, const std::string& path, SoundLease& lease, PcmSound& pcm)
{
    const std::size_t wanted = stamp.size > MAX_FILE_BYTES ? MAX_FILE_BYTES : std::size_t(stamp.size);
    if (!lease.grow(wanted)) return SoundOutcome::failed;
    std::vector<unsigned char> bytes;
    read_head(file, wanted, bytes);
    PcmSound first; // the first frame alone: the rate says how many frames make the longest sound
    const WavResult wav = read_wav(bytes.data(), bytes.size(), 1, &first);
    if (wav == WavResult::ok) {
        if (!lease.grow(wav_decoded_bound(bytes.size(), first.sample_rate, first.channels)))
            return SoundOutcome::failed;
        const std::size_t frames = max_sound_frames(first.sample_rate);
        return read_wav(bytes.data(), bytes.size(), frames, &pcm) == WavResult::ok ? SoundOutcome::playing
                                                                                   : SoundOutcome::failed;
    }
    // A WAVE file that lies about itself: no other player would do better.
    if (wav == WavResult::broken) return SoundOutcome::failed;
    std::vector<unsigned char>().swap(bytes);
    lease.shrink_to(0);
    return decode_with_media_foundation(path.c_str(), lease, &pcm);
}

// The decoded copy of the file, shared with the other sounds of it on their
// way. Shared access: a file replaced while it is read is read as it was, or
// not at all.
SoundOutcome decoded_sound(const std::string& path, SharedSound* sound)
{
    HANDLE file = CreateFileW(to_wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return SoundOutcome::failed;
    SoundStamp stamp;
    SoundOutcome outcome = SoundOutcome::failed;
    const auto decode_file = [&](SoundLease& lease, PcmSound& pcm) {
        try {
            return decode(file, stamp, path, lease, pcm);
        } catch (const std::exception&) { // out of memory for a large file: it does not play
            return SoundOutcome::failed;
        }
    };
    try {
        if (stamp_of(file, &stamp)) outcome = shared_sound(path, stamp, decode_file, sound);
    } catch (const std::exception&) {
        outcome = SoundOutcome::failed;
    }
    CloseHandle(file);
    return outcome;
}

// One sound on the default device: its buffers are queued at once, and the
// device is closed when they are done, when the program ends, or when the
// device has stopped taking them.
class Voice {
public:
    explicit Voice(const PcmSound& pcm) : pcm_(pcm) {}
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice() { close(); }

    bool start()
    {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = static_cast<WORD>(pcm_.channels);
        format.nSamplesPerSec = static_cast<DWORD>(pcm_.sample_rate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = static_cast<WORD>(pcm_.channels * 2);
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            device_ = nullptr;
            return false;
        }
        const std::size_t chunk = std::size_t(pcm_.sample_rate) * CHUNK_MS / 1000 * pcm_.channels;
        headers_.resize((pcm_.samples.size() + chunk - 1) / chunk);
        for (std::size_t i = 0; i < headers_.size(); ++i) {
            WAVEHDR& h = headers_[i];
            const std::size_t first = i * chunk;
            const std::size_t count = std::min(chunk, pcm_.samples.size() - first);
            h.lpData = reinterpret_cast<LPSTR>(const_cast<std::int16_t*>(pcm_.samples.data() + first));
            h.dwBufferLength = static_cast<DWORD>(count * sizeof(std::int16_t));
            if (waveOutPrepareHeader(device_, &h, sizeof h) != MMSYSERR_NOERROR) break;
            ++prepared_;
            if (waveOutWrite(device_, &h, sizeof h) != MMSYSERR_NOERROR) break;
            ++written_;
        }
        return written_ > 0;
    }

    void wait_until_done()
    {
        const DWORD length_ms = static_cast<DWORD>(pcm_.samples.size() / pcm_.channels * 1000 / pcm_.sample_rate);
        const DWORD deadline = GetTickCount() + length_ms + GRACE_MS;
        while (!stopping && !all_done() && LONG(deadline - GetTickCount()) > 0) Sleep(POLL_MS);
    }

private:
    bool all_done() const
    {
        for (std::size_t i = 0; i < written_; ++i)
            if (!(headers_[i].dwFlags & WHDR_DONE)) return false;
        return true;
    }

    void close()
    {
        if (!device_) return;
        waveOutReset(device_); // hands back whatever the device still holds
        for (std::size_t i = 0; i < prepared_; ++i) waveOutUnprepareHeader(device_, &headers_[i], sizeof headers_[i]);
        waveOutClose(device_);
        device_ = nullptr;
    }

    const PcmSound& pcm_;
    HWAVEOUT device_ = nullptr;
    std::vector<WAVEHDR> headers_;
    std::size_t prepared_ = 0;
    std::size_t written_ = 0;
};

// One of the MAX_VOICES, waiting a while for one to end when all sound.
bool take_voice()
{
    const DWORD until = GetTickCount() + VOICE_WAIT_MS;
    for (;;) {
        int now = sounding;
        if (now < MAX_VOICES && sounding.compare_exchange_weak(now, now + 1)) return true;
        if (stopping || LONG(until - GetTickCount()) <= 0) return false;
        Sleep(5);
    }
}

void play(const std::string& path, int token)
{
    SharedSound sound;
    const SoundOutcome outcome = decoded_sound(path, &sound);
    if (outcome != SoundOutcome::playing) {
        report(path, token, outcome);
        return;
    }
    if (!take_voice()) {
        report(path, token, SoundOutcome::failed);
        return;
    }
    {
        Voice voice(*sound); // its device is closed before the voice is given back
        if (voice.start())
            voice.wait_until_done();
        else // no device, or none that takes this format
            report(path, token, SoundOutcome::failed);
    }
    --sounding;
}

void play_thread(std::string path, int token)
{
    play(path, token);
    --voices;
}

// The first device a process opens costs the most (the audio service is
// found and connected): done once at start-up, so the first signal is on time.
void warm_up_thread()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 88200;
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) waveOutClose(device);
    --voices;
}

// From the message loop, once the window has shown: the warm-up keeps a
// processor busy for a while, and the window's first showing should not wait
// for it.
void CALLBACK begin_warm_up(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (stopping) {
        --voices;
        return;
    }
    try {
        std::thread(warm_up_thread).detach();
    } catch (const std::exception&) {
        --voices;
    }
}

} // namespace

void audio_engine_start(HWND window)
{
    outcome_window = window;
    stopping = false;
    ++voices;
    if (!SetTimer(nullptr, 0, 0, begin_warm_up)) --voices;
}

void audio_engine_play(const char* path, int token)
{
    if (stopping || ++voices > MAX_SOUNDS) {
        --voices;
        report(path, token, SoundOutcome::failed);
        return;
    }
    try {
        std::thread(play_thread, std::string(path), token).detach();
    } catch (const std::exception&) {
        --voices;
        report(path, token, SoundOutcome::failed);
    }
}

void audio_engine_stop()
{
    stopping = true;
    outcome_window = nullptr;
    const DWORD deadline = GetTickCount() + STOP_WAIT_MS;
    while (voices > 0 && LONG(deadline - GetTickCount()) > 0) Sleep(10);
}

void take_sound_report(WPARAM token, LPARAM report)
{
    std::unique_ptr<SoundReport> r(reinterpret_cast<SoundReport*>(report));
    if (r) on_sound_outcome(static_cast<int>(token), r->path.c_str(), r->outcome);
}
