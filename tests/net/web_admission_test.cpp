// Who gets a place: no address holds more than its fair share, and event
// streams leave the last places for the page, the state and the signals, so a
// new phone always gets the page. Other phones are other loopback addresses.
#include "server_fixture.h"
#include "test_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::optional<Response> get_from(const char* from, const std::string& target)
{
    return fetch_from(from, request_text("GET", target));
}

// Retries until answered 200: a place is free again only once the server has
// seen the previous client's close, a moment after the client's.
bool served_from(const char* from, const std::string& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto response = get_from(from, target);
        if (response && response->result_int() == 200) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST_F(PageServer, OneAddressCannotShutOutAnother)
{
    WebLimits limits = quick_limits();
    limits.max_connections = 64;
    limits.max_per_address = 16;
    limits.reserved_for_requests = 8;
    limits.request_timeout = 30s;
    start(limits);

    // Seventy slow clients from one address: each sends its head but never the blank line.
    std::vector<std::unique_ptr<TestClient>> hogs;
    for (int i = 0; i < 70; ++i) {
        hogs.push_back(std::make_unique<TestClient>());
        ASSERT_TRUE(hogs.back()->connect(0, "127.0.0.1")) << i;
        ASSERT_TRUE(hogs.back()->send("GET /state HTTP/1.1\r\nHost: klok\r\n")) << i;
    }
    // Another phone is served, every time.
    for (int i = 0; i < 20; ++i) {
        const auto response = get_from("127.0.0.2", "/state");
        ASSERT_TRUE(response) << i;
        EXPECT_EQ(200u, response->result_int()) << i;
    }
    // The hogs beyond the fair share were refused or closed; the first ones
    // were taken in, and are answered once their heads are complete.
    int taken = 0;
    for (std::size_t i = 0; i < hogs.size(); ++i) {
        SCOPED_TRACE(i);
        TestClient& hog = *hogs[i];
        if (i < 16) {
            ASSERT_TRUE(hog.send("\r\n"));
            const auto response = hog.read_response();
            if (response && response->result_int() == 200) ++taken;
        } else {
            const auto response = hog.read_response();
            if (response) {
                EXPECT_EQ(503u, response->result_int());
            }
        }
    }
    EXPECT_EQ(16, taken);
}

TEST_F(PageServer, EventStreamsLeaveThePlacesForTheRequests)
{
    WebLimits limits = quick_limits();
    limits.max_connections = 8;
    limits.max_per_address = 4;
    limits.reserved_for_requests = 2;
    limits.request_timeout = 10s;
    start(limits);
    const char* const phones[] = {"127.0.0.11", "127.0.0.11", "127.0.0.11", "127.0.0.12",
                                  "127.0.0.12", "127.0.0.12", "127.0.0.13"};
    std::vector<std::unique_ptr<TestClient>> followers;
    // Six streams; the seventh is refused, and the page and the state are still served.
    // Each waits for its answer: the server admits in the order requests arrive, not connects.
    for (std::size_t i = 0; i < std::size(phones); ++i) {
        SCOPED_TRACE(i);
        followers.push_back(std::make_unique<TestClient>());
        ASSERT_TRUE(followers.back()->connect(0, phones[i]));
        ASSERT_TRUE(followers.back()->send(request_text("GET", "/events", true)));
        const auto head = followers.back()->read_stream_head();
        ASSERT_TRUE(head);
        EXPECT_EQ(i < 6 ? 200u : 503u, head->result_int());
    }
    followers.pop_back(); // the refused one goes, as a browser's would
    for (const char* target : {"/", "/state", "/app.js", "/state"}) EXPECT_TRUE(served_from("127.0.0.14", target)) << target;
    // A place freed by a stream is a stream's place again.
    followers.front().reset();
    bool streaming = false;
    for (int attempt = 0; attempt < 100 && !streaming; ++attempt) {
        TestClient late;
        ASSERT_TRUE(late.connect(0, "127.0.0.15"));
        ASSERT_TRUE(late.send(request_text("GET", "/events")));
        const auto head = late.read_stream_head();
        streaming = head && head->result_int() == 200;
        if (!streaming) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(streaming);
}

} // namespace
