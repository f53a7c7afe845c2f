// The test client: each operation runs the client's own io_context until it
// completes or the stream's deadline closes it.
#include "test_client.h"

#include "net/web_server.h"

namespace asio = boost::asio;
namespace beast = boost::beast;

namespace {

// Runs the io_context until the operation started before it has completed.
void run_once(asio::io_context& io)
{
    // A context that ran out of work stays stopped, and without the restart run() would return at
    // once with the new operation still pending.
    io.restart();
    // Returns only when no handler is left to run, so callers may let handlers write to their
    // local variables by reference.
    io.run();
}

} // namespace

bool TestClient::connect(unsigned short port, const char* from)
{
    if (port == 0) port = web_server_port();
    const asio::ip::tcp::endpoint server(asio::ip::make_address_v4("127.0.0.1"), port);
    if (from) {
        beast::error_code ec;
        stream_.socket().open(asio::ip::tcp::v4(), ec);
        if (!ec) stream_.socket().bind(asio::ip::tcp::endpoint(asio::ip::make_address_v4(from), 0), ec);
        if (ec) return false;
    }
    // Starts as an error, so that only a handler that ran and reported success counts as
    // connected.
    beast::error_code result = asio::error::would_block;
    stream_.expires_after(limit_);
    stream_.async_connect(server, [&result](beast::error_code ec) { result = ec; });
    run_once(io_);
    return !result;
}

bool TestClient::send(const std::string& bytes)
{
    beast::error_code result = asio::error::would_block;
    stream_.expires_after(limit_);
    asio::async_write(stream_, asio::buffer(bytes), [&result](beast::error_code ec, std::size_t) { result = ec; });
    run_once(io_);
    return !result;
}

std::optional<Response> TestClient::read_response(bool head_request)
{
    http::response_parser<http::string_body> parser;
    // A HEAD answer may state a Content-Length with no body behind it; without this the parser
    // would wait for those bytes until the deadline.
    parser.skip(head_request);
    parser.body_limit(boost::none);
    beast::error_code result = asio::error::would_block;
    stream_.expires_after(limit_);
    // Bytes read past the end of this response stay in buffer_ for the next read on the same
    // connection.
    http::async_read(stream_, buffer_, parser, [&result](beast::error_code ec, std::size_t) { result = ec; });
    run_once(io_);
    if (result) return std::nullopt;
    return parser.release();
}

// Reads the head alone, because an event stream has no end to wait for; the body is then collected
// in received_ by read_some.
std::optional<Response> TestClient::read_stream_head()
{
    http::response_parser<http::string_body> parser;
    parser.body_limit(boost::none); // a large signal's length is no error
    beast::error_code result = asio::error::would_block;
    stream_.expires_after(limit_);
    http::async_read_header(stream_, buffer_, parser, [&result](beast::error_code ec, std::size_t) { result = ec; });
    run_once(io_);
    if (result) return std::nullopt;
    // The header read may already have taken in the start of the body. Those bytes begin received_
    // afresh, and buffer_ is emptied so that they are not read twice.
    received_ = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    return parser.release();
}

bool TestClient::read_some(std::chrono::steady_clock::time_point deadline, beast::error_code& ec)
{
    char chunk[65536];
    std::size_t got = 0;
    ec = asio::error::would_block;
    // An absolute time, so the loops below share one deadline over all their reads and a slow
    // trickle of bytes cannot extend it.
    stream_.expires_at(deadline);
    stream_.async_read_some(asio::buffer(chunk), [&](beast::error_code e, std::size_t n) {
        ec = e;
        got = n;
    });
    run_once(io_);
    received_.append(chunk, got);
    return !ec;
}

bool TestClient::receive_until(const std::string& text, std::size_t after)
{
    const auto deadline = std::chrono::steady_clock::now() + limit_;
    beast::error_code ec;
    // Searches the collected bytes again after each read, so text split across two reads is found.
    // A match must begin at after or later: in "abab", "ab" with after 1 matches at 2.
    while (received_.size() < after || received_.find(text, after) == std::string::npos)
        if (!read_some(deadline, ec)) return false;
    return true;
}

bool TestClient::receive_at_least(std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + limit_;
    beast::error_code ec;
    while (received_.size() < count)
        if (!read_some(deadline, ec)) return false;
    return true;
}

bool TestClient::closed_by_server()
{
    const auto deadline = std::chrono::steady_clock::now() + limit_;
    beast::error_code ec;
    // Reads on past data still under way, since the close shows only behind it. An end of stream
    // or a reset counts as closed; running into the deadline does not.
    while (read_some(deadline, ec)) {
    }
    return ec != beast::error::timeout;
}

std::string request_text(const std::string& method, const std::string& target, bool keep_alive)
{
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: net_tests\r\n" +
           (keep_alive ? "" : "Connection: close\r\n") + "\r\n";
}

std::optional<Response> fetch(const std::string& method, const std::string& target)
{
    return fetch_raw(request_text(method, target), method == "HEAD");
}

std::optional<Response> fetch_raw(const std::string& request, bool head_request)
{
    // Each call has its own connection, closed when client goes out of scope.
    TestClient client;
    if (!client.connect() || !client.send(request)) return std::nullopt;
    return client.read_response(head_request);
}

std::optional<Response> fetch_from(const char* from, const std::string& request)
{
    TestClient client;
    if (!client.connect(0, from) || !client.send(request)) return std::nullopt;
    // Reads the answer as one with a body, so request should not be a HEAD.
    return client.read_response();
}
