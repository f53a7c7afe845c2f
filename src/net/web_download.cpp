// A signal download: the file is opened and checked on the disk thread, then
// sent one chunk at a time, each fetched from the shared cache (or the file)
// on the disk thread while this thread goes on writing events, which always
// go first.
#include "net/web_connection.h"

#include "net/disk_thread.h"
#include "net/http_rules.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

void Connection::start_download(const Reply& reply, const Request& request, bool head_only)
{
    Download download;
    download.content_type = reply.content_type;
    download.range = std::string(request[http::field::range]);
    download.if_range = request.count(http::field::if_range) > 0;
    download.head_only = head_only;
    download.keep_alive = request.keep_alive();
    download_ = std::move(download);
    ask_disk([path = reply.file](DiskSide& disk, DiskResult& result) { result.file = disk.store.open(path); });
}

// The job holds the connection only weakly: the timer keeps it, and ends the
// wait at the write timeout should the disk not answer (a hung network share).
void Connection::ask_disk(std::function<void(DiskSide&, DiskResult&)> work)
{
    disk_result_.reset();
    disk_timer_.expires_after(hub_->limits.write_timeout);
    disk_timer_.async_wait(guarded([this](beast::error_code) { on_disk_done(); }));
    const std::weak_ptr<Connection> weak = weak_from_this();
    const bool queued = run_on_disk_thread([disk = hub_->disk, weak, work = std::move(work)] {
        if (weak.expired() || disk->stopped()) return;
        DiskResult result;
        try {
            disk->fault("disk");
            work(*disk, result);
        } catch (...) {
            result = {};
            result.failed = true;
        }
        disk->post_back([weak, result = std::move(result)]() mutable {
            if (const std::shared_ptr<Connection> self = weak.lock()) {
                try {
                    self->take_disk_result(std::move(result));
                } catch (...) {
                    self->close();
                }
            }
        });
    });
    if (!queued) close();
}

void Connection::take_disk_result(DiskResult result)
{
    if (closed_) return;
    disk_result_ = std::move(result);
    disk_timer_.cancel();
}

void Connection::on_disk_done()
{
    if (closed_) return;
    if (!disk_result_ || disk_result_->failed) {
        close();
        return;
    }
    DiskResult result = std::move(*disk_result_);
    disk_result_.reset();
    if (!download_->file)
        on_opened(result.file);
    else
        on_chunk(result.chunk);
}

void Connection::on_opened(const std::shared_ptr<SignalFile>& file)
{
    Download& download = *download_;
    if (!file) {
        const bool head_only = download.head_only, keep_alive = download.keep_alive;
        download_.reset();
        answer(error_reply(404), head_only, keep_alive);
        return;
    }
    const std::uint64_t size = static_cast<std::uint64_t>(file->size());
    const ByteRange range = byte_range(download.range, size, download.if_range);
    if (range.kind == ByteRange::Kind::unsatisfiable) {
        Reply refusal = error_reply(416);
        refusal.content_range = content_range(range, size);
        refusal.byte_ranges = true;
        const bool head_only = download.head_only, keep_alive = download.keep_alive;
        download_.reset();
        answer(refusal, head_only, keep_alive);
        return;
    }
    Reply reply;
    reply.content_type = download.content_type;
    reply.cache_control = "no-store";
    reply.byte_ranges = true;
    download.next = 0;
    download.end = size;
    if (range.kind == ByteRange::Kind::part) {
        reply.status = 206;
        reply.content_range = content_range(range, size);
        download.next = range.first;
        download.end = range.last + 1;
    }
    download.file = file;
    stream_head_ = {};
    set_headers(stream_head_, reply);
    stream_head_.content_length(download.end - download.next);
    stream_head_.keep_alive(download.keep_alive);
    write_stream_head([this] {
        if (download_->head_only)
            end_download();
        else
            send_next_chunk();
    });
}

void Connection::send_next_chunk()
{
    Download& download = *download_;
    if (download.next >= download.end) {
        end_download();
        return;
    }
    const std::size_t index = static_cast<std::size_t>(download.next / SIGNAL_CHUNK_BYTES);
    ask_disk([file = download.file, index](DiskSide& disk, DiskResult& result) {
        result.chunk = disk.store.chunk(*file, index);
    });
}

void Connection::on_chunk(const std::shared_ptr<const SignalChunk>& chunk)
{
    if (closed_) return;
    // Events go before file bytes: a face waiting to be sent is queued ahead
    // of this, so stepping behind it costs the download a turn, nothing more.
    if (hub_->face_pending.load(std::memory_order_relaxed)) {
        asio::post(stream_.get_executor(), guarded([this, chunk] { on_chunk(chunk); }));
        return;
    }
    Download& download = *download_;
    const std::uint64_t chunk_start = download.next / SIGNAL_CHUNK_BYTES * SIGNAL_CHUNK_BYTES;
    const std::uint64_t from = download.next - chunk_start;
    // The file shrank under us: the length promised cannot be kept, so the client must see a cut.
    if (!chunk || from >= chunk->size()) {
        close();
        return;
    }
    const std::uint64_t to = std::min<std::uint64_t>(chunk->size(), download.end - chunk_start);
    download.sending = chunk;
    stream_.expires_after(hub_->limits.write_timeout);
    asio::async_write(stream_, asio::buffer(chunk->data() + from, static_cast<std::size_t>(to - from)),
                      guarded([this](beast::error_code ec, std::size_t sent) {
                          if (ec) {
                              close();
                              return;
                          }
                          download_->sending.reset();
                          download_->next += sent;
                          send_next_chunk();
                      }));
}

void Connection::end_download()
{
    const bool keep_alive = download_->keep_alive;
    download_.reset();
    next_request(keep_alive);
}
