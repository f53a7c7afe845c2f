// Whether a save would change what the script says: a dialog closed with OK
// on the values the script already holds has nothing to ask and nothing to write.
#pragma once

#include "core/app_state.h"

#include <string>

// True when the script at path already says what rewriting it with these
// lines would make it say: no line would be added, and every line the rewrite
// would replace reads as the same command with the same values (letter case
// of keyword and slot aside). False when the script cannot be read quietly;
// the save itself then says why.
bool script_already_says(const char* script, const char (*lines)[PATH_SIZE], int count, int kind, int mode);

// The same on bytes: rewritten is what the rewrite made of bytes.
bool says_the_same(const std::string& bytes, const std::string& rewritten);
