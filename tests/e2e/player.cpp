// e2e_player.exe: the sound player the test Wine prefix registers for audio files.
// It plays nothing; it appends the path it was handed, one per line, to the file
// named by TAFELTEMPO_PLAYER_LOG, so a scenario can see which sounds were started.
#include "launch_log.h"

int main(int argc, char** argv)
{
    if (argc < 2) return 1;
    return append_to_launch_log(PLAYER_LOG_VARIABLE, argv[1]) ? 0 : 1;
}
