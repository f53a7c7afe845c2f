// What the page server answers to each path, decided apart from the sockets:
// the page files, /state, /events and /signal/<slot>. Only fixed paths and the
// five fixed slot names are matched; no part of a path reaches the file system.
#pragma once

#include "core/web_snapshot.h"
#include "net/signal_file.h"

#include <memory>
#include <string>
#include <vector>

struct PageFile {
    std::string path;
    std::string content_type;
    std::shared_ptr<const std::string> body;
};

// What the server serves, kept on its own thread.
struct SiteContent {
    std::vector<PageFile> page;
    SignalFileCache signal_cache[SIGNAL_SLOT_COUNT];
};

enum class ReplyKind { whole, event_stream };

struct Reply {
    unsigned status = 200;
    std::string content_type;
    std::shared_ptr<const std::string> body; // never null for a whole reply
    const char* cache_control = "no-cache";
    const char* allow = nullptr;             // the Allow header of a 405
    ReplyKind kind = ReplyKind::whole;
};

// A short plain-text reply for an error status.
Reply error_reply(unsigned status);

// The reply to a GET or HEAD of target ("/path?query"). state_json is the
// snapshot's JSON, made once per snapshot by the caller.
Reply route_request(const std::string& target, SiteContent& site, const WebSnapshot& snapshot,
                    const std::shared_ptr<const std::string>& state_json);
