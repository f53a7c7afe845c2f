// The snapshot's JSON, exactly as the page reads it, for each kind of face.
#include "core/web_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Pins down the exact JSON text that snapshot_json makes of a snapshot, and the position that
// signal_slot_index gives for a slot name. The make helper fills the basic fields in one call; the
// later tests set the evening's fields or the message on its result. Because text is compared and
// not parsed values, the order of fields, the escapes and the case of hex digits all count. A
// change to the format therefore has to be made here as well.
WebSnapshot make(std::uint64_t seq, const char* face, std::uint32_t text, std::uint32_t back, const char* label,
                 const char* ends, WebSnapshot::State state, const char* slot, std::uint64_t signal_seq)
{
    WebSnapshot s;
    s.sequence = seq;
    s.face = face;
    // Colours hold red in the lowest byte, and the JSON turns them round: 0x00293FCD has the bytes
    // 29, 3F and CD, and comes out as #CD3F29.
    s.text_color = text;
    s.back_color = back;
    s.label = label;
    s.ends_at = ends;
    s.state = state;
    s.signal_slot = slot;
    s.signal_sequence = signal_seq;
    // Present in every snapshot made here, while no expected text contains a path. If one slipped
    // into the JSON, the comparisons of the whole text would fail.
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
         R"("signal":{"slot":"","seq":0},"line":"","evening":"","next":"","round":0,"rounds":[],"bericht":""})"},
        {"running round with its end time and the start signal",
         make(12, "12:34", 0x004245FE, 0x0039362E, "RONDE 3", "21:14", State::running, "start", 4),
         R"({"seq":12,"face":"12:34","text":"#FE4542","back":"#2E3639","label":"RONDE 3","ends":"21:14",)"
         R"("state":"running","signal":{"slot":"start","seq":4},"line":"","evening":"","next":"","round":0,"rounds":[],"bericht":""})"},
        {"paused: no end time",
         make(13, "12:34", 0x004245FE, 0x0039362E, "RONDE 3", "", State::paused, "start", 4),
         R"({"seq":13,"face":"12:34","text":"#FE4542","back":"#2E3639","label":"RONDE 3","ends":"",)"
         R"("state":"paused","signal":{"slot":"start","seq":4},"line":"","evening":"","next":"","round":0,"rounds":[],"bericht":""})"},
        {"pause phase in the pause colours, after the break signal",
         make(900, "1:59", 0x0000FF00, 0x00800080, "PAUZE na Ronde 3", "21:30", State::running, "break", 7),
         R"({"seq":900,"face":"1:59","text":"#00FF00","back":"#800080","label":"PAUZE na Ronde 3","ends":"21:30",)"
         R"("state":"running","signal":{"slot":"break","seq":7},"line":"","evening":"","next":"","round":0,"rounds":[],"bericht":""})"},
        {"quotes, backslashes, control and UTF-8 characters escaped; white and black",
         make(18446744073709551615u, "1:00", 0x00FFFFFF, 0, "\"a\\b\"\t\x01\x7F caf\xC3\xA9 \xE2\x82\xAC", "", State::idle,
              "", 0),
         R"({"seq":18446744073709551615,"face":"1:00","text":"#FFFFFF","back":"#000000",)"
         R"("label":"\"a\\b\"\u0009\u0001\u007f caf\u00e9 \u20ac","ends":"","state":"idle",)"
         R"("signal":{"slot":"","seq":0},"line":"","evening":"","next":"","round":0,"rounds":[],"bericht":""})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.json, snapshot_json(c.snapshot)) << c.what;
}

