// Saving the composed evening: its rounds into the loaded script, or as a new
// script that is then loaded.
#pragma once

#include "core/evening_row.h"
#include "script/begin_line.h"

#include <string>
#include <vector>

// The rounds save: the question, then the rewrite of script under the rules
// of every save. bytes_when_opened: what the script held when the dialog
// opened; a script changed since is refused, never overwritten. running: the
// source of the round that runs (-1: none); the session goes on after it in
// the saved rows, and is told so after the save. 0 when saved, 1 when the
// user did not want it or the rows are the script's rounds already (nothing
// asked, nothing written), -1 when it failed (after a box saying why).
// begin_line: the BEGIN line written into the prologue with the rounds ("":
// none); begin_changed: it differs from the script's, so it is saved even
// with the rounds as they were.
int save_rounds_if_wanted(const char* script, const std::vector<EveningRow>& rows,
                          const std::string& bytes_when_opened, int running = -1,
                          const std::string& begin_line = "", bool begin_changed = false);

// A name a new script cannot have, refused with a box before anything is
// written: too long, or a name Windows does not take.
bool refused_as_name(const char* path);

// A new script at path with the current colours, signals, font and these
// rounds, which then becomes the loaded script. 0 when saved.
// The file opens with a comment on the evening (rounds, begin, expected end);
// the settings are written in capitals and grouped as in the sample script,
// with the BEGIN line of begin (none when its second is -1) before END PRO.
int save_rounds_as(const char* path, const std::vector<EveningRow>& rows, const BeginTime& begin = {});
