// The script interpreter: executes the open script one command at a time. The
// stream's read position is the interpreter's place in the script.
#pragma once

#include "script/script_file.h"

// The reload steps: empties the five tunes, round 0, reopens the script, reads on.
void load_script();

// IDM_RELOAD: the reload steps, unless a box about the script is open or a
// save is in progress.
void on_reload();

// IDM_NEXT_ROUND: executes lines up to the next ROUND line, END PRO (idle),
// END, the end of the file or a syntax error.
void on_next_round();
