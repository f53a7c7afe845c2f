// The clock on the network: a small web server that shows browsers the face
// the projector shows, and takes commands from paired phones when allowed. It
// runs on a background thread of its own (its file reads on another), reads
// only the snapshots handed to web_server_publish, and calls back only to hand
// on an accepted command.
#pragma once

#include "core/remote_action.h"
#include "core/web_snapshot.h"
#include "net/web_limits.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Binds 0.0.0.0:port and listens before it returns, so a port in use is known
// at once; port 0 takes any free port. A server already running is stopped
// first. Never blocks for more than a few milliseconds.
WebStart web_server_start(unsigned short port, std::vector<WebAsset> page, WebLimits limits = {});

// The port listened on, or 0 when no server runs.
unsigned short web_server_port();

// Hands the server the face as it is now (also before a start: a server that
// starts later shows it at once). Takes a mutex, never waits on the network.
void web_server_publish(std::shared_ptr<const WebSnapshot> snapshot);

// Control from paired phones: whether it is allowed, the secret a control
// request must carry in its X-Bediening header, the host names (without port:
// this computer's addresses and names) its Host header may name, and where an
// accepted command goes. deliver is called on the server's thread and must
// only hand the action on (a posted message), never wait. Kept across a
// restart of the server, like a publish. Off until set.
struct WebRemote {
    bool on = false;
    std::string secret;
    std::vector<std::string> hosts;
    std::function<void(RemoteAction)> deliver;
    // Instead of deliver, where the clock decides and says so: the action goes
    // with a ticket, and the request waits (at most REMOTE_ANSWER_WAIT_MS, the
    // other connections never) for web_server_answer with that ticket. text is
    // the message action's checked text ("": clear), "" for any other action.
    // A message goes on only this way: deliver has no text to give it.
    std::function<void(RemoteAction, std::uint64_t ticket, const std::string& text)> deliver_awaited;
};
void web_server_set_remote(WebRemote remote);

// The clock's decision on the command handed on with ticket; any thread, never
// waits. The phone then hears 204, or 409 with the reason. A ticket whose
// request has given up waiting (or is gone) is let be.
void web_server_answer(std::uint64_t ticket, RemoteOutcome outcome);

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
