#include "whole_file.h"

#include "core/platform.h"

bool write_all_and_close(std::FILE* out, const std::string& bytes)
{
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fflush(out) == 0 && ok;
    return std::fclose(out) == 0 && ok;
}

namespace {

// A virus scanner, an indexer or a backup that reads the file at that moment
// holds it, and Windows refuses the replace; it lets go within moments. A few
// tries over at most a fifth of a second get past it.
constexpr int REPLACE_TRIES = 5;
constexpr int REPLACE_PAUSE_MS = 50;

bool replace_with_tries(const std::string& temporary, const std::string& destination)
{
    for (int tried = 1;; ++tried) {
        if (platform_replace_file(temporary.c_str(), destination.c_str())) return true;
        if (tried == REPLACE_TRIES) return false;
        platform_pause_ms(REPLACE_PAUSE_MS);
    }
}

} // namespace

WholeWrite write_whole_file(std::FILE* out, const std::string& temporary, const std::string& destination,
                            const std::string& bytes)
{
    WholeWrite result = WholeWrite::written;
    if (!write_all_and_close(out, bytes))
        result = WholeWrite::not_written;
    else if (!replace_with_tries(temporary, destination))
        result = WholeWrite::not_moved;
    if (result != WholeWrite::written) platform_remove_file(temporary.c_str());
    return result;
}
