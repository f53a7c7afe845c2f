// A failure inside the server (out of memory, a bug) stands in as an
// exception thrown at one step: it ends the one connection it touched, and
// the server goes on accepting, answering and sending keepalive comments.
#include "server_fixture.h"
#include "temp_folder.h"
#include "test_client.h"
#include "tone_wav.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Throws once at the armed step, then never again.
struct Fault {
    std::atomic<const char*> armed{nullptr};
    std::atomic<int> thrown{0};

    void on_step(const char* step)
    {
        const char* expected = armed.load();
        if (expected && std::strcmp(expected, step) == 0 && armed.compare_exchange_strong(expected, nullptr)) {
            ++thrown;
            throw std::bad_alloc();
        }
    }
};

bool wait_for(const std::atomic<int>& count, int value)
{
    for (int i = 0; i < 500 && count < value; ++i) std::this_thread::sleep_for(10ms);
    return count >= value;
}

TEST_F(PageServer, FailureEndsOnlyTheConnectionItTouched)
{
    TempFolder folder;
    auto face = running_face(1, "20:00");
    face->slot_files[0] = folder.file("start.wav", silent_wav(1000));
    web_server_publish(face);

    struct Case {
        const char* step;
        const char* target; // asked on a fresh connection after arming; nullptr: none
    } const cases[] = {
        {"accept", "/state"},        // as the connection is taken in
        {"request", "/state"},       // as its request is routed
        {"disk", "/signal/start"},   // as its signal is opened on the disk thread
        {"keepalive", nullptr},      // as the comment goes to the event clients
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        auto fault = std::make_shared<Fault>();
        WebLimits limits = quick_limits();
        limits.keepalive_comment = 50ms;
        limits.test_fault = [fault](const char* step) { fault->on_step(step); };
        start(limits);
        TestClient listener;
        ASSERT_TRUE(listener.connect());
        ASSERT_TRUE(listener.send(request_text("GET", "/events")));
        ASSERT_TRUE(listener.read_stream_head());

        fault->armed = c.step;
        if (c.target) {
            TestClient victim;
            ASSERT_TRUE(victim.connect());
            ASSERT_TRUE(victim.send(request_text("GET", c.target)));
            EXPECT_TRUE(victim.closed_by_server());
            EXPECT_EQ(std::string::npos, victim.received().find("HTTP/1.1")) << "it was answered after all";
        }
        ASSERT_TRUE(wait_for(fault->thrown, 1));

        // The others go on: new connections are answered, the signal too, and
        // the event client still hears the keepalive comments.
        expect_still_answering();
        const auto signal = fetch("GET", "/signal/start");
        ASSERT_TRUE(signal);
        EXPECT_EQ(200u, signal->result_int());
        const std::size_t heard = listener.received().size();
        EXPECT_TRUE(listener.receive_until(":\n\n", heard));
        EXPECT_TRUE(listener.receive_until(":\n\n", listener.received().size()));
        web_server_stop();
    }
}

} // namespace
