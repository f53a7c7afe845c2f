// One clock per working folder: a second copy started where a clock runs
// says so, brings that clock to the front and ends, before it reads the
// script, starts the page server or looks at a session record.
#pragma once

#include <string>

// What the second copy says, in a box of its own.
inline constexpr const char* ALREADY_RUNNING_TEXT = "Tafeltempo draait al in deze map.";

// The name of a working folder's lock: one for every spelling of the same
// folder (case, slashes, a separator at the end), a fixed length, no backslash.
std::string folder_lock_name(const std::string& folder_path);

// True when this copy may run: it holds its working folder's lock, or the
// system could not give one (a clock must never be kept from running by
// that). False when another copy holds it: the director has been told and
// that clock brought to the front, and this copy is to end.
bool claim_work_folder();
