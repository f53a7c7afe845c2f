#include "time_of_day.h"

#include <cstdio>

int second_of_day(std::int64_t seconds) { return int((seconds % SECONDS_PER_DAY + SECONDS_PER_DAY) % SECONDS_PER_DAY); }

std::string clock_time(std::int64_t seconds)
{
    const int minute_of_day = second_of_day(seconds) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minute_of_day / 60, minute_of_day % 60);
    return text;
}
