// Control from a paired phone, from Linux as a phone meets it: the secret read
// off the network dialog as a person pairs a phone, curl posting the commands,
// the title and /state following them; every request that is not the paired
// phone's refused while the clock counts on; an address that guesses is locked
// out while the page answers; a command while a box is open refused as the key
// is; and the secret nowhere but in the dialog and the running evening's
// record: not on the page, in the state, the events, the script or on the screen.
#include <winsock2.h> // before windows.h, which the fixture brings

#include "page_scenario.h"
#include "page_state.h"
#include "linux_command.h"
#include "resource.h"
#include "settings_scenario.h"


#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int PORT = 28130;
const std::string PORT_TEXT = std::to_string(PORT);
const std::string BASE = "http://127.0.0.1:" + PORT_TEXT;
// The Host a phone's browser sends when it opened the page by this address.
const std::string OWN_HOST = "127.0.0.1:" + PORT_TEXT;

// The title's status after a command from a phone, as a person reads it.
const char* const PHONE_STATUS = "bediend via telefoon";
// The server takes one command per 250 ms, and Enter (start/pause) counts
// only once in 500 ms: the scenarios leave more than both between commands.
constexpr DWORD BETWEEN_COMMANDS_MS = 600;

// Two rounds of twenty minutes, alarm 1 at 5:00; web_line comes first.
std::string remote_script(const std::string& web_line)
{
    return web_line + "\r\n"
                      "TUNE START  TUNES\\start.wav\r\n"
                      // The stand-in player's log shows the signals; nothing is heard here.
                      "TUNE PLAYER SHELL\r\n"
                      "END PRO\r\n"
                      "ROUND 20:00 5:00 1:00 2:00\r\n"
                      "ROUND 20:00 5:00 1:00 2:00\r\n"
                      "END\r\n";
}
const std::string WEB_REMOTE_LINE = "WEB " + PORT_TEXT + " BEDIENING";

// What the state says apart from time: what no refused request may change.
std::string state_apart_from_time(const std::string& json)
{
    std::string kept;
    for (const char* name : {"state", "label", "line", "round", "text", "back", "signal"})
        kept += std::string(name) + "=" + json_field(json, name) + " ";
    return kept;
}

std::string trimmed(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// The text in lower case without blanks (a line break between digits).
std::string squeezed(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) kept += char(std::tolower(static_cast<unsigned char>(c)));
    return kept;
}

// Whether text holds the secret or its first eight digits.
bool holds_secret(const std::string& text, const std::string& secret)
{
    const std::string plain = squeezed(text);
    return !secret.empty() &&
           (plain.find(secret) != std::string::npos || plain.find(secret.substr(0, 8)) != std::string::npos);
}

// The same for what OCR read, which mistakes a digit here and there (f for 1,
// an extra sign): any twelve characters in a row that differ from twelve
// digits of the secret in at most three places.
bool reads_like_secret(const std::string& text, const std::string& secret)
{
    constexpr size_t RUN = 12, MISTAKES = 3;
    const std::string plain = squeezed(text);
    for (size_t at = 0; at + RUN <= plain.size(); ++at)
        for (size_t from = 0; from + RUN <= secret.size(); ++from) {
            size_t differ = 0;
            for (size_t i = 0; i < RUN && differ <= MISTAKES; ++i) differ += plain[at + i] != secret[from + i];
            if (differ <= MISTAKES) return true;
        }
    return false;
}

// The other secret of the same form: each digit one further.
std::string other_secret(const std::string& secret)
{
    std::string other = secret;
    for (char& c : other) c = c == '9' ? 'a' : c == 'f' ? '0' : char(c + 1);
    return other;
}

// ---- What the phone sends.

// curl's arguments for one control request.
struct Request {
    std::string path = "/bediening/start";
    std::string secret{};                    // the X-Bediening header; none when empty
    std::string host = OWN_HOST;             // the Host header
    std::string method = "--data-binary ''"; // a POST with an empty body, as a phone's fetch sends it
    std::string extra{};                     // more curl arguments
    std::string from = "127.0.0.1";          // the address the request comes from
    // What curl prints: by default the status code, then the Allow and any
    // CORS header, so that an answer with a CORS header never passes as the bare code.
    std::string shows = "%{http_code} %header{allow}%header{access-control-allow-origin}";
};

