// The clock's own player: every sound on a thread of its own, read, decoded
// and handed to the default output device through waveOut, so overlapping
// sounds are mixed by Windows and the window never waits for a file or a device.
#pragma once

#include <windows.h>

// The message that brings an outcome back to the window: wParam the token,
// lParam a SoundReport that the receiver takes with take_sound_report.
constexpr UINT WM_SOUND_OUTCOME = WM_APP + 1;

struct SoundReport;

// Outcomes go to window from now on.
void audio_engine_start(HWND window);
// Starts playing the file at path (a full path); returns at once.
void audio_engine_play(const char* path, int token);
// Stops every sound and waits a moment for the threads; at the end of the program.
void audio_engine_stop();

// Hands the report of a WM_SOUND_OUTCOME to the portable side and frees it.
void take_sound_report(WPARAM token, LPARAM report);
