// The texts and sizes of the clock face and the title bar, computed from the
// state alone so that they can be checked without a window.
#pragma once

#include <cstddef>

// Pixel height of the clock digits: the chosen size in points times 29, at the
// device's vertical resolution, rounded half away from zero; kept within 1 to
// 100000 pixels whatever it is given.
int clock_font_height(int font_size_tenths, int dpi);

// The seven characters the face shows: "%1d:%02d" and blanks, cut after seven.
void format_clock_text(int display_seconds, char (&out)[8]);

// The window title for the present state.
void compose_title(char* out, std::size_t size);

// The round as the title names it, "RONDE 3" or "PAUZE na Ronde 3"; empty while idle.
void compose_round_label(char* out, std::size_t size);

// The local time the phase now counted down ends, "21:14"; empty while idle or
// paused. second_of_day is the local time now.
void compose_phase_end(char* out, std::size_t size, int second_of_day);

// The line under the digits in full screen: the round as the title names it
// and the local time the phase ends ("RONDE 3   tot 21:14"), or KLOK GESTOPT
// while paused; while idle, the page's address when the page is on.
void compose_label_line(char* out, std::size_t size, int second_of_day);

// True in a round's change (its pause), also when Longer lengthened it past
// the pause's own length.
bool in_pause();