std::string curl_arguments(const Request& r)
{
    std::string arguments = "-s -m 5 --interface " + r.from +
                            " -o /dev/null -w '" + r.shows + "' " +
                            r.method + " -H 'Host: " + r.host + "'";
    if (!r.secret.empty()) arguments += " -H 'X-Bediening: " + r.secret + "'";
    if (!r.extra.empty()) arguments += " " + r.extra;
    return arguments + " " + BASE + r.path;
}

class Remote : public PageScenario<SettingsScenario> {
protected:
    Remote() : PageScenario(BASE) {}

    std::string curl(const std::string& arguments, DWORD timeout_ms = 30000) const
    {
        return linux_output("curl " + arguments, folder.path(), timeout_ms);
    }

    // The answer to one control request: "204", "405 POST".
    std::string send(const Request& request) const { return trimmed(curl(curl_arguments(request))); }

    // The paired phone's command: accepted, and the title then reads title.
    bool obeys(const std::string& word, const std::string& secret, const std::string& title,
               const std::string& extra = "", std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        Sleep(BETWEEN_COMMANDS_MS);
        const std::string answer = send({.path = "/bediening/" + word, .secret = secret, .extra = extra});
        EXPECT_EQ(answer, "204") << word << ": done, as the clock decided";
        return answer == "204" && shows_title(title);
    }

    // The script with its WEB line, the clock idle and its page answering.
    void launch_remote(const std::string& web_line, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        launch_idle(remote_script(web_line));
        if (HasFatalFailure()) return;
        ASSERT_TRUE(page_answers()) << "the page server is not answering";
    }

    // Enter: round 1 runs, with the start signal in the title.
    void start_with_enter(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        clock.post_key_up(VK_RETURN);
        ASSERT_TRUE(shows_title(running_title(PHASE_ROUND, 1, {.status = "start.wav"})));
        ASSERT_TRUE(state_shows("label", "RONDE 1"));
    }

    // The network dialog, open, with its pairing link shown.
    bool open_network_dialog(BoxView* dialog, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        clock.post_command(IDM_NETWORK);
        if (!clock.wait_for_dialog(NETWORK_TITLE, dialog)) {
            ADD_FAILURE() << "no network dialog";
            return false;
        }
        return true;
    }

    // The secret in the pairing link the dialog shows, checked for its form:
    // http://<address>:<port>/#bediening=<32 lowercase hex digits>. Empty when
    // the link is not of that form.
    std::string secret_shown(const BoxView& dialog, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        static const std::regex link_form("http://[^/:]+:" + PORT_TEXT + "/#bediening=([0-9a-f]{32})");
        std::string link;
        std::smatch parts;
        wait_until([&] {
            link = field_text(dialog.window, IDC_WEB_REMOTE_LINK);
            return std::regex_match(link, parts, link_form);
        });
        EXPECT_TRUE(std::regex_match(link, parts, link_form)) << "the pairing link reads \"" << link << "\"";
        return std::regex_match(link, parts, link_form) ? parts[1].str() : "";
    }

    // Pairs as a person does: opens the dialog, reads the link, closes it with Annuleren.
    std::string pair(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        BoxView dialog;
        if (!open_network_dialog(&dialog)) return "";
        const std::string secret = secret_shown(dialog);
        close_dialog(dialog, IDCANCEL);
        return secret;
    }

    // The whole screen read by Tesseract, enlarged so that a dialog's small
    // text is read too: as it is, then in grey cut at 60 %, dark text on
    // light and light on dark.
    std::string screen_text()
    {
        static int shot = 0;
        const std::string picture = unix_path(folder.path()) + "/screen" + std::to_string(++shot);
        return linux_output("import -window root '" + picture + "r.png' && /usr/bin/convert '" + picture +
                                "r.png' -resize 200% -colorspace Gray -threshold 60% '" + picture +
                                ".png' && /usr/bin/convert '" + picture + ".png' -negate '" + picture +
                                "n.png'; for p in r '' n; do tesseract '" + picture +
                                "'$p.png stdout --psm 11 2>/dev/null; done",
                            folder.path(), 120000);
    }
};

