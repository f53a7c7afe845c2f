// The clock's page as a paired phone's remote, in headless Chromium against
// the real clock: the pairing link copied from the network dialog opens the
// page with its buttons, Pauze halts a running clock (the page's digits and
// the state stand still); the same page opened without the link's code shows
// no remote at all; and a new code made in the dialog takes control from the
// open page until the new link is opened in it. A reload keeps the pairing
// (the tab's sessionStorage), and a command refused behind a box on the
// laptop is said on the page with its reason.
#include "page_scenario.h"
#include "page_state.h"
#include "linux_command.h"
#include "resource.h"
#include "settings_scenario.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int PORT = 28140;
const std::string PORT_TEXT = std::to_string(PORT);
const std::string BASE = "http://127.0.0.1:" + PORT_TEXT;

// Two rounds of twenty minutes; control from a phone allowed.
const std::string REMOTE_SCRIPT = "WEB " + PORT_TEXT + " BEDIENING\r\n"
                                  "TUNE START  TUNES\\start.wav\r\n"
                                  // The stand-in player takes the signals: nothing is heard here.
                                  "TUNE PLAYER SHELL\r\n"
                                  "END PRO\r\n"
                                  "ROUND 20:00 5:00 1:00 2:00\r\n"
                                  "ROUND 20:00 5:00 1:00 2:00\r\n"
                                  "END\r\n";

// A phone held upright.
constexpr int PHONE_WIDTH = 360;
constexpr int PHONE_HEIGHT = 740;
// Over this long the digits of a halted clock must not move.
constexpr int STILL_MS = 2500;

// What the page shows, as the probe's value steps read it.
const char* const REMOTE_SHOWN = "!document.getElementById('remote').hidden";
const char* const BUTTONS_SHOWN = "!document.getElementById('remote-buttons').hidden";
const char* const START_TEXT = "document.getElementById('remote-start').textContent";
const char* const NOTE_TEXT = "document.getElementById('remote-note').textContent";
const char* const FACE_TEXT = "document.getElementById('face').textContent";
// What a page says when its code no longer pairs.
const char* const LOST_TEXT = "Deze telefoon bedient de klok niet meer. Scan de nieuwe code.";
// The remote's buttons and its question that take room on the screen; none without the link's code.
const char* const REMOTE_BUTTONS_ON_SCREEN =
    "[...document.querySelectorAll('#remote button, #confirm-panel button')].filter(b => b.getClientRects().length)"
    ".length";
// Every request the page made to a control path.
const char* const CONTROL_REQUESTS =
    "performance.getEntriesByType('resource').map(e => e.name).filter(n => n.includes('/bediening/')).length";

class RemotePage : public PageScenario<SettingsScenario> {
protected:
    RemotePage() : PageScenario(BASE) {}

    // The idle clock launched, its page answering, and its pairing link copied,
    // as every scenario here begins; a fatal failure when there is no link.
    std::string launch_and_pair(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        launch_idle(REMOTE_SCRIPT);
        if (HasFatalFailure()) return "";
        [&] { ASSERT_TRUE(page_answers()) << "the page server is not answering"; }();
        if (HasFatalFailure()) return "";
        const std::string link = pairing_link();
        [&] { ASSERT_FALSE(link.empty()) << "no pairing link"; }();
        return link;
    }

    // The pairing link as a person copies it: the network dialog opened from
    // the menu, the link read from its field, the dialog closed with Annuleren.
    // Empty unless it reads http://<address>:<port>/#bediening=<32 hex digits>.
    std::string pairing_link(std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        BoxView dialog;
        if (!open_dialog(IDM_NETWORK, NETWORK_TITLE, &dialog)) return "";
        static const std::regex link_form("http://[^/:]+:" + PORT_TEXT + "/#bediening=[0-9a-f]{32}");
        std::string link;
        wait_until([&] {
            link = field_text(dialog.window, IDC_WEB_REMOTE_LINK);
            return std::regex_match(link, link_form);
        });
        EXPECT_TRUE(std::regex_match(link, link_form)) << "the pairing link reads \"" << link << "\"";
        EXPECT_EQ(control_text(dialog.window, IDCANCEL), "Annuleren");
        close_dialog(dialog, IDCANCEL);
        return std::regex_match(link, link_form) ? link : "";
    }

    // The remote probe on url as a phone, with these steps, for sh.
    std::string probe_command(const std::string& url, const std::vector<std::string>& steps) const
    {
        std::string command = "node --experimental-websocket ";
        command += shell_quoted(unix_path(beside_test_program("remote_probe.mjs")));
        // Appended piece by piece: GCC 12 warns falsely about "text" + a temporary string.
        for (const std::string& word : {url, std::to_string(PHONE_WIDTH), std::to_string(PHONE_HEIGHT)}) {
            command += ' ';
            command += shell_quoted(word);
        }
        for (const std::string& step : steps) {
            command += ' ';
            command += shell_quoted(step);
        }
        return command;
    }

