// The page server: Boost.Beast over one io_context on a thread of its own,
// with file work on the disk thread. This file starts and stops it, accepts
// and admits connections, and carries each publish to the event clients.
#include "net/web_server.h"

#include "net/web_connection.h"
#include "net/web_hub.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>

#include <mutex>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

// When accepting fails (out of sockets), try again after a pause, not at once.
constexpr std::chrono::milliseconds ACCEPT_RETRY{50};
// Connections taken from the backlog at once after each accept (accept_waiting).
constexpr int ACCEPT_BURST = 64;

struct Server {
    asio::io_context io{1}; // first: destroyed last, after everything bound to it
    tcp::acceptor acceptor{io};
    asio::steady_timer keepalive_timer{io};
    asio::steady_timer accept_timer{io};
    std::shared_ptr<Hub> hub;
    unsigned short port = 0;
    std::thread thread;
};

// Start and stop are serialised; publish and the server pointer share the other mutex.
std::mutex control_mutex;
std::mutex publish_mutex;
std::shared_ptr<const WebSnapshot> published;
std::uint64_t publish_count = 0; // rises with every publish, whatever the snapshot says
std::unique_ptr<Server> running;

// Control from phones, as last set; kept across restarts. Its own mutex: the
// window's thread sets it while the server's thread reads it.
std::mutex remote_mutex;
RemoteSettings remote_settings;
std::function<void(RemoteAction)> remote_deliver;
std::function<void(RemoteAction, std::uint64_t, const std::string&)> remote_deliver_awaited;

// A place for the connection within its address's fair share, taken from a
// connection that gives way if need be (web_places.h), or else a 503 while
// there are places for refusals (each held for a moment only), or else a
// plain close.
void admit(Server& server, tcp::socket socket)
{
    Hub& hub = *server.hub;
    hub.fault("accept");
    beast::error_code ec;
    const asio::ip::address from = socket.remote_endpoint(ec).address();
    if (ec) return; // gone already
    const std::string address = from.to_string();
    const std::int64_t now = steady_ms();
    hub.places.note_arrival(address, now);
    const Admission admission =
        admit_newcomer(hub.places.all(), hub.places.arrivals(), address, hub.refusing, hub.limits, now);
    if (admission.entry == Entry::dropped) return;
    if (admission.evict) free_place(hub, admission.evict);
    std::make_shared<Connection>(std::move(socket), server.hub, from, admission.entry)->start();
}

void admit_one(Server& server, tcp::socket socket)
{
    try {
        admit(server, std::move(socket));
    } catch (...) {
        // That connection is dropped (its socket closes); the next is accepted as ever.
    }
}

// The select() reactor of the Windows build takes one connection per round of
// select(), which under a flood costs milliseconds: a phone's connection would
// wait behind hundreds in the backlog. So each round also takes in, without
// waiting, those already there, up to a bound.
void accept_waiting(Server& server)
{
    for (int taken = 0; taken < ACCEPT_BURST; ++taken) {
        beast::error_code ec;
        tcp::socket socket(server.io);
        server.acceptor.accept(socket, ec);
        if (ec) return; // none waiting; a failure is met by the next asynchronous accept
        admit_one(server, std::move(socket));
    }
}

void accept_next(Server& server)
{
    server.acceptor.async_accept([&server](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (!ec) {
            admit_one(server, std::move(socket));
            accept_waiting(server);
            accept_next(server);
            return;
        }
        server.accept_timer.expires_after(ACCEPT_RETRY);
        server.accept_timer.async_wait([&server](beast::error_code wait_ec) {
            if (!wait_ec) accept_next(server);
        });
    });
}

// Rearmed before the comment goes out, so that no failure in sending it stops the next.
void schedule_keepalive(Server& server)
{
    if (server.hub->limits.keepalive_comment.count() <= 0) return;
    server.keepalive_timer.expires_after(server.hub->limits.keepalive_comment);
    server.keepalive_timer.async_wait([&server](beast::error_code ec) {
        if (ec) return;
        schedule_keepalive(server);
        try {
            server.hub->fault("keepalive");
            broadcast(*server.hub, server.hub->keepalive);
        } catch (...) {
            // This comment is lost; the clients hear the next one.
        }
    });
}

// Runs on the server's thread, after a publish.
void on_published(Server& server)
{
    {
        std::lock_guard<std::mutex> lock(publish_mutex);
        server.hub->face_pending = false;
    }
    try {
        broadcast_latest(*server.hub);
    } catch (...) {
        // Out of memory: the face goes out with the next publish or request.
    }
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
    // So that accept_waiting never waits.
    acceptor.non_blocking(true, ec);
    if (ec) return WebStart::failed;
    return WebStart::started;
}