// The paired phone works the clock as the keys do: start, pause and continue
// (Enter), longer and shorter (Left and Right) by a minute, the next round
// (F2), forward to the next signal (F1), abort (F3); the title says a phone
// did it, and the state follows. A second press within the server's gap is
// told to wait and counts once.
TEST_F(Remote, PairedPhoneWorksTheClockAsTheKeysDo)
{
    launch_remote(WEB_REMOTE_LINE);
    if (HasFatalFailure()) return;
    const std::string secret = pair();
    ASSERT_FALSE(secret.empty());

    if (!obeys("start", secret, running_title(PHASE_ROUND, 1, {.status = PHONE_STATUS}))) return;
    EXPECT_TRUE(state_shows("state", "running"));
    EXPECT_TRUE(state_shows("label", "RONDE 1"));

    if (!obeys("start", secret, paused_title(PHASE_ROUND, 1, {.status = PHONE_STATUS}))) return;
    if (!state_shows("state", "paused")) return;
    const int paused_at = clock_text_value(json_field(state(), "face"));
    ASSERT_GT(paused_at, 60) << state();
    auto face = [](int seconds) { return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                                         std::to_string(seconds % 60); };

    // Paused, so the face moves only by the commands.
    struct TimeStep {
        const char* word;
        int change; // seconds added to the face
    } const time_steps[] = {
        {"langer", +60}, // as Left
        {"korter", -60}, // as Right
        {"korter", -60},
        {"langer", +60},
    };
    int expected = paused_at;
    for (const TimeStep& step : time_steps) {
        SCOPED_TRACE(step.word);
        if (!obeys(step.word, secret, paused_title(PHASE_ROUND, 1, {.status = PHONE_STATUS}))) return;
        expected += step.change;
        if (!state_shows("face", face(expected))) return;
    }

    // A phone that sends twice at once (a double tap): the second is told to
    // wait, and the minute is added once.
    Sleep(BETWEEN_COMMANDS_MS);
    const std::string first = curl_arguments({.path = "/bediening/langer", .secret = secret, .shows = "%{http_code},"});
    const std::string second = curl_arguments(
        {.path = "/bediening/langer", .secret = secret, .shows = "%{http_code} %header{retry-after}"});
    EXPECT_EQ(trimmed(curl(first + " --next " + second)), "204,429 1")
        << "two commands within the server's gap";
    EXPECT_TRUE(state_shows("face", face(expected + 60)));

    // Continued from a page the phone opened at this address: its browser names the page's origin.
    if (!obeys("start", secret, running_title(PHASE_ROUND, 1, {.status = PHONE_STATUS}),
               "-H 'Origin: http://" + OWN_HOST + "'"))
        return;
    EXPECT_TRUE(state_shows("state", "running"));

    if (!obeys("volgende", secret, running_title(PHASE_ROUND, 2, {.status = PHONE_STATUS}))) return;
    EXPECT_TRUE(state_shows("label", "RONDE 2"));

    // Forward: to alarm 1 of round 2, five minutes before its end.
    if (!obeys("vooruit", secret, running_title(PHASE_ROUND, 2, {.status = PHONE_STATUS}))) return;
    std::string now;
    wait_until([&] {
        now = json_field(state(), "face");
        return clock_text_value(now) <= 5 * 60;
    });
    EXPECT_LE(clock_text_value(now), 5 * 60) << "forward to alarm 1";
    EXPECT_GT(clock_text_value(now), 5 * 60 - 10) << "forward to alarm 1";

    if (!obeys("afbreken", secret, idle_title({.status = PHONE_STATUS}))) return;
    EXPECT_TRUE(state_shows("state", "idle"));
}

