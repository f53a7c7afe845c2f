// When the places run out, who gets one: a paired phone's commands and the
// state get through a flood of event streams and slow requests from many
// addresses; idle connections give way to a newcomer; when every place is
// busy answering, only the places kept for control requests are left.
// Other phones are other loopback addresses.
#include "flood.h"
#include "server_fixture.h"
#include "temp_folder.h"
#include "test_client.h"
#include "tone_wav.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

const char* const SECRET = "00112233445566778899aabbccddeeff";

std::mutex delivered_mutex;
int delivered = 0;

int delivered_so_far()
{
    std::lock_guard<std::mutex> lock(delivered_mutex);
    return delivered;
}

void pair_phones()
{
    {
        std::lock_guard<std::mutex> lock(delivered_mutex);
        delivered = 0;
    }
    WebRemote remote;
    remote.on = true;
    remote.secret = SECRET;
    remote.hosts = {"127.0.0.1"};
    remote.deliver = [](RemoteAction) {
        std::lock_guard<std::mutex> lock(delivered_mutex);
        ++delivered;
    };
    web_server_set_remote(std::move(remote));
}

// A command as the page on a paired phone sends it.
std::string command(const char* word)
{
    const std::string host = "127.0.0.1:" + std::to_string(web_server_port());
    return std::string("POST /bediening/") + word + " HTTP/1.1\r\nHost: " + host + "\r\nOrigin: http://" + host +
           "\r\nX-Bediening: " + SECRET + "\r\nContent-Length: 0\r\n\r\n";
}

unsigned status_of(const std::optional<Response>& response) { return response ? response->result_int() : 0; }

// Holds the disk thread, so that downloads stay busy being answered, and
// counts the requests the server has begun to answer.
struct HeldDisk {
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = true;
    int requests = 0;

    void on_step(const char* step)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (std::strcmp(step, "request") == 0) {
            ++requests;
            changed.notify_all();
        } else if (std::strcmp(step, "disk") == 0) {
            changed.wait_for(lock, 20s, [this] { return !hold; });
        }
    }

    bool wait_for_requests(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return requests >= count; });
    }

    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        hold = false;
        changed.notify_all();
    }
};

class FloodedServer : public PageServer {
protected:
    void TearDown() override
    {
        if (disk) disk->release();
        web_server_set_remote({});
        PageServer::TearDown();
    }

    // Every ordinary place busy: downloads held at the disk.
    void fill_with_downloads(WebLimits limits)
    {
        disk = std::make_shared<HeldDisk>();
        limits.test_fault = [disk = disk](const char* step) { disk->on_step(step); };
        limits.write_timeout = 20s;
        limits.request_timeout = 10s;
        start(limits);
        auto face = running_face(1, "20:00");
        face->slot_files[0] = folder.file("start.wav", silent_wav(1000));
        web_server_publish(face);
        for (int i = 0; i < limits.max_connections; ++i) {
            downloads.push_back(std::make_unique<TestClient>());
            ASSERT_TRUE(downloads.back()->connect());
            ASSERT_TRUE(downloads.back()->send(request_text("GET", "/signal/start")));
        }
        ASSERT_TRUE(disk->wait_for_requests(limits.max_connections));
    }

    std::shared_ptr<HeldDisk> disk;
    TempFolder folder;
    std::vector<std::unique_ptr<TestClient>> downloads;
};

// As found by an attack: 64 event streams and 256 slow requests from 20
// addresses, each opened again as soon as it is closed, with the limits the
// program runs with. The phone's commands and the polls all get through, and
// the slow requests give way before any event stream does.
TEST_F(FloodedServer, PhoneCommandsAndTheStateGetThroughAFlood)
{
    pair_phones();
    WebLimits limits; // as the program has them
    limits.keepalive_comment = 60s;
    start(limits);
    Flood flood(web_server_port());
    ASSERT_TRUE(flood.wait_for_rounds(3));

    constexpr int COMMANDS = 10;
    for (int i = 0; i < COMMANDS; ++i) {
        SCOPED_TRACE(i);
        std::this_thread::sleep_for(300ms); // beyond the gap the server keeps between commands
        EXPECT_EQ(202u, status_of(fetch_from("127.0.0.2", command("start"))));
        EXPECT_EQ(204u, status_of(fetch_from("127.0.0.2", command("controle"))));
        EXPECT_EQ(200u, status_of(fetch_from("127.0.0.3", request_text("GET", "/state"))));
    }
    EXPECT_EQ(COMMANDS, delivered_so_far());
    ASSERT_TRUE(flood.wait_for_rounds(1));
    RecordProperty("slow_requests_closed", flood.slow_closed());
    RecordProperty("slow_requests_answered", flood.slow_answered());
    EXPECT_GT(flood.slow_closed(), 0) << "the flood was never pushed back";
    EXPECT_EQ(0, flood.events_closed());
    EXPECT_EQ(0, flood.failed_connects());
}

