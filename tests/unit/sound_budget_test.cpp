// The clock's own player and memory: how long a sound may be at each rate,
// what a WAVE file may decode to, the budget all sounds share, and one decoded
// copy for the sounds of one file. A fake decoder stands in for the files.
#include "clock/sound.h"
#include "clock/sound_budget.h"
#include "clock/sound_cache.h"
#include "core/app_state.h"
#include "fake_platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t MIB = std::size_t(1) << 20;

TEST(SoundCap, ThreeMinutesAtEveryRate)
{
    const struct {
        int rate;
        std::size_t frames;
    } cases[] = {
        {8000, 1440000},     // the lowest rate: 17.5 minutes under a cap counted in frames
        {22050, 3969000},
        {44100, 7938000},
        {48000, 8640000},
        {192000, 34560000},  // the highest rate
        {0, 0},              // no rate: nothing to play
        {-44100, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.frames, max_sound_frames(c.rate)) << c.rate << " Hz";
        if (c.rate > 0) {
            EXPECT_EQ(std::size_t(MAX_SOUND_SECONDS), max_sound_frames(c.rate) / std::size_t(c.rate));
        }
    }
}

TEST(SoundCap, WaveFileDecodesToAtMost)
{
    const struct {
        const char* what;
        std::size_t file_bytes;
        int rate;
        int channels;
        std::size_t bound;
    } cases[] = {
        {"32 MB of 16-bit stereo at 44.1 kHz: three minutes", 32 * MIB, 44100, 2, 7938000u * 4},
        {"1 MB of 8-bit mono: every byte a 16-bit sample", MIB, 8000, 1, 2 * MIB},
        {"32 MB of 8-bit mono at 8 kHz: three minutes", 32 * MIB, 8000, 1, 1440000u * 2},
        {"a part frame of stereo is no frame", 11, 44100, 2, 5 * 4},
        {"no channels", MIB, 44100, 0, 0},
        {"no rate", MIB, 0, 2, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.bound, wav_decoded_bound(c.file_bytes, c.rate, c.channels)) << c.what;
}

TEST(SoundBudget, WhatFitsBesideWhatIsHeld)
{
    constexpr std::size_t B = SOUND_MEMORY_BUDGET;
    const struct {
        std::size_t held;
        std::size_t more;
        bool fits;
    } cases[] = {
        {0, 0, true},
        {0, B, true},                                        // the whole budget for one sound
        {0, B + 1, false},
        {B, 0, true},
        {B, 1, false},                                       // full
        {B - 10, 10, true},
        {B - 10, 11, false},
        {1, std::numeric_limits<std::size_t>::max(), false}, // no wrap round
        {B + 5, 0, false},                                   // over already: nothing more
    };
    for (const auto& c : cases) EXPECT_EQ(c.fits, fits_sound_budget(c.held, c.more)) << c.held << " + " << c.more;
}

TEST(SoundBudget, LeasesTakeAndGiveBack)
{
    enum Action { grow, shrink, end };
    const struct {
        const char* what;
        int lease;
        Action action;
        std::size_t bytes;
        bool taken;
        std::size_t held_after;
    } steps[] = {
        {"a first sound", 0, grow, 200 * MIB, true, 200 * MIB},
        {"a second that does not fit takes nothing", 1, grow, 100 * MIB, false, 200 * MIB},
        {"but the rest fits", 1, grow, 56 * MIB, true, 256 * MIB},
        {"the first keeps less once decoded", 0, shrink, 100 * MIB, true, 156 * MIB},
        {"shrinking to more than held keeps what is held", 0, shrink, 300 * MIB, true, 156 * MIB},
        {"room again", 1, grow, 100 * MIB, true, 256 * MIB},
        {"the first ends", 0, end, 0, true, 156 * MIB},
        {"the second ends", 1, end, 0, true, 0},
    };
    ASSERT_EQ(0u, sound_budget_held());
    std::optional<SoundLease> leases[2];
    leases[0].emplace();
    leases[1].emplace();
    for (const auto& s : steps) {
        bool taken = true;
        if (s.action == grow) taken = leases[s.lease]->grow(s.bytes);
        if (s.action == shrink) leases[s.lease]->shrink_to(s.bytes);
        if (s.action == end) leases[s.lease].reset();
        EXPECT_EQ(s.taken, taken) << s.what;
        EXPECT_EQ(s.held_after, sound_budget_held()) << s.what;
    }
}

// ---- One decoded copy for the sounds of one file.

// What the fake decoder does for one sound: take bytes from the lease and fill
// as many, or fail the way a file can.
struct Decoding {
    std::size_t bytes = 4096;
    SoundOutcome outcome = SoundOutcome::playing;
};

std::atomic<int> decodes{0};

SoundDecoder fake_decoder(Decoding d)
{
    return [d](SoundLease& lease, PcmSound& pcm) {
        ++decodes;
        if (d.outcome != SoundOutcome::playing) return d.outcome;
        if (!lease.grow(d.bytes)) return SoundOutcome::failed;
        pcm.channels = 1;
        pcm.sample_rate = 8000;
        pcm.samples.assign(d.bytes / 2, 0);
        return SoundOutcome::playing;
    };
}

class SharedSoundTest : public ::testing::Test {
protected:
    void SetUp() override { decodes = 0; }
    void TearDown() override
    {
        // Every copy gone with the last sound of it, and its bytes with it.
        EXPECT_EQ(0, shared_sound_files());
        EXPECT_EQ(0u, sound_budget_held());
    }
};

TEST_F(SharedSoundTest, SoundsOfOneFileShareOneCopy)
{
    struct Step {
        const char* path;
        std::uint64_t written; // the file's stamp
        Decoding decoding;
        bool keep;         // the sound still holds its copy at the next steps
        SoundOutcome outcome;
        bool decoded;      // the decoder ran for it
        int shares_with;   // the step whose copy it has, or -1
    };
    const SoundOutcome playing = SoundOutcome::playing, failed = SoundOutcome::failed;
    const struct {
        const char* what;
        std::size_t others; // held by other sounds meanwhile
        std::vector<Step> steps;
    } cases[] = {
        {"the same file again while a sound holds it", 0,
         {{"a.wav", 1, {}, true, playing, true, -1}, {"a.wav", 1, {}, true, playing, false, 0}}},
        {"a file written since: a copy of its own", 0,
         {{"a.wav", 1, {}, true, playing, true, -1}, {"a.wav", 2, {}, true, playing, true, -1}}},
        {"another file of the same stamp", 0,
         {{"a.wav", 1, {}, true, playing, true, -1}, {"b.wav", 1, {}, true, playing, true, -1}}},
        {"after its last sound ended the copy is gone", 0,
         {{"a.wav", 1, {}, false, playing, true, -1}, {"a.wav", 1, {}, true, playing, true, -1}}},
        {"a failed file is not kept: it is tried again", 0,
         {{"a.wav", 1, {.outcome = failed}, true, failed, true, -1}, {"a.wav", 1, {}, true, playing, true, -1}}},
        {"a file no decoder knows goes on to the shell's player", 0,
         {{"a.mp3", 1, {.outcome = SoundOutcome::cannot_decode}, true, SoundOutcome::cannot_decode, true, -1}}},
        {"past the budget: refused", 0,
         {{"a.wav", 1, {.bytes = SOUND_MEMORY_BUDGET + 2}, true, failed, true, -1}}},
        {"a second file past what the others left", SOUND_MEMORY_BUDGET - MIB,
         {{"a.wav", 1, {.bytes = MIB / 2}, true, playing, true, -1},
          {"b.wav", 1, {.bytes = MIB}, true, failed, true, -1},
          {"a.wav", 1, {.bytes = MIB / 2}, true, playing, false, 0}}}, // shared: counted once
    };
    for (const auto& c : cases) {
        decodes = 0;
        SoundLease others;
        ASSERT_TRUE(others.grow(c.others));
        std::vector<SharedSound> held(c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            const int before = decodes;
            const SoundOutcome outcome = shared_sound(s.path, {100, s.written}, fake_decoder(s.decoding), &held[i]);
            EXPECT_EQ(s.outcome, outcome) << c.what << ", step " << i;
            EXPECT_EQ(s.decoded, decodes > before) << c.what << ", step " << i;
            EXPECT_EQ(outcome == playing, held[i] != nullptr) << c.what << ", step " << i;
            for (std::size_t j = 0; j < i; ++j) {
                if (int(j) == s.shares_with) {
                    EXPECT_EQ(held[j], held[i]) << c.what << ", step " << i;
                } else if (held[i]) {
                    EXPECT_NE(held[j], held[i]) << c.what << ", step " << i;
                }
            }
            if (!s.keep) held[i].reset();
        }
        std::size_t bytes = 0; // each copy held counted once, however many sounds hold it
        for (std::size_t i = 0; i < held.size(); ++i) {
            bool first = held[i] != nullptr;
            for (std::size_t j = 0; j < i; ++j) first = first && held[j] != held[i];
            if (first) bytes += held[i]->samples.capacity() * sizeof(std::int16_t);
        }
        EXPECT_EQ(c.others + bytes, sound_budget_held()) << c.what;
    }
}

// A burst of one file: the sounds that come while it is decoded wait for that
// decoding and share its copy, rather than each decode a copy beside it.
TEST_F(SharedSoundTest, SoundsOfAFileBeingDecodedWaitForIt)
{
    const struct {
        const char* what;
        SoundOutcome first;
        int decodes;
    } cases[] = {
        {"decoded: the waiting sound shares it", SoundOutcome::playing, 1},
        {"failed: the waiting sound tries for itself", SoundOutcome::failed, 2},
    };
    for (const auto& c : cases) {
        decodes = 0;
        std::atomic<bool> started{false}, go{false};
        const Decoding first{.outcome = c.first};
        const SoundDecoder held_up = [&](SoundLease& lease, PcmSound& pcm) {
            started = true;
            while (!go) std::this_thread::yield();
            return fake_decoder(first)(lease, pcm);
        };
        // Waits for a step of the other threads; a fault shows as a failure, not a hang.
        const auto wait_for = [](const auto& done) {
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!done() && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
        };
        SharedSound a, b;
        SoundOutcome a_outcome = SoundOutcome::failed, b_outcome = SoundOutcome::failed;
        std::thread first_sound([&] { a_outcome = shared_sound("a.wav", {100, 1}, held_up, &a); });
        wait_for([&] { return bool(started); });
        std::thread second_sound([&] { b_outcome = shared_sound("a.wav", {100, 1}, fake_decoder({}), &b); });
        // The second sound is waiting before the first decoding ends.
        wait_for([] { return sounds_waiting_for_decoding() > 0; });
        EXPECT_EQ(1, sounds_waiting_for_decoding()) << c.what;
        go = true;
        first_sound.join();
        second_sound.join();
        EXPECT_EQ(c.first, a_outcome) << c.what;
        EXPECT_EQ(SoundOutcome::playing, b_outcome) << c.what;
        EXPECT_EQ(c.decodes, decodes) << c.what;
        if (c.first == SoundOutcome::playing) {
            EXPECT_EQ(a, b) << c.what;
        }
    }
}

// A sound refused for the budget comes back as failed, and the title says so
// for the newest sound only.
TEST(SoundRefused, TitleSaysItDoesNotPlay)
{
    reset_fake_and_state();
    WorkFolder folder;
    ASSERT_TRUE(folder.write_sound("groot.wav"));
    ASSERT_TRUE(folder.write_sound("klein.wav"));
    ASSERT_EQ(0, play_sound("groot.wav"));
    SharedSound sound;
    const SoundOutcome refused =
        shared_sound(fake.sounds_played[0], {1, 1}, fake_decoder({.bytes = SOUND_MEMORY_BUDGET + 2}), &sound);
    on_sound_outcome(fake.sound_tokens[0], fake.sounds_played[0].c_str(), refused);
    EXPECT_STREQ("groot.wav speelt niet", app.status_text);

    ASSERT_EQ(0, play_sound("klein.wav"));
    on_sound_outcome(fake.sound_tokens[0], fake.sounds_played[0].c_str(), refused);
    EXPECT_STREQ("klein.wav", app.status_text); // a late word on an older sound
    EXPECT_EQ(0u, sound_budget_held());
}

} // namespace
