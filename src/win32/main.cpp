// The process entry of tafeltempo.exe: registers the window class, creates the
// main window hidden (the script shows it) and runs the message loop. The
// window is a wide one, so its title shows a name in any language.
#include "app/one_clock.h"
#include "core/app_state.h"
#include "win32/main_window.h"
#include "win32/window_state.h"
#include "core/resource.h"
#include "win32/wide_text.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Before the script, the page server or a session record is touched:
    // a second copy in this folder only says so and ends.
    if (!claim_work_folder()) return 0;

    const std::wstring class_name = to_wide(window_class_name);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; // a double-click on the face toggles full screen
    wc.lpfnWndProc = main_window_proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr; // the face paints every pixel itself
    wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
    wc.lpszClassName = class_name.c_str();
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, 16, 16, 0));
    if (!RegisterClassExW(&wc)) {
        MessageBoxA(nullptr, "Window Registration Failed", window_class_name, MB_ICONERROR);
        return 0;
    }

    // The keys are the window procedure's (it acts on their release): no accelerators.
    CreateWindowExW(0, class_name.c_str(), class_name.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                    DEFAULT_WIDTH, DEFAULT_HEIGHT, nullptr, nullptr, instance, nullptr);
    main_window_created = true;

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
