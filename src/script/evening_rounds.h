// The rounds of a script file: read from its bytes, and written back into
// them with every other byte kept.
#pragma once

#include "core/evening_row.h"

#include <string>
#include <vector>

// "ROUND 24:00 5:00 1:00 2:00" with " extra" or " file" after it when the row has an end word.
std::string round_line_text(const EveningRow& row);

// Every ROUND line before the script's closing END (END PRO does not close
// it), in order, with source set to its index and changed false.
std::vector<EveningRow> rows_from_script(const std::string& bytes);

// The script's bytes with its ROUND lines made into rows: a row at its own
// unchanged line keeps that line's bytes, a changed row rewrites its line, a
// removed row's line goes, new rows go after the last ROUND line (or before
// END, or at the end of the file). Every other byte stays as it was.
std::string rewrite_rounds_text(const std::string& bytes, const std::vector<EveningRow>& rows);

// Whether every round's line can be written in the script's own encoding:
// false for a name a Windows-1252 script cannot hold.
bool rounds_fit_script(const std::string& bytes, const std::vector<EveningRow>& rows);

// The saves built on these are in script/evening_save.h: opening a script
// plans the evening with this file, so this file cannot use the rewriter.

// The same four times and end word: a row that is its line's round.
bool same_round(const EveningRow& a, const EveningRow& b);

// A save while the evening runs. running: the source (ROUND line) of the
// round that runs, -1 before the first.

// The ROUND lines the session has read once the saved rows are its script:
// the running round's place in the list, plus one. When it was removed, the
// place after the last round before it that is still there, so removing or
// moving played rounds never skips or repeats one still to come.
int rounds_read_after(const std::vector<EveningRow>& rows, int running);

// What the list says of a row: "klaar", "loopt" or "".
const char* row_state_text(const EveningRow& row, int running);

// Fills evening_plan with the rounds of a script's bytes.
void plan_evening(const std::string& bytes);
