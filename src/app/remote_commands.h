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
// this for each command the server handed over.
void on_remote_command(int action);

// The message action with its text (checked by the server): the message to
// the room set, as from the laptop's dialog, unless a box is open.
void on_remote_message(const std::string& text);
