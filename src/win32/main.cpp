// The process entry of tafeltempo.exe: registers the window class, creates the
// main window hidden (the script shows it) and runs the message loop.
#include "app/one_clock.h"
#include "core/app_state.h"
#include "win32/main_window.h"
#include "win32/window_state.h"
#include "core/resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Before the script, the page server or a session record is touched:
    // a second copy in this folder only says so and ends.
    if (!claim_work_folder()) return 0;

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; // a double-click on the face toggles full screen
    wc.lpfnWndProc = main_window_proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr; // the face paints every pixel itself
    wc.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN_MENU);
    wc.lpszClassName = window_class_name;
    wc.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_APP), IMAGE_ICON, 16, 16, 0));
    if (!RegisterClassExA(&wc)) {
        MessageBoxA(nullptr, "Window Registration Failed", window_class_name, MB_ICONERROR);
        return 0;
    }

    // The keys are the window procedure's (it acts on their release): no accelerators.
    CreateWindowExA(0, window_class_name, window_class_name, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                    DEFAULT_WIDTH, DEFAULT_HEIGHT, nullptr, nullptr, instance, nullptr);
    main_window_created = true;

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
