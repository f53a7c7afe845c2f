// Which files /signal serves: audio by extension and by content, within the
// size cap, and never a stale copy of a file that has changed.
#include "net/signal_file.h"
#include "test_client.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST(SignalFile, ServedOnlyWhenAudioAndSmallEnough)
{
    TempFolder folder;
    const std::string wave = wave_bytes(100);
    struct Case {
        const char* what;
        std::string path;
        std::size_t max_bytes;
        bool served;
    } const cases[] = {
        {"a WAVE file", folder.write("horn.wav", wave), 1000, true},
        {"exactly at the cap", folder.write("cap.wav", wave), wave.size(), true},
        {"one byte over the cap", folder.write("over.wav", wave), wave.size() - 1, false},
        {"a program named .wav", folder.write("prog.wav", "MZ\x90\x00 not a sound"), 1000, false},
        {"audio named .exe", folder.write("horn.exe", wave), 1000, false},
        {"empty file", folder.write("empty.wav", ""), 1000, false},
        {"missing file", folder.write("x.txt", "") + "-missing.wav", 1000, false},
        {"no path", "", 1000, false},
    };
    for (const Case& c : cases) {
        SignalFileCache cache;
        const auto body = load_signal_file(c.path, cache, c.max_bytes);
        EXPECT_EQ(c.served, body != nullptr) << c.what;
        if (c.served && body) {
            EXPECT_EQ(wave, *body) << c.what;
        }
    }
}

TEST(SignalFile, ChangedFileIsReadAgainOrRefused)
{
    TempFolder folder;
    SignalFileCache cache;
    const std::string path = folder.write("horn.wav", wave_bytes(10));
    ASSERT_NE(nullptr, load_signal_file(path, cache));

    // Same size, other content: no longer audio, so refused despite the copy at hand.
    std::string program = wave_bytes(10);
    std::memcpy(program.data(), "MZ\x90\x00", 4);
    folder.write("horn.wav", program);
    EXPECT_EQ(nullptr, load_signal_file(path, cache));

    // Another sound of another size: served as it is now.
    const std::string longer = wave_bytes(500);
    folder.write("horn.wav", longer);
    const auto body = load_signal_file(path, cache);
    ASSERT_NE(nullptr, body);
    EXPECT_EQ(longer, *body);
}

} // namespace