    // Runs the remote probe on url as a phone, with these steps; its lines of
    // output. The screenshot steps write into the scratch folder.
    std::vector<std::string> phone(const std::string& url, const std::vector<std::string>& steps,
                                   std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        const std::string seen = linux_output(probe_command(url, steps) + " 2>/dev/null", folder.path(), 120000);
        const std::vector<std::string> lines = output_lines(seen);
        EXPECT_EQ(lines.size(), size_t(std::count_if(steps.begin(), steps.end(), [](const std::string& s) {
                      return s.rfind("wait", 0) != 0 && s.rfind("shot:", 0) != 0; // wait: and waitfile: say nothing
                  })))
            << "the probe's output:\n"
            << seen;
        return lines;
    }

    std::string picture(const std::string& name) const { return unix_path(folder.path()) + "/" + name; }

    // Starts the probe without waiting for it; its output grows in the
    // scratch folder's phone.part, which becomes phone.out when it is done.
    void phone_in_background(const std::string& url, const std::vector<std::string>& steps)
    {
        const std::string part = picture("phone.part");
        std::string command = "(";
        command += probe_command(url, steps);
        command += " >" + shell_quoted(part) + " 2>/dev/null; mv " + shell_quoted(part) + " " + shell_quoted(picture("phone.out"));
        command += ") </dev/null >/dev/null 2>&1 &";
        linux_output(command, folder.path());
    }

    // The background probe's lines so far.
    std::vector<std::string> phone_lines(const char* file) const { return output_lines(folder.read(file)); }

    // The background probe's lines once there are any in file, waiting up to timeout_ms.
    std::vector<std::string> phone_lines_within(const char* file, DWORD timeout_ms) const
    {
        std::vector<std::string> lines;
        wait_until(
            [&] {
                lines = phone_lines(file);
                return !lines.empty();
            },
            timeout_ms);
        return lines;
    }
};

// The faces of a "faces ..." line.
std::vector<std::string> faces_of(const std::string& line)
{
    std::istringstream words(line);
    std::vector<std::string> faces;
    std::string word;
    words >> word; // "faces"
    while (words >> word) faces.push_back(word);
    return faces;
}

// The paired phone halts a running clock with its Pauze button: the page
// takes the code off its address, shows its buttons, says the press was sent,
// and its digits, like the clock's state, stand still from then on.
TEST_F(RemotePage, PairedPhonePausesTheRunningClock)
{
    const std::string link = launch_and_pair();
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_RETURN);
    if (!state_shows("state", "running")) return;

    const std::vector<std::string> lines =
        phone(link, {
                        std::string("until:") + BUTTONS_SHOWN + " && " + START_TEXT + " === 'Pauze'",
                        "value:location.href",
                        "shot:" + picture("paired.png"),
                        "click:#remote-start",
                        std::string("until:") + NOTE_TEXT + " === 'Uitgevoerd'",
                        std::string("until:") + START_TEXT + " === 'Verder'",
                        "faces:" + std::to_string(STILL_MS),
                        std::string("value:") + FACE_TEXT,
                        "shot:" + picture("paused.png"),
                    });
    // The picture of the paired phone for the README (docs/phone_remote.png),
    // copied where TAFELTEMPO_PHONE_SHOT (a Linux path) says, when set.
    if (const char* keep = std::getenv("TAFELTEMPO_PHONE_SHOT"))
        linux_output("cp " + shell_quoted(picture("paired.png")) + " " + shell_quoted(keep), folder.path());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "until true") << "no buttons, or the start button does not say Pauze";
    EXPECT_EQ(lines[1], "value " + link.substr(0, link.find('#'))) << "the code stays in the address bar";
    EXPECT_EQ(lines[2], "click ok");
    EXPECT_EQ(lines[3], "until true") << "the press was not said to be done";
    EXPECT_EQ(lines[4], "until true") << "the page did not follow the clock's halt";

    // The halted clock, on the page and in its state, over more than two seconds.
    const std::vector<std::string> faces = faces_of(lines[5]);
    ASSERT_GE(faces.size(), 10u) << lines[5];
    for (const std::string& face : faces) EXPECT_EQ(face, faces.front()) << lines[5];
    EXPECT_EQ(lines[6], "value " + faces.front());
    EXPECT_EQ(json_field(state(), "state"), "paused");
    EXPECT_EQ(json_field(state(), "face"), faces.front()) << "the page shows the clock's digits";
    Sleep(STILL_MS);
    EXPECT_EQ(json_field(state(), "face"), faces.front()) << "the clock went on after the phone's Pauze";
}

