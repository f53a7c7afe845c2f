// The chunked cache of signal files: least recently used chunks go first, and
// a new version of a file drops the old one's chunks at once, so downloads of
// a file a sync tool keeps touching never pile up copies.
#include "net/signal_store.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

// Paths remembered without chunks, beyond which they are forgotten: the five
// slots and the files they held before.
constexpr std::size_t MAX_REMEMBERED_FILES = 16;

} // namespace

SignalChunk::SignalChunk(std::size_t size) : bytes_(new char[size]), size_(size)
{
    const std::size_t now = held += size;
    std::size_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

SignalChunk::~SignalChunk() { held -= size_; }

std::size_t signal_bytes_held() { return held.load(); }
std::size_t signal_bytes_peak() { return peak.load(); }
void reset_signal_bytes_peak() { peak.store(held.load()); }

void SignalStore::forget(Version& version)
{
    for (auto& [index, cached] : version.chunks) {
        bytes_ -= cached.chunk->size();
        recent_.erase(cached.place);
    }
    version.chunks.clear();
}

void SignalStore::evict_to(std::size_t budget)
{
    while (bytes_ > budget && !recent_.empty()) {
        const auto [path, index] = recent_.back();
        recent_.pop_back();
        const auto file = files_.find(path);
        if (file == files_.end()) continue;
        const auto it = file->second.chunks.find(index);
        if (it == file->second.chunks.end()) continue;
        bytes_ -= it->second.chunk->size();
        file->second.chunks.erase(it);
    }
}

std::shared_ptr<SignalFile> SignalStore::open(const std::string& path)
{
    std::shared_ptr<SignalFile> file = SignalFile::open(path);
    const auto known = files_.find(path);
    if (!file) {
        if (known != files_.end()) {
            forget(known->second);
            files_.erase(known);
        }
        return nullptr;
    }
    if (known == files_.end() && files_.size() >= MAX_REMEMBERED_FILES)
        std::erase_if(files_, [](const auto& entry) { return entry.second.chunks.empty(); });
    Version& version = files_[path];
    if (!(version.stamp == file->stamp())) {
        forget(version);
        version.stamp = file->stamp();
    }
    return file;
}

std::shared_ptr<const SignalChunk> SignalStore::chunk(SignalFile& file, std::size_t index)
{
    const long long offset = static_cast<long long>(index) * static_cast<long long>(SIGNAL_CHUNK_BYTES);
    if (offset < 0 || offset >= file.size()) return nullptr;
    const auto known = files_.find(file.path());
    Version* version = known != files_.end() && known->second.stamp == file.stamp() ? &known->second : nullptr;
    if (version) {
        const auto it = version->chunks.find(index);
        if (it != version->chunks.end()) {
            recent_.splice(recent_.begin(), recent_, it->second.place);
            return it->second.chunk;
        }
    }
    const std::size_t size = static_cast<std::size_t>(
        std::min<long long>(static_cast<long long>(SIGNAL_CHUNK_BYTES), file.size() - offset));
    auto piece = std::make_shared<SignalChunk>(size);
    if (!file.read_at(offset, piece->data(), size)) return nullptr;
    // An older version, still read by a download begun before the change, is
    // never cached: it goes with that download.
    if (version && size <= budget_) {
        recent_.emplace_front(file.path(), index);
        try {
            version->chunks[index] = {piece, recent_.begin()};
        } catch (...) {
            recent_.pop_front();
            throw;
        }
        bytes_ += size;
        evict_to(budget_);
    }
    return piece;
}
