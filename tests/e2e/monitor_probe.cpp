// Prints the monitors as a Windows program sees them (rcMonitor, rcWork, primary, DPI), so a
// test can check what a virtual X screen looks like to Wine. "watch SECONDS" keeps running and
// prints the list again whenever it changes, and any WM_DISPLAYCHANGE, as when a projector goes.
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

BOOL CALLBACK describe_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM out) {
    MONITORINFOEXA info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return TRUE;
    UINT dpi_x = 0, dpi_y = 0;
    // Loaded lazily: shcore is missing on old systems.
    static auto get_dpi = reinterpret_cast<GetDpiForMonitorFn>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("shcore.dll"), "GetDpiForMonitor")));
    if (get_dpi) get_dpi(monitor, 0, &dpi_x, &dpi_y);
    char line[256];
    std::snprintf(line, sizeof line, "monitor %s rcMonitor=%ld,%ld,%ld,%ld rcWork=%ld,%ld,%ld,%ld primary=%d dpi=%u\n",
                  info.szDevice, info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
                  info.rcMonitor.bottom, info.rcWork.left, info.rcWork.top, info.rcWork.right,
                  info.rcWork.bottom, (info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0, dpi_x);
    *reinterpret_cast<std::string*>(out) += line;
    return TRUE;
}

std::string describe_all() {
    std::string out;
    EnumDisplayMonitors(nullptr, nullptr, describe_monitor, reinterpret_cast<LPARAM>(&out));
    HDC screen = GetDC(nullptr);
    char line[160];
    std::snprintf(line, sizeof line, "SM_CMONITORS=%d virtual=%d,%d %dx%d LOGPIXELSX=%d\n",
                  GetSystemMetrics(SM_CMONITORS), GetSystemMetrics(SM_XVIRTUALSCREEN),
                  GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN),
                  GetSystemMetrics(SM_CYVIRTUALSCREEN), GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
    return out + line;
}

std::string last;
DWORD started = 0;

void print_if_changed() {
    std::string now = describe_all();
    if (now == last) return;
    last = now;
    std::printf("[%5lu ms]\n%s", GetTickCount() - started, now.c_str());
    std::fflush(stdout);
}

LRESULT CALLBACK watch_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_DISPLAYCHANGE:
        std::printf("[%5lu ms] WM_DISPLAYCHANGE bpp=%u size=%dx%d\n", GetTickCount() - started,
                    static_cast<unsigned>(w), LOWORD(l), HIWORD(l));
        print_if_changed();
        return 0;
    case WM_TIMER:
        if (w == 1) PostQuitMessage(0); else print_if_changed();
        return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

}  // namespace

int main(int argc, char** argv) {
    // Aware of DPI, so rectangles are not scaled for us.
    SetProcessDPIAware();
    started = GetTickCount();
    if (argc < 3 || std::strcmp(argv[1], "watch") != 0) {
        std::fputs(describe_all().c_str(), stdout);
        return 0;
    }
    print_if_changed();
    WNDCLASSA wc{};
    wc.lpfnWndProc = watch_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MonitorProbe";
    RegisterClassA(&wc);
    // A top-level window, not message-only, so broadcasts reach it.
    HWND window = CreateWindowA("MonitorProbe", "monitor probe", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                nullptr, nullptr, wc.hInstance, nullptr);
    SetTimer(window, 1, static_cast<UINT>(std::atoi(argv[2]) * 1000), nullptr);
    SetTimer(window, 2, 250, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
