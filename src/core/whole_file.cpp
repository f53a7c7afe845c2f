#include "whole_file.h"

#include "core/platform.h"

bool write_all_and_close(std::FILE* out, const std::string& bytes)
{
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fflush(out) == 0 && ok;
    return std::fclose(out) == 0 && ok;
}

WholeWrite write_whole_file(std::FILE* out, const std::string& temporary, const std::string& destination,
                            const std::string& bytes)
{
    WholeWrite result = WholeWrite::written;
    if (!write_all_and_close(out, bytes))
        result = WholeWrite::not_written;
    else if (!platform_replace_file(temporary.c_str(), destination.c_str()))
        result = WholeWrite::not_moved;
    if (result != WholeWrite::written) platform_remove_file(temporary.c_str());
    return result;
}
