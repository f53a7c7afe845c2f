// Sound playback: the file-name part shown in the title, the status text when a
// file is missing, no sound or not played, and which player gets it.
#include "core/app_state.h"
#include "core/paths.h"
#include "core/file_content.h"
#include "core/platform.h"
#include "clock/sound.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Feeds paths and file contents to play_sound and checks the return value, the title in
// app.status_text and which player was handed the file. The fake platform makes no sound: it
// records paths and tokens in sounds_played and sound_tokens, and shell launches in shell_opens.
// play_sound sets the title at once. on_sound_outcome, called with a recorded token and path, may
// change it later or pass the sound on to the shell. The title and the fake's records are global,
// so they carry over between the rows of a table unless a row clears them.
class Sound : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    // Tests count on starting without leftover sounds: the Bus Horn test expects its file to be
    // missing at first.
    WorkFolder folder;
};

struct NameCase {
    const char* path;
    const char* expected;
};

TEST(FileNamePart, FollowsTheBasenameRuleWithBothSeparators)
{
    // The results read as three steps: drop the drive prefix, drop trailing separators, keep what
    // follows the last separator. So "a/b//" becomes "a/b" and then "b". If nothing is left the
    // name is ".", and separators alone give "/", even when they were backslashes.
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
        // The buffer is not initialised, so every path, the empty one included, must get a
        // terminated name written into it.
        file_name_part(c.path, out, sizeof out);
        EXPECT_STREQ(c.expected, out) << "path: " << c.path;
    }
}

// The path and the status are std::string because the long rows are built by concatenation. When
// create is set the file is written just before the call.
struct StatusCase {
    const char* what;
    std::string path;
    bool create;
    std::string status;
    int result;
};

TEST_F(Sound, StatusTextAndPlayerForEachKindOfPath)
{
    // The suffix " niet gevonden" has 14 characters and the longest title expected is 259. So 245
    // + 14 just fits, 246 + 14 = 260 loses the final n, and 259 leaves no room at all.
    const std::string name245(245, 'a'), name246(246, 'b'), name259(259, 'c');
    // The name "q" gets no suffix, and neither does the empty path, whose name part "." is also a
    // single character.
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
        // Devices: opening COM1 waits for ever, so the name alone refuses them.
        {"a serial port by name", "COM1.wav", false, "COM1.wav geen geluidsbestand", -1},
        {"a device in a folder part", "AUX\\gong.wav", false, "gong.wav geen geluidsbestand", -1},
        {"the device namespace", "\\\\.\\COM3", false, "COM3 geen geluidsbestand", -1},
    };
    // The two folder rows name a directory that exists and still expect "niet gevonden": being
    // there is not enough to count as a sound.
    std::filesystem::create_directory("TUNES");
    for (const StatusCase& c : cases) {
        // SetUp runs once for the whole table, so without these resets the counts below would
        // include the calls of earlier rows.
        fake.sounds_played.clear();
        fake.regular_opens = 0;
        // Nothing removes a written file between rows, which is why the absent rows use another
        // name than Bus Horn.wav.
        if (c.create) write_sound(c.path);
        int result = play_sound(c.path.c_str());
        EXPECT_EQ(c.result, result) << c.what;
        EXPECT_EQ(c.status, app.status_text) << c.what;
        EXPECT_LT(std::string(app.status_text).size(), size_t(PATH_SIZE)) << c.what;
        if (c.result == 0) {
            // ASSERT leaves the test on a mismatch, so the index on the next line never reaches
            // into an empty list.
            ASSERT_EQ(1u, fake.sounds_played.size()) << c.what;
            EXPECT_EQ(c.path, fake.sounds_played[0]) << c.what << ": the path reaches the player unchanged";
        } else {
            EXPECT_TRUE(fake.sounds_played.empty()) << c.what;
        }
        // In this table the refusal text picks out the device rows. The title would be the same
        // for a file opened and found not to be audio, so only the count of opens shows that the
        // name decided.
        if (c.status.find("geen geluidsbestand") != std::string::npos) {
            EXPECT_EQ(0, fake.regular_opens) << c.what << ": never opened";
        }
    }
}

