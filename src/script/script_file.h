// The script file: opened for reading (never a UTF-16 one), the message when
// it does not open, and the interpreter's own open script.
#pragma once

#include "core/evening_row.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

enum class ScriptOpen {
    opened,
    missing,
    utf16,    // with a byte order mark
    not_text, // NUL bytes at the start: UTF-16 without a mark, or no text at all
    device,   // a name such as COM1 or AUX, which is never opened
};

// The most of a script the program reads: far beyond any evening, a file this
// long is no script, and reading it whole must not take the machine's memory.
constexpr std::size_t MAX_SCRIPT_BYTES = 4 * 1024 * 1024;

// Reads an open script on from its read position into bytes, stopping once
// they are more than MAX_SCRIPT_BYTES; false on a read error.
bool read_open_script(std::FILE* file, std::string& bytes);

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

// Opens the script at path as the interpreter's, at its start, its encoding
// decided from all of it (at most MAX_SCRIPT_BYTES); its bytes when planned is not null.
ScriptOpen open_interpreter_script(const char* path, std::string* planned = nullptr);

// Closes the open script, if any.
void close_script();
