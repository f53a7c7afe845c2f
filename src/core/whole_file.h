// The one way the program writes a file: the whole of it into a temporary
// file made new beside it, then one move over the old one, so a crash or a
// full disk leaves the old file or the new one, never half of one.
#pragma once

#include <cstdio>
#include <string>

// Writes bytes into out, flushes and closes it (always closed); false when a
// byte did not reach the file.
bool write_all_and_close(std::FILE* out, const std::string& bytes);

enum class WholeWrite { written, not_written, not_moved };

// bytes into out, the temporary file just made new at temporary, then moved
// over destination, tried again a few times within a fifth of a second while
// another program holds it. On failure the temporary is gone and destination
// is as it was.
WholeWrite write_whole_file(std::FILE* out, const std::string& temporary, const std::string& destination,
                            const std::string& bytes);
