// e2e_notepad.exe: copied over notepad.exe in the test Wine prefix. It edits
// nothing; it logs its folder and its command line exactly as it was given,
// "notepad in FOLDER: COMMAND LINE", so the quoting of the script path shows.
#include "launch_log.h"

int main()
{
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    const std::string line = "notepad in " + std::string(folder) + ": " + GetCommandLineA();
    return append_to_launch_log(SHELL_LOG_VARIABLE, line) ? 0 : 1;
}
