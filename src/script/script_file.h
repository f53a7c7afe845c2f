// The script file: opened for reading (never a UTF-16 one), the message when
// it does not open, and the interpreter's own open script.
#pragma once

#include "core/evening_row.h"

#include <cstdio>
#include <vector>

enum class ScriptOpen {
    opened,
    missing,
    utf16,    // with a byte order mark
    not_text, // NUL bytes at the start: UTF-16 without a mark, or no text at all
    device,   // a name such as COM1 or AUX, which is never opened
};

// Opens the script at path (relative: in the working folder) for reading, at
// its start. A file saved as UTF-16 or holding NUL bytes in its first 4 KB is
// not opened: its bytes are no script.
ScriptOpen open_script_file(const char* path, std::FILE** file);

// The message for a script that did not open: not found, none selected, a
// device name, or not plain text (with how to save it otherwise in Notepad).
void report_script_open(ScriptOpen result, const char* path);

// The rounds of the script at path, read as the interpreter reads them (as
// much as a load plans); none when it does not open.
std::vector<EveningRow> rounds_of_script_file(const char* path);

// Opens script_path as the interpreter's script (closing any open script
// first); reports it when it cannot.
void open_script();

// Closes the open script, if any.
void close_script();
