// The snapshot's JSON, exactly as the page reads it, for each kind of face.
#include "core/web_snapshot.h"

#include <gtest/gtest.h>

namespace {

WebSnapshot make(std::uint64_t seq, const char* face, std::uint32_t text, std::uint32_t back, const char* label,
                 const char* ends, WebSnapshot::State state, const char* slot, std::uint64_t signal_seq)
{
    WebSnapshot s;
    s.sequence = seq;
    s.face = face;
    s.text_color = text;
    s.back_color = back;
    s.label = label;
    s.ends_at = ends;
    s.state = state;
    s.signal_slot = slot;
    s.signal_sequence = signal_seq;
    s.slot_files[0] = "C:\\club\\TUNES\\start.wav"; // never sent
    return s;
}

using State = WebSnapshot::State;

TEST(WebSnapshot, JsonOfEachFace)
{
    struct Case {
        const char* what;
        WebSnapshot snapshot;
        const char* json;
    } const cases[] = {
        {"idle: time of day, no label, no end",
         make(0, "9:05", 0x00293FCD, 0x005F3C21, "", "", State::idle, "", 0),
         R"({"seq":0,"face":"9:05","text":"#CD3F29","back":"#213C5F","label":"","ends":"","state":"idle",)"
         R"("signal":{"slot":"","seq":0}})"},
        {"running round with its end time and the start signal",
         make(12, "12:34", 0x004245FE, 0x0039362E, "RONDE 3", "21:14", State::running, "start", 4),
         R"({"seq":12,"face":"12:34","text":"#FE4542","back":"#2E3639","label":"RONDE 3","ends":"21:14",)"
         R"("state":"running","signal":{"slot":"start","seq":4}})"},
        {"paused: no end time",
         make(13, "12:34", 0x004245FE, 0x0039362E, "RONDE 3", "", State::paused, "start", 4),
         R"({"seq":13,"face":"12:34","text":"#FE4542","back":"#2E3639","label":"RONDE 3","ends":"",)"
         R"("state":"paused","signal":{"slot":"start","seq":4}})"},
        {"pause phase in the pause colours, after the break signal",
         make(900, "1:59", 0x0000FF00, 0x00800080, "PAUZE na Ronde 3", "21:30", State::running, "break", 7),
         R"({"seq":900,"face":"1:59","text":"#00FF00","back":"#800080","label":"PAUZE na Ronde 3","ends":"21:30",)"
         R"("state":"running","signal":{"slot":"break","seq":7}})"},
        {"quotes, backslashes, control and code page bytes escaped; white and black",
         make(18446744073709551615u, "1:00", 0x00FFFFFF, 0, "\"a\\b\"\t\x01\x7F caf\xE9 \x80", "", State::idle,
              "", 0),
         R"({"seq":18446744073709551615,"face":"1:00","text":"#FFFFFF","back":"#000000",)"
         R"("label":"\"a\\b\"\u0009\u0001\u007f caf\u00e9 \u0080","ends":"","state":"idle",)"
         R"("signal":{"slot":"","seq":0}})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.json, snapshot_json(c.snapshot)) << c.what;
}

TEST(WebSnapshot, SlotNamesAreTheOnlyNames)
{
    struct Case {
        const char* name;
        int index;
    } const cases[] = {
        {"start", 0}, {"alarm1", 1}, {"alarm2", 2}, {"break", 3}, {"extra", 4},
        {"", -1},
        {"Start", -1},          // no case folding
        {"start ", -1},
        {"../start", -1},
        {"alarm3", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.index, signal_slot_index(c.name)) << c.name;
}

} // namespace
