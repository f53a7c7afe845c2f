// Sound playback through the shell, with the file-name trace in status_text.
// A tune is only launched when it is an audio file by name and by content: the
// shell's "open" starts whatever it is given, hidden, and a script must not be
// able to run a program.
#include "sound.h"

#include "app/app_state.h"
#include "app/file_content.h"
#include "app/paths.h"
#include "app/platform.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

const char* const audio_extensions[] = {
    "wav", "mp3", "mid", "midi", "rmi", "wma", "ogg", "oga", "opus",
    "flac", "m4a", "aac", "aif", "aiff", "au", "snd",
};

bool equal_ignoring_case(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

} // namespace

void file_name_part(const char* path, char* out, std::size_t size)
{
    if (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        path += 2;
    std::size_t end = std::strlen(path);
    if (end == 0) {
        copy_text(out, size, ".");
        return;
    }
    while (end > 0 && is_separator(path[end - 1]))
        --end;
    if (end == 0) {
        copy_text(out, size, "/");
        return;
    }
    std::size_t begin = end;
    while (begin > 0 && !is_separator(path[begin - 1]))
        --begin;
    std::size_t n = end - begin;
    if (size == 0) return;
    if (n > size - 1) n = size - 1;
    std::memcpy(out, path + begin, n);
    out[n] = '\0';
}

bool sound_file_exists(const char* path)
{
    std::FILE* f = std::fopen(path, "r");
    if (!f) return false;
    std::fclose(f);
    // glibc opens a folder for reading where Windows refuses; refuse it everywhere.
    return platform_path_kind(path) != PathKind::folder;
}

bool is_audio_file(const char* path)
{
    char name[PATH_SIZE];
    file_name_part(path, name, sizeof name);
    const char* dot = std::strrchr(name, '.');
    if (!dot) return false;
    for (const char* ext : audio_extensions)
        if (equal_ignoring_case(dot + 1, ext)) return true;
    return false;
}

void launch_sound(const char* path)
{
    if (app.sound_batch_active)
        copy_text(app.batched_sound, path);
    else
        platform_shell_open(path);
}

int play_sound(const char* path)
{
    file_name_part(path, app.status_text, sizeof app.status_text);
    const std::string file = in_work_dir(path);
    if (!sound_file_exists(file.c_str())) {
        if (std::strlen(app.status_text) > 1)
            append_text(app.status_text, " niet gevonden");
        return -1;
    }
    if (!is_audio_file(path) || !looks_like_audio(file.c_str())) {
        append_text(app.status_text, " geen geluidsbestand");
        return -1;
    }
    launch_sound(file.c_str());
    return 0;
}

int play_noise() { return play_sound(noise_path); }

void on_test_sound() { play_sound(test_tune_path); }
