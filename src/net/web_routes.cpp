// The page server's paths. A request path is only ever compared with fixed
// texts; the one file named in a reply is the one the window side put in a slot.
#include "net/web_routes.h"

#include "net/signal_file.h"

namespace {

const char* const SIGNAL_PREFIX = "/signal/";

std::shared_ptr<const std::string> shared_text(const char* text)
{
    // Copies the text, so the reply does not depend on how long the argument lives.
    return std::make_shared<const std::string>(text);
}

const char* error_text(unsigned status)
{
    switch (status) {
    case 400: return "400 Onbegrijpelijk verzoek\n";
    case 404: return "404 Niet gevonden\n";
    case 405: return "405 Alleen GET en HEAD\n";
    case 413: return "413 Verzoek te groot\n";
    case 416: return "416 Dat deel bestaat niet\n";
    case 431: return "431 Kopregels te groot\n";
    case 503: return "503 Te veel verbindingen\n";
    }
    return "Fout\n";
}

// The path part of a request target: the query is ignored, nothing is decoded.
std::string target_path(const std::string& target)
{
    // Without a '?', find gives npos and substr keeps the whole target; "/state?x=1" becomes
    // "/state".
    return target.substr(0, target.find('?'));
}

// The server opens the file and checks its content away from this thread.
Reply signal_reply(const std::string& slot_name, const WebSnapshot& snapshot)
{
    const int slot = signal_slot_index(slot_name);
    // Has to come before slot_files is indexed, as an unknown name gives a negative slot.
    if (slot < 0) return error_reply(404);
    const std::string& file = snapshot.slot_files[slot];
    const char* type = signal_content_type(file);
    // An empty slot and a file without a known content type get the same 404 as an unknown slot
    // name.
    if (file.empty() || !type) return error_reply(404);
    Reply reply;
    // The body stays null here; this kind tells the server to send the file instead.
    reply.kind = ReplyKind::signal_file;
    reply.content_type = type;
    reply.file = file;
    reply.cache_control = "no-store";
    reply.byte_ranges = true;
    return reply;
}

} // namespace

Reply error_reply(unsigned status)
{
    Reply reply;
    reply.status = status;
    reply.content_type = "text/plain; charset=utf-8";
    reply.body = shared_text(error_text(status));
    reply.cache_control = "no-store";
    if (status == 405) reply.allow = "GET, HEAD";
    return reply;
}

Reply remote_reply(const RemoteAnswer& answer)
{
    Reply reply;
    reply.status = answer.status;
    // A 204 has no content, so it names no type; the body is still set, because a whole reply must
    // not have a null one.
    if (answer.status != 204) reply.content_type = "text/plain; charset=utf-8";
    reply.body = shared_text(answer.text);
    reply.cache_control = "no-store";
    // This and retry_after are kept as plain pointers, so their texts must outlive the reply.
    reply.allow = answer.allow;
    reply.retry_after = answer.retry_after;
    return reply;
}

Reply outcome_reply(RemoteOutcome outcome)
{
    const int index = int(outcome);
    // A value outside the table is answered like done, which keeps the index into
    // REMOTE_OUTCOME_TEXTS below within range.
    if (outcome == RemoteOutcome::done || index < 0 || index >= REMOTE_OUTCOME_COUNT) {
        Reply reply;
        reply.status = 204;
        reply.body = shared_text("");
        reply.cache_control = "no-store";
        return reply;
    }
    Reply reply;
    reply.status = 409;
    reply.content_type = "text/plain; charset=utf-8";
    reply.body = std::make_shared<const std::string>(std::string(REMOTE_OUTCOME_TEXTS[index]) + "\n");
    reply.cache_control = "no-store";
    return reply;
}

Reply route_request(const std::string& target, const SiteContent& site, const WebSnapshot& snapshot,
                    const std::shared_ptr<const std::string>& state_json)
{
    const std::string path = target_path(target);
    // The fixed paths are tested before the page files, so a page file at "/state", "/events" or
    // under "/signal/" would not be reached.
    if (path == "/state") {
        Reply reply;
        reply.content_type = "application/json";
        // Shared with the caller, not copied, and it must not be null, since this is a whole
        // reply.
        reply.body = state_json;
        reply.cache_control = "no-store";
        return reply;
    }
    if (path == "/events") {
        Reply reply;
        reply.content_type = "text/event-stream";
        reply.cache_control = "no-store";
        reply.kind = ReplyKind::event_stream;
        return reply;
    }
    // A path shorter than the prefix simply compares unequal. "/signal" without the final slash
    // does not match and goes on to the page files.
    if (path.compare(0, std::string(SIGNAL_PREFIX).size(), SIGNAL_PREFIX) == 0)
        return signal_reply(path.substr(std::string(SIGNAL_PREFIX).size()), snapshot);
    // The first file with an equal path wins. Its body is shared between requests, and
    // cache_control keeps its default of "no-cache", unlike the "no-store" of the other replies.
    for (const PageFile& file : site.page) {
        if (file.path != path) continue;
        Reply reply;
        reply.content_type = file.content_type;
        reply.body = file.body;
        return reply;
    }
    return error_reply(404);
}