// Every place busy answering and none kept: the next is told 503 at once,
// and closed.
TEST_F(FloodedServer, RefusesConnectionsBeyondTheLimit)
{
    WebLimits limits = quick_limits();
    limits.max_connections = 4;
    limits.reserved_for_commands = 0;
    fill_with_downloads(limits);
    if (HasFatalFailure()) return;
    TestClient extra;
    ASSERT_TRUE(extra.connect());
    ASSERT_TRUE(extra.send(request_text("GET", "/state")));
    const auto refused = extra.read_response();
    ASSERT_TRUE(refused);
    EXPECT_EQ(503u, refused->result_int());
    EXPECT_EQ(1u, refused->count(http::field::date));
    EXPECT_TRUE(extra.closed_by_server());

    disk->release();
    downloads.pop_back();
    expect_still_answering();
}

// Idle connections hold every place: a newcomer is served, and one of them
// gives way (which one, web_places_test tells); the others go on.
TEST_F(PageServer, IdleConnectionsGiveWayToANewcomer)
{
    WebLimits limits = quick_limits();
    limits.max_connections = 4;
    limits.request_timeout = 10s;
    start(limits);
    std::vector<std::unique_ptr<TestClient>> holders;
    const char* const addresses[] = {"127.0.0.11", "127.0.0.12", "127.0.0.13", "127.0.0.14"};
    for (const char* from : addresses) {
        holders.push_back(std::make_unique<TestClient>());
        ASSERT_TRUE(holders.back()->connect(0, from));
        ASSERT_TRUE(holders.back()->send(request_text("GET", "/state", true)));
        ASSERT_TRUE(holders.back()->read_response());
    }
    EXPECT_EQ(200u, status_of(fetch_from("127.0.0.15", request_text("GET", "/state"))));
    int going_on = 0;
    for (auto& holder : holders)
        if (holder->send(request_text("GET", "/state", true)) && status_of(holder->read_response()) == 200)
            ++going_on;
    EXPECT_EQ(3, going_on);
}

// Every ordinary place busy answering: one place is kept for control
// requests. Anything else there is told 503; a slow request there gives way
// to the phone's command, which is answered and closed.
TEST_F(FloodedServer, APlaceIsKeptForCommandsWhenEveryOtherIsBusy)
{
    pair_phones();
    WebLimits limits = quick_limits();
    limits.max_connections = 2;
    limits.reserved_for_commands = 1;
    fill_with_downloads(limits);
    if (HasFatalFailure()) return;

    const auto state = fetch_from("127.0.0.21", request_text("GET", "/state"));
    EXPECT_EQ(503u, status_of(state));
    TestClient slow;
    ASSERT_TRUE(slow.connect(0, "127.0.0.22"));
    ASSERT_TRUE(slow.send("POST /bediening/start HTTP/1.1\r\nHost: 127.0.0.1\r\n"));

    TestClient phone;
    ASSERT_TRUE(phone.connect(0, "127.0.0.23"));
    ASSERT_TRUE(phone.send(command("start")));
    const auto accepted = phone.read_response();
    ASSERT_TRUE(accepted);
    EXPECT_EQ(202u, accepted->result_int());
    EXPECT_FALSE(accepted->keep_alive());
    EXPECT_EQ(1, delivered_so_far());
    EXPECT_TRUE(slow.closed_by_server());
    EXPECT_EQ("", slow.received());

    // Once the downloads are done, everything is answered as ever.
    disk->release();
    for (auto& download : downloads) EXPECT_EQ(200u, status_of(download->read_response()));
    expect_still_answering();
}

} // namespace
