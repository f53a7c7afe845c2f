// What the network dialog shows of the page: its addresses as lines, and the
// two links its codes carry (the page, and the link that pairs a phone).
// Decided here; the dialog copies the texts in and out.
#pragma once

#include <string>
#include <vector>

// The page's addresses, one per line, at the port as typed:
// "http://192.168.1.20:8080/\r\n" each; "(geen netwerk gevonden)" with none.
std::string page_address_lines(const std::vector<std::string>& addresses, const std::string& port_text);

// The texts of the two codes, for the first address; empty: an empty square.
struct PageLinks {
    std::string page;
    std::string remote; // only while control from a phone is allowed (and a secret exists)
};
// Reachable only with an address and a port that is one (parse_port); the
// port then as a number.
PageLinks page_links(const std::vector<std::string>& addresses, const std::string& port_text, bool remote_allowed);
