// How long one full repaint of the full-screen face takes at the size of the
// screen it runs on: the real painting code (off-screen bitmap, fitted digits,
// label line, copy to the window), timed over many repaints of a running round.
// Run under Wine on a virtual screen of the size to measure.
#include "bench_clock.h"
#include "core/app_state.h"
#include "win32/clock_face.h"
#include "win32/window_state.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int REPAINTS = 200;

LRESULT CALLBACK face_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT: paint_clock_window(window); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

} // namespace

int main()
{
    SetProcessDPIAware();
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    app.full_screen = 1;
    app.session_running = 1;
    app.round_number = 3;
    app.pause_length = 120;
    app.total_remaining = 1557;
    app.current_text_color = app.color_round_text;
    app.current_back_color = app.color_round_back;

    WNDCLASSA wc{};
    wc.lpfnWndProc = face_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "tafeltempo_bench";
    RegisterClassA(&wc);
    main_window = CreateWindowExA(0, wc.lpszClassName, "bench", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    UpdateWindow(main_window);

    std::vector<double> times;
    for (int i = 0; i < REPAINTS; ++i) {
        app.display_seconds = 1437 - i; // a new face each time, as every second
        const double before = now_ms();
        InvalidateRect(main_window, nullptr, TRUE);
        UpdateWindow(main_window);
        GdiFlush();
        times.push_back(now_ms() - before);
    }
    std::sort(times.begin(), times.end());
    std::printf("full-screen repaint at %d x %d: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms (%d repaints)\n",
                width, height, times[times.size() / 2], times[times.size() * 95 / 100], times.back(), REPAINTS);
    DestroyWindow(main_window);
    return 0;
}
