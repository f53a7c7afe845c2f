// What a person does to the clock, as the session and window scenarios write
// it: a list of keys, menu commands, clock steps, pauses and waits for the
// player, taken in order by EndToEndScenario::take.
#pragma once

#include <vector>

// One thing a person does; posted, so keys, commands and steps keep their order.
struct Step {
    enum Kind { key, command, tick, pace, heard } kind;
    int value;
};

inline Step key(int virtual_key) { return {Step::key, virtual_key}; }
inline Step command(int id) { return {Step::command, id}; }
inline Step tick() { return {Step::tick, 0}; }
inline Step pace(int ms) { return {Step::pace, ms}; }
// Waits until the player has been handed n sounds: two players started close
// together may otherwise write their lines in either order.
inline Step heard(int n) { return {Step::heard, n}; }

// The steps of a, then those of b.
inline std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
