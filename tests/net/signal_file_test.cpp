// Which files /signal serves: audio by extension and by content, within the
// size cap, never a stale copy of a file that has changed; and the cache that
// downloads share, within its budget.
#include "net/signal_store.h"
#include "temp_folder.h"
#include "test_client.h"
#include "tone_wav.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

TEST(SignalFile, ContentTypeFromExtension)
{
    struct Case {
        const char* path;
        const char* type; // nullptr: not served
    } const cases[] = {
        {"C:\\club\\TUNES\\Bus Horn.wav", "audio/wav"},
        {"start.WAV", "audio/wav"},          // Windows names in any case
        {"a.mp3", "audio/mpeg"},
        {"a.Midi", "audio/midi"},
        {"a.rmi", "audio/midi"},
        {"a.wma", "audio/x-ms-wma"},
        {"a.opus", "audio/ogg"},
        {"a.oga", "audio/ogg"},
        {"a.flac", "audio/flac"},
        {"a.m4a", "audio/mp4"},
        {"a.aac", "audio/aac"},
        {"a.aiff", "audio/aiff"},
        {"a.snd", "audio/basic"},
        {"a.au", "audio/basic"},
        {"a.exe", nullptr},
        {"a.wav.exe", nullptr},
        {"wav", nullptr},                    // no extension at all
        {"TUNES.wav\\horn", nullptr},        // the dot is in a folder name
        {"a.", nullptr},
    };
    for (const Case& c : cases) {
        const char* type = signal_content_type(c.path);
        if (c.type)
            EXPECT_STREQ(c.type, type) << c.path;
        else
            EXPECT_EQ(nullptr, type) << c.path;
    }
}

std::string whole_content(SignalFile& file)
{
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    if (!file.read_at(0, bytes.data(), bytes.size())) return "(unreadable)";
    return bytes;
}

TEST(SignalFile, OpenedOnlyWhenAudioAndSmallEnough)
{
    TempFolder folder;
    const std::string wave = silent_wav(100);
    const std::string folder_named_wav = folder.file("x", "") + "-folder.wav";
    std::filesystem::create_directory(folder_named_wav);
    struct Case {
        const char* what;
        std::string path;
        std::size_t max_bytes;
        bool served;
    } const cases[] = {
        {"a WAVE file", folder.file("horn.wav", wave), 1000, true},
        {"exactly at the cap", folder.file("cap.wav", wave), wave.size(), true},
        {"a name in Chinese, held as UTF-8", folder.file("\xE4\xB8\xAD\xE6\x96\x87.wav", wave), 1000, true},
        {"a name with an e acute, held as UTF-8", folder.file("caf\xC3\xA9.wav", wave), 1000, true},
        {"one byte over the cap", folder.file("over.wav", wave), wave.size() - 1, false},
        {"a program named .wav", folder.file("prog.wav", "MZ\x90\x00 not a sound"), 1000, false},
        {"audio named .exe", folder.file("horn.exe", wave), 1000, false},
        {"empty file", folder.file("empty.wav", ""), 1000, false},
        {"missing file", folder.file("x.txt", "") + "-missing.wav", 1000, false},
        {"a folder named .wav", folder_named_wav, 1000, false},
        {"no path", "", 1000, false},
    };
    for (const Case& c : cases) {
        const auto file = SignalFile::open(c.path, c.max_bytes);
        EXPECT_EQ(c.served, file != nullptr) << c.what;
        if (c.served && file) {
            EXPECT_EQ(wave, whole_content(*file)) << c.what;
        }
    }
}

#ifndef _WIN32
// A named pipe would hold a plain open until someone writes to it.
TEST(SignalFile, NamedPipeIsRefusedWithoutWaiting)
{
    TempFolder folder;
    const std::string pipe = folder.file("x", "") + "-pipe.wav";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    EXPECT_EQ(nullptr, SignalFile::open(pipe));
}
#endif

