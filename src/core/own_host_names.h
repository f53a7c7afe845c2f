// The names a phone on the club's network can reach this computer by. A
// request naming any other host is a page of some other site talking to us,
// and control from a phone refuses it.
#pragma once

#include <string>
#include <vector>

// addresses: this computer's IPv4 addresses; computer_names: its names as the
// system gives them (the DNS host name, the fully qualified name, the NetBIOS
// name; an empty one when the system gave none). Then "localhost" and
// "127.0.0.1". Each in lowercase, as a browser sends the Host, once, in this
// order; nothing empty.
std::vector<std::string> own_host_names(const std::vector<std::string>& addresses,
                                        const std::vector<std::string>& computer_names);
