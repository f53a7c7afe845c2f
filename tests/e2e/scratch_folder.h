// A fresh working folder under %TEMP% for one scenario: the program's current
// directory, with its script, sound files and the player's log. Removed with
// everything in it when the scenario ends.
#pragma once

#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    // The folder's full Windows path, without a trailing backslash.
    const std::string& path() const { return path_; }
    // The full path of relative inside the folder ("TUNES\\start.wav").
    std::string full(const std::string& relative) const;
    // Writes a file, creating the folders on its way.
    bool write(const std::string& relative, const std::string& content) const;
    // Writes a short valid WAVE sound (a quiet tone), which the clock plays or hands to a player.
    bool write_sound(const std::string& relative) const;
    // A file's bytes as they are; empty when it does not exist.
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // The lines of a file without their line ends; none when it does not exist.
    std::vector<std::string> lines(const std::string& relative) const;

private:
    std::string path_;
};