// Requests that are not the paired phone's, each from an address of its own
// (so that no lock-out mixes in): refused with their code, and the clock's
// state stays as it was while its seconds go on. The paired phone, with the
// code made anew, is obeyed after them all.
TEST_F(Remote, RequestsThatAreNotThePairedPhonesChangeNothing)
{
    launch_remote(WEB_REMOTE_LINE);
    if (HasFatalFailure()) return;
    const std::string old_secret = pair();
    ASSERT_FALSE(old_secret.empty());

    // "Nieuwe code": the link shows a new secret at once.
    BoxView dialog;
    ASSERT_TRUE(open_network_dialog(&dialog));
    ASSERT_TRUE(press_button(dialog.window, IDC_WEB_NEW_CODE));
    std::string secret;
    wait_until([&] {
        secret = field_text(dialog.window, IDC_WEB_REMOTE_LINK);
        return secret.find(old_secret) == std::string::npos;
    });
    secret = secret_shown(dialog);
    ASSERT_TRUE(close_dialog(dialog, IDCANCEL));
    ASSERT_FALSE(secret.empty());
    ASSERT_NE(secret, old_secret) << "Nieuwe code made no new code";

    start_with_enter();
    if (HasFatalFailure()) return;
    const std::string title = running_title(PHASE_ROUND, 1, {.status = "start.wav"});
    const std::string before = state_apart_from_time(state());
    const DWORD started = GetTickCount();
    const int face_at_start = clock_text_value(json_field(state(), "face"));

    const std::string body65(65, 'x');
    struct Case {
        const char* what;
        Request request;
        const char* answer;
    } const cases[] = {
        {"no secret", {.secret = ""}, "403"},
        {"a wrong secret", {.secret = other_secret(secret)}, "403"},
        {"the secret before Nieuwe code", {.secret = old_secret}, "403"},
        {"a GET", {.secret = secret, .method = "-G"}, "405 POST"},
        {"a HEAD", {.secret = secret, .method = "-I"}, "405 POST"},
        {"an unknown command", {.path = "/bediening/foo", .secret = secret}, "404"},
        {"a foreign Host", {.secret = secret, .host = "evil.example:" + PORT_TEXT}, "403"},
        {"the Host without the port", {.secret = secret, .host = "127.0.0.1"}, "403"},
        {"the page of another site", {.secret = secret, .extra = "-H 'Origin: http://evil.example'"}, "403"},
        {"another site's page at this address", {.secret = secret, .extra = "-H 'Origin: http://127.0.0.1'"}, "403"},
        {"a body of 65 bytes", {.secret = secret, .method = "--data-binary " + body65}, "413"},
    };
    int address = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Request request = c.request;
        request.from = "127.0.0." + std::to_string(address++);
        EXPECT_EQ(send(request), c.answer);
        Sleep(300); // had it been taken, the face would have changed by now
        EXPECT_EQ(clock.title(), title);
        EXPECT_EQ(state_apart_from_time(state()), before);
    }

    // The clock counted every second of it.
    const int elapsed = int((GetTickCount() - started) / 1000);
    const int face_now = clock_text_value(json_field(state(), "face"));
    EXPECT_NEAR(face_at_start - face_now, elapsed, 2) << "the clock lost steps while it was refusing";

    EXPECT_TRUE(obeys("start", secret, paused_title(PHASE_ROUND, 1, {.status = PHONE_STATUS})))
        << "the paired phone, after all that";
}

// Guessing: the eleventh wrong secret within a minute from one address is
// told to wait, and so is that address's right one; the page answers it
// meanwhile, and a phone at another address is obeyed.
TEST_F(Remote, ElevenWrongSecretsInAMinuteLockTheAddressOutWhileThePageAnswers)
{
    launch_remote(WEB_REMOTE_LINE);
    if (HasFatalFailure()) return;
    const std::string secret = pair();
    ASSERT_FALSE(secret.empty());

    const std::string guess = curl_arguments(
        {.secret = other_secret(secret), .from = "127.0.0.9", .shows = "%{http_code} %header{retry-after}"});
    const std::string guesses = linux_output(
        bash_command("for i in $(seq 11); do curl " + guess + "; echo; done | tr '\\n' ,"),
        folder.path(), 60000);
    EXPECT_EQ(guesses, "403 ,403 ,403 ,403 ,403 ,403 ,403 ,403 ,403 ,403 ,429 60,");

    EXPECT_EQ(send({.secret = secret, .from = "127.0.0.9"}), "429") << "the locked address, with the right secret";
    for (const char* path : {"/", "/state"})
        EXPECT_EQ(curl("-s -m 5 --interface 127.0.0.9 -o /dev/null -w '%{http_code}' " + BASE + path), "200")
            << path << " for the locked address";
    EXPECT_EQ(json_field(state(), "state"), "idle");

    EXPECT_TRUE(obeys("start", secret, running_title(PHASE_ROUND, 1, {.status = PHONE_STATUS})))
        << "a phone at another address";
}

