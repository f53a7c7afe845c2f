// A word in the title's status part that goes again by itself: the clock
// empties it on its first step after the time is up, unless something else
// (a sound, say) has taken the status part meanwhile.
#pragma once

#include <cstdint>

// Shows text as the title's status part until until_ms of the monotonic clock.
void show_status_until(const char* text, std::uint64_t until_ms);

// Empties that status part once now_ms has reached its time, if it still reads so.
void expire_timed_status(std::uint64_t now_ms);
