// e2e_player.exe: the sound player the test Wine prefix registers for audio files.
// It plays nothing; it appends the path it was handed, one per line, to the file
// named by TAFELTEMPO_PLAYER_LOG, so a scenario can see which sounds were started.
#include <windows.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const char* log_path = std::getenv("TAFELTEMPO_PLAYER_LOG");
    if (argc < 2 || !log_path || !*log_path) return 1;
    // Append-only access makes each write land whole at the end, even when two
    // players are started in the same instant.
    HANDLE log = CreateFileA(log_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return 1;
    const std::string line = std::string(argv[1]) + "\n";
    DWORD written = 0;
    WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(log);
    return 0;
}
