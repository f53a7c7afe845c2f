// The network dialog: the clock on the network on or off, its port, and the
// addresses to open on the club's network.
#pragma once

#include "core/platform.h"

#include <windows.h>

// Runs the dialog owned by owner on choice; true on OK, with the choice made.
bool edit_network(HWND owner, NetworkChoice* choice);

// This computer's IPv4 addresses on its local networks that are up, without
// the loopback address.
std::vector<std::string> local_addresses();
