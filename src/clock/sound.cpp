// Sound playback, by the clock itself or through the shell, with the file-name
// trace in status_text. A tune is only started when it is an audio file by name
// and by content: the shell's "open" starts whatever it is given, hidden, and
// a script must not be able to run a program.
#include "sound.h"

#include "core/app_state.h"
#include "core/file_content.h"
#include "core/file_names.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/signal_slots.h"

#include <cstring>
#include <string>

namespace {

const char* const audio_extensions[] = {
    "wav", "mp3", "mid", "midi", "rmi", "wma", "ogg", "oga", "opus",
    "flac", "m4a", "aac", "aif", "aiff", "au", "snd",
};

} // namespace

bool sound_file_exists(const char* path)
{
    if (names_a_device(path)) return false;
    std::FILE* f = platform_open_regular_file(path);
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool is_audio_file(const char* path)
{
    char name[PATH_SIZE];
    file_name_part(path, name, sizeof name);
    const char* dot = std::strrchr(name, '.');
    if (!dot) return false;
    for (const char* ext : audio_extensions)
        if (same_path(dot + 1, ext)) return true;
    return false;
}

void start_sound(const char* path)
{
    if (app.sound_player == PLAYER_SHELL) {
        // The shell says at once whether a player came.
        if (!platform_shell_open(path)) append_text(app.status_text, " speelt niet");
        return;
    }
    platform_play_sound(path, app.sound_token);
}

void launch_sound(const char* path)
{
    if (app.sound_batch_active)
        copy_text(app.batched_sound, path);
    else
        start_sound(path);
}

void on_sound_outcome(int token, const char* path, SoundOutcome outcome)
{
    const char* suffix = nullptr;
    if (outcome == SoundOutcome::failed)
        suffix = " speelt niet";
    else if (outcome == SoundOutcome::cannot_decode)
        suffix = platform_shell_open(path) ? " via Windows-speler" : " speelt niet";
    // A later sound owns the title by now.
    if (!suffix || token != app.sound_token) return;
    file_name_part(path, app.status_text, sizeof app.status_text);
    append_text(app.status_text, suffix);
    platform_repaint();
}

void note_signal(const char* path)
{
    int slot = -1;
    for (int i = 0; i < SIGNAL_SLOT_COUNT; ++i)
        if (path == slot_file(i)) slot = i;
    // The end of a round sounds a copy: the slot it was copied from, if any.
    if (path == app.round_end_tune) {
        if (std::strcmp(path, slot_file(SLOT_BREAK)) == 0)
            slot = SLOT_BREAK;
        else if (std::strcmp(path, slot_file(SLOT_EXTRA)) == 0)
            slot = SLOT_EXTRA;
    }
    if (slot < 0) return;
    app.signal_slot = slot;
    ++app.signal_sequence;
}

int play_sound(const char* path)
{
    ++app.sound_token;
    file_name_part(path, app.status_text, sizeof app.status_text);
    const std::string file = in_work_dir(path);
    // A device (COM1.wav) is refused by its name: it is never opened.
    const bool device = names_a_device(file.c_str());
    std::FILE* f = device ? nullptr : platform_open_regular_file(file.c_str());
    if (!f && !device) {
        if (std::strlen(app.status_text) > 1)
            append_text(app.status_text, " niet gevonden");
        return -1;
    }
    const bool audio = f && is_audio_file(path) && looks_like_audio(f);
    if (f) std::fclose(f);
    if (!audio) {
        append_text(app.status_text, " geen geluidsbestand");
        return -1;
    }
    launch_sound(file.c_str());
    note_signal(path);
    return 0;
}

int play_noise() { return play_sound(noise_path); }

void on_test_sound() { play_sound(test_tune_path); }
