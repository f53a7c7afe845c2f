// The clock on the network: a small read-only web server that shows browsers
// the face the projector shows. It runs on a background thread of its own (its
// file reads on another), reads only the snapshots handed to
// web_server_publish and never calls back.
#pragma once

#include "core/web_snapshot.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class WebStart { started, port_in_use, failed };

struct WebLimits {
    int max_connections = 80;                           // open at once; the next get 503
    int max_per_address = 16;                           // open at once from one address; its next get 503
    int reserved_for_requests = 16;                     // of max_connections, never taken by event streams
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

// Bytes of signal files in memory (the shared cache, and the chunk each
// download is sending), now and at most since the last start.
struct WebSignalMemory {
    std::size_t held = 0;
    std::size_t peak = 0;
};
WebSignalMemory web_server_signal_memory();

// What the signals can ever hold in memory, whatever the files do: the cache
// (32 MiB, a whole signal of the largest size) and a 64 KiB chunk per
// connection and one the disk thread is reading; 37 MiB with the defaults.
std::size_t web_signal_memory_bound(const WebLimits& limits);
