// Paths picked inside the working folder are kept relative to it, so a script
// keeps working when the club's folder moves to another drive or laptop.
#pragma once

// Shortens path (a 260-byte buffer) to the part after work_dir when the path
// lies inside work_dir: the prefix matches ignoring case and slash kind, and a
// separator or the end of the path follows it. Otherwise path stays whole.
void make_relative_to_work_dir(char* path);
