// The network dialog's texts: the address lines at the port as typed, and
// the two codes' links, only with an address and a port that is one.
#include "app/network_links.h"
#include "core/app_state.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Two addresses, so order shows: page_address_lines lists both in this order, while page_links
// builds its links from the first alone, 192.168.1.20.
const std::vector<std::string> two_addresses = {"192.168.1.20", "10.0.0.5"};
const std::vector<std::string> no_addresses = {};

struct LinesCase {
    const char* what;
    std::vector<std::string> addresses;
    std::string port;
    std::string lines;
};

// The port is pasted in unread between the colon and the closing slash, so "80a" and even "" still
// give a line. Each line ends in \r\n; the text for an empty list has no line end.
const LinesCase lines_cases[] = {
    {"one line per address, in their order", two_addresses, "8080",
     "http://192.168.1.20:8080/\r\nhttp://10.0.0.5:8080/\r\n"},
    {"the port as typed, also while it is no_addresses yet", {"10.0.0.5"}, "80a", "http://10.0.0.5:80a/\r\n"},
    {"an empty port field: the lines all the same", {"10.0.0.5"}, "", "http://10.0.0.5:/\r\n"},
    {"leading zeros stay as typed", {"10.0.0.5"}, "0080", "http://10.0.0.5:0080/\r\n"},
    {"no address: said", no_addresses, "8080", "(geen netwerk gevonden)"},
};

TEST(NetworkLinks, AddressLinesAtThePortAsTyped)
{
    for (const LinesCase& c : lines_cases) EXPECT_EQ(page_address_lines(c.addresses, c.port), c.lines) << c.what;
}

struct LinksCase {
    const char* what;
    std::vector<std::string> addresses;
    std::string port;
    bool remote_allowed;
    // The empty string stands for a secret that was never made.
    const char* secret;
    std::string page;
    std::string remote;
};

// The remote link is the page link with "#bediening=" and the secret behind it, so it needs all
// that the page link needs plus permission and a non-empty secret. Here the port is read as a
// number: "0080" becomes 80, while "65536" empties both links.
const LinksCase links_cases[] = {
    {"the first address at the port", two_addresses, "8080", false, "abc", "http://192.168.1.20:8080/", ""},
    {"with control allowed, the pairing link beside it", two_addresses, "8080", true, "abc", "http://192.168.1.20:8080/",
     "http://192.168.1.20:8080/#bediening=abc"},
    {"the port as a number: leading zeros go", two_addresses, "0080", true, "abc", "http://192.168.1.20:80/",
     "http://192.168.1.20:80/#bediening=abc"},
    {"control allowed but no secret (the generator failed): no pairing link", two_addresses, "8080", true, "",
     "http://192.168.1.20:8080/", ""},
    {"no address: nothing to scan", no_addresses, "8080", true, "abc", "", ""},
    {"a port that is no_addresses: nothing to scan", two_addresses, "80a", true, "abc", "", ""},
    {"port 0 is no_addresses", two_addresses, "0", true, "abc", "", ""},
    {"over the highest port is no_addresses", two_addresses, "65536", true, "abc", "", ""},
    {"the highest port is one", two_addresses, "65535", false, "abc", "http://192.168.1.20:65535/", ""},
    {"an empty port field is no_addresses", two_addresses, "", true, "abc", "", ""},
};

TEST(NetworkLinks, CodesOnlyWithAnAddressAndAPort)
{
    for (const LinksCase& c : links_cases) {
        reset_fake_and_state();
        // page_links gets no secret as an argument, so it is put in the app state, after the reset
        // so that no row starts from the state of the one before. strcpy checks no length: a row's
        // secret must fit the field with its closing zero.
        std::strcpy(app.remote_secret, c.secret);
        const PageLinks links = page_links(c.addresses, c.port, c.remote_allowed);
        EXPECT_EQ(links.page, c.page) << c.what;
        EXPECT_EQ(links.remote, c.remote) << c.what;
    }
}

} // namespace
