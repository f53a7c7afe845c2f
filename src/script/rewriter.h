// Writing settings back into the script: new lines take the place of matching
// lines of the prologue, the rest is appended, and the script is replaced only
// once its new version is complete on disk.
#pragma once

#include "core/app_state.h"

// How new lines find their place.
constexpr int REWRITE_ALL_OF_KIND = 0; // every line of the kind takes the first new line
constexpr int REWRITE_SAME_SLOT = 1;   // a line takes the new line with its keyword and first word

// The temporary file's name, in the working folder; another free name when
// this one is taken.
constexpr const char* temporary_script = "tmp_script.clk";

// Writes into the script at path script (relative: in the working folder).
// lines: count new lines of line kind kind, without line ends. mode
// REWRITE_ALL_OF_KIND: every line of the kind before the first END line is
// replaced by lines[0]; REWRITE_SAME_SLOT: a line of the kind is replaced by the
// new line with the same keyword and first word. -1 when the script could not
// be opened, is saved as UTF-16 or write-protected, or the temporary file could
// not be made or written (the script is then untouched), 0 otherwise.
int rewrite_script(const char* script, const char (*lines)[PATH_SIZE], int count, int kind, int mode);
