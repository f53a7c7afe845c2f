// The page's /state as the scenarios read it: one field's text, and waiting
// until a field reads what the clock should have made of it.
#pragma once

#include <functional>
#include <source_location>
#include <string>

// A JSON field's text as the page reads it: a string without its quotes, a
// number or word as written, an object whole; "" when it is not there.
std::string json_field(const std::string& json, const std::string& name);

// A clock's "12:34" as 12 * 60 + 34: the face's minutes and seconds in
// seconds, a time of day in minutes; -1 for anything else ("--:--" before the
// page has heard the clock).
int clock_text_value(const std::string& text);

// Waits until the field of what state() answers reads expected; a failure
// names the field and where it was asked from.
bool state_field_shows(const std::function<std::string()>& state, const std::string& name,
                       const std::string& expected, std::source_location where);
