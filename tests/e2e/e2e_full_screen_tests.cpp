// Full screen on the projector: F11, a double-click and SIZE FULL make the clock
// cover its monitor exactly, with the digits fitted (read back by OCR) and the
// label line under them; Esc gives back the window exactly as it was; at 144 dpi
// the sizes given in pixels grow by half.
#include "e2e_scenario.h"
#include "log_pixels.h"
#include "ocr.h"
#include "rects.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const PROJECTOR_SCRIPT =
    "# Twee ronden op de beamer\r\n"
    "COLOR FGDA 250 240 10\r\n"
    "COLOR BKDA 10 120 30\r\n"
    "TUNE START TUNES\\start.wav\r\n"
    "END PRO\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "ROUND 20:00 5:00 1:00 2:00\r\n"
    "END\r\n";

constexpr COLORREF ROUND_TEXT = RGB(250, 240, 10);
const char* const LETTERS_AND_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789:";

class FullScreen : public EndToEndScenario {
protected:
    // The sample round, paused on its first second: the face stands still at 20:00.
    void launch_paused_round(const char* script = PROJECTOR_SCRIPT,
                             std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        launch_with_script(script);
        if (HasFatalFailure()) return;
        clock.post_command(IDM_START_PAUSE);
        clock.post_command(IDM_START_PAUSE);
        ASSERT_TRUE(shows_title(paused_title(PHASE_ROUND, 1, {.status = "start.wav"})));
    }

    // The fitted digits and the label line, as a person across the room reads them.
    void reads(const std::string& digits, const std::string& label,
               std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        std::string seen_digits, seen_label;
        wait_until(
            [&] {
                const ClientImage image = clock.capture();
                if (image.pixels.empty()) return false;
                // The digits fill the upper part, the label line the band below.
                seen_digits = digits_in_top(image, 70, ROUND_TEXT, folder.path());
                seen_label = read_line(image, {0, image.height * 70 / 100, image.width, image.height}, ROUND_TEXT,
                                       LETTERS_AND_DIGITS, folder.path());
                return seen_digits == digits && words(seen_label) == words(label);
            },
            20000);
        EXPECT_EQ(seen_digits, digits);
        EXPECT_EQ(words(seen_label), words(label));
    }

    // Of the row through the middle of the digits, how much is in the digits' colour.
    int ink_across_the_middle(const ClientImage& image, int y) const
    {
        int ink = 0;
        for (int x = 0; x < image.width; ++x) ink += image.at(x, y) == ROUND_TEXT;
        return ink;
    }
};

TEST_F(FullScreen, F11CoversTheMonitorWithFittedDigitsAndEscGivesTheWindowBack)
{
    launch_paused_round();
    if (HasFatalFailure()) return;
    const RECT window_before = clock.window_rect();
    const RECT client_before = clock.client_rect();

    clock.post_key_up(VK_F11);
    if (!covers_the_screen()) return;
    reads("20:00", "RONDE 1 van 2 KLOK GESTOPT");
    // Fitted: the row through the digits' middle crosses them over much of the screen.
    const ClientImage image = clock.capture();
    ASSERT_FALSE(image.pixels.empty());
    int widest = 0, at = 0;
    for (int y = image.height / 10; y < image.height * 7 / 10; y += 4) {
        const int ink = ink_across_the_middle(image, y);
        if (ink > widest) widest = ink, at = y;
    }
    EXPECT_GT(widest, image.width / 5) << "at row " << at << ": the digits are not much larger than in a window";
    EXPECT_EQ(image.at(image.width - 2, image.height - 2), RGB(10, 120, 30)) << "the round's background, corner to corner";

    clock.post_key_up(VK_ESCAPE);
    is_back(window_before, client_before);
    EXPECT_EQ(clock.title(), paused_title(PHASE_ROUND, 1, {.status = "start.wav"}));
}

TEST_F(FullScreen, DoubleClickTogglesIt)
{
    launch_paused_round();
    if (HasFatalFailure()) return;
    const RECT window_before = clock.window_rect();
    const RECT client_before = clock.client_rect();
    clock.post_message(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(400, 300));
    if (!covers_the_screen()) return;
    clock.post_message(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(400, 300));
    is_back(window_before, client_before);
}

TEST_F(FullScreen, SizeFullStartsInFullScreen)
{
    ASSERT_TRUE(folder.write("default.clk",
                             "SIZE FULL\r\nTUNE START TUNES\\start.wav\r\nEND PRO\r\nROUND 20:00 5:00 1:00 2:00\r\nEND\r\n"));
    ASSERT_TRUE(folder.write_sound("TUNES\\start.wav"));
    launch_visible();
    if (HasFatalFailure()) return;
    covers_the_screen();
    EXPECT_EQ(clock.title(), idle_title());
}

// The label line belongs to the full screen: a window keeps today's face.
TEST_F(FullScreen, LabelLineOnlyInFullScreen)
{
    launch_paused_round();
    if (HasFatalFailure()) return;
    const ClientImage window = clock.capture();
    ASSERT_FALSE(window.pixels.empty());
    // Below the digits' line (the window fits them, with a fifth to spare) nothing is written.
    const int below = window.height * 88 / 100;
    int ink = 0;
    for (int y = below; y < window.height; ++y) ink += ink_across_the_middle(window, y);
    EXPECT_EQ(ink, 0) << "something in the digits' colour under the digits of the window";

    clock.post_key_up(VK_F11);
    if (!covers_the_screen()) return;
    reads("20:00", "RONDE 1 van 2 KLOK GESTOPT");
}

// Wine takes the DPI of every program from LogPixels, read when a program starts.
class HighDpi : public EndToEndScenario {
protected:
    void SetUp() override
    {
        EndToEndScenario::SetUp();
        ASSERT_TRUE(set_log_pixels(144));
    }
    void TearDown() override
    {
        EndToEndScenario::TearDown();
        EXPECT_TRUE(set_log_pixels(96));
    }
};

TEST_F(HighDpi, ButtonStripAndSizeUserGrowByHalf)
{
    ASSERT_TRUE(folder.write("default.clk", "SIZE USER 800 600\r\nTUNE START TUNES\\start.wav\r\nEND PRO\r\n"
                                            "ROUND 20:00 5:00 1:00 2:00\r\nEND\r\n"));
    ASSERT_TRUE(folder.write_sound("TUNES\\start.wav"));
    launch_visible();
    if (HasFatalFailure()) return;
    RECT window{};
    wait_until([&] {
        window = clock.window_rect();
        return window.right - window.left == 1200;
    });
    EXPECT_EQ(describe(window), "0,0 1200x900") << "SIZE USER 800 600 at 144 dpi";
    const struct {
        int id, left;
    } buttons[] = {{IDC_START_BUTTON, 0}, {IDC_LONGER_BUTTON, 45}, {IDC_SHORTER_BUTTON, 90}};
    // The buttons come last in the window's creation.
    wait_until([&] { return controls_of(clock.window()).size() >= 3; });
    for (const auto& b : buttons) {
        HWND button = nullptr;
        for (const ControlView& control : controls_of(clock.window()))
            if (control.id == b.id) button = control.window;
        ASSERT_NE(button, nullptr) << b.id << "\n" << describe_controls(clock.window());
        RECT r{};
        GetWindowRect(button, &r);
        MapWindowPoints(nullptr, clock.window(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(describe(r), std::to_string(b.left) + ",0 45x45") << "button " << b.id;
    }
}

} // namespace