// A command while a box or dialog stands over the clock is refused as the key
// would be: once it is answered, the clock is as it was.
struct BoxCase {
    const char* name;
    bool running;        // round 1 started with Enter first
    int command;         // what opens the box
    const char* caption; // the box's
    int answer;          // the button that closes it
};

const BoxCase box_cases[] = {
    {"network_dialog_idle", false, IDM_NETWORK, NETWORK_TITLE, IDCANCEL},
    // Editing during a round warns first; Notepad starts after OK.
    {"warning_in_round", true, IDM_EDIT, "Edit", IDOK},
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class RemoteBox : public Remote, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(RemoteBox, ACommandWhileABoxIsOpenIsRefusedAsTheKey)
{
    const BoxCase& c = GetParam();
    launch_remote(WEB_REMOTE_LINE);
    if (HasFatalFailure()) return;
    const std::string secret = pair();
    ASSERT_FALSE(secret.empty());
    if (c.running) {
        start_with_enter();
        if (HasFatalFailure()) return;
    }
    const std::string title = c.running ? running_title(PHASE_ROUND, 1, {.status = "start.wav"}) : idle_title();
    const std::string before = state_apart_from_time(state());

    clock.post_command(c.command);
    BoxView box;
    ASSERT_TRUE(clock.wait_for_dialog(c.caption, &box)) << "no \"" << c.caption << "\"";
    Sleep(BETWEEN_COMMANDS_MS);
    // The window refuses it, and the phone hears why.
    EXPECT_EQ(trimmed(curl("-s -m 5 -w ' %{http_code}' --data-binary '' -H 'Host: " + OWN_HOST +
                           "' -H 'X-Bediening: " + secret + "' " + BASE + "/bediening/start")),
              "Niet uitgevoerd: op de laptop staat een venster open\n 409");
    Sleep(BETWEEN_COMMANDS_MS);
    EXPECT_EQ(state_apart_from_time(state()), before) << "while the box is open";
    ASSERT_TRUE(close_dialog(box, c.answer));

    clock.post_tick();
    EXPECT_TRUE(shows_title(title)) << "the clock neither started nor paused";
    EXPECT_EQ(state_apart_from_time(state()), before);
    if (c.command == IDM_EDIT) {
        EXPECT_TRUE(wait_until([&] { return launched().size() == 1; })) << "Notepad did not start after the box";
    }
}

INSTANTIATE_TEST_SUITE_P(RemoteBoxes, RemoteBox, ::testing::ValuesIn(box_cases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// The secret is shown in the dialog and nowhere else (but on its own line in a
// running evening's record): not on the page others get, in the state or the
// events, in the script after
// an OK (which finds WEB <port> BEDIENING there and asks nothing), nor on the
// screen in a window or in full screen.
TEST_F(Remote, TheSecretIsShownInTheDialogAndNowhereElse)
{
    launch_remote(WEB_REMOTE_LINE);
    if (HasFatalFailure()) return;
    BoxView dialog;
    ASSERT_TRUE(open_network_dialog(&dialog));
    const std::string secret = secret_shown(dialog);
    ASSERT_FALSE(secret.empty());
    ASSERT_TRUE(close_dialog(dialog, IDCANCEL));

    if (!obeys("start", secret, running_title(PHASE_ROUND, 1, {.status = PHONE_STATUS}))) return;

    struct Place {
        const char* what;
        std::string text;
    } const places[] = {
        {"the page", curl("-s -m 5 " + BASE + "/")},
        {"the page's headers", curl("-s -m 5 -D - -o /dev/null " + BASE + "/")},
        {"the state", state()},
        {"two seconds of events", curl("-s -N -m 2 " + BASE + "/events")},
        {"the window", screen_text()},
    };
    // The session record holds it on purpose, for a restart that goes on with
    // the evening (the help page says so): on its own line, once.
    ASSERT_TRUE(wait_until([&] { return folder.exists("default.sessie"); }));
    const std::string record = folder.read("default.sessie");
    EXPECT_NE(std::string::npos, record.find("\r\ncode " + secret + "\r\n")) << record;
    EXPECT_EQ(record.find(secret), record.rfind(secret)) << record;
    for (const Place& place : places) {
        EXPECT_FALSE(place.text.empty()) << place.what << " was not read";
        EXPECT_FALSE(holds_secret(place.text, secret)) << place.what << ":\n" << place.text;
    }
    EXPECT_FALSE(reads_like_secret(places[std::size(places) - 1].text, secret)) << "on the screen";

    // Full screen: the face as the room sees it.
    clock.post_key_up(VK_F11);
    ASSERT_TRUE(wait_until([&] { return clock.client_rect().right == 1920; })) << "no full screen";
    const std::string full_screen = screen_text();
    EXPECT_FALSE(reads_like_secret(full_screen, secret)) << full_screen;
    clock.post_key_up(VK_ESCAPE);
    ASSERT_TRUE(wait_until([&] { return clock.client_rect().right < 1920; })) << "full screen stayed";

    // OK in the dialog: the script holds the permission already, never the secret.
    ASSERT_TRUE(open_network_dialog(&dialog));
    EXPECT_EQ(IsDlgButtonChecked(dialog.window, IDC_WEB_REMOTE), UINT(BST_CHECKED));
    ASSERT_TRUE(close_dialog(dialog, IDOK));
    expect_nothing_asked();
    shows_script(remote_script(WEB_REMOTE_LINE));
    EXPECT_FALSE(holds_secret(folder.read("default.clk"), secret));
}

// WEB <port> alone: the page, and no control, whatever a request carries,
// until the dialog allows it; OK saves that as WEB <port> BEDIENING, and the
// phone paired then is obeyed.
TEST_F(Remote, ControlIsOffUntilAllowedAndOkSavesIt)
{
    launch_remote("WEB " + PORT_TEXT);
    if (HasFatalFailure()) return;
    BoxView dialog;
    ASSERT_TRUE(open_network_dialog(&dialog));
    EXPECT_EQ(IsDlgButtonChecked(dialog.window, IDC_WEB_REMOTE), UINT(BST_UNCHECKED));
    // A secret of the right form: the one shown, if the dialog shows one while control is off.
    std::string secret = field_text(dialog.window, IDC_WEB_REMOTE_LINK);
    const size_t key = secret.find("#bediening=");
    secret = key == std::string::npos ? "0123456789abcdef0123456789abcdef" : secret.substr(key + 11);
    ASSERT_TRUE(close_dialog(dialog, IDCANCEL));

    for (const char* word : {"start", "controle"}) {
        SCOPED_TRACE(word);
        Sleep(BETWEEN_COMMANDS_MS);
        EXPECT_EQ(send({.path = std::string("/bediening/") + word, .secret = secret}), "403");
    }
    EXPECT_EQ(clock.title(), idle_title());
    EXPECT_EQ(json_field(state(), "state"), "idle");

    // Allowed in the dialog, and saved.
    ASSERT_TRUE(open_network_dialog(&dialog));
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutA(GetDlgItem(dialog.window, IDC_WEB_REMOTE), BM_CLICK, 0, 0, SMTO_NORMAL, 5000,
                                    &result));
    EXPECT_EQ(IsDlgButtonChecked(dialog.window, IDC_WEB_REMOTE), UINT(BST_CHECKED));
    ASSERT_TRUE(close_dialog(dialog, IDOK));
    EXPECT_EQ(answer_boxes(1, IDYES), (std::vector<Box>{{"Netwerk", "Deze instelling opslaan in default.clk?"}}));
    expect_no_box_left();
    shows_script(remote_script(WEB_REMOTE_LINE));

    const std::string paired = pair();
    ASSERT_FALSE(paired.empty());
    EXPECT_FALSE(holds_secret(folder.read("default.clk"), paired));
    Sleep(BETWEEN_COMMANDS_MS);
    EXPECT_EQ(send({.path = "/bediening/controle", .secret = paired}), "204");
    EXPECT_TRUE(obeys("start", paired, running_title(PHASE_ROUND, 1, {.status = PHONE_STATUS})));
}

// In a Wine prefix as a new user has it, with no stand-in for anything: one
// paired command pauses the clock. (run.sh runs this in its plain prefix.)
// Killed during the evening and started again: Ja to "Er liep een zitting"
// keeps the phone paired (its code came back from the record); Nee makes a new one.
struct RestartCase {
    const char* name;
    int answer;
    const char* old_code_answer; // the old code's check after the restart
};

void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.name; }

const RestartCase restart_cases[] = {
    {"yes_keeps_the_phone_paired", IDYES, "204"},
    {"no_makes_a_new_code", IDNO, "403"},
};

class RemoteRestart : public Remote, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RemoteRestart, AKillAndARestart)
{
    const RestartCase& c = GetParam();
    launch_remote(WEB_REMOTE_LINE);
    if (HasFatalFailure()) return;
    const std::string secret = pair();
    ASSERT_FALSE(secret.empty());
    start_with_enter();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wait_until([&] { return folder.read("default.sessie").find("code " + secret + "\r\n") != std::string::npos; }))
        << "the code is not on record:\n" << folder.read("default.sessie");
    clock.kill();

    launch();
    if (HasFatalFailure()) return;
    BoxView box;
    ASSERT_TRUE(clock.wait_for_box(&box)) << "no question at the restart";
    EXPECT_EQ(0u, box.text.find("Er liep een zitting: ronde 1")) << box.text;
    ASSERT_TRUE(press_button(box.window, c.answer));
    ASSERT_TRUE(state_shows("state", c.answer == IDYES ? "running" : "idle"));
    EXPECT_EQ(send({.path = "/bediening/controle", .secret = secret}), c.old_code_answer);
    if (c.answer == IDYES) {
        EXPECT_TRUE(obeys("start", secret, paused_title(PHASE_ROUND, 1, {.status = PHONE_STATUS})))
            << "the phone works the clock as before";
    } else {
        const std::string fresh = pair();
        EXPECT_FALSE(fresh.empty());
        EXPECT_NE(fresh, secret);
    }
}

