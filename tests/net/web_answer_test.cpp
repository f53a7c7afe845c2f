// A phone's command answered with the clock's own decision: the request waits
// for it (204, or 409 with the reason), alone: every other connection is
// answered meanwhile; without a decision in time it hears only "received".
#include "net/remote_guard.h"
#include "server_fixture.h"
#include "test_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const char* const ANSWER_SECRET = "00112233445566778899aabbccddeeff";

std::mutex tickets_mutex;
std::vector<std::uint64_t> tickets; // handed on, not yet looked at

// The clock's side: only notes the ticket, as a posted message would.
void set_awaited_remote()
{
    {
        std::lock_guard<std::mutex> lock(tickets_mutex);
        tickets.clear();
    }
    WebRemote remote;
    remote.on = true;
    remote.secret = ANSWER_SECRET;
    remote.hosts = {"127.0.0.1"};
    remote.deliver_awaited = [](RemoteAction, std::uint64_t ticket, const std::string&) {
        std::lock_guard<std::mutex> lock(tickets_mutex);
        tickets.push_back(ticket);
    };
    web_server_set_remote(std::move(remote));
}

// The ticket handed on, once it is; 0 when none came within the client's limit.
std::uint64_t next_ticket()
{
    const auto until = std::chrono::steady_clock::now() + CLIENT_LIMIT;
    while (std::chrono::steady_clock::now() < until) {
        {
            std::lock_guard<std::mutex> lock(tickets_mutex);
            if (!tickets.empty()) {
                const std::uint64_t ticket = tickets.front();
                tickets.erase(tickets.begin());
                return ticket;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

std::string awaited_command(const char* word)
{
    const std::string host = "127.0.0.1:" + std::to_string(web_server_port());
    return std::string("POST /bediening/") + word + " HTTP/1.1\r\nHost: " + host + "\r\nOrigin: http://" + host +
           "\r\nConnection: close\r\nX-Bediening: " + ANSWER_SECRET + "\r\nContent-Length: 0\r\n\r\n";
}

class AnswerServer : public PageServer {
protected:
    void TearDown() override
    {
        web_server_set_remote({});
        PageServer::TearDown();
    }
};

TEST_F(AnswerServer, TheClocksDecisionIsTheAnswer)
{
    set_awaited_remote();
    start();
    struct Case {
        const char* what;
        RemoteOutcome outcome;
        unsigned status;
        const char* body;
    } const cases[] = {
        {"done", RemoteOutcome::done, 204, ""},
        {"a box open on the laptop", RemoteOutcome::box_open, 409,
         "Niet uitgevoerd: op de laptop staat een venster open\n"},
        {"a save running", RemoteOutcome::saving, 409, "Niet uitgevoerd: de klok slaat het script op\n"},
        {"nothing to take back", RemoteOutcome::nothing_to_undo, 409,
         "Niet uitgevoerd: er is niets om ongedaan te maken\n"},
        {"a message's text the clock refuses", RemoteOutcome::text_refused, 409,
         "Niet uitgevoerd: de klok weigert deze tekst\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Commands closer together than the guard's gap are refused before the clock hears them.
        std::this_thread::sleep_for(std::chrono::milliseconds(REMOTE_GAP_MS + 20));
        TestClient phone;
        ASSERT_TRUE(phone.connect());
        ASSERT_TRUE(phone.send(awaited_command("volgende")));
        const std::uint64_t ticket = next_ticket();
        ASSERT_NE(0u, ticket);
        // Meanwhile another phone, and the room's page, are answered.
        const auto other = fetch("GET", "/state");
        ASSERT_TRUE(other);
        EXPECT_EQ(200u, other->result_int());
        web_server_answer(ticket, c.outcome);
        const auto response = phone.read_response();
        ASSERT_TRUE(response);
        EXPECT_EQ(c.status, response->result_int());
        EXPECT_EQ(c.body, response->body());
        EXPECT_EQ("no-store", (*response)[http::field::cache_control]);
    }
    expect_still_answering();
}

TEST_F(AnswerServer, WithoutADecisionInTimeOnlyReceived)
{
    set_awaited_remote();
    start();
    TestClient phone;
    ASSERT_TRUE(phone.connect());
    ASSERT_TRUE(phone.send(awaited_command("afbreken")));
    const std::uint64_t ticket = next_ticket();
    ASSERT_NE(0u, ticket);
    const auto response = phone.read_response();
    ASSERT_TRUE(response);
    EXPECT_EQ(202u, response->result_int());
    EXPECT_EQ("202 Ontvangen\n", response->body());
    // The decision that comes after it is let be; unknown tickets too.
    web_server_answer(ticket, RemoteOutcome::done);
    web_server_answer(ticket + 1000, RemoteOutcome::box_open);
    expect_still_answering();
}

TEST_F(AnswerServer, APhoneGoneBeforeTheDecisionLeavesNothing)
{
    set_awaited_remote();
    start();
    std::uint64_t ticket = 0;
    {
        TestClient phone;
        ASSERT_TRUE(phone.connect());
        ASSERT_TRUE(phone.send(awaited_command("vooruit")));
        ticket = next_ticket();
        ASSERT_NE(0u, ticket);
    } // the phone closes its connection
    web_server_answer(ticket, RemoteOutcome::done);
    expect_still_answering();
}

} // namespace
