// Reading a port number: digits only, checked against the range while they are
// read, so a long run of digits can never overflow.
#include "port_number.h"

int parse_port(const char* text)
{
    if (!text) return PORT_INVALID;
    long port = 0;
    const char* c = text;
    // Stops on the first digit past the range: the text then does not end there.
    for (; *c >= '0' && *c <= '9' && port <= PORT_NUMBER_MAX; ++c) port = port * 10 + (*c - '0');
    if (c == text || *c || port < PORT_NUMBER_MIN || port > PORT_NUMBER_MAX) return PORT_INVALID;
    return int(port);
}
