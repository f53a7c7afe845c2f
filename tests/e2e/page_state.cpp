#include "page_state.h"

#include "driver.h"
#include "e2e_scenario.h"

#include <gtest/gtest.h>

#include <cstdio>

std::string json_field(const std::string& json, const std::string& name)
{
    const std::string key = "\"" + name + "\":";
    size_t at = json.find(key);
    if (at == std::string::npos) return "";
    at += key.size();
    if (json[at] == '"') {
        const size_t end = json.find('"', at + 1);
        return json.substr(at + 1, end - at - 1);
    }
    if (json[at] == '{') return json.substr(at, json.find('}', at) - at + 1);
    const size_t end = json.find_first_of(",}", at);
    return json.substr(at, end - at);
}

int clock_text_value(const std::string& text)
{
    int high = 0, low = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d:%d%c", &high, &low, &rest) != 2) return -1;
    return high * 60 + low;
}

bool state_field_shows(const std::function<std::string()>& state, const std::string& name,
                       const std::string& expected, std::source_location where)
{
    const auto trace = called_from(where);
    std::string now;
    wait_until([&] {
        now = json_field(state(), name);
        return now == expected;
    });
    EXPECT_EQ(now, expected) << "\"" << name << "\" of /state";
    return now == expected;
}