// Opened by its plain address while control is allowed, the page is the
// room's page: no remote, no buttons of it, no word of it, and it asks the
// clock nothing about control.
TEST_F(RemotePage, WithoutTheCodeThePageShowsNoRemote)
{
    const std::string link = launch_and_pair();
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_RETURN);
    if (!state_shows("state", "running")) return;

    const std::string plain = link.substr(0, link.find('#'));
    const std::vector<std::string> lines = phone(plain, {
                                                            "wait:2500",
                                                            std::string("value:") + REMOTE_SHOWN,
                                                            std::string("value:") + REMOTE_BUTTONS_ON_SCREEN,
                                                            std::string("value:") + CONTROL_REQUESTS,
                                                            "value:document.body.innerText.includes('minuut')",
                                                            std::string("value:") + FACE_TEXT + " !== '--:--'",
                                                            "shot:" + picture("plain.png"),
                                                        });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "value false") << "the remote is shown";
    EXPECT_EQ(lines[1], "value 0") << "buttons of the remote on the screen";
    EXPECT_EQ(lines[2], "value 0") << "control requests made";
    EXPECT_EQ(lines[3], "value false") << "the remote's words on the screen";
    EXPECT_EQ(lines[4], "value true") << "the page does not follow the clock";
}

// A new code made in the dialog while a phone's page is open: its next press
// is refused, its buttons go and it says so; opening the new link in the same
// page (the browser only changes the fragment) gives it the buttons back.
TEST_F(RemotePage, NewCodeTakesControlFromTheOpenPageUntilItsNewLinkIsOpened)
{
    const std::string old_link = launch_and_pair();
    if (HasFatalFailure()) return;

    const std::string go = picture("new_link.txt");
    phone_in_background(old_link, {
                                       std::string("until:") + BUTTONS_SHOWN,
                                       "waitfile:" + go,
                                       "click:#remote-longer",
                                       std::string("until:") + NOTE_TEXT + " === " + shell_quoted(LOST_TEXT),
                                       std::string("value:") + REMOTE_BUTTONS_ON_SCREEN,
                                       "shot:" + picture("lost.png"),
                                       "open:" + go,
                                       std::string("until:") + BUTTONS_SHOWN + " && " + NOTE_TEXT + " === ''",
                                       "value:location.href",
                                   });
    std::vector<std::string> lines = phone_lines_within("phone.part", 60000);
    ASSERT_EQ(lines, std::vector<std::string>{"until true"}) << "the paired page shows no buttons";

    // A new code, as a person makes one: Nieuwe code, then Annuleren.
    BoxView dialog;
    ASSERT_TRUE(open_dialog(IDM_NETWORK, NETWORK_TITLE, &dialog));
    EXPECT_EQ(field_text(dialog.window, IDC_WEB_REMOTE_LINK), old_link);
    ASSERT_TRUE(press_button(dialog.window, IDC_WEB_NEW_CODE));
    std::string new_link;
    wait_until([&] {
        new_link = field_text(dialog.window, IDC_WEB_REMOTE_LINK);
        return new_link != old_link;
    });
    close_dialog(dialog, IDCANCEL);
    ASSERT_NE(new_link, old_link) << "no new code";
    ASSERT_EQ(new_link.substr(0, new_link.find('#')), old_link.substr(0, old_link.find('#')));
    // Whole at once, so the probe never reads half a link.
    ASSERT_TRUE(folder.write("new_link.tmp", new_link));
    ASSERT_TRUE(MoveFileA((folder.path() + "\\new_link.tmp").c_str(), (folder.path() + "\\new_link.txt").c_str()));

    lines = phone_lines_within("phone.out", 90000);
    EXPECT_EQ(lines, (std::vector<std::string>{"until true", "click ok", "until true", "value 0", "open ok",
                                               "until true", "value " + old_link.substr(0, old_link.find('#'))}))
        << "after the new code: the press refused and the buttons gone, then the new link pairs the page again";
    EXPECT_EQ(json_field(state(), "state"), "idle") << "the refused press changed the clock";
}

