// The page server: Boost.Beast over one io_context on a thread of its own.
// Connections are bounded in count, head size and time, and an event client
// that falls behind is dropped: no client can hold the memory or the thread.
#include "net/web_server.h"

#include "net/web_routes.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// After an error answer the client may still be sending: read and drop that
// for a moment, so that closing does not reset the answer away.
constexpr std::chrono::milliseconds LINGER{1000};
// When accepting fails (out of sockets), try again after a pause, not at once.
constexpr std::chrono::milliseconds ACCEPT_RETRY{50};

class Connection;

// What the connections of one server share. Lives as long as the last of
// them, which may outlast the server's thread by a moment at stop.
struct Hub {
    WebLimits limits;
    SiteContent site;
    int open = 0;     // counted against max_connections
    int refusing = 0; // only being told 503
    std::vector<std::weak_ptr<Connection>> listeners;
    std::shared_ptr<const WebSnapshot> shown; // the snapshot the texts below were made from
    std::shared_ptr<const std::string> json;
    std::shared_ptr<const std::string> event;
    std::shared_ptr<const std::string> retry_hint = std::make_shared<const std::string>("retry: 2000\n\n");
    std::shared_ptr<const std::string> keepalive = std::make_shared<const std::string>(":\n\n");
};

void prune(Hub& hub);

struct Server {
    asio::io_context io{1}; // first: destroyed last, after everything bound to it
    tcp::acceptor acceptor{io};
    asio::steady_timer keepalive_timer{io};
    asio::steady_timer accept_timer{io};
    std::shared_ptr<Hub> hub;
    unsigned short port = 0;
    bool notify_pending = false; // under publish_mutex
    std::thread thread;
};

// Start and stop are serialised; publish and the server pointer share the other mutex.
std::mutex control_mutex;
std::mutex publish_mutex;
std::shared_ptr<const WebSnapshot> published;
std::unique_ptr<Server> running;

// Takes the latest published snapshot; true when it is new to the hub.
bool refresh(Hub& hub)
{
    std::shared_ptr<const WebSnapshot> latest;
    {
        std::lock_guard<std::mutex> lock(publish_mutex);
        latest = published;
    }
    if (!latest) {
        static const auto nothing_yet = std::make_shared<const WebSnapshot>();
        latest = nothing_yet;
    }
    if (latest == hub.shown) return false;
    hub.shown = latest;
    hub.json = std::make_shared<const std::string>(snapshot_json(*latest));
    hub.event = std::make_shared<const std::string>("data: " + *hub.json + "\n\n");
    return true;
}

bool is_parse_error(const beast::error_code& ec)
{
    return ec.category() == beast::error_code(http::error::bad_target).category();
}

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, std::shared_ptr<Hub> hub, bool refused)
        : stream_(std::move(socket)), hub_(std::move(hub)), refused_(refused),
          buffer_(2 * hub_->limits.max_head_bytes + 1024)
    {
        ++(refused_ ? hub_->refusing : hub_->open);
    }

    ~Connection() { --(refused_ ? hub_->refusing : hub_->open); }

    void start()
    {
        if (refused_)
            answer(error_reply(503), false, false);
        else
            read_request();
    }

    // Queues one event text; a client already too far behind is dropped.
    void send_event(const std::shared_ptr<const std::string>& text)
    {
        if (closed_) return;
        if (events_.size() >= hub_->limits.max_queued_events) {
            close();
            return;
        }
        events_.push_back(text);
        if (!event_writing_) write_next_event();
    }

