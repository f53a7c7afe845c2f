// The network page tells the bar where the evening is, as a phone shows it
// in headless Chromium: before Enter which script Enter starts; in round 1
// which round of how many, and when the round, the evening and each round are
// expected to end, moved by Longer; after the last round that the session is
// over, until the next Start.
#include "page_scenario.h"
#include "page_state.h"
#include "e2e_scenario.h"
#include "linux_command.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int PORT = 28086;
const std::string BASE = "http://127.0.0.1:" + std::to_string(PORT);

// Two rounds of 20:00 play and 2:00 change: the evening lasts 44 minutes.
const std::string EVENING_SCRIPT = "WEB " + std::to_string(PORT) +
                                   "\r\n"
                                   "COLOR FGDA 250 240 10\r\n"
                                   "COLOR BKDA 10 120 30\r\n"
                                   "TUNE START TUNES\\start.wav\r\n"
                                   // The stand-in player takes the signals: nothing is heard here.
                                   "TUNE PLAYER SHELL\r\n"
                                   "END PRO\r\n"
                                   "ROUND 20:00 5:00 1:00 2:00\r\n"
                                   "ROUND 20:00 5:00 1:00 2:00\r\n"
                                   "END\r\n";
constexpr int EVENING_MINUTES = 44;

// The page's lines and its list of rounds as the page has them, one line each:
// "label=...", "evening=...", then "now 1 20:14", "next 2 20:36", ...
const char* const PAGE_TEXT =
    "[...document.querySelectorAll(\"#label,#evening,#rounds:not([hidden]) li\")].map(e => e.id ? e.id + \"=\" + "
    "e.textContent : e.className + \" \" + [...e.children].map(c => c.textContent).join(\" \")).join(\"\\n\")";

const std::string MIDDLE_DOT = "\xC2\xB7";  // between the round and its end
const std::string TICKED_OFF = "\xE2\x9C\x93"; // a round played

class EveningPage : public PageScenario<EndToEndScenario> {
protected:
    EveningPage() : PageScenario(BASE) {}

    // What a phone of 390 x 844 shows after two seconds on the page, as
    // PAGE_TEXT reads it; its picture lands in the scratch folder as name.
    std::vector<std::string> page_shows(const std::string& name,
                                        std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        const std::string picture = unix_path(folder.path()) + "/" + name;
        const std::string seen = linux_output("node --experimental-websocket '" +
                                                  unix_path(beside_test_program("page_probe.mjs")) + "' " + BASE +
                                                  "/ " + picture + " 2 390 844 '" + PAGE_TEXT + "' 2>/dev/null",
                                              folder.path(), 90000);
        const size_t start = seen.find("\n--\n");
        EXPECT_NE(start, std::string::npos) << "the probe read nothing:\n" << seen;
        if (start == std::string::npos) return {};
        return output_lines(seen.substr(start + 4));
    }
};

TEST_F(EveningPage, BeforeEnterItSaysWhatEnterStarts)
{
    launch_page_clock(EVENING_SCRIPT);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(state_shows("line", "Zitting begint na Enter: default.clk"));
    EXPECT_EQ(page_shows("idle.png"), (std::vector<std::string>{"label=Zitting begint na Enter: default.clk",
                                                                 "evening="}))
        << "no evening's end and no rounds before the session";
}

TEST_F(EveningPage, RoundOneShowsWhenTheEveningEnds)
{
    launch_page_clock(EVENING_SCRIPT);
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_RETURN);
    if (!state_shows("line", "RONDE 1 van 2")) return;
    const int started = local_minute_now();

    // The clock's own word: 44 minutes from the start, to the minute.
    const std::string json = state();
    const std::string evening = json_field(json, "evening");
    const int off = (clock_text_value(evening) - (started + EVENING_MINUTES) + 1440 + 720) % 1440 - 720;
    EXPECT_LE(std::abs(off), 1) << "the evening's end " << evening << " started at " << minute_of_day_text(started);
    const std::string ends = json_field(json, "ends");
    EXPECT_EQ(clock_text_value(ends), (clock_text_value(evening) - 24 + 1440) % 1440) << "round 1's end of play";

    // The page as a phone shows it: the round, its end, the evening's end, the list.
    const std::string round_two = minute_of_day_text(clock_text_value(evening) - 2);
    EXPECT_EQ(page_shows("round1.png"),
              (std::vector<std::string>{"label=RONDE 1 van 2  " + MIDDLE_DOT + "  tot " + ends,
                                        "evening=Einde avond ca. " + evening, "now 1 " + ends,
                                        "next 2 " + round_two}));

    // A minute longer moves every end by a minute.
    clock.post_key_up(VK_LEFT);
    if (!state_shows("evening", minute_of_day_text(clock_text_value(evening) + 1))) return;
    EXPECT_EQ(json_field(state(), "ends"), minute_of_day_text(clock_text_value(ends) + 1));

    // Halted, the evening's end stays on the page; the round's "tot" makes way.
    clock.post_key_up(VK_RETURN);
    if (!state_shows("state", "paused")) return;
    const std::vector<std::string> halted = page_shows("halted.png");
    ASSERT_EQ(halted.size(), 4u);
    EXPECT_EQ(halted[0], "label=RONDE 1 van 2  " + MIDDLE_DOT + "  KLOK GESTOPT");
    EXPECT_EQ(halted[1].rfind("evening=Einde avond ca. ", 0), 0u) << halted[1];
}

TEST_F(EveningPage, AfterTheLastRoundTheSessionIsOverUntilTheNextStart)
{
    launch_page_clock(EVENING_SCRIPT);
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_RETURN);
    if (!state_shows("line", "RONDE 1 van 2")) return;
    clock.post_key_up(VK_F2);
    // The JSON escapes the dot between the words.
    if (!state_shows("line", "RONDE 2 van 2 \\u00b7 laatste ronde")) return;
    const std::vector<std::string> second = page_shows("round2.png");
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[2], "played 1 " + TICKED_OFF);
    EXPECT_EQ(second[3].rfind("now 2 ", 0), 0u) << second[3];

    clock.post_key_up(VK_F2); // past the last round: the script's END
    if (!state_shows("line", "Einde zitting")) return;
    EXPECT_EQ(json_field(state(), "state"), "idle");
    EXPECT_EQ(page_shows("over.png"), (std::vector<std::string>{"label=Einde zitting", "evening="}));

    clock.post_key_up(VK_RETURN);
    state_shows("line", "RONDE 1 van 2");
}

} // namespace
