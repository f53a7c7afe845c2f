// The clock on the network, from Linux as the club's browsers meet it: curl
// fetches the page, the state, the event stream and a signal; the state
// follows the keys; bad requests are answered or closed while the clock keeps
// its time; a port that is taken is said; and a real browser (headless
// Chromium) shows the digits in the clock's colours, following the clock.
#include <winsock2.h> // before windows.h, which the fixture brings

#include "page_scenario.h"
#include "page_state.h"
#include "e2e_scenario.h"
#include "linux_command.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int PORT = 28080;
const std::string BASE = "http://127.0.0.1:" + std::to_string(PORT);

// Round 1 of a minute: alarm 1 at 0:40, alarm 2 at 0:20; round 2 of twenty.
const std::string NETWORK_SCRIPT = "WEB " + std::to_string(PORT) +
                                   "\r\n"
                                   "COLOR FGDA 250 240 10\r\n"
                                   "COLOR BKDA 10 120 30\r\n"
                                   "TUNE START  TUNES\\start.wav\r\n"
                                   "TUNE ALARM1 TUNES\\alarm1.wav\r\n"
                                   // The stand-in player's log shows which signal the clock
                                   // chose; the clock's own playing is judged by ear in
                                   // e2e_by_ear_tests.cpp.
                                   "TUNE PLAYER SHELL\r\n"
                                   "END PRO\r\n"
                                   "ROUND 1:00 0:40 0:20 2:00\r\n"
                                   "ROUND 20:00 5:00 1:00 2:00\r\n"
                                   "END\r\n";

class Network : public PageScenario<EndToEndScenario> {
protected:
    Network() : PageScenario(BASE) {}

    std::string curl(const std::string& arguments) const
    {
        return linux_output("curl -s -m 5 " + arguments, folder.path());
    }

    void launch_network_clock(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        ASSERT_TRUE(folder.write_sound("TUNES\\alarm1.wav"));
        launch_page_clock(NETWORK_SCRIPT);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(shows_title(idle_title()));
    }
};

TEST_F(Network, ServesThePageTheStateTheEventsAndASignal)
{
    launch_network_clock();
    if (HasFatalFailure()) return;
    EXPECT_EQ(curl("-o /dev/null -w '%{http_code} %{content_type}' " + BASE + "/"), "200 text/html; charset=utf-8");
    EXPECT_NE(curl(BASE + "/").find("<title>Tafeltempo</title>"), std::string::npos);
    EXPECT_EQ(curl("-I -o /dev/null -w '%{http_code}' " + BASE + "/"), "200") << "HEAD";
    EXPECT_EQ(curl("-o /dev/null -w '%{http_code} %{content_type}' " + BASE + "/state"), "200 application/json");

    // The stream: a retry hint, then the face at once.
    const std::string events = curl("-N -m 2 " + BASE + "/events");
    EXPECT_EQ(events.rfind("retry:", 0), 0u) << events;
    EXPECT_NE(events.find("data: {\"seq\":"), std::string::npos) << events;

    // A signal's file, byte for byte as the working folder holds it.
    const std::string wav = folder.read("TUNES\\start.wav");
    EXPECT_EQ(curl("-o /dev/null -w '%{http_code} %{content_type} %{size_download}' " + BASE + "/signal/start"),
              "200 audio/wav " + std::to_string(wav.size()));
    EXPECT_EQ(curl("-o /dev/null -w '%{http_code}' " + BASE + "/signal/alarm2"), "404") << "an empty slot";
}

