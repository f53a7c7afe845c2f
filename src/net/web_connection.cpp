// A connection's requests and answers: the head is read and checked before
// any body, the target must name this server, a control request is judged by
// the guard, and every answer carries a Date. Each step marks the stage of
// the connection's place, by which admission picks who gives way.
#include "net/web_connection.h"

#include "net/http_rules.h"
#include "net/remote_guard.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// After an error answer the client may still be sending: read and drop that
// for a moment, so that closing does not reset the answer away.
constexpr std::chrono::milliseconds LINGER_TIME{1000};

bool is_parse_error(const beast::error_code& ec)
{
    return ec.category() == beast::error_code(http::error::bad_target).category();
}

// A header's value; one sent twice counts as empty, which matches nothing.
std::optional<std::string_view> single_field(const http::request_header<>& head, std::string_view name)
{
    const auto count = head.count(name);
    if (count == 0) return std::nullopt;
    if (count > 1) return std::string_view();
    return head[name];
}

} // namespace

Connection::Connection(tcp::socket socket, std::shared_ptr<Hub> hub, asio::ip::address from, Entry entry)
    : stream_(std::move(socket)), disk_timer_(stream_.get_executor()), outcome_timer_(stream_.get_executor()),
      hub_(std::move(hub)), from_(from),
      refused_(entry == Entry::refused), reserve_(entry == Entry::reserve),
      buffer_(2 * hub_->limits.max_head_bytes + 1024)
{
    beast::error_code ec;
    const tcp::endpoint local = stream_.socket().local_endpoint(ec);
    if (!ec) local_address_ = local.address().to_string();
    // Counted last: nothing after this may fail, or the destructor would not undo it.
    if (refused_)
        ++hub_->refusing;
    else
        place_ = hub_->places.add(from_.to_string(), reserve_, steady_ms());
}

Connection::~Connection()
{
    if (refused_) {
        --hub_->refusing;
        return;
    }
    // Already done when the place was taken for a newcomer.
    hub_->holders.erase(place_);
    hub_->places.release(place_);
}

void Connection::start()
{
    if (refused_) {
        answer(error_reply(503), false, false);
        return;
    }
    hub_->holders[place_] = weak_from_this();
    read_request();
}

void Connection::close()
{
    if (closed_) return;
    closed_ = true;
    try {
        disk_timer_.cancel();
        outcome_timer_.cancel();
    } catch (...) {
        // Its wait then ends at its deadline instead.
    }
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
}

void Connection::read_request()
{
    mark(PlaceStage::waiting);
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(hub_->limits.max_head_bytes));
    parser_->body_limit(hub_->limits.max_head_bytes);
    stream_.expires_after(hub_->limits.request_timeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            guarded([this](beast::error_code ec, std::size_t) { on_head(ec); }));
}

// No request of ours needs a body (a control request may bring a tiny one):
// one announced by Transfer-Encoding is refused before it is waited for, and
// a smuggled second request with it.
void Connection::on_head(beast::error_code ec)
{
    if (ec) {
        on_read_error(ec);
        return;
    }
    if (parser_->get().count(http::field::transfer_encoding) > 0) {
        answer(error_reply(400), false, false);
        return;
    }
    // A place kept for control requests is no place for any other.
    if (reserve_ && !is_remote_target()) {
        answer(error_reply(503), false, false);
        return;
    }
    if (is_remote_target()) {
        read_remote_body();
        return;
    }
    if (parser_->is_done()) {
        handle(parser_->get());
        return;
    }
    // A body by Content-Length, within the limit: read and ignored.
    http::async_read(stream_, buffer_, *parser_, guarded([this](beast::error_code body_ec, std::size_t) {
        if (body_ec)
            on_read_error(body_ec);
        else
            handle(parser_->get());
    }));
}

void Connection::on_read_error(beast::error_code ec)
{
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
        answer(error_reply(431), false, false);
    else if (ec == http::error::body_limit)
        answer(error_reply(413), false, false);
    else if (ec == http::error::end_of_stream || ec == http::error::partial_message)
        close();
    else if (is_parse_error(ec))
        answer(error_reply(400), false, false);
    else
        close(); // timed out, reset or stopped
}

void Connection::handle(const Request& request)
{
    mark(PlaceStage::answering);
    const bool keep_alive = request.keep_alive();
    const bool head_only = request.method() == http::verb::head;
    if (request.method() != http::verb::get && !head_only) {
        answer(error_reply(405), false, keep_alive);
        return;
    }
    hub_->fault("request");
    const std::optional<std::string> target = origin_target(request.target(), local_address_, hub_->port);
    if (!target) {
        answer(error_reply(400), false, false);
        return;
    }
    broadcast_latest(*hub_);
    const Reply reply = route_request(*target, hub_->site, *hub_->shown, hub_->json);
    if (reply.kind == ReplyKind::signal_file)
        start_download(reply, request, head_only);
    else if (reply.kind == ReplyKind::event_stream)
        open_event_stream(reply, head_only, keep_alive);
    else
        answer(reply, head_only, keep_alive);
}

bool Connection::is_remote_target() const
{
    const std::optional<std::string> target = origin_target(parser_->get().target(), local_address_, hub_->port);
    return target && is_remote_path(*target);
}

