// Control from a paired phone over real sockets: an accepted request hands on
// exactly one action, a refused one none; no answer carries a CORS header; the
// public page answers byte for byte the same whether control is on, off, or
// locked out for the asking address.
#include "server_fixture.h"
#include "test_client.h"

#include <gtest/gtest.h>

#include <cctype>
#include <mutex>
#include <regex>
#include <vector>

namespace {

// The wrong secret tried below has the same length and differs in its last character alone, so a
// comparison that stopped early would let it through.
const char* const SECRET = "00112233445566778899aabbccddeeff";

// Guards delivered, which the server's callback fills while the test's own thread may be reading
// it.
std::mutex delivered_mutex;
std::vector<RemoteAction> delivered;

// Hands back a copy made under the lock, so the caller can compare it while further commands still
// come in.
std::vector<RemoteAction> delivered_so_far()
{
    std::lock_guard<std::mutex> lock(delivered_mutex);
    return delivered;
}

// The clock's side of control as these tests have it: SECRET, our host
// names, and each command a key's would be kept in delivered.
WebRemote test_remote(bool on)
{
    WebRemote remote;
    remote.on = on;
    remote.secret = SECRET;
    remote.hosts = {"127.0.0.1", "klok"};
    // The callback captures nothing and touches only globals, so it stays valid however long the
    // server keeps it after the test's body has ended.
    remote.deliver = [](RemoteAction action) {
        std::lock_guard<std::mutex> lock(delivered_mutex);
        delivered.push_back(action);
    };
    return remote;
}

// Starts a test from an empty list and hands the settings to the server. It works before start()
// as well as on a running server; the tests below do both.
void set_remote(bool on)
{
    {
        // The block ends the lock before the server is called: deliver takes this same mutex,
        // which a thread cannot lock twice.
        std::lock_guard<std::mutex> lock(delivered_mutex);
        delivered.clear();
    }
    web_server_set_remote(test_remote(on));
}

// Asks for the port at each call, so a request must be built after start(), and after the last one
// if the server is started twice.
std::string our_host() { return "127.0.0.1:" + std::to_string(web_server_port()); }

// A control request as the page on a phone sends it, with extra lines.
std::string control_request(const std::string& method, const std::string& target, const std::string& lines,
                            bool keep_alive = false)
{
    // Origin and Host name the same address, as they do for a page this server itself sent. The
    // extra lines must each end in CRLF, because Content-Length follows them directly.
    return method + " " + target + " HTTP/1.1\r\nHost: " + our_host() + "\r\nOrigin: http://" + our_host() +
           "\r\n" + (keep_alive ? "" : "Connection: close\r\n") + lines + "Content-Length: 0\r\n\r\n";
}

// Ends in CRLF, so it can be passed as the extra lines of control_request or joined with others.
std::string with_secret(const char* secret) { return std::string("X-Bediening: ") + secret + "\r\n"; }

// Every byte a request's answer brings until the server closes, the Date line
// left out (it moves with the clock).
std::string answer_bytes(const std::string& request, const char* from = nullptr)
{
    // A failure comes back as a text in brackets, which differs from any real answer and so shows
    // up in a comparison.
    TestClient client;
    if (!client.connect(0, from) || !client.send(request)) return "(no connection)";
    // Waiting for the close is what makes the bytes complete, so the request must be one after
    // which the server closes the connection.
    if (!client.closed_by_server()) return "(not closed)";
    // The match takes the CRLF before Date and stops at the next CR, so the lines around it stay
    // whole: "A: 1\r\nDate: x\r\nB: 2" becomes "A: 1\r\nB: 2".
    return std::regex_replace(client.received(), std::regex("\r\nDate: [^\r]*"), "");
}

void expect_no_cors(const Response& response)
{
    // Field names are compared in lower case because HTTP ignores their case. Searching backwards
    // from position 0 can match at the start alone, so a result of 0 means the name has the
    // prefix.
    for (const auto& field : response) {
        std::string name(field.name_string());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(0u, name.rfind("access-control-", 0)) << name;
    }
}

// Settings given to web_server_set_remote outlast a restart of the server, so without this reset
// one test's control would still be on in the next.
class RemoteServer : public PageServer {
protected:
    void TearDown() override
    {
        web_server_set_remote({});
        PageServer::TearDown();
    }
};

TEST_F(RemoteServer, HandsOnOneActionForEachAcceptedRequestAndNoneOtherwise)
{
    set_remote(true);
    start();
    // An allow of nullptr means no Allow header is expected. The refusals for a bad secret stay
    // well under the ten that lock an address out, so no case here turns into a 429.
    struct Case {
        const char* what;
        std::string request;
        unsigned status;
        const char* body;
        const char* allow;
    } const cases[] = {
        {"no secret", control_request("POST", "/bediening/volgende", ""), 403, "403 Geen toegang\n", nullptr},
        {"a wrong secret", control_request("POST", "/bediening/volgende", with_secret("00112233445566778899aabbccddeefe")),
         403, "403 Geen toegang\n", nullptr},
        {"another site's page",
         "POST /bediening/volgende HTTP/1.1\r\nHost: " + our_host() +
             "\r\nOrigin: http://evil.example\r\nConnection: close\r\n" + with_secret(SECRET) +
             "Content-Length: 0\r\n\r\n",
         403, "403 Geen toegang\n", nullptr},
        {"a browser's preflight",
         control_request("OPTIONS", "/bediening/volgende",
                         "Access-Control-Request-Method: POST\r\nAccess-Control-Request-Headers: x-bediening\r\n"),
         405, "405 Alleen POST\n", "POST"},
        {"GET", control_request("GET", "/bediening/volgende", with_secret(SECRET)), 405, "405 Alleen POST\n", "POST"},
        {"an unknown word", control_request("POST", "/bediening/slapen", with_secret(SECRET)), 404,
         "404 Niet gevonden\n", nullptr},
        {"the check", control_request("POST", "/bediening/controle", with_secret(SECRET)), 204, "", nullptr},
        {"the header's name in other letters", control_request("POST", "/bediening/controle", "x-BEDIENING: " + std::string(SECRET) + "\r\n"),
         204, "", nullptr},
        {"next round", control_request("POST", "/bediening/volgende", with_secret(SECRET)), 202, "202 Ontvangen\n",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto response = fetch_raw(c.request);
        ASSERT_TRUE(response);
        EXPECT_EQ(c.status, response->result_int());
        EXPECT_EQ(c.body, response->body());
        // A missing field reads as empty text, so nullptr is turned into "" to compare the two.
        EXPECT_EQ(c.allow ? c.allow : "", (*response)[http::field::allow]);
        EXPECT_EQ("no-store", (*response)[http::field::cache_control]);
        // A 204 has no body and therefore no type; the other answers here carry a line of plain
        // text.
        EXPECT_EQ(c.status == 204 ? "" : "text/plain; charset=utf-8", (*response)[http::field::content_type]);
        expect_no_cors(*response);
    }
    // Comparing the whole list catches an extra action as well as a missing one. The two accepted
    // checks answer 204 and leave nothing in it; the 202 for volgende leaves the single entry.
    EXPECT_EQ(std::vector<RemoteAction>{RemoteAction::next_round}, delivered_so_far());
    expect_still_answering();
}

TEST_F(RemoteServer, HandsOnNothingWhileControlIsOff)
{
    // The secret is set and the request carries it, so the 403 can come from the switch alone.
    set_remote(false);
    start();
    const auto response = fetch_raw(control_request("POST", "/bediening/start", with_secret(SECRET)));
    ASSERT_TRUE(response);
    EXPECT_EQ(403u, response->result_int());
    EXPECT_TRUE(delivered_so_far().empty());
}

TEST_F(RemoteServer, KeepsItsSettingsAcrossARestart)
{
    set_remote(true);
    start();
    // The second start comes without setting control again, so the command below is accepted only
    // if the server kept the secret and the callback.
    start();
    const auto response = fetch_raw(control_request("POST", "/bediening/afbreken", with_secret(SECRET)));
    ASSERT_TRUE(response);
    EXPECT_EQ(202u, response->result_int());
    EXPECT_EQ(std::vector<RemoteAction>{RemoteAction::abort}, delivered_so_far());
}

// A small body is read and the connection goes on; a large one is refused from
// the head (its bytes never come here) and the connection closed.
TEST_F(RemoteServer, TakesSmallBodiesAndRefusesLargeOnesAtOnce)
{
    set_remote(true);
    start();
    TestClient client;
    ASSERT_TRUE(client.connect());
    // Sent without Connection: close, so HTTP/1.1 keeps the connection open. The body "x=1" is the
    // three bytes announced.
    const std::string small = "POST /bediening/controle HTTP/1.1\r\nHost: " + our_host() + "\r\n" +
                              with_secret(SECRET) + "Content-Length: 3\r\n\r\nx=1";
    ASSERT_TRUE(client.send(small));
    const auto checked = client.read_response();
    ASSERT_TRUE(checked);
    EXPECT_EQ(204u, checked->result_int());
    EXPECT_TRUE(checked->keep_alive());
    // Goes over the same connection. Had the three body bytes been left unread, they would stand
    // before this request line and spoil it.
    ASSERT_TRUE(client.send(request_text("GET", "/state", true)));
    const auto state = client.read_response();
    ASSERT_TRUE(state);
    EXPECT_EQ(200u, state->result_int());

    TestClient large;
    ASSERT_TRUE(large.connect());
    // Announces 100000 bytes and sends none, so a server that waited for the body would never
    // answer. The secret is right, which leaves the size as the reason for the refusal.
    ASSERT_TRUE(large.send("POST /bediening/start HTTP/1.1\r\nHost: " + our_host() + "\r\n" + with_secret(SECRET) +
                           "Content-Length: 100000\r\n\r\n"));
    const auto refused = large.read_response();
    ASSERT_TRUE(refused);
    EXPECT_EQ(413u, refused->result_int());
    EXPECT_FALSE(refused->keep_alive());
    EXPECT_TRUE(delivered_so_far().empty());

    TestClient head;
    ASSERT_TRUE(head.connect());
    ASSERT_TRUE(head.send(control_request("HEAD", "/bediening/start", with_secret(SECRET))));
    // The argument tells the reader that this answer ends with its head, whatever length it
    // announces.
    const auto head_answer = head.read_response(true);
    ASSERT_TRUE(head_answer);
    EXPECT_EQ(405u, head_answer->result_int());
    EXPECT_EQ("POST", (*head_answer)[http::field::allow]);
    // The close must be seen before looking for leftover bytes, as a stray body could still arrive
    // until then.
    EXPECT_TRUE(head.closed_by_server());
    EXPECT_EQ("", head.received()); // no body after the head of a HEAD
}

TEST_F(RemoteServer, LocksOutAGuessingAddressFromControlOnly)
{
    set_remote(true);
    start();
    // Another loopback address, so the wrong guesses count against it and not against the address
    // the other requests come from.
    const char* const guesser = "127.0.0.31";
    const std::string wrong = control_request("POST", "/bediening/start", with_secret("guess"));
    // All ten wrong guesses still get the plain 403. The request after them is the first to get
    // 429, and it carries the right secret, so it is the address that is refused.
    for (int i = 0; i < 10; ++i) {
        const auto response = fetch_from(guesser, wrong);
        ASSERT_TRUE(response) << i;
        EXPECT_EQ(403u, response->result_int()) << i;
    }
    const auto locked = fetch_from(guesser, control_request("POST", "/bediening/start", with_secret(SECRET)));
    ASSERT_TRUE(locked);
    EXPECT_EQ(429u, locked->result_int());
    EXPECT_EQ("429 Te veel pogingen\n", locked->body());
    EXPECT_EQ("60", (*locked)[http::field::retry_after]);
    expect_no_cors(*locked);
    // Another phone still commands; the guesser still sees the page.
    const auto other = fetch_from("127.0.0.32", control_request("POST", "/bediening/start", with_secret(SECRET)));
    ASSERT_TRUE(other);
    EXPECT_EQ(202u, other->result_int());
    EXPECT_EQ(std::vector<RemoteAction>{RemoteAction::start_pause}, delivered_so_far());
    for (const char* target : {"/", "/state"}) {
        const auto page = fetch_from(guesser, request_text("GET", target));
        ASSERT_TRUE(page) << target;
        EXPECT_EQ(200u, page->result_int()) << target;
    }
}

// The public paths answer the same bytes (Date aside) whatever control is:
// never set, off, on, or locked out for the asking address.
TEST_F(RemoteServer, AnswersThePublicPathsTheSameWhateverControlIs)
{
    // Published once and not changed again, so /state has no reason of its own to differ between
    // the rounds.
    web_server_publish(running_face(7, "12:34"));
    const char* const from = "127.0.0.41";
    const std::string requests[] = {
        request_text("GET", "/"),
        request_text("HEAD", "/"),
        request_text("GET", "/state"),
        request_text("GET", "/nothing"),
        request_text("POST", "/"),
        request_text("POST", "/bediening"),
        "OPTIONS /state HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://evil.example\r\nConnection: close\r\n\r\n",
    };
    // Default settings stand for control that was never set up; the answers collected under them
    // are what the later rounds are held against.
    web_server_set_remote({});
    start();
    std::vector<std::string> before;
    for (const std::string& request : requests) before.push_back(answer_bytes(request, from));

    auto expect_same = [&](const char* when) {
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(before[i], answer_bytes(requests[i], from)) << when << ": " << requests[i];
    };
    // Control changes on the running server from here on, without a restart, so a difference could
    // come from the setting alone.
    set_remote(false);
    expect_same("off");
    set_remote(true);
    expect_same("on");
    // Requests without a secret count as wrong guesses too. Their answers are not looked at, since
    // the 429 below proves the lock-out took hold.
    for (int i = 0; i < 10; ++i) fetch_from(from, control_request("POST", "/bediening/start", ""));
    const auto locked = fetch_from(from, control_request("POST", "/bediening/controle", with_secret(SECRET)));
    ASSERT_TRUE(locked);
    // Must hold before the last comparison, or "locked out" would merely repeat the round with
    // control on.
    ASSERT_EQ(429u, locked->result_int());
    expect_same("locked out");
    // Looking through the first round is enough, because the later rounds were compared with it
    // byte for byte.
    for (const std::string& bytes : before) EXPECT_EQ(std::string::npos, bytes.find("Access-Control-")) << bytes;
    // Guards against an empty success: if no connection could be made, each round would hold the
    // same bracketed text and compare as equal.
    EXPECT_NE(std::string::npos, before[0].find("HTTP/1.1 200 OK")) << before[0];
}

} // namespace

namespace {

// Kept apart from delivered because messages arrive through the other callback, deliver_awaited,
// and a message must not turn up in both lists.
std::mutex messages_mutex;
std::vector<std::string> messages;

std::vector<std::string> messages_so_far()
{
    std::lock_guard<std::mutex> lock(messages_mutex);
    return messages;
}

// A message request as the phone's page sends it: the text as its body.
std::string message_request(const std::string& body, std::uint64_t announced)
{
    // The length is a count of bytes given by the caller, not of characters: "Nog één spel" has 12
    // characters but takes 14 bytes, as each é is two in UTF-8.
    return "POST /bediening/bericht HTTP/1.1\r\nHost: " + our_host() + "\r\nOrigin: http://" + our_host() +
           "\r\nConnection: close\r\n" + with_secret(SECRET) + "Content-Type: text/plain;charset=UTF-8\r\n" +
           "Content-Length: " + std::to_string(announced) + "\r\n\r\n" + body;
}

// Each case on a server of its own, so the gap between commands never decides.
TEST_F(RemoteServer, HandsOnAMessageWithItsCheckedTextAndRefusesTheRest)
{
    // In handed_on, {""} means one empty text was handed on, while {} means nothing was. The
    // literal with \x1B is split because the b after it would otherwise be read as a hex digit.
    // The bytes C0 BC are a two-byte spelling of '<', which UTF-8 allows in one byte only.
    struct Case {
        const char* what;
        std::string text;
        std::uint64_t announced;
        unsigned status;
        const char* body;
        std::vector<std::string> handed_on;
    } const cases[] = {
        {"a ready text", "Nog \xC3\xA9\xC3\xA9n spel", 14, 204, "", {"Nog \xC3\xA9\xC3\xA9n spel"}},
        {"HTML-like text, as it is", "<b>x</b>", 8, 204, "", {"<b>x</b>"}},
        {"empty: clears", "", 0, 204, "", {""}},
        {"a control character", "a\x1B" "b", 3, 400,
         "400 Bericht geweigerd: stuurtekens (zoals tab of Enter) mogen er niet in.\n", {}},
        {"overlong UTF-8", "\xC0\xBC", 2, 400, "400 Bericht geweigerd: geen geldige UTF-8-tekst.\n",
         {}},
        {"too many characters", std::string(61, 'x'), 61, 400,
         "400 Bericht geweigerd: langer dan 60 tekens.\n", {}},
        {"more than 180 bytes: refused from the head", std::string(181, 'x'), 181, 413,
         "413 Verzoek te groot\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard<std::mutex> lock(messages_mutex);
            // Cleared here because set_remote empties delivered but not this list.
            messages.clear();
        }
        // Serves to empty delivered; the settings it hands over are replaced below by ones that
        // also have deliver_awaited.
        set_remote(true);
        WebRemote remote = test_remote(true);
        // The clock's side shows it at once: the phone hears 204.
        remote.deliver_awaited = [](RemoteAction action, std::uint64_t ticket, const std::string& text) {
            {
                // The text is stored before the ticket is answered, so it is already in the list
                // when the phone's 204 arrives and the test reads it. The block releases the lock
                // before the server is called.
                std::lock_guard<std::mutex> lock(messages_mutex);
                messages.push_back(action == RemoteAction::message ? text : "(not the message)");
            }
            // The ticket tells the server which waiting request this outcome belongs to; done
            // becomes the 204.
            web_server_answer(ticket, RemoteOutcome::done);
        };
        web_server_set_remote(std::move(remote));
        start();
        const auto response = fetch_raw(message_request(c.text, c.announced));
        ASSERT_TRUE(response);
        EXPECT_EQ(c.status, response->result_int());
        EXPECT_EQ(c.body, response->body());
        EXPECT_EQ(c.handed_on, messages_so_far());
        EXPECT_TRUE(delivered_so_far().empty()) << "never as a key's command";
        expect_still_answering();
        // Stops this case's server, so that the next round's start() brings up a fresh one with no
        // earlier command behind it.
        web_server_stop();
    }
}

} // namespace