void run_server(Server* server)
{
    for (;;) {
        try {
            server->io.run();
            return;
        } catch (...) {
            // Every handler catches its own failures; this is the last resort.
        }
    }
}

std::shared_ptr<Hub> make_hub(Server& server, std::vector<WebAsset>& page, const WebLimits& limits)
{
    auto hub = std::make_shared<Hub>();
    hub->limits = limits;
    for (WebAsset& asset : page)
        hub->site.page.push_back(
            {asset.path, asset.content_type, std::make_shared<const std::string>(std::move(asset.body))});
    hub->disk = std::make_shared<DiskSide>(server.io, limits.test_fault);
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
    // File jobs still queued or running find the way back closed.
    server->hub->disk->close();
    // Destroying the server drops the pending handlers, which close the connections.
}

// Once for the process, never cleaned up. The program (winsock_on_demand.cpp)
// leaves Winsock to the first start; elsewhere Asio has started it already and
// this only counts once more.
bool winsock_started()
{
#ifdef _WIN32
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
#else
    return true;
#endif
}

WebStart start_server(unsigned short port, std::vector<WebAsset>& page, const WebLimits& limits)
{
    if (!winsock_started()) return WebStart::failed;
    auto server = std::make_unique<Server>();
    server->hub = make_hub(*server, page, limits);
    const WebStart opened = open_listener(server->acceptor, port);
    if (opened != WebStart::started) return opened;
    beast::error_code ec;
    server->port = server->acceptor.local_endpoint(ec).port();
    if (ec) return WebStart::failed;
    server->hub->port = server->port;
    reset_signal_bytes_peak();
    accept_next(*server);
    schedule_keepalive(*server);
    server->thread = std::thread(run_server, server.get());
    std::lock_guard<std::mutex> lock(publish_mutex);
    running = std::move(server);
    return WebStart::started;
}

} // namespace

std::shared_ptr<const WebSnapshot> latest_published(std::uint64_t& generation)
{
    std::lock_guard<std::mutex> lock(publish_mutex);
    generation = publish_count;
    return published;
}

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
    ++publish_count;
    if (!running || running->hub->face_pending) return;
    Server* server = running.get();
    try {
        asio::post(server->io, [server] { on_published(*server); });
        server->hub->face_pending = true;
    } catch (...) {
        // Out of memory: the next publish, or any request, sends it.
    }
}

void web_server_stop()
{
    std::lock_guard<std::mutex> lock(control_mutex);
    stop_running();
}

WebSignalMemory web_server_signal_memory() { return {signal_bytes_held(), signal_bytes_peak()}; }

std::size_t web_signal_memory_bound(const WebLimits& limits)
{
    return SIGNAL_CACHE_BYTES + (static_cast<std::size_t>(limits.max_connections) + 1) * SIGNAL_CHUNK_BYTES;
}

void web_server_set_remote(WebRemote remote)
{
    std::lock_guard<std::mutex> lock(remote_mutex);
    remote_settings.on = remote.on;
    remote_settings.secret = std::move(remote.secret);
    remote_settings.hosts = std::move(remote.hosts);
    remote_deliver = std::move(remote.deliver);
    remote_deliver_awaited = std::move(remote.deliver_awaited);
}

RemoteAnswer remote_request(Hub& hub, const RemoteRequest& request)
{
    std::function<void(RemoteAction)> deliver;
    std::function<void(RemoteAction, std::uint64_t, const std::string&)> deliver_awaited;
    RemoteAnswer answer;
    {
        std::lock_guard<std::mutex> lock(remote_mutex);
        answer = remote_decide(hub.remote, remote_settings, request, steady_ms());
        if (answer.deliver) {
            // deliver has no text to give a message: that goes on only awaited.
            if (answer.action != RemoteAction::message) deliver = remote_deliver;
            deliver_awaited = remote_deliver_awaited;
        }
    }
    // Called without the lock, so a deliver that sets the settings cannot hang.
    // The decision cannot come back before the caller waits for it: it comes
    // on this same thread.
    if (deliver_awaited) {
        answer.ticket = ++hub.last_ticket;
        deliver_awaited(answer.action, answer.ticket, answer.message);
    } else if (deliver) {
        deliver(answer.action);
    }
    return answer;
}

void web_server_answer(std::uint64_t ticket, RemoteOutcome outcome)
{
    std::lock_guard<std::mutex> lock(publish_mutex);
    if (!running) return;
    std::shared_ptr<Hub> hub = running->hub;
    try {
        asio::post(running->io, [hub, ticket, outcome] { take_outcome(*hub, ticket, outcome); });
    } catch (...) {
        // Out of memory: the request's wait runs out and says only "received".
    }
}
