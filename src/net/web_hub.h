// What the connections of one page server share: its limits and page, the
// latest face as texts ready to send, the event clients, the counts that
// admission checks, and the way to the disk thread. Server's thread only.
#pragma once

#include "net/remote_guard.h"
#include "net/signal_store.h"
#include "net/web_routes.h"
#include "net/web_limits.h"
#include "net/web_places.h"
#include "core/web_snapshot.h"

#include <boost/asio.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// An event client as the hub sees it: it takes faces and events, and can be
// closed (any connection can, when its place is taken from it).
class EventListener {
public:
    // Queues one event text; a client already too far behind is dropped.
    virtual void send_event(const std::shared_ptr<const std::string>& text) = 0;
    // Queues the hub's face when this client has not had it yet.
    virtual void send_face() = 0;
    virtual void close() = 0;

protected:
    ~EventListener() = default;
};

// What a server's file jobs share with it: the cache, the test hook, and the
// way back to the server's thread, closed at stop, since a job may outlive
// the server.
class DiskSide {
public:
    DiskSide(boost::asio::io_context& io, std::function<void(const char*)> fault)
        : io_(&io), fault_(std::move(fault)) {}

    SignalStore store; // disk thread only

    void fault(const char* step) const
    {
        if (fault_) fault_(step);
    }

    bool stopped()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return io_ == nullptr;
    }

    // Runs handler on the server's thread, unless the server has stopped.
    template <class Handler>
    void post_back(Handler&& handler)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (io_) boost::asio::post(*io_, std::forward<Handler>(handler));
    }

    // Before the server's io_context goes.
    void close()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        io_ = nullptr;
    }

private:
    std::mutex mutex_;
    boost::asio::io_context* io_;
    const std::function<void(const char*)> fault_;
};

// Lives as long as the last connection, which may outlast the server's
// thread by a moment at stop.
struct Hub {
    WebLimits limits;
    SiteContent site;
    unsigned short port = 0;
    Places places;    // every connection but those told 503, against the limits
    int refusing = 0; // only being told 503
    // The connection on each place, to close one that gives way.
    std::map<std::uint64_t, std::weak_ptr<EventListener>> holders;
    std::vector<std::weak_ptr<EventListener>> listeners;
    std::uint64_t shown_generation = 0; // the publish the texts below were made from
    std::uint64_t sent_generation = 0;  // the last publish sent to the event clients
    std::shared_ptr<const WebSnapshot> shown;
    std::shared_ptr<const std::string> json;
    std::shared_ptr<const std::string> event;
    std::shared_ptr<const std::string> retry_hint = std::make_shared<const std::string>("retry: 2000\n\n");
    std::shared_ptr<const std::string> keepalive = std::make_shared<const std::string>(":\n\n");
    std::shared_ptr<DiskSide> disk;
    // Wrong secrets and the last command of control requests; a new server starts afresh.
    RemoteGuard remote;
    // Commands handed to the clock whose requests wait for its decision, by ticket.
    std::uint64_t last_ticket = 0;
    std::map<std::uint64_t, std::function<void(RemoteOutcome)>> awaiting;
    // A publish waits on the server's thread to be sent: file bytes step
    // aside for it. Set and cleared under the publish mutex, read anywhere.
    std::atomic<bool> face_pending{false};

    void fault(const char* step) const
    {
        if (limits.test_fault) limits.test_fault(step);
    }
};

// The latest snapshot handed to web_server_publish (nullptr before the first)
// and the number of that publish; any thread.
std::shared_ptr<const WebSnapshot> latest_published(std::uint64_t& generation);

// Decides a control request by the settings of web_server_set_remote and
// hands an accepted action to their deliver; on the server's thread.
RemoteAnswer remote_request(Hub& hub, const RemoteRequest& request);

// The clock's decision on the command of ticket, to the request that waits
// for it, if one still does; on the server's thread.
void take_outcome(Hub& hub, std::uint64_t ticket, RemoteOutcome outcome);

// Makes the hub's texts from the latest publish and sends that face to every
// event client still without it. Called wherever the face is looked at, so a
// new face can never be taken up without being sent.
void broadcast_latest(Hub& hub);

// Sends text to every event client.
void broadcast(Hub& hub, const std::shared_ptr<const std::string>& text);

// Forgets event clients that have gone.
void prune(Hub& hub);

// Frees a place at once and closes its connection, for a newcomer.
void free_place(Hub& hub, std::uint64_t id);

// Steady milliseconds, for the guard and the places.
std::int64_t steady_ms();
