// The script interpreter: executes the open script one command at a time. The
// stream's read position is the interpreter's place in the script.
#pragma once

#include <cstdio>

enum class ScriptOpen { opened, missing, utf16 };

// Opens the script at path (relative: in the working folder) for reading, at
// its start. A file saved as UTF-16 is not opened: its bytes are no script.
ScriptOpen open_script_file(const char* path, std::FILE** file);

// The message for a script that did not open: not found, none selected, or
// saved as UTF-16 (with how to save it otherwise in Notepad).
void report_script_open(ScriptOpen result, const char* path);

// Opens script_path as the interpreter's script (closing any open script
// first); reports it when it cannot.
void open_script();

// Closes the open script, if any.
void close_script();

// The reload steps: empties the five tunes, round 0, reopens the script, reads on.
void load_script();

// IDM_RELOAD: the reload steps, unless a box about the script is open or a
// save is in progress.
void on_reload();

// IDM_NEXT_ROUND: executes lines up to the next ROUND line, END PRO (idle),
// END, the end of the file or a syntax error.
void on_next_round();
