// The evening's start in the script: BEGIN hh:mm, with AUTO after it when the
// idle clock starts the evening by itself at that minute. Read here for the
// interpreter, the load check and the composer alike, and written back here.
#pragma once

#include "script/line_parser.h"

#include <string>

struct BeginTime {
    int second = -1;        // seconds since midnight; -1: the script names none
    bool automatic = false; // AUTO: the idle clock starts the evening itself
};

// A time of day written "19:45" or "9:05" (one or two digits for the hour,
// exactly two for the minutes, nothing else) as seconds since midnight; false
// for anything the clock would have to guess at. BEGIN and the composer's
// Aanvang read it alike.
bool read_clock_time(const std::string& word, int& second);

// A BEGIN line's fields (parsed as KIND_BEGIN). False, with a Dutch message
// naming the line's fault, when its time or the word after it cannot be read.
bool read_begin_line(const ScriptLine& fields, BeginTime& begin, std::string& message);

// "BEGIN 19:45" or "BEGIN 19:45 AUTO".
std::string begin_line_text(const BeginTime& begin);

// The last readable BEGIN line of the script's prologue (before END PRO, the
// first ROUND or the closing END), as the interpreter leaves it; none: second -1.
BeginTime begin_of_script(const std::string& bytes);
