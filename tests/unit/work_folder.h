// A fresh temporary working folder for a test: created and entered on
// construction, left and removed on destruction. Relative paths in the code
// under test then resolve inside it, on Linux and on Windows alike.
#pragma once

#include <filesystem>
#include <string>

class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Writes a file at path (as this runtime reads the path: on Windows a
    // backslash separates folders, which are created as needed).
    static void make_file(const std::string& path, const std::string& content = "x");
    // Writes a file that starts like a WAVE sound, as the player expects.
    static void make_sound(const std::string& path);
    // A file's bytes as they are; empty when it does not exist.
    static std::string read(const std::string& path);

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