// The state follows Enter, F1, F2 and F3: what a browser shows is what the
// projector shows. (How fast, in milliseconds, is measured by make bench.)
TEST_F(Network, StateFollowsTheKeys)
{
    launch_network_clock();
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_RETURN);
    if (!state_shows("label", "RONDE 1")) return;
    EXPECT_EQ(json_field(state(), "state"), "running");
    EXPECT_EQ(json_field(json_field(state(), "signal") + "}", "slot"), "start");

    clock.post_key_up(VK_F1); // forward to alarm 1
    // Read once alarm 1 has sounded: a /state fetched through Wine may take
    // seconds on a busy machine, while the face counts on from 0:40.
    std::string now;
    ASSERT_TRUE(wait_until([&] { return (now = state()).find("\"slot\":\"alarm1\"") != std::string::npos; }))
        << now;
    const int face = clock_text_value(json_field(now, "face"));
    EXPECT_TRUE(face <= 40 && face > 20) << now;

    clock.post_key_up(VK_F2); // the next round
    if (!state_shows("label", "RONDE 2")) return;
    EXPECT_EQ(json_field(state(), "text"), "#FAF00A") << "the round's colours";
    EXPECT_EQ(json_field(state(), "back"), "#0A781E");

    clock.post_key_up(VK_F3); // abort
    state_shows("state", "idle");
}

// Each bad request gets its answer or is closed; the server answers on, and
// the clock keeps its second and its signals meanwhile.
TEST_F(Network, BadRequestsLeaveTheServerAndTheClockAsTheyWere)
{
    launch_network_clock();
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_RETURN);
    if (!state_shows("label", "RONDE 1")) return;
    const DWORD started = GetTickCount();
    const int face_at_start = clock_text_value(json_field(state(), "face"));

    struct Case {
        const char* what;
        std::string command;
        std::string answer;
    } const cases[] = {
        {"a POST", "curl -s -m 5 -X POST -o /dev/null -w '%{http_code}' " + BASE + "/state", "405"},
        {"out of the folder", "curl -s -m 5 --path-as-is -o /dev/null -w '%{http_code}' " + BASE + "/../default.clk",
         "404"},
        {"out of the signals", "curl -s -m 5 --path-as-is -o /dev/null -w '%{http_code}' " + BASE +
                                   "/signal/../../default.clk",
         "404"},
        {"a header of 1 MB",
         "exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(PORT) +
             "; { printf 'GET /state HTTP/1.1\\r\\nHost: klok\\r\\nX-Big: '; head -c 1048576 /dev/zero | tr '\\0' a; "
             "printf '\\r\\n\\r\\n'; } >&3 2>/dev/null; timeout 5 head -c 12 <&3",
         "HTTP/1.1 431"},
        // 200 at once: those beyond the 64 the server takes are told 503.
        {"200 connections at once",
         "for i in $(seq 200); do curl -s -m 10 -o /dev/null -w '%{http_code}\\n' " + BASE +
             "/events & done 2>/dev/null | sort | uniq -c | awk '{print $2}' | sort | tr '\\n' ' '",
         "200 503 "},
        {"random bytes", "head -c 4096 /dev/urandom | curl -s -m 5 -o /dev/null -w '%{http_code}' --data-binary @- "
                         "-X GARBAGE " + BASE + "/state",
         "405"},
        {"random bytes without HTTP",
         "exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(PORT) +
             "; head -c 4096 /dev/urandom >&3; timeout 5 cat <&3 | head -c 12",
         "HTTP/1.1 400"},
    };
    for (const Case& c : cases) {
        const std::string answer = linux_output(bash_command(c.command), folder.path(), 60000);
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_EQ(json_field(state(), "label"), "RONDE 1") << "the server answers after " << c.what;
    }

    // A client that sends one byte a second never completes its request: it is
    // closed after ten seconds, and answers go on meanwhile.
    const std::string slow = linux_output(
        bash_command("exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(PORT) +
             "; start=$(date +%s); for c in G E T ' ' /; do printf %s \"$c\" >&3 2>/dev/null || break; sleep 1; done; "
             "timeout 15 cat <&3 >/dev/null; echo $(( $(date +%s) - start ))"),
        folder.path(), 30000);
    EXPECT_NE(slow, "") << "the slow client's run did not end";
    if (!slow.empty()) {
        EXPECT_LE(std::stoi(slow), 14) << "seconds until the slow client was closed";
    }

    // The clock counted every second of it.
    const int elapsed = int((GetTickCount() - started) / 1000);
    const int face_now = clock_text_value(json_field(state(), "face"));
    EXPECT_NEAR(face_at_start - face_now, elapsed, 2) << "the clock lost steps while the server was attacked";
    std::vector<std::string> heard;
    wait_until([&] {
        heard = sounds_started();
        return heard.size() >= 2;
    });
    EXPECT_EQ(heard, full_paths({"TUNES\\start.wav", "TUNES\\alarm1.wav"})) << "alarm 1 sounded on its second";
}

