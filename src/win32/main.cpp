// The process entry of tafeltempo.exe: registers the window class, creates the
// main window hidden (the script shows it) and runs the message loop.
#include "core/app_state.h"
#include "win32/main_window.h"
#include "resources/resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; // a double-click on the face toggles full screen
    wc.lpfnWndProc = main_window_proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    wc.hbrBackground = nullptr; // the face paints every pixel itself
    wc.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN_MENU);
    wc.lpszClassName = window_class_name;
    wc.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_APP), IMAGE_ICON, 16, 16, 0));
    if (!RegisterClassExA(&wc)) {
        MessageBoxA(nullptr, "Window Registration Failed", window_class_name, MB_ICONERROR);
        return 0;
    }

    main_window = CreateWindowExA(0, window_class_name, window_class_name, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 1024, 600, nullptr, nullptr, instance, nullptr);
    HACCEL accelerators = LoadAcceleratorsA(instance, window_class_name);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!TranslateAcceleratorA(main_window, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
