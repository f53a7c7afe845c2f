// Sounding a signal: the program plays nothing itself, it hands the sound file
// to the shell so the user's own player plays it, and leaves the file's name in
// the window title's status text.
#pragma once

#include <cstddef>

// Tries to sound the file at path (a relative path lies in the working folder).
// 0 when it was handed to the shell, -1 when it could not be read or is no
// sound file by its extension or its first bytes.
int play_sound(const char* path);

// play_sound for the fixed countdown noise "TUNES\\noise.wav".
int play_noise();

// True when the file at path opens for reading and is no folder.
bool sound_file_exists(const char* path);

// True when path ends in the extension of a common audio file type.
bool is_audio_file(const char* path);

// Hands an existing sound file to the shell, or holds it while a timer handling
// is catching up several steps.
void launch_sound(const char* path);

// The Test Sound command.
void on_test_sound();
