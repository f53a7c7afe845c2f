// The page server over real sockets on 127.0.0.1: its paths for GET and HEAD,
// the event stream, and every limit that keeps a bad or slow client from
// holding it, each followed by a check that it still answers.
#include "server_fixture.h"
#include "temp_folder.h"
#include "test_client.h"
#include "tone_wav.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Talks to the page server over real connections and compares status, header fields and bytes with
// what the published face should give. Tests on PageServer publish a face, start the server
// through the fixture and then act as one or many clients; the plain WebServer tests call
// web_server_start and web_server_stop themselves. The published face belongs to no single run: it
// can be set before a start and replaced while clients listen. Tests that abuse the server end by
// asking whether it still answers.
TEST_F(PageServer, AnswersEachPathToGetAndHead)
{
    TempFolder folder;
    auto snapshot = running_face(12, "12:34");
    const std::string wave = silent_wav(300);
    // Positions in slot_files stand for names: 0 is start and 4 is extra. The request rows below
    // rely on that, and on alarm2 being left empty.
    snapshot->slot_files[0] = folder.file("start.wav", wave);
    // The space after \x90 matters: without it the letter a would be read as one more hex digit of
    // the escape.
    snapshot->slot_files[4] = folder.file("extra.wav", "MZ\x90 a program named as a sound");
    web_server_publish(snapshot);
    start();
    // Taken from the very snapshot that was published, so the comparison is exact to the byte.
    // Changing the snapshot between these steps would make the two differ.
    const std::string json = snapshot_json(*snapshot);

    struct Case {
        const char* method;
        const char* target;
        unsigned status;
        const char* type;      // nullptr: not checked
        std::string body;      // of the GET; a HEAD gets its length and no body
    } const cases[] = {
        {"GET", "/", 200, "text/html; charset=utf-8", PAGE_HTML},
        {"HEAD", "/", 200, "text/html; charset=utf-8", PAGE_HTML},
        {"GET", "/app.js", 200, "text/javascript; charset=utf-8", PAGE_JS},
        {"GET", "/state", 200, "application/json", json},
        {"HEAD", "/state", 200, "application/json", json},
        {"GET", "/state?t=1700000000", 200, "application/json", json}, // a query never changes the path
        {"GET", "/signal/start", 200, "audio/wav", wave},
        {"HEAD", "/signal/start", 200, "audio/wav", wave},
        {"GET", "/signal/alarm2", 404, nullptr, ""},                   // empty slot
        {"GET", "/signal/extra", 404, nullptr, ""},                    // no audio inside
        {"GET", "/signal/alarm3", 404, nullptr, ""},                   // no such slot
        {"GET", "/signal/START", 404, nullptr, ""},
        {"GET", "/signal/", 404, nullptr, ""},
        {"GET", "/signal/start/", 404, nullptr, ""},
        {"GET", "/signal/%73tart", 404, nullptr, ""},                  // nothing is decoded
        {"GET", "/signal/../../default.clk", 404, nullptr, ""},
        {"GET", "/signal/start/../../default.clk", 404, nullptr, ""},
        {"GET", "/../default.clk", 404, nullptr, ""},
        {"GET", "/%2e%2e/default.clk", 404, nullptr, ""},
        {"GET", "/index.html", 404, nullptr, ""},                      // only the listed paths
        {"GET", "//app.js", 404, nullptr, ""},
        {"GET", "*", 404, nullptr, ""},
        {"HEAD", "/nothing", 404, nullptr, ""},
        {"POST", "/", 405, nullptr, ""},
        {"DELETE", "/state", 405, nullptr, ""},
        {"OPTIONS", "*", 405, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.target);
        const auto response = fetch(c.method, c.target);
        ASSERT_TRUE(response);
        EXPECT_EQ(c.status, response->result_int());
        if (c.status == 405) {
            // A 405 has to name the methods that are allowed, here the same two for every path.
            EXPECT_EQ("GET, HEAD", (*response)[http::field::allow]);
        }
        // Rows with another status hold a null type, which must not reach the string comparison
        // below.
        if (c.status != 200) continue;
        EXPECT_EQ(c.type, (*response)[http::field::content_type]);
        const bool head = std::string(c.method) == "HEAD";
        EXPECT_EQ(head ? "" : c.body, response->body());
        // Checked for HEAD as well: its body is empty, yet the length is that of the body a GET
        // would get.
        EXPECT_EQ(std::to_string(c.body.size()), (*response)[http::field::content_length]);
    }
    EXPECT_EQ("no-store", (*fetch("GET", "/state"))[http::field::cache_control]);
}

