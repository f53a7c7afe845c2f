// The message to the room as the room sees it: Ctrl+B pressed for real, a text
// typed and Enter puts it in /state and under the digits of the full screen
// (read back by OCR); a BERICHT line between the rounds shows it when the
// clock passes it, and the next BERICHT clears it again.
#include "e2e_scenario.h"
#include "face_look.h"
#include "ocr.h"
#include "page_scenario.h"
#include "real_input.h"
#include "rects.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int PORT = 28150;
const std::string BASE = "http://127.0.0.1:" + std::to_string(PORT);

constexpr COLORREF ROUND_TEXT = RGB(250, 240, 10);
const char* const MESSAGE_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789:";

// Three rounds on the projector; the change before round 2 says so, and the
// one before round 3 clears it. Round and change colours are the same, so
// the message is read in one ink.
const std::string ROOM_SCRIPT = "WEB " + std::to_string(PORT) + "\r\n"
                                "COLOR FGDA 250 240 10\r\n"
                                "COLOR BKDA 10 120 30\r\n"
                                "COLOR FGDB 250 240 10\r\n"
                                "COLOR BKDB 10 120 30\r\n"
                                "TUNE START TUNES\\start.wav\r\n"
                                "TUNE PLAYER SHELL\r\n"
                                "END PRO\r\n"
                                "ROUND 20:00 5:00 1:00 2:00\r\n"
                                "BERICHT Koffiepauze\r\n"
                                "ROUND 20:00 5:00 1:00 2:00\r\n"
                                "BERICHT\r\n"
                                "ROUND 20:00 5:00 1:00 2:00\r\n"
                                "END\r\n";

// The bands of rows under the digits that hold ink, top to bottom.
std::vector<std::pair<int, int>> inked_bands(const ClientImage& image, int from_y, COLORREF ink)
{
    std::vector<std::pair<int, int>> bands;
    bool in_band = false;
    for (int y = from_y; y < image.height; ++y) {
        bool inked = false;
        for (int x = 0; x < image.width && !inked; ++x) inked = image.at(x, y) == ink;
        if (inked && !in_band) bands.push_back({y, y});
        if (inked) bands.back().second = y;
        in_band = inked;
    }
    return bands;
}

class RoomMessage : public PageScenario<EndToEndScenario> {
protected:
    RoomMessage() : PageScenario(BASE) {}

    // The lowest line of text under the digits of the full screen, as read; the
    // digits take the upper 70 %.
    std::string lowest_line(COLORREF ink) const
    {
        const ClientImage image = clock.capture();
        if (image.pixels.empty()) return "";
        const std::vector<std::pair<int, int>> bands = inked_bands(image, image.height * 70 / 100, ink);
        if (bands.empty()) return "";
        // White space around the line, but none of the line above it.
        const int margin = (bands.back().second - bands.back().first) / 2 + 4;
        const int above = bands.size() > 1 ? bands[bands.size() - 2].second + 1 : 0;
        const RECT area = {0, std::max(above, bands.back().first - margin), image.width,
                           std::min(image.height, bands.back().second + margin)};
        return words(read_line(image, area, ink, MESSAGE_LETTERS, folder.path()));
    }

    bool lowest_line_reads(const std::string& expected, COLORREF ink,
                           std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        std::string seen;
        wait_until([&] { return (seen = lowest_line(ink)) == words(expected); }, 20000);
        EXPECT_EQ(seen, words(expected));
        return seen == words(expected);
    }
};

// Ctrl+B with real keys opens the dialog with the focus in its field; a text
// typed there and a real Enter show it: /state carries it, and the full
// screen shows it under the digits and the page's address.
TEST_F(RoomMessage, CtrlBATypedTextAndEnterShowItOnTheProjectorAndThePage)
{
    launch_page_clock(ROOM_SCRIPT);
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_F11);
    ASSERT_TRUE(covers_the_screen());
    EXPECT_TRUE(state_shows("bericht", ""));

    // Without a window manager X gives the keys to the window under the pointer.
    ASSERT_TRUE(move_real_pointer(960, 540, folder.path()));
    ASSERT_TRUE(type_real_keys("ctrl+b", folder.path()));
    BoxView dialog;
    ASSERT_TRUE(clock.wait_for_dialog(ROOM_MESSAGE_TITLE, &dialog)) << "Ctrl+B opened no dialog";
    // The focus is in the field: a real key lands there.
    ASSERT_TRUE(press_real_key("x", folder.path()));
    EXPECT_TRUE(wait_until([&] { return field_text(dialog.window, IDC_ROOM_MESSAGE) == "x"; }))
        << "the field reads \"" << field_text(dialog.window, IDC_ROOM_MESSAGE) << "\"";
    EXPECT_EQ(control_text(dialog.window, IDC_ROOM_MESSAGE_CLEAR), "&Wissen");
    EXPECT_EQ(control_text(dialog.window, IDCANCEL), "Annuleren");
    ASSERT_TRUE(enter_text(dialog.window, IDC_ROOM_MESSAGE, "Koffie staat klaar"));
    ASSERT_TRUE(press_real_key("Return", folder.path()));
    EXPECT_TRUE(wait_until([&] { return !shown(dialog.window); })) << "Enter is OK";

    EXPECT_TRUE(state_shows("bericht", "Koffie staat klaar"));
    lowest_line_reads("Koffie staat klaar", IDLE_TEXT);
    EXPECT_TRUE(clock.message_boxes().empty());

    // Opened again it holds the message; Wissen and Enter clear it.
    ASSERT_TRUE(type_real_keys("ctrl+b", folder.path()));
    ASSERT_TRUE(clock.wait_for_dialog(ROOM_MESSAGE_TITLE, &dialog));
    EXPECT_EQ(field_text(dialog.window, IDC_ROOM_MESSAGE), "Koffie staat klaar");
    ASSERT_TRUE(press_button(dialog.window, IDC_ROOM_MESSAGE_CLEAR));
    ASSERT_TRUE(press_real_key("Return", folder.path()));
    EXPECT_TRUE(state_shows("bericht", ""));
}

// The BERICHT line between rounds 1 and 2 shows when the clock passes it on
// its way to round 2 (F2 here, rather than twenty minutes); the BERICHT alone
// before round 3 clears it.
TEST_F(RoomMessage, ABerichtLineShowsItAndTheNextClearsIt)
{
    launch_page_clock(ROOM_SCRIPT);
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_F11);
    ASSERT_TRUE(covers_the_screen());
    clock.post_key_up(VK_RETURN);
    ASSERT_TRUE(state_shows("round", "1"));
    EXPECT_TRUE(state_shows("bericht", ""));
    clock.post_key_up(VK_F2);
    ASSERT_TRUE(state_shows("round", "2"));
    EXPECT_TRUE(state_shows("bericht", "Koffiepauze"));
    lowest_line_reads("Koffiepauze", ROUND_TEXT);
    clock.post_key_up(VK_F2);
    ASSERT_TRUE(state_shows("round", "3"));
    EXPECT_TRUE(state_shows("bericht", ""));
    EXPECT_NE(lowest_line(ROUND_TEXT), words("Koffiepauze"));
}

} // namespace