INSTANTIATE_TEST_SUITE_P(RemoteRestarts, RemoteRestart, ::testing::ValuesIn(restart_cases),
                         [](const ::testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

class RemoteNewUser : public Remote {
protected:
    void SetUp() override
    {
        EndToEndScenario::SetUp();
        if (HasFatalFailure()) return;
        if (!in_batch("plain")) GTEST_SKIP() << "runs in run.sh's batch plain, a prefix as a new user has it";
        ASSERT_TRUE(folder.write_sound("TUNES\\start.wav"));
    }
};

TEST_F(RemoteNewUser, OnePairedCommandPausesTheClock)
{
    // The clock plays its start signal itself here.
    ASSERT_TRUE(folder.write("default.clk", WEB_REMOTE_LINE +
                                                "\r\nTUNE START  TUNES\\start.wav\r\nEND PRO\r\n"
                                                "ROUND 20:00 5:00 1:00 2:00\r\nEND\r\n"));
    launch_visible();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shows_title(idle_title()));
    const std::string secret = pair();
    ASSERT_FALSE(secret.empty());
    clock.post_key_up(VK_RETURN);
    const std::string round_one = running_title_head(PHASE_ROUND, 1);
    ASSERT_TRUE(wait_until([&] { return clock.title().rfind(round_one, 0) == 0; })) << clock.title();
    EXPECT_TRUE(obeys("start", secret, paused_title(PHASE_ROUND, 1, {.status = PHONE_STATUS})));
}

} // namespace
