// Sound playback: the file-name part shown in the title, the status text when a
// file is missing or no sound, and what reaches the shell.
#include "app/app_state.h"
#include "app/platform.h"
#include "clock/sound.h"
#include "fake_platform.h"
#include "resources/resource.h"
#include "work_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class Sound : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    WorkFolder folder;
};

struct NameCase {
    const char* path;
    const char* expected;
};

TEST(FileNamePart, FollowsTheBasenameRuleWithBothSeparators)
{
    const NameCase cases[] = {
        {"TUNES\\Bus Horn.wav", "Bus Horn.wav"},
        {"TUNES/Bus Horn.wav", "Bus Horn.wav"},       // forward slashes read the same
        {"C:\\Sounds/club\\gong.wav", "gong.wav"},    // mixed separators
        {"C:gong.wav", "gong.wav"},                   // drive prefix without folder
        {"gong.wav", "gong.wav"},
        {"TUNES\\", "TUNES"},                         // trailing separator ignored
        {"a/b//", "b"},
        {"", "."},                                    // empty path
        {"C:", "."},                                  // drive prefix alone
        {"\\\\", "/"},                                // separators only
        {"/", "/"},
        {"x", "x"},
    };
    for (const NameCase& c : cases) {
        char out[PATH_SIZE];
        file_name_part(c.path, out, sizeof out);
        EXPECT_STREQ(c.expected, out) << "path: " << c.path;
    }
}

struct StatusCase {
    const char* what;
    std::string path;
    bool create;
    std::string status;
    int result;
};

TEST_F(Sound, StatusTextAndShellForEachKindOfPath)
{
    const std::string name245(245, 'a'), name246(246, 'b'), name259(259, 'c');
    const StatusCase cases[] = {
        {"present, relative with backslash", "TUNES\\Bus Horn.wav", true, "Bus Horn.wav", 0},
        {"absent", "TUNES\\Gong.wav", false, "Gong.wav niet gevonden", -1},
        {"absent, forward slashes", "TUNES/Gong.wav", false, "Gong.wav niet gevonden", -1},
        {"absent, one character", "q", false, "q", -1},
        {"empty: no sound configured", "", false, ".", -1},
        {"245 characters: the whole suffix fits", name245, false, name245 + " niet gevonden", -1},
        {"246 characters: the suffix is cut", name246, false, name246 + " niet gevonde", -1},
        {"259 characters: no room for the suffix", name259, false, name259, -1},
        {"folder with trailing backslash", "TUNES\\", false, "TUNES niet gevonden", -1},
        {"folder with trailing slash", "TUNES/", false, "TUNES niet gevonden", -1},
    };
    std::filesystem::create_directory("TUNES");
    for (const StatusCase& c : cases) {
        fake.shell_opens.clear();
        if (c.create) WorkFolder::make_file(c.path);
        int result = play_sound(c.path.c_str());
        EXPECT_EQ(c.result, result) << c.what;
        EXPECT_EQ(c.status, app.status_text) << c.what;
        EXPECT_LT(std::string(app.status_text).size(), size_t(PATH_SIZE)) << c.what;
        if (c.result == 0) {
            ASSERT_EQ(1u, fake.shell_opens.size()) << c.what;
            EXPECT_EQ(c.path, fake.shell_opens[0]) << c.what << ": the path reaches the shell unchanged";
        } else {
            EXPECT_TRUE(fake.shell_opens.empty()) << c.what;
        }
    }
}

TEST_F(Sound, OnlyAudioFilesReachTheShell)
{
    struct Case {
        const char* file;
        bool launched;
    };
    const Case cases[] = {
        {"gong.wav", true}, {"GONG.WAV", true}, {"tune.Mp3", true}, {"bell.mid", true},
        {"bell.midi", true}, {"x.rmi", true}, {"x.wma", true}, {"x.ogg", true},
        {"x.oga", true}, {"x.opus", true}, {"x.flac", true}, {"x.m4a", true},
        {"x.aac", true}, {"x.aif", true}, {"x.AIFF", true}, {"x.au", true}, {"x.snd", true},
        {"evil.exe", false}, {"evil.bat", false}, {"evil.lnk", false}, {"evil.js", false},
        {"evil.wav.exe", false}, {"noextension", false}, {"dotted.", false},
    };
    for (const Case& c : cases) {
        WorkFolder::make_file(c.file);
        fake.shell_opens.clear();
        int result = play_sound(c.file);
        if (c.launched) {
            EXPECT_EQ(0, result) << c.file;
            EXPECT_STREQ(c.file, app.status_text);
            ASSERT_EQ(1u, fake.shell_opens.size()) << c.file;
        } else {
            EXPECT_EQ(-1, result) << c.file;
            EXPECT_EQ(std::string(c.file) + " geen geluidsbestand", app.status_text);
            EXPECT_TRUE(fake.shell_opens.empty()) << c.file << " must not be started";
        }
    }
}

TEST_F(Sound, RefusedNonAudioNameIsCutToFit)
{
    const std::string name = std::string(240, 'p') + ".exe"; // 244 characters
    WorkFolder::make_file(name);
    EXPECT_EQ(-1, play_sound(name.c_str()));
    EXPECT_EQ(name + " geen geluidsbe", app.status_text); // 259 characters in all
}

TEST_F(Sound, TestSoundCommandPlaysTheBusHorn)
{
    platform_send_command(IDM_TEST_SOUND);
    EXPECT_STREQ("Bus Horn.wav niet gevonden", app.status_text);
    EXPECT_TRUE(fake.shell_opens.empty());

    WorkFolder::make_file("TUNES\\Bus Horn.wav");
    platform_send_command(IDM_TEST_SOUND);
    EXPECT_STREQ("Bus Horn.wav", app.status_text);
    ASSERT_EQ(1u, fake.shell_opens.size());
    EXPECT_EQ("TUNES\\Bus Horn.wav", fake.shell_opens[0]);

    app.noise_available = 1; // play_noise is the same steps on the fixed noise file
    EXPECT_EQ(-1, play_noise());
    EXPECT_STREQ("noise.wav niet gevonden", app.status_text);
}

} // namespace
