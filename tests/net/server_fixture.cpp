// The shared fixture of the page server tests.
#include "server_fixture.h"

#include "test_client.h"

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

// Runs the page server for a test with a small page and short limits, and builds snapshots along
// with the event text expected for them. A test calls start, then talks to the server as a client,
// and TearDown stops it even after a failed assertion. Failures are reported at the caller's line,
// passed in as where.
const char* const PAGE_HTML = "<!doctype html><title>klok</title>";
const char* const PAGE_JS = "let klok = 1;";

std::vector<WebAsset> test_page()
{
    return {
        {"/", "text/html; charset=utf-8", PAGE_HTML},
        {"/app.js", "text/javascript; charset=utf-8", PAGE_JS},
    };
}

WebLimits quick_limits()
{
    WebLimits limits;
    limits.max_connections = 8;
    limits.reserved_for_requests = 2;
    limits.max_head_bytes = 4096;
    limits.request_timeout = 300ms;
    limits.write_timeout = 2000ms;
    limits.keepalive_comment = 60s;
    limits.max_queued_events = 4;
    return limits;
}

std::shared_ptr<WebSnapshot> running_face(std::uint64_t seq, const std::string& face)
{
    auto s = std::make_shared<WebSnapshot>();
    s->sequence = seq;
    s->face = face;
    s->text_color = 0x004245FE;
    s->back_color = 0x0039362E;
    s->label = "RONDE 3";
    s->ends_at = "21:14";
    s->state = WebSnapshot::State::running;
    return s;
}

std::string event_of(const WebSnapshot& snapshot)
{
    return "data: " + snapshot_json(snapshot) + "\n\n";
}

std::vector<std::uint64_t> event_sequences(const std::string& stream)
{
    const std::string key = "data: {\"seq\":";
    std::vector<std::uint64_t> sequences;
    // stoull stops at the first non-digit, so the 20 characters, as many as the largest 64-bit
    // number has, may run into the next field: 7,"face" gives 7. Digits must follow the key, or
    // stoull throws.
    for (std::size_t at = stream.find(key); at != std::string::npos; at = stream.find(key, at + 1))
        sequences.push_back(std::stoull(stream.substr(at + key.size(), 20)));
    return sequences;
}

bool answers_again(const std::string& target)
{
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    // Quick refusals end after 100 attempts, about 2 s of sleeping; slow ones end at the 10 s
    // mark, which is checked only between fetches.
    for (int attempt = 0; attempt < 100 && std::chrono::steady_clock::now() < give_up; ++attempt) {
        const auto response = fetch("GET", target);
        if (response && response->result_int() == 200) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

void expect_still_answering(std::source_location where)
{
    if (!answers_again()) ADD_FAILURE_AT(where.file_name(), where.line()) << "the server no longer answers";
}

void PageServer::start(WebLimits limits, std::source_location where)
{
    // Port 0 lets the system pick a free port, which TestClient::connect then asks for.
    if (web_server_start(0, test_page(), limits) != WebStart::started)
        ADD_FAILURE_AT(where.file_name(), where.line()) << "the server did not start";
}

void PageServer::TearDown() { web_server_stop(); }
