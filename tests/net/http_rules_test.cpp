// The HTTP rules the server applies itself, apart from sockets: which byte
// range a Range header asks for, the Date text, and which targets name us.
#include "net/http_rules.h"

#include <gtest/gtest.h>

namespace {

using Kind = ByteRange::Kind;

TEST(HttpRules, ByteRangeOfAThousandBytes)
{
    struct Case {
        const char* header;
        Kind kind;
        std::uint64_t first, last; // of a part
        bool if_range = false;
    } const cases[] = {
        {"", Kind::whole, 0, 0},
        {"bytes=0-9", Kind::part, 0, 9},
        {"bytes=990-", Kind::part, 990, 999},
        {"bytes=-5", Kind::part, 995, 999},
        {"bytes=-5000", Kind::part, 0, 999},                 // more than there is: all of it
        {"bytes=998-5000", Kind::part, 998, 999},            // the end is clamped
        {"BYTES = 1-2", Kind::whole, 0, 0},                  // no space before the =
        {"Bytes=1-2", Kind::part, 1, 2},                     // the unit in any case
        {"bytes= 1-2 ", Kind::part, 1, 2},
        {"bytes=999-999", Kind::part, 999, 999},
        {"bytes=1000-", Kind::unsatisfiable, 0, 0},          // starts at the end
        {"bytes=9-0", Kind::unsatisfiable, 0, 0},            // backwards
        {"bytes=-0", Kind::unsatisfiable, 0, 0},             // nothing of the end
        {"bytes=99999999999999999999999-", Kind::unsatisfiable, 0, 0}, // saturates beyond any file
        {"bytes=0-1,5-6", Kind::whole, 0, 0},                // several ranges: the whole is an answer too
        {"items=0-1", Kind::whole, 0, 0},                    // a unit we do not know
        {"bytes=a-b", Kind::whole, 0, 0},
        {"bytes=-", Kind::whole, 0, 0},
        {"bytes=5", Kind::whole, 0, 0},
        {"bytes=+1-2", Kind::whole, 0, 0},
        {"bytes=0-9", Kind::whole, 0, 0, true},              // an If-Range we cannot check
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const ByteRange range = byte_range(c.header, 1000, c.if_range);
        EXPECT_EQ(c.kind, range.kind);
        if (c.kind != Kind::part) continue;
        EXPECT_EQ(c.first, range.first);
        EXPECT_EQ(c.last, range.last);
    }
    EXPECT_EQ(Kind::unsatisfiable, byte_range("bytes=0-", 0).kind);
    EXPECT_EQ(Kind::unsatisfiable, byte_range("bytes=-1", 0).kind);
    EXPECT_EQ("bytes 2-5/1000", content_range(byte_range("bytes=2-5", 1000), 1000));
    EXPECT_EQ("bytes */1000", content_range(byte_range("bytes=2000-", 1000), 1000));
}

TEST(HttpRules, DateInTheFormBrowsersRead)
{
    using namespace std::chrono;
    struct Case {
        long long seconds; // since 1970
        const char* text;
    } const cases[] = {
        {784111777, "Sun, 06 Nov 1994 08:49:37 GMT"},
        {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
        {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
        {4102444799, "Thu, 31 Dec 2099 23:59:59 GMT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, http_date(system_clock::time_point(seconds(c.seconds)) + milliseconds(999))) << c.seconds;
}

TEST(HttpRules, TargetsThatNameThisServer)
{
    struct Case {
        const char* target;
        const char* origin; // nullptr: not for us
    } const cases[] = {
        {"/state", "/state"},
        {"/state?t=1", "/state?t=1"},
        {"*", "*"},
        {"http://192.168.1.20:8080/state", "/state"},
        {"HTTP://192.168.1.20:8080/state?t=1", "/state?t=1"},
        {"http://192.168.1.20:8080", "/"},
        {"http://192.168.1.20:8080?t=1", "/?t=1"},
        {"http://Klok-PC:8080/", "/"},                   // a name cannot be checked, its port can
        {"http://klok.local:8080/events", "/events"},
        {"http://192.168.1.21:8080/state", nullptr},     // another machine
        {"http://192.168.1.20:8081/state", nullptr},     // another port
        {"http://192.168.1.20/state", nullptr},          // port 80
        {"http://192.168.1.20:08080/state", "/state"},
        {"http://192.168.1.20:808080/state", nullptr},
        {"http://192.168.1.20:/state", nullptr},
        {"https://192.168.1.20:8080/state", nullptr},
        {"ftp://192.168.1.20:8080/state", nullptr},
        {"http://user@192.168.1.20:8080/state", nullptr},
        {"http://[::1]:8080/state", nullptr},
        {"http://:8080/state", nullptr},
        {"http://kl_ok:8080/state", nullptr},
        {"state", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> origin = origin_target(c.target, "192.168.1.20", 8080);
        if (c.origin)
            EXPECT_EQ(c.origin, origin.value_or("(refused)")) << c.target;
        else
            EXPECT_FALSE(origin) << c.target << " -> " << *origin;
    }
}

} // namespace