private:
    void read_request()
    {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(hub_->limits.max_head_bytes));
        parser_->body_limit(hub_->limits.max_head_bytes);
        stream_.expires_after(hub_->limits.request_timeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_request(ec); });
    }

    void on_request(beast::error_code ec)
    {
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
            answer(error_reply(431), false, false);
        else if (ec == http::error::body_limit)
            answer(error_reply(413), false, false);
        else if (ec == http::error::end_of_stream || ec == http::error::partial_message)
            close();
        else if (ec && is_parse_error(ec))
            answer(error_reply(400), false, false);
        else if (ec)
            close(); // timed out, reset or stopped
        else
            handle(parser_->get());
    }

    void handle(const http::request<http::string_body>& request)
    {
        const bool keep_alive = request.keep_alive();
        const bool head_only = request.method() == http::verb::head;
        if (request.method() != http::verb::get && !head_only) {
            answer(error_reply(405), false, keep_alive);
            return;
        }
        refresh(*hub_);
        const Reply reply = route_request(std::string(request.target()), hub_->site, *hub_->shown, hub_->json);
        if (reply.kind == ReplyKind::event_stream)
            open_event_stream(reply, head_only, keep_alive);
        else
            answer(reply, head_only, keep_alive);
    }

    template <class Body>
    void set_headers(http::response<Body>& response, const Reply& reply)
    {
        response.result(reply.status);
        response.version(11);
        response.set(http::field::content_type, reply.content_type);
        response.set(http::field::cache_control, reply.cache_control);
        response.set("X-Content-Type-Options", "nosniff");
        if (reply.allow) response.set(http::field::allow, reply.allow);
    }

    void answer(const Reply& reply, bool head_only, bool keep_alive)
    {
        response_ = {};
        set_headers(response_, reply);
        body_ = reply.body;
        if (head_only) {
            response_.content_length(body_->size());
        } else {
            response_.body() = {body_->data(), body_->size()};
            response_.prepare_payload();
        }
        response_.keep_alive(keep_alive);
        stream_.expires_after(hub_->limits.write_timeout);
        http::async_write(stream_, response_, [self = shared_from_this(), keep_alive](beast::error_code ec, std::size_t) {
            if (ec)
                self->close();
            else if (keep_alive)
                self->read_request();
            else
                self->finish();
        });
    }

    // The head without a length: the stream's body runs until either side closes.
    void open_event_stream(const Reply& reply, bool head_only, bool keep_alive)
    {
        event_head_ = {};
        set_headers(event_head_, reply);
        event_head_.keep_alive(true);
        event_head_writer_.emplace(event_head_);
        stream_.expires_after(hub_->limits.write_timeout);
        http::async_write_header(stream_, *event_head_writer_, [self = shared_from_this(), head_only, keep_alive](
                                                                    beast::error_code ec, std::size_t) {
            if (ec)
                self->close();
            else if (!head_only)
                self->follow_events();
            else if (keep_alive)
                self->read_request();
            else
                self->finish();
        });
    }

    void follow_events()
    {
        prune(*hub_);
        hub_->listeners.push_back(weak_from_this());
        watch_for_close();
        send_event(hub_->retry_hint);
        refresh(*hub_);
        send_event(hub_->event);
    }

    // An event client sends nothing more; reading tells when it has gone.
    void watch_for_close()
    {
        stream_.expires_never();
        stream_.async_read_some(asio::buffer(discard_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec)
                self->close();
            else
                self->watch_for_close();
        });
    }

    void write_next_event()
    {
        event_writing_ = true;
        stream_.expires_after(hub_->limits.write_timeout);
        asio::async_write(stream_, asio::buffer(*events_.front()),
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              self->event_writing_ = false;
                              if (ec || self->closed_) {
                                  self->close();
                                  return;
                              }
                              self->events_.pop_front();
                              if (!self->events_.empty()) self->write_next_event();
                          });
    }

    // The answer is out and the connection ends: send our FIN, then drop what
    // still comes in until the client closes or the linger time is up.
    void finish()
    {
        if (closed_) return;
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(LINGER);
        drain();
    }

    void drain()
    {
        stream_.async_read_some(asio::buffer(discard_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec)
                self->close();
            else
                self->drain();
        });
    }

    void close()
    {
        if (closed_) return;
        closed_ = true;
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    std::shared_ptr<Hub> hub_;
    const bool refused_;
    bool closed_ = false;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::span_body<const char>> response_;
    std::shared_ptr<const std::string> body_; // what response_ points into, kept until written
    http::response<http::empty_body> event_head_;
    std::optional<http::response_serializer<http::empty_body>> event_head_writer_;
    std::deque<std::shared_ptr<const std::string>> events_;
    bool event_writing_ = false;
    char discard_[512];
};

// Forgets event clients that have gone.
void prune(Hub& hub)
{
    std::erase_if(hub.listeners, [](const std::weak_ptr<Connection>& weak) { return weak.expired(); });
}

// Sends text to every event client.
void broadcast(Hub& hub, const std::shared_ptr<const std::string>& text)
{
    prune(hub);
    for (const std::weak_ptr<Connection>& weak : hub.listeners)
        if (std::shared_ptr<Connection> connection = weak.lock()) connection->send_event(text);
}

void admit(Server& server, tcp::socket socket)
{
    Hub& hub = *server.hub;
    const bool refused = hub.open >= hub.limits.max_connections;
    if (refused && hub.refusing >= hub.limits.max_connections) {
        beast::error_code ignored;
        socket.close(ignored);
        return;
    }
    std::make_shared<Connection>(std::move(socket), server.hub, refused)->start();
}

