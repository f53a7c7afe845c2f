// The network page as the clock serves it: the HTML, style and script from
// src/net/page and the QR code library with its licence, built into the program.
#pragma once

#include "net/web_server.h"

#include <vector>

// Every file of the page at its fixed path; "/" is the page itself.
std::vector<WebAsset> web_page_assets();