TEST_F(Sound, OnlyAudioFilesAreStarted)
{
    struct Case {
        const char* file;
        bool launched;
    };
    // Case does not matter and only the last extension counts: evil.wav.exe is judged as .exe. No
    // extension, or nothing after the dot, is refused as well.
    const Case cases[] = {
        {"gong.wav", true}, {"GONG.WAV", true}, {"tune.Mp3", true}, {"bell.mid", true},
        {"bell.midi", true}, {"x.rmi", true}, {"x.wma", true}, {"x.ogg", true},
        {"x.oga", true}, {"x.opus", true}, {"x.flac", true}, {"x.m4a", true},
        {"x.aac", true}, {"x.aif", true}, {"x.AIFF", true}, {"x.au", true}, {"x.snd", true},
        {"evil.exe", false}, {"evil.bat", false}, {"evil.lnk", false}, {"evil.js", false},
        {"evil.wav.exe", false}, {"noextension", false}, {"dotted.", false},
    };
    for (const Case& c : cases) {
        // Refused files are written too; a missing one would be titled "niet gevonden" and prove
        // nothing about the extension.
        write_sound(c.file);
        fake.sounds_played.clear();
        int result = play_sound(c.file);
        if (c.launched) {
            EXPECT_EQ(0, result) << c.file;
            EXPECT_STREQ(c.file, app.status_text);
            ASSERT_EQ(1u, fake.sounds_played.size()) << c.file;
        } else {
            EXPECT_EQ(-1, result) << c.file;
            EXPECT_EQ(std::string(c.file) + " geen geluidsbestand", app.status_text);
            EXPECT_TRUE(fake.sounds_played.empty()) << c.file << " must not be started";
        }
    }
}

// The shell starts executable content whatever its name says: a sound goes to
// it only when its first bytes are those of an audio type.
TEST_F(Sound, OnlyAudioContentIsStarted)
{
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes inside a literal, where a plain char pointer would end at
    // the first one. Some literals below are split after an escape because \x takes in every hex
    // digit that follows, such as the f of ftyp or the E of ELF.
    const std::string asf_guid = "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"s;
    struct Case {
        const char* file;
        // RIFF and FORM are only containers, so the type at byte 8 decides: after RIFF and four
        // size bytes, WAVE and RMID pass but "AVI " does not. In M4A the mark ftyp starts at byte
        // 4.
        std::string content;
        bool launched;
    } const cases[] = {
        {"a.wav", "RIFF\x24\0\0\0WAVEfmt "s, true},
        {"a.rmi", "RIFF\0\0\0\0RMIDdata"s, true},
        {"a.mp3", "ID3\x04\0\0\0\0\0\0"s, true},           // tagged
        {"b.mp3", "\xFF\xFB\x90\x64"s, true},                   // a bare MPEG frame
        {"a.aac", "\xFF\xF1\x50\x80"s, true},                   // ADTS
        {"c.aac", "ADIF...."s, true},
        {"a.mid", "MThd\0\0\0\x06"s, true},
        {"a.ogg", "OggS\0\x02"s, true},
        {"a.opus", "OggS\0\x02"s, true},
        {"a.flac", "fLaC\0\0\0\x22"s, true},
        {"a.aiff", "FORM\0\0\0\0AIFFCOMM"s, true},
        {"a.aif", "FORM\0\0\0\0AIFCFVER"s, true},
        {"a.wma", asf_guid + "more"s, true},
        {"a.m4a", "\0\0\0\x20" "ftypM4A "s, true},
        {"a.au", ".snd\0\0\0\x18"s, true},
        {"pe.wav", "MZ\x90\0\x03\0\0\0PE\0\0"s, false},        // a Windows program
        {"elf.wav", "\x7F" "ELF\x02\x01\x01"s, false},             // a Linux program
        {"script.wav", "#!/bin/sh\necho hallo\n"s, false},          // a script for the host
        {"batch.mp3", "@echo off\r\ndel *.clk\r\n"s, false},
        {"riff-avi.wav", "RIFF\0\0\0\0AVI LIST"s, false},          // RIFF, but no sound
        {"short.wav", "RIF"s, false},
        {"empty.wav", ""s, false},
    };
    for (const Case& c : cases) {
        // The bytes go in exactly as listed. Each name has an audio extension, so a refusal here
        // can only come from the content.
        write_file(c.file, c.content);
        fake.sounds_played.clear();
        const int result = play_sound(c.file);
        EXPECT_EQ(c.launched ? 0 : -1, result) << c.file;
        EXPECT_EQ(c.launched ? std::string(c.file) : std::string(c.file) + " geen geluidsbestand", app.status_text);
        EXPECT_EQ(c.launched ? 1u : 0u, fake.sounds_played.size()) << c.file;
    }
}

