// What the page server answers to each path, decided apart from the sockets:
// the page files, /state, /events and /signal/<slot>. Only fixed paths and the
// five fixed slot names are matched; no part of a path reaches the file system.
#pragma once

#include "core/web_snapshot.h"
#include "net/remote_guard.h"

#include <memory>
#include <string>
#include <vector>

struct PageFile {
    std::string path;
    std::string content_type;
    std::shared_ptr<const std::string> body;
};

// What the server serves besides the snapshot.
struct SiteContent {
    std::vector<PageFile> page;
};

enum class ReplyKind { whole, event_stream, signal_file };

struct Reply {
    unsigned status = 200;
    std::string content_type;
    std::shared_ptr<const std::string> body; // never null for a whole reply
    const char* cache_control = "no-cache";
    const char* allow = nullptr;             // the Allow header of a 405
    const char* retry_after = nullptr;       // the Retry-After header of a 429
    ReplyKind kind = ReplyKind::whole;
    std::string file;                        // of a signal_file reply: the slot's file, as the clock vetted it
    std::string content_range;               // of a 206 or 416
    bool byte_ranges = false;                // Accept-Ranges: bytes
};

// A short plain-text reply for an error status.
Reply error_reply(unsigned status);

// The reply to a control request, as the guard decided it.
Reply remote_reply(const RemoteAnswer& answer);

// The reply once the clock decided: 204 when done, 409 with the reason.
Reply outcome_reply(RemoteOutcome outcome);

// The reply to a GET or HEAD of target ("/path?query", in origin form).
// state_json is the snapshot's JSON, made once per snapshot by the caller.
Reply route_request(const std::string& target, const SiteContent& site, const WebSnapshot& snapshot,
                    const std::shared_ptr<const std::string>& state_json);
