// The check of a whole script when it is loaded: every line is read once,
// without acting on it, so that a mistake shows at the club's table before the
// evening rather than at its line in the middle of it. The script still runs
// exactly as it is; the check only tells.
#pragma once

#include "core/platform.h"
#include "script/script_file.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Scripts are small; past this the check reads no further and says so: as
// much as the program reads of any script.
constexpr std::size_t MAX_CHECKED_BYTES = MAX_SCRIPT_BYTES;

// The most problems the box lists; the rest are counted.
constexpr std::size_t MAX_SHOWN_PROBLEMS = 12;

// One problem: the line it is on (1-based, as an editor numbers them; 0 for
// the script as a whole), the Dutch message with how to mend it, and the line
// as the box shows it (cut short, control characters as blanks; empty for 0).
struct ScriptProblem {
    int line = 0;
    std::string text;
    std::string shown;
};

// What is at a sound's path as the script writes it (relative: in the working folder).
using SoundLookup = std::function<PathKind(const std::string& path)>;

// Every problem of the script's bytes, those of the script as a whole first,
// then by line. Only the lines before the closing END are read, as the clock
// reads no further. Bytes past MAX_CHECKED_BYTES are not checked (a caller may
// hand the first MAX_CHECKED_BYTES + 1 only): a problem says so.
std::vector<ScriptProblem> check_script(const std::string& bytes, const SoundLookup& sound_at);

// The box's text for problems (none: ""), at most MAX_SHOWN_PROBLEMS of them
// and "... en nog N." for the rest.
std::string compose_check_message(const std::vector<ScriptProblem>& problems);

// Checks app.script_path and shows one warning box, owned by the main window
// and captioned with the script's path, when anything is wrong. A script that
// does not open says nothing here: the load has said it already.
void check_loaded_script();
