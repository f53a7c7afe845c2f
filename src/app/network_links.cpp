// The network dialog's addresses and links, from the addresses found and the
// port typed.
#include "network_links.h"

#include "clock/remote_secret.h"
#include "core/port_number.h"

std::string page_address_lines(const std::vector<std::string>& addresses, const std::string& port_text)
{
    std::string lines;
    for (const std::string& address : addresses) lines += "http://" + address + ":" + port_text + "/\r\n";
    if (lines.empty()) lines = "(geen netwerk gevonden)";
    return lines;
}

PageLinks page_links(const std::vector<std::string>& addresses, const std::string& port_text, bool remote_allowed)
{
    PageLinks links;
    const int port = parse_port(port_text.c_str());
    if (addresses.empty() || port == PORT_INVALID) return links;
    links.page = "http://" + addresses.front() + ":" + std::to_string(port) + "/";
    if (remote_allowed) links.remote = remote_link(addresses.front().c_str(), port);
    return links;
}
