// The clock on the projector: awake exactly while a session runs, whole
// seconds from Start and Continue, the digits fitted to a monitor, the label
// line, SIZE FULL, the order of the monitors and the scaling with DPI.
#include "clock/clock_text.h"
#include "clock/round_timer.h"
#include "clock/screen.h"
#include "core/app_state.h"
#include "core/platform.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const SHORT_ROUNDS = "TUNE START TUNES\\start.wav\nEND PRO\nROUND 1 0 0 0:10\nROUND 1 0 0 0:10\nEND\n";

class Screen : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    void TearDown() override { reset_fake_and_state(); }

    // Steps of the clock as the timer gives them, one second apart.
    static void run_seconds(int n)
    {
        for (int i = 0; i < n; ++i) {
            fake.now_ms += 1000;
            on_timer_message(false);
        }
    }

    WorkFolder folder;
};

struct AwakeCase {
    const char* what;
    const char* script;
    bool noise;
    std::function<void()> steps; // after the load
    std::vector<bool> asked;     // every change asked of the system, in order
};

// Awake from Start (the countdown included) until the session ends, however it ends.
TEST_F(Screen, AwakeExactlyWhileASessionRuns)
{
    const auto start = [] {
        fake.message_time += 1000;
        platform_send_command(IDC_START_BUTTON);
    };
    const AwakeCase cases[] = {
        {"idle after the load: nothing asked", SHORT_ROUNDS, false, [] {}, {}},
        {"Start without the noise", SHORT_ROUNDS, false, start, {true}},
        {"Start with the noise: the countdown counts", SHORT_ROUNDS, true, start, {true}},
        {"paused and continued: still a session", SHORT_ROUNDS, false,
         [&] {
             start();
             platform_send_command(IDM_START_PAUSE);
             run_seconds(30);
             platform_send_command(IDM_START_PAUSE);
         },
         {true}},
        {"from one round to the next, without a gap", SHORT_ROUNDS, false, [&] { start(); run_seconds(70); }, {true}},
        {"END reached", SHORT_ROUNDS, false, [&] { start(); run_seconds(140); }, {true, false}},
        {"Abort", SHORT_ROUNDS, false, [&] { start(); platform_send_command(IDM_ABORT); }, {true, false}},
        {"Abort during the countdown", SHORT_ROUNDS, true, [&] { start(); platform_send_command(IDM_ABORT); },
         {true, false}},
        {"F2 past the last round", SHORT_ROUNDS, false,
         [&] {
             start();
             platform_send_command(IDM_NEXT_ROUND);
             platform_send_command(IDM_NEXT_ROUND);
         },
         {true, false}},
        {"END PRO between rounds ends the session", "END PRO\nROUND 1 0 0 0:10\nEND PRO\nROUND 1 0 0 0\n", false,
         [&] { start(); run_seconds(70); }, {true, false}},
        {"another script chosen", SHORT_ROUNDS, false,
         [&] {
             start();
             fake.pick_script = [](char* picked) {
                 copy_text(picked, PATH_SIZE, "default.clk");
                 return true;
             };
             fake.on_message_box = [](const MessageBoxCall&) { return ANSWER_YES; };
             platform_send_command(IDM_SELECT_SCRIPT);
         },
         {true, false}},
        {"a script without END PRO starts at load", "ROUND 1 0 0 0\nEND\n", false, [] {}, {true}},
    };
    for (const AwakeCase& c : cases) {
        reset_fake_and_state();
        if (c.noise) write_sound("TUNES\\noise.wav");
        else std::filesystem::remove("TUNES\\noise.wav");
        load_default_script(c.script);
        c.steps();
        EXPECT_EQ(c.asked, fake.keep_awake) << c.what;
        EXPECT_EQ(app.session_running, app.keep_awake) << c.what;
    }
}

