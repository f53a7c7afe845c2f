// e2e_shell_standin.exe: the browser and file explorer of the test Wine prefix.
// Registered as "<this exe>" VERB "%1" for web addresses, .html files and the
// explore action on folders; it shows nothing and logs "VERB target".
#include "launch_log.h"

int main(int argc, char** argv)
{
    if (argc != 3) return 1;
    return append_to_launch_log(SHELL_LOG_VARIABLE, std::string(argv[1]) + " " + argv[2]) ? 0 : 1;
}
