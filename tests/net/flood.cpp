// The flood's thread: one pass over its connections every few milliseconds,
// reading what came (without waiting) and opening again what was closed.
// Closed with a reset, so that thousands of them leave no ports waiting.
#include "flood.h"

#include <chrono>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

namespace {

constexpr auto BETWEEN_ROUNDS = 20ms;
constexpr auto HEAD_LIMIT = 5s; // for an event stream's head, when it is opened

const char* const EVENTS_REQUEST = "GET /events HTTP/1.1\r\nHost: klok\r\n\r\n";
const char* const SLOW_REQUEST = "GET /state HTTP/1.1\r\nHost: klok\r\nUser-Agent: traag\r\n"; // no blank line

std::string loopback(int last) { return "127.0.0." + std::to_string(last); }

} // namespace

Flood::Flood(unsigned short port, FloodShape shape) : port_(port)
{
    for (int a = 0; a < shape.event_addresses; ++a)
        for (int i = 0; i < shape.per_address; ++i) lines_.push_back({loopback(50 + a), true, nullptr});
    for (int a = 0; a < shape.slow_addresses; ++a)
        for (int i = 0; i < shape.per_address; ++i) lines_.push_back({loopback(100 + a), false, nullptr});
    thread_ = std::thread([this] { run(); });
}

Flood::~Flood()
{
    stop_ = true;
    thread_.join();
    for (Line& line : lines_) drop(line);
}

bool Flood::wait_for_rounds(int rounds)
{
    const int until = rounds_ + rounds + 1;
    for (int i = 0; i < 1000 && rounds_ < until; ++i) std::this_thread::sleep_for(10ms);
    return rounds_ >= until;
}

void Flood::run()
{
    while (!stop_) {
        for (Line& line : lines_) {
            if (stop_) return;
            if (line.socket)
                look(line);
            else
                open(line);
        }
        ++rounds_;
        std::this_thread::sleep_for(BETWEEN_ROUNDS);
    }
}

// An event stream is opened only once its head has come, so that the slow
// requests after it find it following already.
void Flood::open(Line& line)
{
    auto socket = std::make_unique<tcp::socket>(io_);
    boost::system::error_code ec;
    socket->open(tcp::v4(), ec);
    if (!ec) socket->bind(tcp::endpoint(asio::ip::make_address_v4(line.from), 0), ec);
    if (!ec) socket->connect(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port_), ec);
    const std::string request = line.events ? EVENTS_REQUEST : SLOW_REQUEST;
    if (!ec) asio::write(*socket, asio::buffer(request), ec);
    if (!ec) socket->non_blocking(true, ec);
    if (ec) {
        ++failed_connects_;
        return;
    }
    line.socket = std::move(socket);
    if (!line.events) return;
    char head[512];
    const auto give_up = std::chrono::steady_clock::now() + HEAD_LIMIT;
    while (std::chrono::steady_clock::now() < give_up) {
        line.socket->read_some(asio::buffer(head), ec);
        if (ec != asio::error::would_block) break;
        std::this_thread::sleep_for(1ms);
    }
    if (ec) {
        ++events_closed_;
        drop(line);
    }
}

void Flood::look(Line& line)
{
    char got[4096];
    boost::system::error_code ec;
    const std::size_t n = line.socket->read_some(asio::buffer(got), ec);
    if (ec == asio::error::would_block) return;
    if (!ec && n > 0 && line.events) return; // the face, a comment
    if (line.events)
        ++events_closed_;
    else if (!ec && n > 0)
        ++slow_answered_;
    else
        ++slow_closed_;
    drop(line);
}

void Flood::drop(Line& line)
{
    if (!line.socket) return;
    boost::system::error_code ignored;
    line.socket->set_option(asio::socket_base::linger(true, 0), ignored);
    line.socket->close(ignored);
    line.socket.reset();
}
