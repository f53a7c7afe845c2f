// The clock on the network: a small read-only web server that shows browsers
// the face the projector shows. It runs on one background thread of its own,
// reads only the snapshots handed to web_server_publish and never calls back.
#pragma once

#include "core/web_snapshot.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

enum class WebStart { started, port_in_use, failed };

struct WebLimits {
    int max_connections = 64;                           // open at once; the next gets 503
    std::size_t max_head_bytes = 8192;                  // request line and headers; 431 beyond
    std::chrono::milliseconds request_timeout{10000};   // for a whole request, and between requests
    std::chrono::milliseconds write_timeout{30000};     // for one response or event to leave
    std::chrono::milliseconds keepalive_comment{15000}; // a comment on idle event streams, for proxies
    std::size_t max_queued_events = 16;                 // unsent events before a client is dropped
};

// One file of the page, served at a fixed path.
struct WebAsset {
    std::string path;         // "/", "/tafeltempo.js", ...
    std::string content_type; // "text/html; charset=utf-8", ...
    std::string body;
};

// Binds 0.0.0.0:port and listens before it returns, so a port in use is known
// at once; port 0 takes any free port. A server already running is stopped
// first. Never blocks for more than a few milliseconds.
WebStart web_server_start(unsigned short port, std::vector<WebAsset> page, WebLimits limits = {});

// The port listened on, or 0 when no server runs.
unsigned short web_server_port();

// Hands the server the face as it is now (also before a start: a server that
// starts later shows it at once). Takes a mutex, never waits on the network.
void web_server_publish(std::shared_ptr<const WebSnapshot> snapshot);

// Closes every connection and ends the thread; returns within milliseconds.
void web_server_stop();
