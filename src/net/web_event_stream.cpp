// An event stream: the face at once and each new one after it, keepalive
// comments between, and a client that falls too far behind is dropped. Event
// streams never take the places kept for short requests.
#include "net/web_connection.h"

namespace asio = boost::asio;
namespace beast = boost::beast;

void Connection::send_event(const std::shared_ptr<const std::string>& text)
{
    if (closed_) return;
    if (events_.size() >= hub_->limits.max_queued_events) {
        close();
        return;
    }
    events_.push_back(text);
    if (!event_writing_) write_next_event();
}

void Connection::send_face()
{
    if (face_sent_ && face_generation_ >= hub_->shown_generation) return;
    face_sent_ = true;
    face_generation_ = hub_->shown_generation;
    send_event(hub_->event);
}

// The head without a length: the stream's body runs until either side closes.
// The last places are kept for the page, the state and the signals.
void Connection::open_event_stream(const Reply& reply, bool head_only, bool keep_alive)
{
    if (!head_only) {
        const int most = hub_->limits.max_connections - hub_->limits.reserved_for_requests;
        if (hub_->places.count(PlaceStage::events) >= most) {
            answer(error_reply(503), false, false);
            return;
        }
        mark(PlaceStage::events);
    }
    stream_head_ = {};
    set_headers(stream_head_, reply);
    stream_head_.keep_alive(true);
    write_stream_head([this, head_only, keep_alive] {
        if (head_only)
            next_request(keep_alive);
        else
            follow_events();
    });
}

void Connection::follow_events()
{
    // Events are written straight away when they fit (write_next_event).
    stream_.socket().non_blocking(true);
    broadcast_latest(*hub_);
    prune(*hub_);
    hub_->listeners.push_back(weak_from_this());
    watch_for_close();
    send_event(hub_->retry_hint);
    send_face();
}

// An event client sends nothing more; reading tells when it has gone.
void Connection::watch_for_close()
{
    stream_.expires_never();
    stream_.async_read_some(asio::buffer(discard_), guarded([this](beast::error_code ec, std::size_t) {
        if (ec)
            close();
        else
            watch_for_close();
    }));
}

// Most events fit the socket's buffer at once, and are written here without a
// round through the reactor, which costs a system call per client with the
// select() Windows builds use. Only a full socket waits, within the write timeout.
void Connection::write_next_event()
{
    while (!events_.empty()) {
        const std::string& text = *events_.front();
        beast::error_code ec;
        event_offset_ += stream_.socket().write_some(
            asio::buffer(text.data() + event_offset_, text.size() - event_offset_), ec);
        if (ec && ec != asio::error::would_block) {
            close();
            return;
        }
        if (event_offset_ < text.size()) break;
        events_.pop_front();
        event_offset_ = 0;
    }
    if (events_.empty()) return;
    const std::string& text = *events_.front();
    event_writing_ = true;
    stream_.expires_after(hub_->limits.write_timeout);
    asio::async_write(stream_, asio::buffer(text.data() + event_offset_, text.size() - event_offset_),
                      guarded([this](beast::error_code ec, std::size_t) {
                          event_writing_ = false;
                          if (ec || closed_) {
                              close();
                              return;
                          }
                          events_.pop_front();
                          event_offset_ = 0;
                          write_next_event();
                      }));
}

