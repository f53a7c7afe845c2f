// Paths as the clock uses them: their file-name part, comparing them as
// Windows would (letter case and slash kind ignored), keeping picked files
// relative to the working folder, and resolving relative paths against it,
// whatever the current directory has become (a file dialog moves it while the
// user browses).
#pragma once

#include <cstddef>
#include <string>

// The backslash and the slash both separate folders.
bool is_separator(char c);

// The file-name part of path (basename with both separators, drive skipped),
// cut to fit size bytes.
void file_name_part(const char* path, char* out, std::size_t size);

// n when the first n characters of a and b are equal ignoring case, with the
// backslash and the slash counted as one character; 0 otherwise (always 0 for n = 0).
int paths_equal(const char* a, const char* b, int n);

// True when a and b are equal as whole texts by the rule of paths_equal; two
// empty texts are not.
bool same_path(const char* a, const char* b);

// Upper-cases the ASCII letters among the first n bytes of buffer.
void to_upper_in_place(char* buffer, int n);

// Shortens path (a 260-byte buffer) to the part after work_dir when the path
// lies inside work_dir: the prefix matches ignoring case and slash kind, and a
// separator or the end of the path follows it. Otherwise path stays whole.
void make_relative_to_work_dir(char* path);

// The file that path names: a relative path inside work_dir, an absolute path
// (a root, a share or a drive) as it is. Without a working folder, path itself.
std::string in_work_dir(const char* path);

// Drops trailing blanks, tabs and dots: Windows ignores them when it opens a
// file (a tab it refuses), so "start.wav " must be checked and played as "start.wav".
void trim_path_end(char* path);