void accept_next(Server& server)
{
    server.acceptor.async_accept([&server](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (!ec) {
            admit(server, std::move(socket));
            accept_next(server);
            return;
        }
        server.accept_timer.expires_after(ACCEPT_RETRY);
        server.accept_timer.async_wait([&server](beast::error_code wait_ec) {
            if (!wait_ec) accept_next(server);
        });
    });
}

void schedule_keepalive(Server& server)
{
    if (server.hub->limits.keepalive_comment.count() <= 0) return;
    server.keepalive_timer.expires_after(server.hub->limits.keepalive_comment);
    server.keepalive_timer.async_wait([&server](beast::error_code ec) {
        if (ec) return;
        broadcast(*server.hub, server.hub->keepalive);
        schedule_keepalive(server);
    });
}

// Runs on the server's thread, after a publish.
void on_published(Server& server)
{
    {
        std::lock_guard<std::mutex> lock(publish_mutex);
        server.notify_pending = false;
    }
    if (refresh(*server.hub)) broadcast(*server.hub, server.hub->event);
}

bool port_taken(const beast::error_code& ec)
{
#ifdef _WIN32
    // A port held exclusively by another program answers "access denied".
    if (ec == asio::error::access_denied) return true;
#endif
    return ec == asio::error::address_in_use;
}

// Asio's acceptor constructor sets SO_REUSEADDR, which on Windows lets a
// second program bind a port in use; so each step is done here instead.
// Not SO_EXCLUSIVEADDRUSE either: Windows then keeps the port from a new
// bind while closed connections linger, and the director could not turn
// the server off and on again.
WebStart open_listener(tcp::acceptor& acceptor, unsigned short port)
{
    const tcp::endpoint endpoint(asio::ip::address_v4::any(), port);
    beast::error_code ec;
    acceptor.open(endpoint.protocol(), ec);
    if (ec) return WebStart::failed;
#ifndef _WIN32
    // On Linux it only allows a quick restart, never a second listener.
    beast::error_code ignored;
    acceptor.set_option(tcp::acceptor::reuse_address(true), ignored);
#endif
    acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return port_taken(ec) ? WebStart::port_in_use : WebStart::failed;
    return WebStart::started;
}

void run_server(Server* server)
{
    for (;;) {
        try {
            server->io.run();
            return;
        } catch (...) {
            // A handler failed (out of memory): its connection is gone, the rest goes on.
        }
    }
}

std::shared_ptr<Hub> make_hub(std::vector<WebAsset>& page, const WebLimits& limits)
{
    auto hub = std::make_shared<Hub>();
    hub->limits = limits;
    for (WebAsset& asset : page)
        hub->site.page.push_back(
            {asset.path, asset.content_type, std::make_shared<const std::string>(std::move(asset.body))});
    return hub;
}

void stop_running()
{
    std::unique_ptr<Server> server;
    {
        std::lock_guard<std::mutex> lock(publish_mutex);
        server = std::move(running);
    }
    if (!server) return;
    server->io.stop();
    if (server->thread.joinable()) server->thread.join();
    // Destroying the server drops the pending handlers, which close the connections.
}

WebStart start_server(unsigned short port, std::vector<WebAsset>& page, const WebLimits& limits)
{
    auto server = std::make_unique<Server>();
    server->hub = make_hub(page, limits);
    const WebStart opened = open_listener(server->acceptor, port);
    if (opened != WebStart::started) return opened;
    beast::error_code ec;
    server->port = server->acceptor.local_endpoint(ec).port();
    if (ec) return WebStart::failed;
    accept_next(*server);
    schedule_keepalive(*server);
    server->thread = std::thread(run_server, server.get());
    std::lock_guard<std::mutex> lock(publish_mutex);
    running = std::move(server);
    return WebStart::started;
}

} // namespace

WebStart web_server_start(unsigned short port, std::vector<WebAsset> page, WebLimits limits)
{
    std::lock_guard<std::mutex> lock(control_mutex);
    try {
        stop_running();
        return start_server(port, page, limits);
    } catch (...) {
        // Out of memory or threads: report it, never pass it on.
        return WebStart::failed;
    }
}

unsigned short web_server_port()
{
    std::lock_guard<std::mutex> lock(publish_mutex);
    return running ? running->port : 0;
}

void web_server_publish(std::shared_ptr<const WebSnapshot> snapshot)
{
    std::lock_guard<std::mutex> lock(publish_mutex);
    published = std::move(snapshot);
    if (!running || running->notify_pending) return;
    Server* server = running.get();
    try {
        asio::post(server->io, [server] { on_published(*server); });
        server->notify_pending = true;
    } catch (...) {
        // Out of memory: the next publish tries again.
    }
}

void web_server_stop()
{
    std::lock_guard<std::mutex> lock(control_mutex);
    stop_running();
}