std::string chunk_text(const std::shared_ptr<const SignalChunk>& chunk)
{
    return chunk ? std::string(chunk->data(), chunk->size()) : "(none)";
}

TEST(SignalStore, ChangedFileIsReadAgainOrRefused)
{
    TempFolder folder;
    SignalStore store;
    const std::string path = folder.file("horn.wav", silent_wav(10));
    const auto first = store.open(path);
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(silent_wav(10), chunk_text(store.chunk(*first, 0)));

    // Same size, other content: no longer audio, so refused despite the copy at hand.
    std::string program = silent_wav(10);
    std::memcpy(program.data(), "MZ\x90\x00", 4);
    folder.write("horn.wav", program);
    EXPECT_EQ(nullptr, store.open(path));
    EXPECT_EQ(0u, store.cached_bytes());

    // Another sound of another size: served as it is now.
    const std::string longer = silent_wav(500);
    folder.write("horn.wav", longer);
    const auto again = store.open(path);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(longer, chunk_text(store.chunk(*again, 0)));
}

std::string chunk_of(const std::string& bytes, std::size_t index)
{
    return bytes.substr(index * SIGNAL_CHUNK_BYTES, SIGNAL_CHUNK_BYTES);
}

// Bytes that differ per chunk, so that a chunk from the wrong place shows.
std::string patterned_wave(std::size_t chunks, char salt)
{
    std::string bytes = silent_wav(chunks * SIGNAL_CHUNK_BYTES - WAV_HEADER_SIZE);
    for (std::size_t i = WAV_HEADER_SIZE; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i / SIGNAL_CHUNK_BYTES * 7 + salt);
    return bytes;
}

TEST(SignalStore, CacheKeepsWithinItsBudget)
{
    TempFolder folder;
    SignalStore store(3 * SIGNAL_CHUNK_BYTES);
    const std::string wave = patterned_wave(10, 'a');
    const auto file = store.open(folder.file("long.wav", wave));
    ASSERT_NE(nullptr, file);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(chunk_of(wave, i), chunk_text(store.chunk(*file, i))) << i;
            EXPECT_LE(store.cached_bytes(), 3 * SIGNAL_CHUNK_BYTES);
        }
    EXPECT_EQ(nullptr, store.chunk(*file, 10)); // past the end
}

// A download begun before the file changed goes on with its own open file;
// the cache holds the new version only, so versions never pile up in memory.
// The file stays free for the sync tool: rewritten and deleted while open.
TEST(SignalStore, OlderVersionIsReadButNeverCached)
{
    TempFolder folder;
    SignalStore store;
    const std::string path = folder.file("horn.wav", patterned_wave(4, 'a'));
    const auto old_file = store.open(path);
    ASSERT_NE(nullptr, old_file);
    ASSERT_NE(nullptr, store.chunk(*old_file, 0));
    EXPECT_EQ(SIGNAL_CHUNK_BYTES, store.cached_bytes());

    // The sync tool writes it anew, with a later time stamp.
    const std::string newer = patterned_wave(4, 'n');
    const auto stamp = std::filesystem::last_write_time(path);
    folder.write("horn.wav", newer);
    std::filesystem::last_write_time(path, stamp + std::chrono::hours(1));
    const auto new_file = store.open(path);
    ASSERT_NE(nullptr, new_file);
    EXPECT_EQ(0u, store.cached_bytes());

    EXPECT_NE(nullptr, store.chunk(*old_file, 1));
    EXPECT_EQ(0u, store.cached_bytes());
    EXPECT_EQ(chunk_of(newer, 1), chunk_text(store.chunk(*new_file, 1)));
    EXPECT_EQ(SIGNAL_CHUNK_BYTES, store.cached_bytes());

    std::error_code removed;
    EXPECT_TRUE(std::filesystem::remove(path, removed)) << removed.message();
}

} // namespace
