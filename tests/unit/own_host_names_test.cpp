// The Host names control from a phone accepts: the addresses, the computer's
// names, then localhost; lowercase, each once, nothing empty.
#include "core/own_host_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct HostCase {
    const char* what;
    std::vector<std::string> addresses;
    // May hold empty strings for names the system did not give; these must not reach the result.
    std::vector<std::string> computer_names; // DNS host name, fully qualified, NetBIOS
    std::vector<std::string> hosts;
};

const HostCase host_cases[] = {
    {"addresses first, then the names in the system's order, then the loopback names",
     {"192.168.1.20", "10.0.0.5"},
     {"clublaptop", "clublaptop.bridge.local", "CLUBLAPTOP"},
     {"192.168.1.20", "10.0.0.5", "clublaptop", "clublaptop.bridge.local", "localhost", "127.0.0.1"}},
    {"names in lowercase, as a browser sends them; the same name in another case once",
     {},
     {"ClubLaptop", "ClubLaptop.Bridge.LOCAL", "CLUBLAPTOP"},
     {"clublaptop", "clublaptop.bridge.local", "localhost", "127.0.0.1"}},
    {"no network and no names: the loopback names alone",
     {},
     {"", "", ""},
     {"localhost", "127.0.0.1"}},
    {"a name the system did not give is left out, the others keep their order",
     {"192.168.1.20"},
     {"", "club.example", "CLUB"},
     {"192.168.1.20", "club.example", "club", "localhost", "127.0.0.1"}},
    {"an address listed twice (two adapters) once",
     {"192.168.1.20", "192.168.1.20"},
     {"club", "club", "CLUB"},
     {"192.168.1.20", "club", "localhost", "127.0.0.1"}},
    {"a computer called localhost is not named twice",
     {},
     {"LOCALHOST", "", "LOCALHOST"},
     {"localhost", "127.0.0.1"}},
    {"the loopback address among the addresses keeps its earlier place",
     {"127.0.0.1", "10.0.0.5"},
     {"pc", "pc", "PC"},
     {"127.0.0.1", "10.0.0.5", "pc", "localhost"}},
};

TEST(OwnHostNames, AddressesNamesAndLoopbackLowercaseOnce)
{
    // Comparing whole vectors checks order and length too, so a duplicate, a leftover empty name
    // or a changed order fails the row, and c.what tells which row it was.
    for (const HostCase& c : host_cases) EXPECT_EQ(own_host_names(c.addresses, c.computer_names), c.hosts) << c.what;
}

} // namespace
