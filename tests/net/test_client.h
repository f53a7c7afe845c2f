// A small HTTP client for the page server tests: raw bytes out, Beast's parser
// in, and every wait bounded, so a faulty server fails a test instead of
// hanging it.
#pragma once

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace http = boost::beast::http;

using Response = http::response<http::string_body>;

constexpr std::chrono::milliseconds CLIENT_LIMIT{5000};

class TestClient {
public:
    // Room for large reads: Beast reads no more than the buffer has room for.
    explicit TestClient(std::chrono::milliseconds limit = CLIENT_LIMIT) : limit_(limit) { buffer_.reserve(65536); }

    // Connects to 127.0.0.1 at port, or at the page server's port when 0,
    // from the loopback address from (another phone) when given.
    bool connect(unsigned short port = 0, const char* from = nullptr);
    bool send(const std::string& bytes);
    // One whole response; for a HEAD request no body is read.
    std::optional<Response> read_response(bool head_request = false);
    // The head of a response whose body runs until the close (an event stream);
    // body bytes that came with it start received().
    std::optional<Response> read_stream_head();
    // Reads on until text is among the body bytes received from offset after
    // on; false at a close or the limit.
    bool receive_until(const std::string& text, std::size_t after = 0);
    // Reads on until at least count body bytes have come; false at a close or the limit.
    bool receive_at_least(std::size_t count);
    // True when the server closes the connection within the limit; what it
    // sent before that is added to received().
    bool closed_by_server();
    const std::string& received() const { return received_; }

private:
    bool read_some(std::chrono::steady_clock::time_point deadline, boost::beast::error_code& ec);

    boost::asio::io_context io_;
    boost::beast::tcp_stream stream_{io_};
    boost::beast::flat_buffer buffer_;
    std::chrono::milliseconds limit_;
    std::string received_;
};

// A request with the headers a browser would at least send.
std::string request_text(const std::string& method, const std::string& target, bool keep_alive = false);

// One request on a fresh connection; nullopt when no response came.
std::optional<Response> fetch(const std::string& method, const std::string& target);
// The same for a request written out in full.
std::optional<Response> fetch_raw(const std::string& request, bool head_request = false);
// A request written out in full, from the loopback address from (another phone).
std::optional<Response> fetch_from(const char* from, const std::string& request);