// Eight requests with a pause of 100 ms after each hold one connection for at least 800 ms. It
// survives only if the timeout starts anew for each request instead of running from the moment of
// connecting.
TEST_F(PageServer, KeepsAnActiveConnectionBeyondTheRequestTimeout)
{
    start();
    TestClient client;
    ASSERT_TRUE(client.connect());
    // Requests spaced well within the timeout, together lasting well beyond it.
    const char* const targets[] = {"/state", "/", "/app.js", "/nothing", "/state", "/", "/state", "/"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(client.send(request_text("GET", target, true)));
        const auto response = client.read_response();
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->keep_alive());
        std::this_thread::sleep_for(100ms);
    }
    // A refused method with a body leaves the connection usable too.
    ASSERT_TRUE(client.send("POST /state HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nx=1"));
    // The refusal alone does not show that the three body bytes were consumed. If x=1 were left in
    // the stream, it would be read as the start of the HEAD request that follows, and that one
    // would fail.
    const auto refused = client.read_response();
    ASSERT_TRUE(refused);
    EXPECT_EQ(405u, refused->result_int());
    ASSERT_TRUE(client.send(request_text("HEAD", "/", true)));
    // The argument says that no body follows. A HEAD answer still names a length, and a reader
    // that trusted it would wait for bytes that never come.
    const auto head = client.read_response(true);
    ASSERT_TRUE(head);
    EXPECT_EQ(200u, head->result_int());
    // Then idle: closed after the timeout.
    EXPECT_TRUE(client.closed_by_server());
}