// Pulled down to reload, the paired page keeps its buttons: the code waits in
// the tab's sessionStorage, never in the address, localStorage or a cookie.
TEST_F(RemotePage, AReloadKeepsThePairedPagesButtons)
{
    const std::string link = launch_and_pair();
    if (HasFatalFailure()) return;
    const std::vector<std::string> lines = phone(link, {
                                                           std::string("until:") + BUTTONS_SHOWN,
                                                           "reload:",
                                                           "wait:1500",
                                                           std::string("until:") + BUTTONS_SHOWN + " && " +
                                                               NOTE_TEXT + " === ''",
                                                           "value:location.href",
                                                           "value:localStorage.length + ' ' + document.cookie.length",
                                                           "value:sessionStorage.length",
                                                       });
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "until true") << "not paired at first";
    EXPECT_EQ(lines[1], "reload ok");
    EXPECT_EQ(lines[2], "until true") << "the reload lost the buttons";
    EXPECT_EQ(lines[3], "value " + link.substr(0, link.find('#'))) << "the code came back into the address";
    EXPECT_EQ(lines[4], "value 0 0") << "kept beyond the tab";
    EXPECT_EQ(lines[5], "value 1");
}

// A box open on the laptop: the phone's press is refused, and the phone says why.
TEST_F(RemotePage, ACommandRefusedBehindABoxSaysWhyOnThePage)
{
    const std::string link = launch_and_pair();
    if (HasFatalFailure()) return;
    const std::string go = picture("box_open.txt");
    const std::string reason = "Niet uitgevoerd: op de laptop staat een venster open";
    phone_in_background(link, {
                                  std::string("until:") + BUTTONS_SHOWN,
                                  "waitfile:" + go,
                                  "click:#remote-longer",
                                  std::string("until:") + NOTE_TEXT + " === " + shell_quoted(reason),
                                  "shot:" + picture("refused.png"),
                              });
    std::vector<std::string> lines = phone_lines_within("phone.part", 60000);
    ASSERT_EQ(lines, std::vector<std::string>{"until true"}) << "the paired page shows no buttons";
    BoxView dialog;
    ASSERT_TRUE(open_dialog(IDM_NETWORK, NETWORK_TITLE, &dialog));
    ASSERT_TRUE(folder.write("box_open.txt", "go"));
    lines = phone_lines_within("phone.out", 60000);
    close_dialog(dialog, IDCANCEL);
    EXPECT_EQ(lines, (std::vector<std::string>{"until true", "click ok", "until true"}))
        << "the refusal's reason is not on the page";
    EXPECT_EQ(json_field(state(), "state"), "idle") << "the refused press changed the clock";
}

} // namespace

namespace {

const char* const MESSAGE_TEXT = "document.getElementById('bericht').textContent";

// The paired phone sends a ready text with one tap: the phone says the clock
// showed it, the clock's state carries it, and the page (this one, as every
// page) shows it under the digits.
TEST_F(RemotePage, PairedPhoneSendsAReadyText)
{
    const std::string link = launch_and_pair();
    if (HasFatalFailure()) return;
    const std::vector<std::string> lines =
        phone(link, {
                        std::string("until:") + BUTTONS_SHOWN,
                        "click:#message-ready-2",
                        std::string("until:") + NOTE_TEXT + " === 'Uitgevoerd'",
                        std::string("until:") + MESSAGE_TEXT + " === 'Nog \\u00e9\\u00e9n spel'",
                        "shot:" + picture("message.png"),
                    });
    // The phone's message field for the README (docs/phone_message.png), when asked.
    if (const char* keep = std::getenv("TAFELTEMPO_PHONE_MESSAGE_SHOT"))
        linux_output("cp " + shell_quoted(picture("message.png")) + " " + shell_quoted(keep), folder.path());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "until true") << "no buttons";
    EXPECT_EQ(lines[1], "click ok");
    EXPECT_EQ(lines[2], "until true") << "the tap was not said to be done";
    EXPECT_EQ(lines[3], "until true") << "the page does not show the message";
    EXPECT_TRUE(state_shows("bericht", "Nog \\u00e9\\u00e9n spel"));
}

// Markup sent from the phone is text on the page: the characters as typed,
// no element made of them.
TEST_F(RemotePage, MarkupFromThePhoneShowsAsText)
{
    const std::string link = launch_and_pair();
    if (HasFatalFailure()) return;
    const std::vector<std::string> lines =
        phone(link, {
                        std::string("until:") + BUTTONS_SHOWN,
                        "value:document.getElementById('message-text').value = '<b>x</b>'",
                        "click:#message-send",
                        std::string("until:") + MESSAGE_TEXT + " === '<b>x</b>'",
                        "value:document.querySelectorAll('#bericht *').length",
                    });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "until true") << "no buttons";
    EXPECT_EQ(lines[2], "click ok");
    EXPECT_EQ(lines[3], "until true") << "the page does not show <b>x</b> as its text";
    EXPECT_EQ(lines[4], "value 0") << "an element was made of the message";
    EXPECT_TRUE(state_shows("bericht", "<b>x</b>"));
}

} // namespace
