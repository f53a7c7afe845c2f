// Writing settings back into the script: new lines take the place of matching
// lines of the prologue, the rest go at the end of the prologue, every other
// byte stays as it was, and the script is replaced only once its new version
// is complete on disk.
#pragma once

#include "core/app_state.h"

#include <string>
#include <vector>

// How new lines find their place.
constexpr int REWRITE_ALL_OF_KIND = 0; // every line of the kind takes the first new line
constexpr int REWRITE_SAME_SLOT = 1;   // a line takes the new line with its keyword and first word

// The temporary file's name, in the folder of the file it replaces; another
// free name when this one is taken.
constexpr const char* temporary_script = "tmp_script.clk";

// Writes into the script at path script (relative: in the working folder).
// lines: count new lines of line kind kind, without line ends. mode
// REWRITE_ALL_OF_KIND: every line of the kind before the first END line is
// replaced by lines[0]; REWRITE_SAME_SLOT: a line of the kind is replaced by the
// new line with the same keyword and first word. Saved as replace_script_bytes
// saves; a line placed after the closing END gets a warning once it is saved.
// -1 when the script could not be opened, is saved as UTF-16, too long or
// write-protected, or the temporary file could not be made, written or moved
// (the script is then untouched and no temporary file is left), 0 otherwise.
int rewrite_script(const char* script, const char (*lines)[PATH_SIZE], int count, int kind, int mode);

// The text side of rewrite_script: the script's bytes with the new lines in
// place. Lines of the prologue (before the first END line of either form) are
// replaced by the rules of mode, keeping their own line end; every other line
// is copied byte for byte, and nothing after that END line is read. A new line
// that replaced nothing goes at the end of the prologue: before END PRO, the
// first ROUND line or the closing END, whichever comes first, or at the end of
// a script that is all prologue, with the line end the script mostly uses.
// Only a script without a prologue (its first command line the closing END)
// gets it after everything, and it is named in appended_after_end.
std::string rewrite_settings_text(const std::string& bytes, const std::vector<std::string>& lines, int kind,
                                  int mode, std::vector<std::string>* appended_after_end);

// The whole script as bytes, for a save: false, after the existing box, when
// it is missing, saved as UTF-16 or longer than a script can be.
bool read_script_bytes(const char* script, std::string& bytes);

// Asks whether a Windows-1252 script that cannot hold a new name may be saved
// as UTF-8; true for Ja.
bool may_save_as_utf8(const char* script);

// Replaces the script with bytes under the rules of every save: the refusals
// of a missing, UTF-16 or write-protected script, the temporary file, the one
// move. expected: when not null, the bytes the script must still hold; a
// script changed since is refused with a box and left alone. The interpreter's
// open script is opened again at the same place afterwards (counted in ROUND
// lines read), so a running session goes on; rounds_read, when not -1, is
// where the saved bytes put the round that runs. -1 when not saved (the
// move failing included), 0 otherwise.
int replace_script_bytes(const char* script, const std::string& bytes, const std::string* expected,
                         int rounds_read = -1);

// Writes a new script at path (relative: in the working folder) through a
// temporary file and one move; false, after a box, when it could not be
// written or path is write-protected.
bool write_script_file(const char* path, const std::string& bytes);
