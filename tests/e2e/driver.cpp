// The outside view of tafeltempo.exe: process start and stop, window lookup by
// class and process, title, pixels, posted keys and sent commands, message boxes.
// Cross-process calls only; nothing here knows how the program works inside.
#include "driver.h"

namespace {

constexpr DWORD POLL_MS = 50;
constexpr UINT SEND_TIMEOUT_MS = 5000;

std::string class_of(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// For another process's window this reads the text the system keeps, without
// sending a message, so a busy or hung program cannot hang the test.
std::string text_of(HWND window)
{
    char text[2048] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

DWORD process_of(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

struct WindowSearch {
    DWORD pid;
    std::string class_name;
    std::vector<HWND> found;
};

BOOL CALLBACK collect_top_level(HWND window, LPARAM data)
{
    WindowSearch* search = reinterpret_cast<WindowSearch*>(data);
    if (process_of(window) == search->pid && class_of(window) == search->class_name)
        search->found.push_back(window);
    return TRUE;
}

std::vector<HWND> top_level_windows(DWORD pid, const std::string& class_name)
{
    WindowSearch search{pid, class_name, {}};
    EnumWindows(collect_top_level, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK collect_child(HWND window, LPARAM data)
{
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

std::vector<HWND> children_of(HWND parent)
{
    std::vector<HWND> children;
    EnumChildWindows(parent, collect_child, reinterpret_cast<LPARAM>(&children));
    return children;
}

// The message text: the one static control with text (the icon is a static without).
std::string box_text(HWND box)
{
    for (HWND child : children_of(box)) {
        if (_stricmp(class_of(child).c_str(), "Static") != 0) continue;
        std::string text = text_of(child);
        if (!text.empty()) return text;
    }
    return "";
}

// A key release as the keyboard gives it: repeat count 1, scan code, key was down.
LPARAM key_up_lparam(int virtual_key)
{
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(virtual_key), MAPVK_VK_TO_VSC);
    return static_cast<LPARAM>(0xC0000001u | ((scan & 0xFFu) << 16));
}

} // namespace

bool wait_until(const std::function<bool()>& condition, DWORD timeout_ms)
{
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(POLL_MS);
    }
}

COLORREF ClientImage::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

ClockProcess::~ClockProcess()
{
    close();
    release();
}

bool ClockProcess::start(const std::string& exe, const std::string& folder, const std::string& player_log)
{
    // Inherited by the program, and through the shell by every player it starts.
    SetEnvironmentVariableA("TAFELTEMPO_PLAYER_LOG", player_log.c_str());
    std::string command_line = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &process_) != 0;
}

bool ClockProcess::wait_for_window(DWORD timeout_ms)
{
    return wait_until(
        [this] {
            std::vector<HWND> found = top_level_windows(process_.dwProcessId, "tafeltempo");
            if (!found.empty()) window_ = found.front();
            return window_ != nullptr || !running();
        },
        timeout_ms) &&
           window_ != nullptr;
}

bool ClockProcess::visible() const { return window_ && IsWindowVisible(window_); }

bool ClockProcess::wait_visible(DWORD timeout_ms)
{
    return wait_until([this] { return visible(); }, timeout_ms);
}

std::string ClockProcess::title() const { return window_ ? text_of(window_) : ""; }

RECT ClockProcess::client_rect() const
{
    RECT rect{};
    if (window_) GetClientRect(window_, &rect);
    return rect;
}

ClientImage ClockProcess::capture() const
{
    ClientImage image;
    const RECT rect = client_rect();
    image.width = rect.right - rect.left;
    image.height = rect.bottom - rect.top;
    if (!window_ || image.width <= 0 || image.height <= 0) return ClientImage{};

    HDC window_dc = GetDC(window_);
    HDC memory_dc = CreateCompatibleDC(window_dc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory_dc, bitmap);
    const bool copied = BitBlt(memory_dc, 0, 0, image.width, image.height, window_dc, 0, 0, SRCCOPY) != 0;
    GdiFlush();
    if (copied && bits) {
        const DWORD* row = static_cast<const DWORD*>(bits);
        image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            const DWORD bgr = row[i]; // 0x00RRGGBB in a 32-bit DIB
            image.pixels[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
        }
    }
    SelectObject(memory_dc, previous);
    DeleteObject(bitmap);
    DeleteDC(memory_dc);
    ReleaseDC(window_, window_dc);
    if (!copied) return ClientImage{};
    return image;
}

COLORREF ClockProcess::pixel(int x, int y) const
{
    if (!window_) return CLR_INVALID;
    HDC dc = GetDC(window_);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window_, dc);
    return color;
}

bool ClockProcess::send_command(int id)
{
    DWORD_PTR result = 0;
    return window_ && SendMessageTimeoutA(window_, WM_COMMAND, static_cast<WPARAM>(id), 0, SMTO_NORMAL,
                                          SEND_TIMEOUT_MS, &result) != 0;
}

void ClockProcess::post_command(int id) { post_message(WM_COMMAND, static_cast<WPARAM>(id), 0); }

void ClockProcess::post_key_up(int virtual_key)
{
    post_message(WM_KEYUP, static_cast<WPARAM>(virtual_key), key_up_lparam(virtual_key));
}

bool ClockProcess::force_tick()
{
    DWORD_PTR result = 0;
    return window_ && SendMessageTimeoutA(window_, WM_TIMER, 0, 0, SMTO_NORMAL, SEND_TIMEOUT_MS, &result) != 0;
}

void ClockProcess::post_tick() { post_message(WM_TIMER, 0, 0); }

void ClockProcess::post_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    if (window_) PostMessageA(window_, message, wparam, lparam);
}

std::vector<BoxView> ClockProcess::message_boxes() const
{
    std::vector<BoxView> boxes;
    if (!process_.hProcess) return boxes;
    for (HWND box : top_level_windows(process_.dwProcessId, "#32770")) {
        if (!IsWindowVisible(box)) continue;
        boxes.push_back(BoxView{box, text_of(box), box_text(box)});
    }
    return boxes;
}

bool ClockProcess::wait_for_box(BoxView* box, DWORD timeout_ms) const
{
    return wait_until(
        [this, box] {
            std::vector<BoxView> boxes = message_boxes();
            if (boxes.empty()) return false;
            *box = boxes.front();
            return true;
        },
        timeout_ms);
}

bool ClockProcess::press_box_button(const BoxView& box, const std::string& button_text)
{
    for (HWND child : children_of(box.window)) {
        if (_stricmp(class_of(child).c_str(), "Button") != 0 || text_of(child) != button_text) continue;
        // Posted as the button's own click notice, so the box ends its loop by itself.
        const int id = GetDlgCtrlID(child);
        return PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(child)) != 0;
    }
    return false;
}

bool ClockProcess::running() const
{
    return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ClockProcess::wait_for_exit(DWORD timeout_ms)
{
    return process_.hProcess && WaitForSingleObject(process_.hProcess, timeout_ms) == WAIT_OBJECT_0;
}

DWORD ClockProcess::exit_code() const
{
    DWORD code = STILL_ACTIVE;
    if (process_.hProcess) GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

bool ClockProcess::close(DWORD timeout_ms)
{
    if (!running()) return true;
    if (!window_) wait_for_window(timeout_ms);
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    const bool ended = wait_for_exit(timeout_ms);
    if (!ended) kill();
    return ended;
}

void ClockProcess::kill()
{
    if (!running()) return;
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, DEFAULT_WAIT_MS);
}

void ClockProcess::release()
{
    if (!process_.hProcess) return;
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = PROCESS_INFORMATION{};
    window_ = nullptr;
}
