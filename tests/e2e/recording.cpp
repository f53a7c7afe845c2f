// The recorder as a Linux process beside Wine: started through /bin/sh with its
// pid echoed back, watched through the size of its file, ended with kill.
#include "recording.h"

#include "driver.h"
#include "linux_command.h"

#include <windows.h>

#include <cstdlib>

namespace {

// Samples arrive in blocks of the requested latency; a short request keeps a
// sample's place in the file close to the time it was played.
const char* const RECORDER = "parec -d rec.monitor --latency-msec=10 --format=s16le --rate=44100 --channels=1 "
                             "--file-format=wav ";
constexpr long long HEADER_BYTES = 44;
// A fifth of a second of samples: the sink is running and no longer catching up.
constexpr long long FLOWING_BYTES = HEADER_BYTES + 44100 * 2 / 5;
// The null sink of a server that was idle may take two seconds to start its clock.
constexpr DWORD FLOWING_TIMEOUT_MS = 8000;

} // namespace

Recording::~Recording() { stop(); }

long long Recording::bytes_now() const
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (file_.empty() || !GetFileAttributesExA(file_.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool Recording::start(const std::string& file, const std::string& scratch_folder)
{
    stop();
    file_ = file;
    scratch_ = scratch_folder;
    why_.clear();
    DeleteFileA(file.c_str());
    // The folder exists, the file not yet: Wine translates the folder's path.
    const std::string slash = file.substr(0, file.find_last_of('\\'));
    const std::string unix_file = unix_path(slash) + "/" + file.substr(slash.size() + 1);
    const std::string pid = linux_output(std::string(RECORDER) + shell_quoted(unix_file) +
                                             " >/dev/null 2>&1 & echo $!",
                                         scratch_);
    pid_ = std::atoi(pid.c_str());
    if (pid_ <= 0) {
        why_ = "parec did not start: " + pid;
        pid_ = 0;
        return false;
    }
    if (!wait_until([this] { return bytes_now() >= FLOWING_BYTES; }, FLOWING_TIMEOUT_MS)) {
        why_ = "parec wrote " + std::to_string(bytes_now()) + " bytes; is the sound server (tests/sound_server.sh) running?";
        stop();
        return false;
    }
    return true;
}

bool Recording::stop()
{
    if (pid_ <= 0) return true;
    const std::string id = std::to_string(pid_);
    pid_ = 0;
    // parec finishes its header when it is asked to end; wait until it is gone.
    const std::string done =
        linux_output("kill " + id + " 2>/dev/null; n=0; while kill -0 " + id +
                         " 2>/dev/null && [ $n -lt 200 ]; do sleep 0.02; n=$((n+1)); done; echo stopped",
                     scratch_);
    return done.find("stopped") != std::string::npos;
}