// Who sounds a file, and what the title says once its outcome is known.
TEST_F(Sound, PlayerAndOutcomeDecideTheTitle)
{
    struct Case {
        const char* what;
        int player;
        // Inverted below into the fake's shell_finds_no_player.
        bool shell_finds_player;
        bool outcome_known; // the clock's own player reported back
        // Unused when outcome_known is false; those rows just fill in playing.
        SoundOutcome outcome;
        bool played_inside;
        // Counts the attempt, not its success: a shell that finds no player has still been asked
        // once.
        bool shell_opened;
        const char* status;
    } const cases[] = {
        {"the clock plays it", PLAYER_CLOCK, true, true, SoundOutcome::playing, true, false, "gong.wav"},
        {"still under way", PLAYER_CLOCK, true, false, SoundOutcome::playing, true, false, "gong.wav"},
        {"broken or no device", PLAYER_CLOCK, true, true, SoundOutcome::failed, true, false, "gong.wav speelt niet"},
        {"no decoder: the shell's player takes it", PLAYER_CLOCK, true, true, SoundOutcome::cannot_decode, true,
         true, "gong.wav via Windows-speler"},
        {"no decoder and no player", PLAYER_CLOCK, false, true, SoundOutcome::cannot_decode, true, true,
         "gong.wav speelt niet"},
        {"TUNE PLAYER SHELL", PLAYER_SHELL, true, false, SoundOutcome::playing, false, true, "gong.wav"},
        {"TUNE PLAYER SHELL without a player (a fresh Wine)", PLAYER_SHELL, false, false, SoundOutcome::playing,
         false, true, "gong.wav speelt niet"},
    };
    write_sound("gong.wav");
    for (const Case& c : cases) {
        // A full reset, since the title, the player choice and the shell flag would all carry
        // over. It has to come before the next two lines, which set up the row.
        reset_fake_and_state();
        app.sound_player = c.player;
        fake.shell_finds_no_player = !c.shell_finds_player;
        // The result is 0 even where the shell finds no player; in that case only the title tells
        // of the failure.
        ASSERT_EQ(0, play_sound("gong.wav")) << c.what;
        EXPECT_EQ(c.played_inside ? 1u : 0u, fake.sounds_played.size()) << c.what;
        // The check for an empty list guards the index below, because the EXPECT above does not
        // stop the test.
        if (c.outcome_known && !fake.sounds_played.empty())
            on_sound_outcome(fake.sound_tokens[0], fake.sounds_played[0].c_str(), c.outcome);
        EXPECT_EQ(c.shell_opened ? 1u : 0u, fake.shell_opens.size()) << c.what;
        EXPECT_STREQ(c.status, app.status_text) << c.what;
    }
}

