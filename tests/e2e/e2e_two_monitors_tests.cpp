// A laptop with a projector beside it: the clock moves to the next monitor,
// covers the projector in full screen, starts there from SIZE FULL 2, and comes
// back to the laptop in full screen when the projector is pulled out; killed
// in full screen, it comes back on the same monitor, or on the nearest. Run by
// run.sh on an X server with two monitors side by side; skipped elsewhere.
#include "e2e_scenario.h"
#include "rects.h"
#include "monitor_layout.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const SCRIPT = "TUNE START TUNES\\start.wav\r\nEND PRO\r\nROUND 20:00 5:00 1:00 2:00\r\nEND\r\n";


class TwoMonitors : public EndToEndScenario {
protected:
    void SetUp() override
    {
        if (!in_batch("two-monitors") || !vnc_port())
            GTEST_SKIP() << "runs in run.sh's batch two-monitors, on its Xvnc (TAFELTEMPO_VNC_PORT)";
        EndToEndScenario::SetUp();
        ASSERT_TRUE(set_monitors({LAPTOP_SCREEN, PROJECTOR_SCREEN})) << "the X server gave no second monitor";
    }

    void TearDown() override
    {
        if (IsSkipped()) return;
        EndToEndScenario::TearDown();
        set_monitors({LAPTOP_SCREEN, PROJECTOR_SCREEN});
    }

    void launch_script(const std::string& script, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        launch_with_script(script);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(shows_title(idle_title()));
    }

    // Waits until the window stands inside monitor, and says so for the record.
    bool stands_on(const RECT& monitor, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        RECT window{};
        wait_until([&] {
            window = clock.window_rect();
            return inside(window, monitor);
        });
        EXPECT_TRUE(inside(window, monitor)) << describe(window) << " is not inside " << describe(monitor);
        return inside(window, monitor);
    }

    // Waits until the window covers exactly monitor, without frame or menu.
    bool covers(const RECT& monitor, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        RECT window{}, client{};
        const auto exact = [&] {
            return window.left == monitor.left && window.top == monitor.top && window.right == monitor.right &&
                   window.bottom == monitor.bottom && client.right == monitor.right - monitor.left &&
                   client.bottom == monitor.bottom - monitor.top;
        };
        wait_until([&] {
            window = clock.window_rect();
            client = clock.client_rect();
            return exact();
        });
        EXPECT_EQ(describe(window), describe(monitor)) << "the window's rectangle";
        EXPECT_EQ(describe(client), "0,0 " + std::to_string(monitor.right - monitor.left) + "x" +
                                        std::to_string(monitor.bottom - monitor.top))
            << "the client area: no frame, no menu";
        return exact();
    }
};

TEST_F(TwoMonitors, NextScreenGoesLeftToRightAndWraps)
{
    launch_script(SCRIPT);
    if (HasFatalFailure()) return;
    if (!stands_on(LAPTOP_SCREEN)) return;
    const RECT before = clock.window_rect();
    clock.post_command(IDM_NEXT_SCREEN);
    if (!stands_on(PROJECTOR_SCREEN)) return;
    const RECT moved = clock.window_rect();
    EXPECT_EQ(moved.right - moved.left, before.right - before.left) << "the same size on the projector";
    EXPECT_EQ(moved.bottom - moved.top, before.bottom - before.top);
    // Shift+F11 typed on the keyboard (posted keys carry no Shift): from the
    // rightmost back to the first.
    SetForegroundWindow(clock.window());
    INPUT keys[4] = {};
    const WORD sequence[4][2] = {{VK_SHIFT, 0}, {VK_F11, 0}, {VK_F11, KEYEVENTF_KEYUP}, {VK_SHIFT, KEYEVENTF_KEYUP}};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = sequence[i][0];
        keys[i].ki.dwFlags = sequence[i][1];
    }
    ASSERT_EQ(SendInput(4, keys, sizeof(INPUT)), 4u);
    stands_on(LAPTOP_SCREEN);
}

TEST_F(TwoMonitors, FullScreenCoversTheProjectorAndEscKeepsTheClockThere)
{
    launch_script(SCRIPT);
    if (HasFatalFailure()) return;
    clock.post_command(IDM_NEXT_SCREEN);
    if (!stands_on(PROJECTOR_SCREEN)) return;
    const RECT window_before = clock.window_rect();
    clock.post_key_up(VK_F11);
    if (!covers(PROJECTOR_SCREEN)) return;
    clock.post_key_up(VK_ESCAPE);
    RECT window{};
    wait_until([&] {
        window = clock.window_rect();
        return describe(window) == describe(window_before);
    });
    EXPECT_EQ(describe(window), describe(window_before)) << "the window as it stood on the projector";
}

TEST_F(TwoMonitors, UnpluggedProjectorBringsTheFullScreenToTheLaptop)
{
    launch_script(SCRIPT);
    if (HasFatalFailure()) return;
    clock.post_command(IDM_NEXT_SCREEN);
    clock.post_key_up(VK_F11);
    if (!covers(PROJECTOR_SCREEN)) return;
    ASSERT_TRUE(set_monitors({LAPTOP_SCREEN})) << "the projector could not be pulled out";
    covers(LAPTOP_SCREEN);
}

TEST_F(TwoMonitors, SizeFullTwoStartsOnTheProjector)
{
    launch_script("SIZE FULL 2\r\n" + std::string(SCRIPT));
    if (HasFatalFailure()) return;
    covers(PROJECTOR_SCREEN);
}

// Killed in full screen on the projector: Ja brings the clock back there, and
// to the laptop when the projector was pulled out while the clock was away.
TEST_F(TwoMonitors, AKillInFullScreenComesBackOnTheProjectorOrTheNearest)
{
    launch_script(SCRIPT);
    if (HasFatalFailure()) return;
    clock.post_key_up(VK_RETURN); // no noise file: round 1 at once
    ASSERT_TRUE(wait_until([&] { return clock.title().find("RONDE 1") != std::string::npos; })) << clock.title();
    clock.post_command(IDM_NEXT_SCREEN);
    clock.post_key_up(VK_F11);
    if (!covers(PROJECTOR_SCREEN)) return;
    ASSERT_TRUE(wait_until([&] {
        return folder.read("default.sessie").find("screen full 1280 0 1920 1080\r\n") != std::string::npos;
    })) << folder.read("default.sessie");

    struct Restart {
        const char* what;
        std::vector<RECT> monitors;
        RECT covered;
    } const restarts[] = {
        {"the projector still there", {LAPTOP_SCREEN, PROJECTOR_SCREEN}, PROJECTOR_SCREEN},
        {"the projector pulled out meanwhile", {LAPTOP_SCREEN}, LAPTOP_SCREEN},
    };
    for (const Restart& r : restarts) {
        SCOPED_TRACE(r.what);
        clock.kill();
        ASSERT_TRUE(set_monitors(r.monitors));
        launch();
        if (HasFatalFailure()) return;
        BoxView box;
        ASSERT_TRUE(clock.wait_for_box(&box)) << "no question at start-up";
        EXPECT_EQ(0u, box.text.find("Er liep een zitting: ronde 1, nog ")) << box.text;
        ASSERT_TRUE(press_button(box.window, IDYES));
        ASSERT_TRUE(wait_until([&] { return clock.title().find("RONDE 1") != std::string::npos; })) << clock.title();
        if (!covers(r.covered)) return;
    }
}

} // namespace
