// Temporary folders and files for every test tree: the unit tests (Linux and
// Windows), the page server's tests and the end-to-end scenarios under Wine.
// A path is taken as this runtime reads it: on Windows a backslash separates
// folders, on Linux it is part of a name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Writes a file, creating the folders on its way; false when it could not.
bool write_file(const std::string& path, const std::string& content);
// Writes a short, quiet, valid WAVE sound, which the clock plays or hands to a player.
bool write_sound(const std::string& path);
// A file's bytes as they are; empty when it does not exist. Shared with a
// writer busy with it, and with one replacing or deleting it.
std::string read_file(const std::string& path);

// A fresh folder under the system's temporary folder, removed with everything
// in it when it goes. Its members take paths relative to it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    // The folder's full path, long names on Windows, without a trailing separator.
    const std::string& path() const { return path_; }
    // The full path of relative inside the folder ("TUNES\\start.wav").
    std::string full(const std::string& relative) const;
    bool write(const std::string& relative, const std::string& content) const;
    // Writes a file and gives its full path, as the clock would hold it.
    std::string file(const std::string& relative, const std::string& content) const;
    bool write_sound(const std::string& relative) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // The lines of a file without their line ends; none when it does not exist.
    std::vector<std::string> lines(const std::string& relative) const;

private:
    std::string path_;
};

// A temporary folder that is the current folder while it lives, so that
// relative paths in the code under test resolve inside it.
class WorkFolder : public TempFolder {
public:
    WorkFolder();
    ~WorkFolder();

private:
    std::filesystem::path previous_;
};