// An outcome that arrives after the title moved on to another sound leaves
// the title alone, but the sound itself still goes to the shell's player.
TEST_F(Sound, LateOutcomeLeavesALaterTitleAlone)
{
    write_sound("gong.wma");
    write_sound("start.wav");
    ASSERT_EQ(0, play_sound("gong.wma"));
    // A sound that is not found still takes over the title, so gong.wma is no longer the newest
    // when its outcome arrives.
    ASSERT_EQ(-1, play_sound("missing.wav"));
    on_sound_outcome(fake.sound_tokens[0], fake.sounds_played[0].c_str(), SoundOutcome::cannot_decode);
    EXPECT_STREQ("missing.wav niet gevonden", app.status_text);
    EXPECT_EQ(1u, fake.shell_opens.size());

    ASSERT_EQ(0, play_sound("start.wav"));
    // Index 0 is still gong.wma and index 1 is start.wav, as missing.wav never reached a player.
    // The same outcome is ignored for the old token and changes the title for the new one.
    on_sound_outcome(fake.sound_tokens[0], fake.sounds_played[0].c_str(), SoundOutcome::failed);
    EXPECT_STREQ("start.wav", app.status_text);
    on_sound_outcome(fake.sound_tokens[1], fake.sounds_played[1].c_str(), SoundOutcome::failed);
    EXPECT_STREQ("start.wav speelt niet", app.status_text);
}

TEST_F(Sound, HelpPageOpensOnlyWhenItIsHtml)
{
    struct Case {
        const char* what;
        // Rows with NUL bytes give their length, such as 8 for "<html>" and two NULs; otherwise
        // the string would stop before them.
        std::string content;
        bool html;
    } const cases[] = {
        {"the shipped page", "<!DOCTYPE html>\n<html lang=\"nl\">", true},
        {"lower case, after a byte order mark and blank lines", "\xEF\xBB\xBF\r\n  <!doctype html><p>", true},
        {"an html tag first", "<HTML><BODY>Help</BODY></HTML>", true},
        {"a comment first", "<!-- hulp -->\n<html>", true},
        {"a program", std::string("MZ\x90\0\x03\0", 6), false},
        {"plain text", "Help voor de klok", false},
        {"a tag, then a NUL", std::string("<html>\0\0", 8), false},
        {"empty", "", false},
    };
    // Every row rewrites the same page.html, so the name cannot influence the answer.
    for (const Case& c : cases) {
        write_file("page.html", c.content);
        EXPECT_EQ(c.html, looks_like_html("page.html")) << c.what;
    }
    EXPECT_FALSE(looks_like_html("missing.html"));
}

TEST_F(Sound, RefusedNonAudioNameIsCutToFit)
{
    // The suffix " geen geluidsbestand" has 20 characters, and 244 + 20 = 264 is five over the 259
    // that fit, so "stand" is lost.
    const std::string name = std::string(240, 'p') + ".exe"; // 244 characters
    write_sound(name);
    EXPECT_EQ(-1, play_sound(name.c_str()));
    EXPECT_EQ(name + " geen geluidsbe", app.status_text); // 259 characters in all
}

TEST_F(Sound, TestSoundCommandPlaysTheBusHorn)
{
    platform_send_command(IDM_TEST_SOUND);
    EXPECT_STREQ("Bus Horn.wav niet gevonden", app.status_text);
    EXPECT_TRUE(fake.sounds_played.empty());

    write_sound("TUNES\\Bus Horn.wav");
    platform_send_command(IDM_TEST_SOUND);
    EXPECT_STREQ("Bus Horn.wav", app.status_text);
    // One record after two commands: the first found no file and started nothing.
    ASSERT_EQ(1u, fake.sounds_played.size());
    EXPECT_EQ("TUNES\\Bus Horn.wav", fake.sounds_played[0]);

    app.noise_available = 1; // play_noise is the same steps on the fixed noise file
    EXPECT_EQ(-1, play_noise());
    EXPECT_STREQ("noise.wav niet gevonden", app.status_text);
}

} // namespace
