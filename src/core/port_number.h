// A port number as a person types it: in a WEB line of the script and in the
// network dialog's field. One reading for both, so the two never disagree.
#pragma once

// The ports the clock on the network may listen on.
constexpr int PORT_NUMBER_MIN = 1;
constexpr int PORT_NUMBER_MAX = 65535;
// What parse_port gives for text that is no port.
constexpr int PORT_INVALID = -1;

// text as a port: decimal digits only (no sign, no blanks; leading zeros are
// fine), PORT_NUMBER_MIN to PORT_NUMBER_MAX; PORT_INVALID otherwise.
int parse_port(const char* text);
