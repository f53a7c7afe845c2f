// File pickers and script selection.
#include "file_pickers.h"

#include "core/app_state.h"
#include "core/paths.h"
#include "core/resource.h"

#include <commdlg.h>

#include <cstring>

namespace {

// Pairs of display text and patterns, ended by an extra zero byte.
const char script_types[] = "*.clk\0*.clk;*.pro\0*.txt\0*.txt\0Alle (*.*)\0*.*\0";
const char sound_types[] = "muziek (mp3,wav,mid)\0*.mp3;*.wav;*.mid\0Alle (*.*)\0*.*\0";

constexpr int INITIAL_DIR_SHOWN = 190;

} // namespace

int pick_file(HWND owner, char* buffer, const char* title, const char* file_types, const char* initial_dir)
{
    // The initial file name: the folder (cut to 190 characters), a backslash
    // and the first display text.
    std::size_t kept = strnlen(initial_dir, INITIAL_DIR_SHOWN);
    std::memcpy(buffer, initial_dir, kept);
    buffer[kept] = '\0';
    append_text(buffer, PATH_SIZE, "\\");
    append_text(buffer, PATH_SIZE, file_types);

    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = file_types;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = PATH_SIZE;
    ofn.lpstrInitialDir = initial_dir;
    ofn.lpstrTitle = title;
    // Browsing must not move the current directory under a running session.
    ofn.Flags = OFN_ENABLESIZING | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ENABLEHOOK |
                OFN_NOCHANGEDIR;
    const int result = GetOpenFileNameA(&ofn);

    // Relative sound, script and help paths resolve against the working folder.
    SetCurrentDirectoryA(app.work_dir);
    if (!result) {
        buffer[0] = '\0';
        return 0;
    }
    make_relative_to_work_dir(buffer);
    return result;
}

int pick_script(HWND owner, char* picked)
{
    return pick_file(owner, picked, "Selecteer Script", script_types, app.work_dir);
}

int pick_tune(HWND owner, char* buffer)
{
    char folder[PATH_SIZE + 7];
    copy_text(folder, sizeof folder, app.work_dir);
    append_text(folder, sizeof folder, "\\TUNES");
    // A cancelled pick must not empty a slot that a running session may sound.
    char picked[PATH_SIZE];
    const int result = pick_file(owner, picked, "Selecteer de muziekfile", sound_types, folder);
    if (result) copy_text(buffer, PATH_SIZE, picked);
    return result;
}
