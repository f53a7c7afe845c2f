// The warning that commands changing the script show while it is being read,
// and the question before a command ends the session that runs.
#pragma once

// When the script is open, tells the user to close it first ("KLOK > Afbreken").
// Never stops the caller.
void warn_if_script_open(const char* caption);

// True when no session runs, or the user answers the question "Hierdoor wordt
// de lopende zitting afgebroken / doorgaan?" with anything but No.
bool session_may_end();
