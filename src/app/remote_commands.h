// A command from a paired phone, on the window's thread: the command of its
// key, through the same dispatcher, refused while a box is open as the key
// would be; the title then says for a few seconds that a phone was obeyed.
#pragma once

#include "core/remote_action.h"

#include <string>

// The status part of the title after a command from a phone.
constexpr const char* REMOTE_STATUS_TEXT = "bediend via telefoon";
// How long the title says so, in milliseconds of the monotonic clock.
constexpr unsigned REMOTE_STATUS_MS = 4000;

// The command of the action's key; 0 for a number that is no action.
int remote_command_id(int action);

// Runs the action's command unless a box is open; the window procedure calls
// this for each command the server handed over, and every command from a
// phone comes through here; the message action with its text (checked by the
// server), set as from the laptop's dialog. What was decided, for the phone's answer.
RemoteOutcome on_remote_command(int action, const std::string& text = "");
