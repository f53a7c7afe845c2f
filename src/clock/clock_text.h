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

// The round as the room reads it, on the full screen and the page, its first
// word alone in capitals: "RONDE 3 van 8", "PAUZE na ronde 3 van 8", "RONDE 8
// van 8 · laatste ronde" (the count only when the loaded script has that
// round); "Einde zitting" once the evening has played out, until the next
// Start; empty while idle otherwise and while a session starts.
void compose_room_round(char* out, std::size_t size);

// In a round's change, when the next round of the plan begins: "ronde 3
// begint om 21:12"; empty otherwise, and while the clock is halted.
void compose_next_round(char* out, std::size_t size, int second_of_day);

// The local time the evening is expected to end, "22:26": now plus what is
// left of the round that runs and of every round after it, so Longer, Shorter
// and a pause move it. Empty when no round runs or the loaded script does not
// have the round.
void compose_evening_end(char* out, std::size_t size, int second_of_day);

// The local time the playing time of round n (1-based) is expected to end;
// empty for a round already played and when no round runs.
void compose_round_end(char* out, std::size_t size, int n, int second_of_day);

// The line under the digits in full screen, in two parts: first what the
// room reads first, the round and when its play ends ("RONDE 3 van 8   tot
// 21:14"), or KLOK GESTOPT while halted; second the rest, smaller on a line
// of its own where the whole does not fit: when the next round begins, in a
// change, and the evening's expected end ("einde 22:26"). While idle: "Einde
// zitting" after an evening, otherwise the page's address when the page is on.
struct LabelParts {
    char first[128] = "";
    char second[96] = "";
};
void compose_label_parts(LabelParts& parts, int second_of_day);

// Both parts on one line.
void join_label_parts(const LabelParts& parts, char* out, std::size_t size);

// The words under the digits on the network page, which adds the phase's end
// itself: the round as the room reads it; before a session what comes,
// "Zitting begint na Enter: dinsdag.clk" (with BEGIN ... AUTO "Zitting begint
// om 19:45: dinsdag.clk"); "RONDE 1 begint" in the countdown.
void compose_page_line(char* out, std::size_t size);