// The first step of a session and of every resumed stretch is a whole second.
TEST_F(Screen, StartAndContinueBeginAWholeSecond)
{
    fake.now_ms = 10'000;
    start_step_grid(fake.now_ms);
    load_default_script(SHORT_ROUNDS);
    fake.now_ms = 10'700; // 0.7 s into the idle clock's second
    fake.message_time = 5000;
    platform_send_command(IDC_START_BUTTON);
    ASSERT_EQ(1, app.round_number);
    const int start_total = app.total_remaining;
    fake.now_ms = 11'000; // the idle grid's step: no longer a step
    on_timer_message(false);
    EXPECT_EQ(start_total, app.total_remaining);
    fake.now_ms = 11'699;
    on_timer_message(false);
    EXPECT_EQ(start_total, app.total_remaining);
    fake.now_ms = 11'700; // exactly a second after Start
    on_timer_message(false);
    EXPECT_EQ(start_total - 1, app.total_remaining);

    fake.now_ms = 12'100;
    platform_send_command(IDM_START_PAUSE); // pause, 0.4 s into a second
    fake.now_ms = 15'500;
    on_timer_message(false);
    platform_send_command(IDM_START_PAUSE); // continue
    fake.now_ms = 16'499;
    on_timer_message(false);
    EXPECT_EQ(start_total - 1, app.total_remaining) << "nothing of the paused second counts";
    fake.now_ms = 16'500;
    on_timer_message(false);
    EXPECT_EQ(start_total - 2, app.total_remaining);
}

TEST_F(Screen, StartWithTheNoiseBeginsTheRoundFourWholeSecondsLater)
{
    write_sound("TUNES\\noise.wav");
    fake.now_ms = 20'000;
    start_step_grid(fake.now_ms);
    load_default_script(SHORT_ROUNDS);
    fake.now_ms = 20'350;
    fake.message_time = 5000;
    platform_send_command(IDC_START_BUTTON);
    fake.now_ms = 24'349;
    on_timer_message(false);
    EXPECT_EQ(0, app.round_number);
    fake.now_ms = 24'350;
    on_timer_message(false);
    EXPECT_EQ(1, app.round_number);
}

