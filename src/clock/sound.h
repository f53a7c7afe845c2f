// Sounding a signal: the clock plays the file itself (or, with TUNE PLAYER
// SHELL, hands it to the player the shell finds), and leaves the file's name
// in the window title's status text, with what went wrong behind it.
#pragma once

#include <cstddef>

// Tries to sound the file at path (a relative path lies in the working folder).
// 0 when it was started, -1 when it could not be read or is no sound file by
// its extension or its first bytes. Playing goes on after the return; what
// comes of it arrives through on_sound_outcome.
int play_sound(const char* path);

// play_sound for the fixed countdown noise "TUNES\\noise.wav".
int play_noise();

// True when the file at path is a regular file that opens for reading (a
// folder or a device name is none).
bool sound_file_exists(const char* path);

// True when path ends in the extension of a common audio file type.
bool is_audio_file(const char* path);

// Starts an existing sound file, or holds it while a timer handling is
// catching up several steps.
void launch_sound(const char* path);

// Starts an existing sound file now, with the player the script chose.
void start_sound(const char* path);

// How a sound that the clock plays itself went.
enum class SoundOutcome {
    playing,       // the device took it
    cannot_decode, // no decoder in Windows knows the file: the shell's player may
    failed,        // a broken file, no sound device, or the device refused it
};

// The outcome of platform_play_sound(path, token), on the window's thread.
// A file the clock cannot decode goes to the shell's player instead; the
// title says so, or that it plays not at all.
void on_sound_outcome(int token, const char* path, SoundOutcome outcome);

// A signal was handed to the player: the last signal (app.signal_slot) is its
// slot when it is one of the five (path is the slot's own buffer, or the
// round's end signal copied from one), for the page to sound it too.
void note_signal(const char* path);

// The Test Sound command.
void on_test_sound();
