// The script interpreter: executes the open script one command at a time. The
// stream's read position is the interpreter's place in the script.
#pragma once

// Opens script_path for reading (closing any open script first); shows
// "Scriptbestand niet gevonden" or "Selecteer eerst een script" when it cannot.
void open_script();

// Closes the open script, if any.
void close_script();

// IDM_RELOAD: empties the five tunes, round 0, reopens the script, reads on.
void on_reload();

// IDM_NEXT_ROUND: executes lines up to the next ROUND line, END PRO (idle),
// END, the end of the file or a syntax error.
void on_next_round();
