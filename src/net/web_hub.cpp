// Sending the face: by publish number, so that every publish newer than the
// last one sent reaches every event client, whichever request saw it first.
// And freeing a place for a newcomer.
#include "net/web_hub.h"

#include <chrono>

namespace {

// Takes up the latest publish when it is new to the hub. The texts are made
// before anything changes, so a failure leaves the hub as it was.
void refresh(Hub& hub)
{
    std::uint64_t generation = 0;
    std::shared_ptr<const WebSnapshot> latest = latest_published(generation);
    if (hub.shown && generation == hub.shown_generation) return;
    if (!latest) {
        static const auto nothing_yet = std::make_shared<const WebSnapshot>();
        latest = nothing_yet;
    }
    auto json = std::make_shared<const std::string>(snapshot_json(*latest));
    auto event = std::make_shared<const std::string>("data: " + *json + "\n\n");
    hub.shown = std::move(latest);
    hub.json = std::move(json);
    hub.event = std::move(event);
    hub.shown_generation = generation;
}

} // namespace

void prune(Hub& hub)
{
    std::erase_if(hub.listeners, [](const std::weak_ptr<EventListener>& weak) { return weak.expired(); });
}

void broadcast_latest(Hub& hub)
{
    refresh(hub);
    if (hub.sent_generation == hub.shown_generation) return;
    hub.sent_generation = hub.shown_generation;
    prune(hub);
    for (const std::weak_ptr<EventListener>& weak : hub.listeners)
        if (const std::shared_ptr<EventListener> connection = weak.lock()) {
            try {
                connection->send_face();
            } catch (...) {
                connection->close();
            }
        }
}

void broadcast(Hub& hub, const std::shared_ptr<const std::string>& text)
{
    prune(hub);
    for (const std::weak_ptr<EventListener>& weak : hub.listeners)
        if (const std::shared_ptr<EventListener> connection = weak.lock()) {
            try {
                connection->send_event(text);
            } catch (...) {
                connection->close();
            }
        }
}

void take_outcome(Hub& hub, std::uint64_t ticket, RemoteOutcome outcome)
{
    const auto found = hub.awaiting.find(ticket);
    if (found == hub.awaiting.end()) return;
    const std::function<void(RemoteOutcome)> take = std::move(found->second);
    hub.awaiting.erase(found);
    take(outcome);
}

void free_place(Hub& hub, std::uint64_t id)
{
    std::shared_ptr<EventListener> holder;
    const auto found = hub.holders.find(id);
    if (found != hub.holders.end()) {
        holder = found->second.lock();
        hub.holders.erase(found);
    }
    hub.places.release(id);
    if (holder) holder->close();
}

std::int64_t steady_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
