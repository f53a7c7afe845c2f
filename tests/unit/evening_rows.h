// The composer's rows as the evening tests write them: a minute in seconds and
// a row from its four times, its word after the times and its ROUND line.
#pragma once

#include "core/evening_row.h"

#include <cstdint>
#include <string>

inline constexpr std::int32_t MIN = 60;

inline EveningRow round_of(std::int32_t play, std::int32_t alarm1, std::int32_t alarm2, std::int32_t change,
                           const std::string& end_word = "", int source = -1)
{
    EveningRow row;
    row.play = play;
    row.alarm1 = alarm1;
    row.alarm2 = alarm2;
    row.change = change;
    row.end_word = end_word;
    row.source = source;
    return row;
}
