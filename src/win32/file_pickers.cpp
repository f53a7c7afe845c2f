// File pickers and script selection.
#include "file_pickers.h"

#include "core/app_state.h"
#include "core/paths.h"
#include "core/resource.h"
#include "core/text_encoding.h"
#include "win32/wide_text.h"

#include <commdlg.h>

#include <cstring>
#include <string>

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
    std::size_t kept = utf8_cut(initial_dir, INITIAL_DIR_SHOWN);
    std::memcpy(buffer, initial_dir, kept);
    buffer[kept] = '\0';
    append_text(buffer, PATH_SIZE, "\\");
    append_text(buffer, PATH_SIZE, file_types);

    // In wide form, so a folder or file named in any language can be chosen;
    // the file types hold zero bytes, so they are converted whole.
    std::size_t types_length = 0;
    while (file_types[types_length] || file_types[types_length + 1]) ++types_length;
    const std::wstring types = to_wide(std::string_view(file_types, types_length + 2));
    const std::wstring folder = to_wide(initial_dir);
    const std::wstring caption = to_wide(title);
    wchar_t file[MAX_PATH] = L"";
    const std::wstring initial_file = to_wide(buffer);
    initial_file.copy(file, MAX_PATH - 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = types.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrTitle = caption.c_str();
    // Browsing must not move the current directory under a running session.
    ofn.Flags = OFN_ENABLESIZING | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ENABLEHOOK |
                OFN_NOCHANGEDIR;
    const int result = GetOpenFileNameW(&ofn);

    // Relative sound, script and help paths resolve against the working folder.
    SetCurrentDirectoryW(to_wide(app.work_dir).c_str());
    const std::string picked = from_wide(file);
    // A name longer than the clock holds is refused, never cut into another name.
    if (!result || picked.size() >= std::size_t(PATH_SIZE)) {
        buffer[0] = '\0';
        return 0;
    }
    copy_text(buffer, PATH_SIZE, picked.c_str());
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
