// The list of this computer's host names, built from what the system gives.
#include "own_host_names.h"

#include <algorithm>
#include <cctype>

namespace {

void add_host(std::vector<std::string>* hosts, std::string name)
{
    // A browser sends the host as the address bar has it, in lowercase.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!name.empty() && std::find(hosts->begin(), hosts->end(), name) == hosts->end()) hosts->push_back(name);
}

} // namespace

std::vector<std::string> own_host_names(const std::vector<std::string>& addresses,
                                        const std::vector<std::string>& computer_names)
{
    std::vector<std::string> hosts;
    for (const std::string& address : addresses) add_host(&hosts, address);
    for (const std::string& name : computer_names) add_host(&hosts, name);
    add_host(&hosts, "localhost");
    add_host(&hosts, "127.0.0.1");
    return hosts;
}
