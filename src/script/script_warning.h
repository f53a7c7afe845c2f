// The warning that commands changing the script show while it is being read.
#pragma once

// When the script is open, tells the user to close it first ("KLOK > Afbreken").
// Never stops the caller.
void warn_if_script_open(const char* caption);
