// Waiting for the title a person should read, shared by the scenario fixtures.
#pragma once

#include "driver.h"

#include <gtest/gtest.h>

#include <string>

// Waits until the window's title is expected, then compares it for the record;
// says whether it matched, so a scenario can stop when its start is wrong.
inline bool shows_title(const ClockProcess& clock, const std::string& expected)
{
    std::string now;
    wait_until([&] {
        now = clock.title();
        return now == expected;
    });
    EXPECT_EQ(now, expected);
    return now == expected;
}
