// A moment as a local time of day, the day wrapping at midnight: one rule for
// the face, the label line, the page and the composer.
#pragma once

#include <cstdint>
#include <string>

constexpr std::int64_t SECONDS_PER_DAY = 24 * 60 * 60;

// Seconds since some midnight, wrapped into 0..86399 (negative ones too).
int second_of_day(std::int64_t seconds);

// The minute it falls in as "21:14", "09:05" or "00:15": two digits for the
// hour, so a time after midnight never reads as a number of minutes.
std::string clock_time(std::int64_t seconds);
