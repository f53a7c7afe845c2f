// The script line parser: classifies a script line and splits it into its
// keyword and arguments, reads the next command line from the open script,
// and compares the words of a line.
#pragma once

#include "core/app_state.h"
#include "core/platform.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Line kinds: the position of the keyword in "ROUND/COLOR/TUNE/END/FONT/SIZE/WEB/BEGIN/BERICHT".
// Marks a number the line did not supply (parse_script_line leaves it alone).
// A script that writes this very value gets the same result as for a missing
// number, which for a colour is the same value anyway.
constexpr std::int32_t NOT_GIVEN = INT32_MIN;

constexpr int KIND_ROUND = 1;
constexpr int KIND_COLOR = 2;
constexpr int KIND_TUNE = 3;
constexpr int KIND_END = 4;
constexpr int KIND_FONT = 5;
constexpr int KIND_SIZE = 6;
constexpr int KIND_WEB = 7; // WEB port [BEDIENING] or WEB OFF: the clock on the network
constexpr int KIND_BEGIN = 8; // BEGIN hh:mm [AUTO]: the evening's start, and whether the idle clock starts it
constexpr int KIND_BERICHT = 9; // BERICHT text: the message to the room; BERICHT alone clears it
// The last kind: every kind from KIND_ROUND to this is a command line.
constexpr int KIND_LAST = KIND_BERICHT;

// The word after a WEB line's port that allows control from a paired phone.
constexpr const char* REMOTE_WORD = "BEDIENING";

// The fields one line is parsed into. The word is kept whole (up to 259
// characters) rather than cut to 7: no slot, mode or END word needs more, and
// the matching rules give the same result either way.
struct ScriptLine {
    char keyword[8];
    char word[PATH_SIZE];
    std::int32_t numbers[4];
    char tail[PATH_SIZE];
};

// One physical line of a script as read: its content without the line end.
struct RawLine {
    char text[PATH_SIZE]; // the first 259 characters; the rest of a longer line is dropped
    int length;           // characters kept in text
    int has_line_end;     // 1 when a line feed ended it, 0 for a last line without one
};

// 1-based position of the entry of list that word matches, 0 when word has no
// leading ASCII letter or digit, -1 when no entry matches.
int match_keyword(const char* word, const char* list);

// Script words are ASCII and compared without regard to case: text begins
// with word (END PROLOGUE ends the prologue as END PRO does), or equals it.
bool begins_with_word(const char* text, const char* word);
bool same_word(const char* a, const char* b);

// An END line that ends the prologue (END PRO), not the script.
bool ends_prologue(const ScriptLine& end_line);

// A WEB line whose word after the port is BEDIENING, in any letter case.
bool web_allows_remote(const ScriptLine& web_line);

// Splits line into fields; the line kind (KIND_ROUND to KIND_LAST), or 0 / -1 after the
// "syntax error: %s" box. The word and numbers keep what the caller put there
// when the line does not supply them; the tail is always emptied first.
int parse_script_line(const char* line, ScriptLine& fields);
// The same without the box: 0 or -1 for a line that is no command. For the
// rewriter and the load check, which read lines without acting on them.
int parse_script_line_quietly(const char* line, ScriptLine& fields);

// Reads the next physical line of file, opened in binary mode, whole: CR LF, LF
// and a lone CR each end a line, and a UTF-8 byte order mark at the start of the file is
// skipped. 0 at the end of the file, 1 otherwise.
int read_full_line(std::FILE* file, std::string& text, int& has_line_end);

// read_full_line keeping the first 259 characters: the rest of an overlong
// line is dropped, so it never reads as a line of its own.
int read_raw_line(std::FILE* file, RawLine& line);

// True for a comment, a short line or a line of white space only.
bool is_passed_over(const RawLine& line);

// Reads on in app.script_file to the next command line and parses it. Empties
// keyword, word and tail first. 0 when no script is open, -1 at the end of the file.
// While a session is under way a line that is no command is passed over (see
// passed_over_in_session) and the next one read.
int read_script_command(ScriptLine& fields);

// A session under way reads its script while the room watches the clock: a
// line it cannot act on is passed over, and the title's status part names it
// ("regel 14 overgeslagen", the line just read, until the script is read on
// again) instead of a box over the clock that would wait for a key. True when so; false outside a session,
// where the caller reports the line as it always has.
bool passed_over_in_session();

// A message box about the script; while it is open, reloads are ignored.
int script_message_box(const char* text, const char* caption, unsigned style);