// The timeout covers a request as a whole, from silence to a body that stops early. The dribbling
// row shows that a single new byte does not extend it, or a client could hold its place for as
// long as it liked.
TEST_F(PageServer, ClosesConnectionsThatNeverCompleteARequest)
{
    start();
    const std::string whole = request_text("GET", "/state");
    struct Case {
        const char* what;
        std::string sent;
        bool dribble; // one byte every 100 ms, longer in all than the timeout
    } const cases[] = {
        {"nothing at all", "", false},
        {"half a request line", "GET /sta", false},
        {"a head without its blank line", "GET /state HTTP/1.1\r\nHost: x\r\n", false},
        {"a body shorter than announced", "GET /state HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\nab", false},
        {"a whole request, one byte at a time", whole, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestClient client;
        ASSERT_TRUE(client.connect());
        if (c.dribble) {
            for (const char byte : c.sent) {
                // A failed send here is the expected end, since the server may close while bytes
                // are still being sent. The loop just stops, and the checks below decide.
                if (!client.send(std::string(1, byte))) break;
                std::this_thread::sleep_for(100ms);
            }
        } else if (!c.sent.empty()) {
            ASSERT_TRUE(client.send(c.sent));
        }
        EXPECT_TRUE(client.closed_by_server());
        // Other bytes may have arrived before the close; only a success is ruled out. The spaces
        // make the search match a status line such as "HTTP/1.1 200 OK".
        EXPECT_EQ(std::string::npos, client.received().find(" 200 "));
    }
    expect_still_answering();
}

// The seed is fixed and the standard defines the sequence of mt19937, so each run sends the same
// bytes. A seed that varied could now and then produce input that earns another status than the
// expected 400.
std::string random_bytes(std::size_t count)
{
    std::mt19937 generator(20240611);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

TEST_F(PageServer, AnswersEachBadRequestAndClosesIt)
{
    start();
    // Too large a head gives 431, too large a body 413 and a malformed request 400. The 3 kB row
    // is the counterpart that must pass; it asks for Connection: close itself, so that the checks
    // on closing hold for it too.
    struct Case {
        const char* what;
        std::string sent;
        unsigned status;
    } const cases[] = {
        {"a 1 MB header", "GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(1 << 20, 'a') + "\r\n\r\n", 431},
        {"a 3 kB header, within the limit", "GET /state HTTP/1.1\r\nConnection: close\r\nX-Long: " +
                                                std::string(3000, 'a') + "\r\n\r\n", 200},
        {"a 5 kB header", "GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(5000, 'a') + "\r\n\r\n", 431},
        {"a 9 kB request line", "GET /" + std::string(9000, 'b') + " HTTP/1.1\r\nHost: x\r\n\r\n", 431},
        {"many small headers", "GET / HTTP/1.1\r\n" + [] {
             std::string headers;
             // Lines of 8 to 10 bytes, from "X-0: 1" to "X-999: 1" with their line ends, 9890
             // bytes in all. No single line is long, so the limit has to count the head as a
             // whole.
             for (int i = 0; i < 1000; ++i) headers += "X-" + std::to_string(i) + ": 1\r\n";
             return headers;
         }() + "\r\n", 431},
        {"a body beyond the limit", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n" +
                                        std::string(100000, 'c'), 413},
        {"random bytes", random_bytes(4096), 400},
        {"a NUL in a header", std::string("GET / HTTP/1.1\r\nHost: x\0y\r\n\r\n", 30), 400},
        {"no method", " / HTTP/1.1\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestClient client;
        ASSERT_TRUE(client.connect());
        // The whole request goes out before the answer is read, even the one of 1 MB. A server
        // that closes with input still unread can cause a connection reset, and the status would
        // be lost before the client sees it.
        ASSERT_TRUE(client.send(c.sent));
        const auto response = client.read_response();
        ASSERT_TRUE(response);
        EXPECT_EQ(c.status, response->result_int());
        EXPECT_FALSE(response->keep_alive());
        EXPECT_TRUE(client.closed_by_server());
    }
    expect_still_answering();
}

TEST_F(PageServer, SurvivesTwoHundredConnectionsAtOnce)
{
    WebLimits limits = quick_limits();
    limits.max_connections = 64;
    // No request is sent until all 200 clients are connected, so the first ones sit idle
    // meanwhile. The timeout has to outlast that, or they would be closed before they ask.
    limits.request_timeout = 2s;
    start(limits);
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int i = 0; i < 200; ++i) {
        clients.push_back(std::make_unique<TestClient>());
        // Connecting must succeed for those beyond the limit of 64 too: the refusal comes
        // afterwards, as a 503 or a close.
        ASSERT_TRUE(clients.back()->connect()) << i;
    }
    // The result is ignored on purpose: a client that was turned away may already be closed, and
    // it is counted below.
    for (auto& client : clients) client->send(request_text("GET", "/state"));
    int answered = 0, refused = 0, closed = 0;
    for (auto& client : clients) {
        const auto response = client->read_response();
        if (!response)
            ++closed;
        else if (response->result_int() == 200)
            ++answered;
        else if (response->result_int() == 503)
            ++refused;
        else
            ADD_FAILURE() << "answered " << response->result_int();
    }
    EXPECT_GT(answered, 0);
    EXPECT_GT(refused, 0);
    // How the 200 divide depends on timing, so only the sum is fixed. An answer with another
    // status is in none of the three counts and fails here as well.
    EXPECT_EQ(200, answered + refused + closed);
    // Gives up every client's connection first, so that the final check does not compete with them
    // for a place.
    clients.clear();
    expect_still_answering();
}

TEST_F(PageServer, EventStreamSendsTheFaceAndEachNewOne)
{
    const auto first = running_face(1, "12:34");
    web_server_publish(first);
    start();
    TestClient client;
    ASSERT_TRUE(client.connect());
    ASSERT_TRUE(client.send(request_text("GET", "/events", true)));
    const auto head = client.read_stream_head();
    ASSERT_TRUE(head);
    EXPECT_EQ(200u, head->result_int());
    EXPECT_EQ("text/event-stream", (*head)[http::field::content_type]);
    EXPECT_EQ("no-store", (*head)[http::field::cache_control]);
    // A stream has no known end, so a length must not be announced; a client would stop reading
    // once it was reached.
    EXPECT_EQ(0u, head->count(http::field::content_length));
    EXPECT_EQ(1u, head->count(http::field::date));

    EXPECT_TRUE(client.receive_until(event_of(*first)));
    // Position 0 means that the stream opens with the retry field, which tells the browser how
    // long to wait before it reconnects.
    EXPECT_EQ(0u, client.received().find("retry: "));

    auto signalled = running_face(2, "12:33");
    signalled->signal_slot = "alarm1";
    signalled->signal_sequence = 1;
    web_server_publish(signalled);
    EXPECT_TRUE(client.receive_until(event_of(*signalled)));

    // Of a burst of publishes the last always arrives.
    std::shared_ptr<WebSnapshot> last;
    // Publishes 198 faces without waiting for the client. Faces in between may be skipped, so only
    // number 200 is required to arrive.
    for (int seq = 3; seq <= 200; ++seq) {
        last = running_face(seq, "12:32");
        web_server_publish(last);
    }
    EXPECT_TRUE(client.receive_until(event_of(*last)));
}

TEST_F(PageServer, HeadOfTheEventStreamIsOnlyItsHead)
{
    start();
    TestClient client;
    ASSERT_TRUE(client.connect());
    ASSERT_TRUE(client.send(request_text("HEAD", "/events", true)));
    // As with any HEAD, the reader must not expect a body, and the connection has to stay open for
    // the second request.
    const auto head = client.read_response(true);
    ASSERT_TRUE(head);
    EXPECT_EQ("text/event-stream", (*head)[http::field::content_type]);
    // No events follow: the next thing on the connection is the next answer.
    ASSERT_TRUE(client.send(request_text("GET", "/app.js")));
    const auto next = client.read_response();
    ASSERT_TRUE(next);
    EXPECT_EQ(PAGE_JS, next->body());
}

TEST_F(PageServer, IdleEventStreamGetsKeepaliveComments)
{
    WebLimits limits = quick_limits();
    limits.keepalive_comment = 50ms;
    start(limits);
    TestClient client;
    ASSERT_TRUE(client.connect());
    ASSERT_TRUE(client.send(request_text("GET", "/events")));
    ASSERT_TRUE(client.read_stream_head());
    // In an event stream a line that starts with a colon is a comment, which browsers ignore. The
    // blank line before it is part of the search, so that the comment is seen to come between
    // events and not inside one.
    EXPECT_TRUE(client.receive_until("\n\n:\n\n"));
}

TEST_F(PageServer, DropsAnEventClientThatDoesNotRead)
{
    WebLimits limits = quick_limits();
    limits.write_timeout = 60s; // the queue, not the write timeout, must drop it
    start(limits);
    // Both clients get the same faces. The reader shows that the server goes on serving others
    // while the stalled one, which takes only the head of its stream, falls behind.
    TestClient stalled, reader;
    for (TestClient* client : {&stalled, &reader}) {
        ASSERT_TRUE(client->connect());
        ASSERT_TRUE(client->send(request_text("GET", "/events")));
        ASSERT_TRUE(client->read_stream_head());
    }
    // Large faces (384 kB as JSON) fill the socket buffers, some MB, then the
    // queue overflows. Each one is sent before the next, as the reader shows.
    for (int seq = 1; seq <= 60; ++seq) {
        auto big = running_face(seq, "1:00");
        big->label = std::string(64 * 1024, '\xE9');
        const std::size_t heard = reader.received().size();
        web_server_publish(big);
        // The brace ties the match to the start of a face, as the signal's own seq follows its
        // slot. The comma keeps 1 from matching 12, and heard limits the search to what came after
        // this publish.
        ASSERT_TRUE(reader.receive_until("{\"seq\":" + std::to_string(seq) + ",", heard));
    }
    EXPECT_TRUE(stalled.closed_by_server());
    web_server_publish(running_face(201, "0:59"));
    expect_still_answering();
}

// Something else holding the port: a plain socket, one that allows address
// reuse as Asio's acceptor does, and one bound to loopback only.
TEST(WebServer, ReportsAPortInUse)
{
    namespace asio = boost::asio;
    using tcp = asio::ip::tcp;
    struct Case {
        const char* what;
        const char* address;
        bool reuse;
    } const cases[] = {
        {"all interfaces", "0.0.0.0", false},
        {"all interfaces, reuse allowed", "0.0.0.0", true},
        {"loopback only", "127.0.0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the acceptor that uses it, so that it is destroyed after it. Both go at
        // the end of each round, which frees the port.
        asio::io_context io;
        tcp::acceptor other(io);
        // Port 0 lets the system pick a free one; the server is then asked for that same number.
        const tcp::endpoint endpoint(asio::ip::make_address_v4(c.address), 0);
        other.open(endpoint.protocol());
        // Has to come between open and bind, because the option is consulted when the address is
        // bound.
        if (c.reuse) other.set_option(tcp::acceptor::reuse_address(true));
        other.bind(endpoint);
        other.listen();
        EXPECT_EQ(WebStart::port_in_use, web_server_start(other.local_endpoint().port(), test_page()));
        // A failed start must leave no port behind: 0 is also what a stopped server reports.
        EXPECT_EQ(0, web_server_port());
    }
}

TEST(WebServer, StopsWithClientsConnectedAndStartsAgainOnItsPort)
{
    ASSERT_EQ(WebStart::started, web_server_start(0, test_page(), quick_limits()));
    // Kept for later, since web_server_port gives 0 after the stop, while the late client and the
    // restart both need the number.
    const unsigned short port = web_server_port();
    ASSERT_NE(0, port);
    // Three states a connection can be in when the server stops: an open event stream, a request
    // half sent, and one already answered.
    TestClient listener, half, served;
    ASSERT_TRUE(listener.connect());
    ASSERT_TRUE(listener.send(request_text("GET", "/events")));
    ASSERT_TRUE(listener.read_stream_head());
    ASSERT_TRUE(half.connect());
    ASSERT_TRUE(half.send("GET /state HTTP/1.1\r\n"));
    ASSERT_TRUE(served.connect());
    ASSERT_TRUE(served.send(request_text("GET", "/state")));
    ASSERT_TRUE(served.read_response());

    // Stopping closes connections from the server's side, and these can linger in TIME_WAIT on the
    // port. The restart below has to succeed in spite of them.
    web_server_stop();
    EXPECT_EQ(0, web_server_port());
    EXPECT_TRUE(listener.closed_by_server());
    EXPECT_TRUE(half.closed_by_server());
    TestClient late;
    EXPECT_FALSE(late.connect(port));

    // The director turns it on again: the same port is free at once.
    EXPECT_EQ(WebStart::started, web_server_start(port, test_page(), quick_limits()));
    EXPECT_EQ(port, web_server_port());
    EXPECT_TRUE(answers_again());
    web_server_stop();
    web_server_stop(); // twice is harmless
}

TEST(WebServer, ShowsWhatWasPublishedBeforeItStarted)
{
    const auto snapshot = running_face(77, "3:21");
    // No server runs yet, so the face must be held until the start and then be the first one
    // shown.
    web_server_publish(snapshot);
    ASSERT_EQ(WebStart::started, web_server_start(0, test_page(), quick_limits()));
    const auto response = fetch("GET", "/state");
    ASSERT_TRUE(response);
    EXPECT_EQ(snapshot_json(*snapshot), response->body());
    web_server_stop();
}

} // namespace
