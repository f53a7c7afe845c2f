// Paths as the clock uses them: a relative path from the script or a picker
// means a file in the working folder, whatever the current directory has
// become (a file dialog moves it while the user browses).
#pragma once

#include <string>

// The file that path names: a relative path inside work_dir, an absolute path
// (a root, a share or a drive) as it is. Without a working folder, path itself.
std::string in_work_dir(const char* path);

// Drops trailing blanks, tabs and dots: Windows ignores them when it opens a
// file (a tab it refuses), so "start.wav " must be checked and played as "start.wav".
void trim_path_end(char* path);
