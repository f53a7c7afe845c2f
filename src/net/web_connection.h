// One client of the page server: its requests one after another, each answered
// whole, as an event stream, or as a signal file streamed in chunks from the
// disk thread. A failure in any of its steps ends this connection only.
#pragma once

#include "net/web_hub.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Connection : public EventListener, public std::enable_shared_from_this<Connection> {
public:
    // entry as admitted: refused is answered 503 at once, without reading a
    // request; on a reserve place only a control request is taken.
    Connection(boost::asio::ip::tcp::socket socket, std::shared_ptr<Hub> hub, boost::asio::ip::address from,
               Entry entry);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void start();

    void send_event(const std::shared_ptr<const std::string>& text) override;
    void send_face() override;
    void close() override;

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    // What the disk thread hands back for a download.
    struct DiskResult {
        bool failed = false;
        std::shared_ptr<SignalFile> file;
        std::shared_ptr<const SignalChunk> chunk;
    };

    struct Download {
        std::string content_type;
        std::string range;
        bool if_range = false;
        bool head_only = false;
        bool keep_alive = false;
        std::shared_ptr<SignalFile> file; // set once opened
        std::uint64_t next = 0;           // the next byte to send
        std::uint64_t end = 0;            // one past the last
        std::shared_ptr<const SignalChunk> sending;
    };

    // A completion handler for one step of this connection that keeps it alive
    // until then; an exception in the step closes this connection only.
    template <class Step>
    auto guarded(Step step)
    {
        return [self = shared_from_this(), step = std::move(step)](auto&&... args) mutable {
            try {
                step(args...);
            } catch (...) {
                self->close();
            }
        };
    }

    void read_request();
    void on_head(boost::beast::error_code ec);
    void on_read_error(boost::beast::error_code ec);
    void handle(const Request& request);
    bool is_remote_target() const;
    void read_remote_body();
    void handle_remote(std::uint64_t body_bytes);
    void await_outcome(const RemoteAnswer& decided, bool head_only, bool keep_alive);
    void set_headers(boost::beast::http::response_header<>& response, const Reply& reply);
    void answer(const Reply& reply, bool head_only, bool keep_alive);
    void write_stream_head(std::function<void()> then);
    void next_request(bool keep_alive);

    // Event streams, in web_event_stream.cpp.
    void open_event_stream(const Reply& reply, bool head_only, bool keep_alive);
    void follow_events();
    void watch_for_close();
    void write_next_event();

    // Signal downloads, in web_download.cpp.
    void start_download(const Reply& reply, const Request& request, bool head_only);
    void ask_disk(std::function<void(DiskSide&, DiskResult&)> work);
    void take_disk_result(DiskResult result);
    void on_disk_done();
    void on_opened(const std::shared_ptr<SignalFile>& file);
    void send_next_chunk();
    void on_chunk(const std::shared_ptr<const SignalChunk>& chunk);
    void end_download();

    void finish();
    void drain();
    void mark(PlaceStage stage);

    boost::beast::tcp_stream stream_;
    boost::asio::steady_timer disk_timer_;
    boost::asio::steady_timer outcome_timer_; // the wait for the clock's decision
    std::shared_ptr<Hub> hub_;
    const boost::asio::ip::address from_;
    std::string local_address_;
    const bool refused_;
    const bool reserve_;
    std::uint64_t place_ = 0; // none when refused
    bool closed_ = false;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::span_body<const char>> response_;
    std::shared_ptr<const std::string> body_; // what response_ points into, kept until written
    // The head of a response whose body follows apart: an event stream or a signal.
    boost::beast::http::response<boost::beast::http::empty_body> stream_head_;
    std::optional<boost::beast::http::response_serializer<boost::beast::http::empty_body>> stream_head_writer_;
    std::deque<std::shared_ptr<const std::string>> events_;
    std::size_t event_offset_ = 0; // bytes of the first event already written
    bool event_writing_ = false;  // waiting for a full socket
    bool face_sent_ = false;
    std::uint64_t face_generation_ = 0;
    std::optional<Download> download_;
    std::optional<DiskResult> disk_result_;
    char discard_[512];
};
