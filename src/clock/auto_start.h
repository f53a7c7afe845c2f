// The evening that starts itself: with BEGIN hh:mm AUTO the idle clock starts
// the session at that minute as Enter does, countdown included, once a day,
// only with the script loaded and no box or dialog open.
#pragma once

#include <string>

// One idle step at second_of_day (local time): starts the evening when its
// minute has come and it has not started in this minute yet.
void start_evening_if_due(int second_of_day);

// "begint om 19:45" while the idle clock waits for such a start; "" otherwise.
std::string auto_start_text();