// Where the evening is: the words under the digits, the evening's end and the
// rounds' ends, after the fields a page of before reads.
TEST(WebSnapshot, JsonOfWhereTheEveningIs)
{
    // The fields up to the signal, the same for every row. It must agree with the values given to
    // make in the loop below; a new field placed among these would break each row.
    const std::string before = R"({"seq":5,"face":"12:34","text":"#FE4542","back":"#2E3639","label":"RONDE 3",)"
                               R"("ends":"20:12","state":"running","signal":{"slot":"start","seq":2},)";
    struct Case {
        const char* what;
        std::string line, evening;
        int round;
        // The position in the list is the round's number less one. In the first row round 3 finds
        // its end, 20:12, at index 2, and the two rounds before it stay as empty texts to keep
        // that position.
        std::vector<std::string> rounds;
        const char* json; // after the fields of before
    } const cases[] = {
        {"round 3 of 4", "RONDE 3 van 4", "22:26", 3, {"", "", "20:12", "20:42"},
         R"("line":"RONDE 3 van 4","evening":"22:26","next":"","round":3,"rounds":["","","20:12","20:42"],"bericht":""})"},
        {"one round", "RONDE 1 van 1", "20:14", 1, {"20:12"},
         R"("line":"RONDE 1 van 1","evening":"20:14","next":"","round":1,"rounds":["20:12"],"bericht":""})"},
        {"no plan", "RONDE 3", "", 3, {}, R"("line":"RONDE 3","evening":"","next":"","round":3,"rounds":[],"bericht":""})"},
        {"a script name with quotes, a backslash and UTF-8 characters",
         "Zitting begint na Enter: \"zomer\"\\caf\xC3\xA9 \xE2\x82\xAC\x01.clk", "", 0, {},
         R"("line":"Zitting begint na Enter: \"zomer\"\\caf\u00e9 \u20ac\u0001.clk","evening":"",)"
         R"("next":"","round":0,"rounds":[],"bericht":""})"},
        {"a name in Chinese, and one beyond the BMP as a surrogate pair",
         "Zitting begint na Enter: avond_\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\xB5.clk", "", 0, {},
         R"("line":"Zitting begint na Enter: avond_\u4e2d\u6587 \ud83c\udfb5.clk","evening":"",)"
         R"("next":"","round":0,"rounds":[],"bericht":""})"},
        {"texts in the list are escaped too; a byte that is no UTF-8 is U+FFFD", "", "", 1, {"\"", "\xFF", "\xC2\xB7"},
         R"("line":"","evening":"","next":"","round":1,"rounds":["\"","\ufffd","\u00b7"],"bericht":""})"},
    };
    for (const Case& c : cases) {
        WebSnapshot s = make(5, "12:34", 0x004245FE, 0x0039362E, "RONDE 3", "20:12", State::running, "start", 2);
        s.line = c.line;
        s.evening_end = c.evening;
        s.round = c.round;
        s.round_ends = c.rounds;
        const std::string json = snapshot_json(s);
        EXPECT_EQ(before + c.json, json) << c.what;
        // Fails for bytes of 80 and up whether char is signed or not: signed they are negative and
        // below 0x20, unsigned they are above 0x7F. It also catches raw control characters, which
        // JSON forbids inside texts.
        for (const char ch : json)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << c.what << ": pure ASCII, not " << int(ch);
    }
}

// The message to the room, last: UTF-8 text as \u escapes, pure ASCII, and
// HTML-like text as it is (the page sets it as text).
TEST(WebSnapshot, JsonOfTheMessageToTheRoom)
{
    struct Case {
        const char* what;
        std::string bericht;
        // Only the end of the JSON is compared, closing brace included, so the message has to
        // remain the last field, right after the rounds.
        const char* json_end;
    } const cases[] = {
        {"none", "", R"("rounds":[],"bericht":""})"},
        {"plain", "Koffie staat klaar", R"("rounds":[],"bericht":"Koffie staat klaar"})"},
        {"UTF-8 within the code page", "Nog \xC3\xA9\xC3\xA9n spel \xE2\x82\xAC",
         R"("rounds":[],"bericht":"Nog \u00e9\u00e9n spel \u20ac"})"},
        {"HTML-like, quotes and a backslash", "<b>x</b> \"a\\b\"",
         R"("rounds":[],"bericht":"<b>x</b> \"a\\b\""})"},
        {"beyond the first plane, as a pair", "\xF0\x9F\x8D\xB0", R"("rounds":[],"bericht":"\ud83c\udf70"})"},
        {"a stray byte never reaches the page raw", "a\xE9", R"("rounds":[],"bericht":"a\ufffd"})"},
    };
    for (const Case& c : cases) {
        WebSnapshot s = make(5, "12:34", 0x004245FE, 0x0039362E, "RONDE 3", "20:12", State::running, "start", 2);
        s.bericht = c.bericht;
        const std::string json = snapshot_json(s);
        const std::string end = c.json_end;
        // The smaller of the two sizes is taken off, so the start cannot wrap below zero. For a
        // JSON of 10 characters against an end of 25 it is 10 - 10 = 0, and the test reports a
        // plain difference where substr would otherwise throw.
        EXPECT_EQ(end, json.substr(json.size() - std::min(json.size(), end.size()))) << c.what;
        for (const char ch : json)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << c.what << ": pure ASCII, not " << int(ch);
    }
}

// Names must match exactly, in case and length, so a name with a path in front of it is simply
// unknown.
TEST(WebSnapshot, SlotNamesAreTheOnlyNames)
{
    struct Case {
        const char* name;
        // The position in slot_files, or -1 for a name that is none of the five. A caller has to
        // test for -1 before using it as an index.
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