// A control request's body is read only when it is small enough to be taken;
// a larger one is refused from its head alone, and the connection closed.
void Connection::read_remote_body()
{
    const std::uint64_t announced = parser_->content_length().value_or(0);
    if (parser_->is_done() || announced > REMOTE_MAX_MESSAGE_BODY) {
        handle_remote(announced);
        return;
    }
    http::async_read(stream_, buffer_, *parser_, guarded([this, announced](beast::error_code ec, std::size_t) {
        if (ec)
            on_read_error(ec);
        else
            handle_remote(announced);
    }));
}

void Connection::handle_remote(std::uint64_t body_bytes)
{
    mark(PlaceStage::answering);
    hub_->fault("request");
    const Request& request = parser_->get();
    const std::string target = *origin_target(request.target(), local_address_, hub_->port);
    const std::string address = from_.to_string();
    RemoteRequest asked;
    asked.method = request.method_string();
    asked.target = target;
    asked.host = single_field(request, "Host");
    asked.origin = single_field(request, "Origin");
    asked.secret = single_field(request, REMOTE_SECRET_HEADER);
    asked.body_bytes = body_bytes;
    asked.body = request.body();
    asked.address = address;
    asked.port = hub_->port;
    const RemoteAnswer decided = remote_request(*hub_, asked);
    const bool body_left = !parser_->is_done();
    // A kept place serves one command, then is free again.
    const bool keep_alive = request.keep_alive() && !body_left && !reserve_;
    const bool head_only = request.method() == http::verb::head;
    if (decided.ticket) {
        await_outcome(decided, head_only, keep_alive);
        return;
    }
    answer(remote_reply(decided), head_only, keep_alive);
}

// The clock decides on its own thread; this request alone waits, with a bound.
// Whichever comes first answers: the decision, or the time, which says only
// that the command was received. The other is let be.
void Connection::await_outcome(const RemoteAnswer& decided, bool head_only, bool keep_alive)
{
    const std::uint64_t ticket = decided.ticket;
    const Reply received = remote_reply(decided);
    std::weak_ptr<Connection> weak = weak_from_this();
    hub_->awaiting[ticket] = [weak, head_only, keep_alive](RemoteOutcome outcome) {
        const std::shared_ptr<Connection> self = weak.lock();
        if (!self || self->closed_) return;
        try {
            self->outcome_timer_.cancel();
            self->answer(outcome_reply(outcome), head_only, keep_alive);
        } catch (...) {
            self->close();
        }
    };
    outcome_timer_.expires_after(std::chrono::milliseconds(REMOTE_ANSWER_WAIT_MS));
    outcome_timer_.async_wait(guarded([this, ticket, received, head_only, keep_alive](beast::error_code ec) {
        // Gone from the list in every case, so that a closed request leaves nothing behind.
        const bool still_waiting = hub_->awaiting.erase(ticket) > 0;
        if (ec || closed_ || !still_waiting) return;
        answer(received, head_only, keep_alive);
    }));
}

void Connection::set_headers(http::response_header<>& response, const Reply& reply)
{
    response.result(reply.status);
    response.version(11);
    response.set(http::field::date, http_date(std::chrono::system_clock::now()));
    if (reply.status != 204) response.set(http::field::content_type, reply.content_type);
    response.set(http::field::cache_control, reply.cache_control);
    response.set("X-Content-Type-Options", "nosniff");
    if (reply.allow) response.set(http::field::allow, reply.allow);
    if (reply.retry_after) response.set(http::field::retry_after, reply.retry_after);
    if (reply.byte_ranges) response.set(http::field::accept_ranges, "bytes");
    if (!reply.content_range.empty()) response.set(http::field::content_range, reply.content_range);
}

void Connection::answer(const Reply& reply, bool head_only, bool keep_alive)
{
    mark(PlaceStage::answering);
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
    http::async_write(stream_, response_, guarded([this, keep_alive](beast::error_code ec, std::size_t) {
        if (ec)
            close();
        else
            next_request(keep_alive);
    }));
}

// Writes stream_head_, then runs then.
void Connection::write_stream_head(std::function<void()> then)
{
    stream_head_writer_.emplace(stream_head_);
    stream_.expires_after(hub_->limits.write_timeout);
    http::async_write_header(stream_, *stream_head_writer_,
                             guarded([this, then = std::move(then)](beast::error_code ec, std::size_t) {
                                 if (ec)
                                     close();
                                 else
                                     then();
                             }));
}

void Connection::next_request(bool keep_alive)
{
    if (keep_alive)
        read_request();
    else
        finish();
}

// The answer is out and the connection ends: send our FIN, then drop what
// still comes in until the client closes or the linger time is up.
void Connection::finish()
{
    if (closed_) return;
    mark(PlaceStage::closing);
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(LINGER_TIME);
    drain();
}

void Connection::drain()
{
    stream_.async_read_some(asio::buffer(discard_), guarded([this](beast::error_code ec, std::size_t) {
        if (ec)
            close();
        else
            drain();
    }));
}

// A refused connection has no place, and one that gave way has none left: both are let be.
void Connection::mark(PlaceStage stage) { hub_->places.set_stage(place_, stage, steady_ms()); }