// The digits fill 90 % of the width or, with the label line, 85 % of the height,
// whichever comes first; the monitor's pixels decide, not its scaling: a
// per-monitor aware program is given the real pixels.
TEST(ScreenFit, DigitHeightForEachMonitor)
{
    struct Case {
        const char* what;
        int width, height;
        double width_per_height, cell_per_height;
        int digits;
    } const cases[] = {
        {"Full HD projector, 96 dpi", 1920, 1080, 2.8, 1.2, 617},
        {"Full HD laptop at 150 % (144 dpi): the same pixels", 1920, 1080, 2.8, 1.2, 617},
        {"4K TV at 200 % (192 dpi)", 3840, 2160, 2.8, 1.2, 1234},
        {"old laptop 1366 x 768", 1366, 768, 2.8, 1.2, 439},
        {"a narrow face on a wide screen: the height decides", 1920, 1080, 1.5, 1.2, 637},
        {"portrait screen", 1080, 1920, 2.8, 1.2, 347},
        {"ultra-wide", 3440, 1440, 2.8, 1.2, 850},
        {"no monitor size", 0, 1080, 2.8, 1.2, 1},
        {"nonsense proportions", 1920, 1080, 0, 1.2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.digits, fitted_digit_height(c.width, c.height, c.width_per_height, c.cell_per_height)) << c.what;
}

// The label is fitted to the monitor's width, whatever it holds.
TEST(ScreenFit, LabelsNarrowerThanTheScreen)
{
    struct Case {
        int height, text_width, monitor_width, fitted;
    } const cases[] = {
        {100, 1000, 1920, 100},  // fits: its own share of the digits
        {100, 1728, 1920, 100},  // exactly 90 %
        {100, 3456, 1920, 50},   // twice too wide: half as high
        {216, 2600, 1920, 143},  // "PAUZE na Ronde 5   KLOK GESTOPT" at 1920 x 1080
        {5, 100000, 640, 1},     // never below one pixel
        {100, 0, 1920, 100},     // nothing to show
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fitted, fitted_label_height(c.height, c.text_width, c.monitor_width)) << c.text_width;
}

TEST(ScreenFit, SizesAt96DpiScaleWithTheMonitor)
{
    struct Case {
        int value, dpi, scaled;
    } const cases[] = {
        {90, 96, 90}, {30, 96, 30}, {1024, 96, 1024}, // at 96 dpi nothing changes
        {90, 144, 135}, {30, 144, 45}, {1024, 144, 1536}, {600, 144, 900},
        {30, 120, 38}, {90, 192, 180}, {0, 144, 0}, {-10, 144, -15},
        {2147483647, 192, 1000000}, // bounded
    };
    for (const Case& c : cases) EXPECT_EQ(c.scaled, scale_for_dpi(c.value, c.dpi)) << c.value << " at " << c.dpi;
}

struct SizeFullCase {
    const char* what;
    const char* lines;
    int size_mode;
    int wanted, monitor;
    std::vector<FakePlatform::FullScreen> full_screens;
    std::vector<std::string> boxes;
};

const ScreenRect LAPTOP = {0, 0, 1366, 768};
const ScreenRect PROJECTOR = {1366, 0, 1920, 1080};
const ScreenRect TV = {-3840, 0, 3840, 2160};

TEST_F(Screen, SizeFullLines)
{
    const SizeFullCase cases[] = {
        {"SIZE FULL: the window's own monitor", "SIZE FULL\n", SIZE_AUTO, 1, 0, {{true, LAPTOP}}, {}},
        {"SIZE FULL 2: the second from the left", "SIZE full 2\n", SIZE_AUTO, 1, 2, {{true, LAPTOP}}, {}},
        {"SIZE FULL 3", "SIZE FULL 3\n", SIZE_AUTO, 1, 3, {{true, PROJECTOR}}, {}},
        {"a number beyond the monitors: the window's own", "SIZE FULL 9\n", SIZE_AUTO, 1, 9, {{true, LAPTOP}}, {}},
        {"the other modes' settings stay", "SIZE MAXI\nSIZE FULL\n", SIZE_MAXI, 1, 0, {{true, LAPTOP}}, {}},
        {"a later SIZE line asks for the window again", "SIZE FULL\nSIZE USER 800 600\n", SIZE_USER, 0, 0, {}, {}},
        {"an older script reads as before", "SIZE MAXI\n", SIZE_MAXI, 0, 0, {}, {}},
        {"an unknown word keeps its message", "SIZE FULLER\n", -1, 0, 0, {}, {"SIZE optie ongeldig: FULLER"}},
        {"FUL is no word either", "SIZE FUL\n", -1, 0, 0, {}, {"SIZE optie ongeldig: FUL"}},
    };
    write_sound("TUNES\\start.wav");
    for (const SizeFullCase& c : cases) {
        reset_fake_and_state();
        fake.monitors = {PROJECTOR, LAPTOP, TV};
        fake.window_monitor = LAPTOP;
        load_default_script("TUNE START TUNES\\start.wav\n" + std::string(c.lines) + "END PRO\nEND\n");
        EXPECT_EQ(c.size_mode, app.size_mode) << c.what;
        EXPECT_EQ(c.wanted, app.full_screen_wanted) << c.what;
        EXPECT_EQ(c.monitor, app.full_screen_monitor) << c.what;
        EXPECT_EQ(c.full_screens, fake.full_screens) << c.what;
        EXPECT_EQ(c.wanted, app.full_screen) << c.what;
        EXPECT_EQ(c.boxes, box_texts()) << c.what;
    }
}

// F11, then Enter: the session reads the prologue again and the lines between
// rounds, and whatever SIZE line it meets, full screen stays on its monitor and
// the window is neither moved nor shown again. Loading the script applies it.
TEST_F(Screen, StartLeavesTheWindowWhereTheDirectorPutIt)
{
    const char* const size_lines[] = {"SIZE MAXI\n", "SIZE AUTO\n", "SIZE USER 800 600\n", "SIZE FULL 2\n", ""};
    for (const char* size : size_lines) {
        reset_fake_and_state();
        fake.monitors = {LAPTOP, PROJECTOR};
        fake.window_monitor = PROJECTOR; // dragged there
        load_default_script(std::string(size) + "END PRO\nROUND 0:01 0 0 0\n" + size + "ROUND 1 0 0 0\n");
        const auto shows = fake.shows;
        const auto moves = fake.moves;
        if (!app.full_screen) platform_send_command(IDM_FULL_SCREEN); // SIZE FULL is there already
        ASSERT_EQ(1, app.full_screen) << size;
        const auto full_screens = fake.full_screens;

        platform_send_command(IDM_BEGIN_SESSION);
        ASSERT_EQ(1, app.round_number) << size;
        clock_tick(); // round 1 is one second without pause: the timer reads on to round 2
        ASSERT_EQ(2, app.round_number) << size;
        EXPECT_EQ(1, app.full_screen) << size;
        EXPECT_EQ(full_screens, fake.full_screens) << size;
        EXPECT_EQ(shows, fake.shows) << size;
        EXPECT_EQ(moves, fake.moves) << size;
    }
    // Leaving full screen gives the window of the SIZE line; a reload applies the line again.
    reset_fake_and_state();
    load_default_script("SIZE FULL\nEND PRO\nROUND 1 0 0 0\n");
    ASSERT_EQ(1, app.full_screen);
    platform_send_command(IDM_BEGIN_SESSION);
    EXPECT_EQ(std::vector<int>{SHOW_DEFAULT}, fake.shows) << "already shown, in full screen";
    platform_send_command(IDM_ABORT);
    platform_send_command(IDM_LEAVE_FULL_SCREEN);
    EXPECT_EQ(0, app.full_screen);
    platform_send_command(IDM_RELOAD);
    EXPECT_EQ(1, app.full_screen) << "loading the script applies its SIZE FULL";
}

// A window never exceeds the work area of its monitor: too large, it shrinks
// as a whole; then it is moved inside. The taskbar takes the bottom 40 pixels.
TEST(WorkArea, WindowsAreScaledThenClamped)
{
    const ScreenRect work = {0, 0, 1920, 1040};
    const ScreenRect projector = {1920, 0, 1280, 680};
    struct Case {
        const char* what;
        ScreenRect window, work, fitted;
    } const cases[] = {
        {"fits: untouched", {100, 50, 1024, 600}, work, {100, 50, 1024, 600}},
        {"192 dpi: 2048 x 1200 keeps its aspect", {0, 0, 2048, 1200}, work, {0, 0, 1774, 1040}},
        {"the FONT 36 window seen at 1932 x 1092", {0, 0, 1932, 1092}, work, {0, 0, 1840, 1040}},
        {"too wide only", {0, 0, 3840, 500}, work, {0, 0, 1920, 250}},
        {"fits in size, hangs over the right edge", {1500, 900, 800, 400}, work, {1120, 640, 800, 400}},
        {"left of the monitor", {-300, -20, 800, 400}, work, {0, 0, 800, 400}},
        {"on the projector, too large", {1920, 0, 2000, 1000}, projector, {1920, 0, 1280, 640}},
        {"exactly the work area", {0, 0, 1920, 1040}, work, {0, 0, 1920, 1040}},
        {"no work area known: untouched", {10, 10, 800, 600}, {0, 0, 0, 0}, {10, 10, 800, 600}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fitted, fit_in_work_area(c.window, c.work)) << c.what;
    EXPECT_DOUBLE_EQ(1.0, shrink_to_fit(1024, 600, work));
    EXPECT_DOUBLE_EQ(0.5, shrink_to_fit(3840, 500, work));
}

TEST_F(Screen, ToggleAndEscape)
{
    platform_send_command(IDM_LEAVE_FULL_SCREEN);
    EXPECT_TRUE(fake.full_screens.empty()) << "Esc in a window does nothing";
    platform_send_command(IDM_FULL_SCREEN);
    platform_send_command(IDM_FULL_SCREEN);
    platform_send_command(IDM_FULL_SCREEN);
    platform_send_command(IDM_LEAVE_FULL_SCREEN);
    const ScreenRect m = fake.window_monitor;
    EXPECT_EQ((std::vector<FakePlatform::FullScreen>{{true, m}, {false, m}, {true, m}, {false, m}}), fake.full_screens);
    EXPECT_EQ(0, app.full_screen);
}

// Monitors in the order they stand, left to right, and the next one after the
// window's, wrapping; a monitor that is gone counts as before the first.
TEST(ScreenOrder, NextMonitorLeftToRightWrapping)
{
    const std::vector<ScreenRect> listed = {PROJECTOR, LAPTOP, TV};
    const std::vector<ScreenRect> ordered = monitors_left_to_right(listed);
    EXPECT_EQ((std::vector<ScreenRect>{TV, LAPTOP, PROJECTOR}), ordered);
    const ScreenRect above = {0, -1080, 1920, 1080};
    EXPECT_EQ((std::vector<ScreenRect>{above, LAPTOP}), monitors_left_to_right({LAPTOP, above}))
        << "one above the other: the upper first";

    struct Case {
        const char* what;
        std::vector<ScreenRect> monitors;
        ScreenRect window_on;
        int next;
    } const cases[] = {
        {"TV to laptop", ordered, TV, 1},
        {"laptop to projector", ordered, LAPTOP, 2},
        {"projector wraps to the TV", ordered, PROJECTOR, 0},
        {"one monitor: nothing", {LAPTOP}, LAPTOP, -1},
        {"no monitor at all", {}, LAPTOP, -1},
        {"the window's monitor was unplugged", {TV, LAPTOP}, PROJECTOR, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.next, next_monitor(c.monitors, c.window_on)) << c.what;
}

// The monitor a resumed evening goes back to: its own, else the one sharing
// most of it, else the nearest.
TEST(ScreenOrder, NearestMonitorToOneThatMayBeGone)
{
    struct Case {
        const char* what;
        std::vector<ScreenRect> monitors;
        ScreenRect wanted;
        int found;
    } const cases[] = {
        {"still there", {TV, LAPTOP, PROJECTOR}, PROJECTOR, 2},
        {"there, though another covers more of it", {{0, 0, 4000, 3000}, LAPTOP}, LAPTOP, 1},
        {"another resolution: the one that shares most", {LAPTOP, {1366, 0, 1024, 768}}, PROJECTOR, 1},
        {"gone: the one beside it, not the first", {TV, LAPTOP}, PROJECTOR, 1},
        {"gone, far off: the nearest corner", {TV, LAPTOP}, {5000, 3000, 800, 600}, 1},
        {"gone, two as near: the first", {{0, 0, 100, 100}, {300, 0, 100, 100}}, {150, 0, 100, 100}, 0},
        {"no monitor at all", {}, LAPTOP, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, nearest_monitor(c.monitors, c.wanted)) << c.what;
}

TEST_F(Screen, NextScreenMovesTheClockAndFullScreenFollowsAMonitorThatWent)
{
    fake.monitors = {PROJECTOR, LAPTOP};
    fake.window_monitor = LAPTOP;
    platform_send_command(IDM_NEXT_SCREEN);
    platform_send_command(IDM_NEXT_SCREEN);
    EXPECT_EQ((std::vector<ScreenRect>{PROJECTOR, LAPTOP}), fake.monitor_moves);

    fake.monitors = {LAPTOP};
    platform_send_command(IDM_NEXT_SCREEN);
    EXPECT_EQ(2u, fake.monitor_moves.size()) << "one monitor: nothing happens";

    // Full screen on the projector; the projector is unplugged and the system
    // moves the window to the laptop.
    fake.monitors = {PROJECTOR, LAPTOP};
    fake.window_monitor = PROJECTOR;
    platform_send_command(IDM_FULL_SCREEN);
    fake.monitors = {LAPTOP};
    fake.window_monitor = LAPTOP;
    on_display_change();
    EXPECT_EQ(1, app.full_screen);
    EXPECT_EQ((std::vector<FakePlatform::FullScreen>{{true, PROJECTOR}, {true, LAPTOP}}), fake.full_screens);

    // In a window it is moved onto the monitor nearest to it.
    platform_send_command(IDM_LEAVE_FULL_SCREEN);
    fake.window_monitor = LAPTOP;
    on_display_change();
    EXPECT_EQ(3u, fake.full_screens.size());
    EXPECT_EQ(LAPTOP, fake.monitor_moves.back());
}

TEST_F(Screen, SizeUserScalesWithTheWindowsDpi)
{
    app.window_dpi = 144;
    load_default_script("SIZE USER 800 600\nEND PRO\n");
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 0, 1200, 900}}), fake.moves);
}

} // namespace
