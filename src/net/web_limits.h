// What a page server is started with and how a start went: its limits, the
// files of its page. Apart from the server, so its parts can take them.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

enum class WebStart { started, port_in_use, failed };

struct WebLimits {
    int max_connections = 80;                           // open at once; beyond, one gives way (web_places.h) or 503
    int max_per_address = 16;                           // open at once from one address; its next get 503
    int reserved_for_requests = 16;                     // of max_connections, never taken by event streams
    int reserved_for_commands = 4;                      // beyond max_connections, for control requests alone
    std::chrono::milliseconds request_grace{2000};      // a request not whole by then gives way first
    std::size_t max_head_bytes = 8192;                  // request line and headers; 431 beyond
    std::chrono::milliseconds request_timeout{10000};   // for a whole request, and between requests
    std::chrono::milliseconds write_timeout{30000};     // for one response, chunk of a signal or event to leave
    std::chrono::milliseconds keepalive_comment{15000}; // a comment on idle event streams, for proxies
    std::size_t max_queued_events = 16;                 // unsent events before a client is dropped
    // For tests only, never set by the program: called at each named step
    // ("accept", "request", "keepalive", "disk") on the thread that takes it;
    // an exception from it stands for a failure there.
    std::function<void(const char* step)> test_fault;
};

// One file of the page, served at a fixed path.
struct WebAsset {
    std::string path;         // "/", "/tafeltempo.js", ...
    std::string content_type; // "text/html; charset=utf-8", ...
    std::string body;
};
