// Recording what the clock plays: parec on the monitor of the private sound
// server's sink (tests/sound_server.sh), started in the background from a
// scenario and stopped by its process id, into a WAVE file in a scratch folder.
#pragma once

#include <string>

class Recording {
public:
    Recording() = default;
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    // Stops the recorder if it still runs.
    ~Recording();

    // Starts recording into file (a Windows path inside scratch_folder, which
    // also takes the commands' output) and returns once samples are arriving:
    // from then on a sample's place in the file is its time. False, with why,
    // when no recorder came or nothing arrived.
    bool start(const std::string& file, const std::string& scratch_folder);
    // Stops the recorder and waits until it has closed the file.
    bool stop();

    bool running() const { return pid_ > 0; }
    const std::string& file() const { return file_; }
    // What went wrong, for a failure message.
    const std::string& why() const { return why_; }
    // The WAVE file's size now: its header and the samples written so far.
    long long bytes_now() const;

private:
    std::string file_;
    std::string scratch_;
    std::string why_;
    int pid_ = 0;
};
