// Writing settings back into the script: new lines take the place of matching
// lines of the prologue, the rest is appended, and the script is replaced only
// once its new version is complete on disk.
#pragma once

#include "app/app_state.h"

constexpr const char* temporary_script = "tmp_script.clk";

// lines: count new lines of line kind kind, without line ends. mode 0: every
// line of the kind before the first END line is replaced by lines[0]; mode 1: a
// line of the kind is replaced by the new line with the same keyword and first
// word. -1 when the script or the temporary file could not be opened or
// written (the script is then untouched), 0 otherwise.
int rewrite_script(const char (*lines)[PATH_SIZE], int count, int kind, int mode);