TEST_F(Network, PortInUseIsSaidAndTheClockRuns)
{
    // Another program holds the port.
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    SOCKET holder = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(PORT);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(holder, 1), 0);

    ASSERT_TRUE(folder.write("default.clk", NETWORK_SCRIPT));
    launch();
    if (!HasFatalFailure()) {
        BoxView box;
        EXPECT_TRUE(clock.wait_for_box(&box)) << "no message";
        EXPECT_EQ(box.caption, "Tafeltempo");
        EXPECT_EQ(box.text, "Poort " + std::to_string(PORT) +
                                " is al in gebruik door een ander programma.\nDe klok loopt door, zonder de pagina op "
                                "het netwerk.");
        clock.press_box_button(box, "OK");
        // The sounds are left out on purpose: the load's check names them.
        EXPECT_TRUE(clock.wait_for_dialog("default.clk", &box)) << "no box from the check of the script";
        EXPECT_EQ(box.text,
                  checked_box({checked_line(4, sound_not_in_work_dir("TUNES\\start.wav"), "TUNE START  TUNES\\start.wav"),
                               checked_line(5, sound_not_in_work_dir("TUNES\\alarm1.wav"),
                                            "TUNE ALARM1 TUNES\\alarm1.wav")}));
        clock.press_box_button(box, "OK");
        EXPECT_TRUE(clock.wait_visible());
        EXPECT_TRUE(shows_title(idle_title()));
        clock.post_key_up(VK_RETURN);
        EXPECT_TRUE(shows_title(running_title(PHASE_ROUND, 1, {.status = not_found("start.wav")})));
    }
    closesocket(holder);
    WSACleanup();
}

// A real browser: the digits in the clock's colours, and following the clock
// from second to second. (How long a tick takes to reach a browser is
// measured by make bench.)
TEST_F(Network, BrowserShowsTheDigitsInTheClocksColoursAndFollowsThem)
{
    launch_network_clock();
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_RETURN);
    if (!state_shows("label", "RONDE 1")) return;

    const std::string picture = unix_path(folder.path()) + "/page.png";
    const std::string seen = linux_output("node --experimental-websocket '" +
                                              unix_path(beside_test_program("page_probe.mjs")) + "' " + BASE + "/ " +
                                              picture + " 5 390 844 2>/dev/null",
                                          folder.path(), 90000);
    const int clock_now = clock_text_value(json_field(state(), "face"));

    // "milliseconds face" each time the face changed: down a second at a time.
    std::istringstream lines(seen);
    std::vector<int> faces;
    for (std::string at, face; lines >> at >> face;)
        if (clock_text_value(face) >= 0) faces.push_back(clock_text_value(face));
    ASSERT_GE(faces.size(), 3u) << "the page followed no ticks:\n" << seen;
    for (size_t i = 1; i < faces.size(); ++i) EXPECT_LT(faces[i], faces[i - 1]) << seen;
    EXPECT_LE(faces.back() - clock_now, 1) << "the page lagged behind the clock:\n" << seen;

    // The two colours that cover the most of the page: the round's background, then its digits.
    const std::string colours = linux_output("convert " + picture + " -format %c histogram:info:- | sort -rn | "
                                             "head -2 | grep -o '#[0-9A-F]\\{6\\}' | tr '\\n' ' '",
                                             folder.path());
    EXPECT_EQ(colours, "#0A781E #FAF00A ") << "the page in the round's colours";
}

} // namespace
