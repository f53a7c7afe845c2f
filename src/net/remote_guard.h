// Whether a control request from a paired phone is let through, decided apart
// from the sockets and with the time passed in: the path and method, the size
// of its body, the Host and Origin it names, its secret, the addresses that
// guessed wrong too often, and the gap between two commands.
#pragma once

#include "core/remote_action.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::uint64_t REMOTE_MAX_BODY = 64;          // bytes of a control request's body, at most
constexpr std::uint64_t REMOTE_MAX_MESSAGE_BODY = 180; // ... of /bediening/bericht's: the message, UTF-8
constexpr int REMOTE_BAD_TRIES = 10;                   // wrong secrets from one address ...
constexpr std::int64_t REMOTE_BAD_WINDOW_MS = 60000;   // ... within this lock it out ...
constexpr std::int64_t REMOTE_LOCK_MS = 60000;         // ... for this long
constexpr std::int64_t REMOTE_GAP_MS = 250;            // between two accepted commands, from any phone
constexpr std::size_t REMOTE_MAX_ADDRESSES = 1024;     // addresses remembered, however many try

// What the director allows: set on the window's side, read for each request.
struct RemoteSettings {
    bool on = false;
    std::string secret;
    std::vector<std::string> hosts; // names and addresses a Host header may name, without port
};

// One control request as it came. A header sent twice is passed as an empty
// value, which never matches.
struct RemoteRequest {
    std::string_view method;
    std::string_view target;               // origin form; a query is ignored
    std::optional<std::string_view> host;  // the Host header
    std::optional<std::string_view> origin;
    std::optional<std::string_view> secret; // the X-Bediening header
    std::uint64_t body_bytes = 0;          // as announced
    std::string_view body;                 // as read: the message's text for /bediening/bericht
    std::string_view address;              // the client's
    unsigned short port = 0;               // the server's, which Host must name
};

struct RemoteAnswer {
    unsigned status = 0;
    const char* text = "";               // the plain-text body; empty for 204
    const char* allow = nullptr;         // Allow header of a 405
    const char* retry_after = nullptr;   // Retry-After header of a 429
    bool deliver = false;                // hand action on
    RemoteAction action = RemoteAction::start_pause;
    std::string message;                 // of the message action: the checked text ("": clear)
    std::uint64_t ticket = 0;            // handed on to be decided: the decision comes back with it
};

// Wrong secrets of one address: the times of the latest, and its lock.
struct RemoteAddress {
    std::string address;
    std::array<std::int64_t, REMOTE_BAD_TRIES> bad{}; // oldest first
    int bad_count = 0;
    bool locked = false;
    std::int64_t locked_until = 0;
    std::int64_t last_seen = 0;
};

// What the decisions remember. One per server, used on its thread only.
struct RemoteGuard {
    std::vector<RemoteAddress> addresses; // never more than REMOTE_MAX_ADDRESSES
    bool commanded = false;               // a command was accepted, at last_command
    std::int64_t last_command = 0;
};

// Whether target is under /bediening/: such requests are decided here, all others as before.
bool is_remote_path(std::string_view target);

// The answer to one control request at now (steady milliseconds), and what it
// leaves in guard. Checked in this order: path and method (404, 405), body size
// (413), a locked address (429), Host and Origin (403), the secret (403, counted
// against the address; also when control is off), a message's text (400, with
// why), the gap between commands (429), then 204 for the check or 202 with the
// action to deliver.
RemoteAnswer remote_decide(RemoteGuard& guard, const RemoteSettings& settings, const RemoteRequest& request,
                           std::int64_t now);

// Every byte compared whatever the others hold, so the time taken tells nothing
// of how much of a guess was right. An empty expected secret matches nothing.
bool secrets_match(std::string_view given, std::string_view expected);
