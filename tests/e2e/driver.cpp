// The outside view of tafeltempo.exe: process start and stop, window lookup by
// class and process, title, pixels, posted keys and sent commands, message boxes.
// Cross-process calls only; nothing here knows how the program works inside.
#include "driver.h"
#include "launch_log.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cctype>

// The system's own conversions, not the program's: the texts the scenarios
// compare are UTF-8, as the program holds them.
std::wstring to_wide(const std::string& utf8)
{
    std::wstring wide(utf8.size() + 1, L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::string from_wide(const std::wstring& wide)
{
    std::string utf8(wide.size() * 3 + 1, '\0');
    utf8.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                             utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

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
// As UTF-8, the way the program holds its texts: read wide, so a name in any
// language comes back whole.
std::string text_of(HWND window)
{
    wchar_t text[2048] = L"";
    GetWindowTextW(window, text, 2048);
    return from_wide(text);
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

BoxView view_of(HWND box)
{
    return BoxView{box, text_of(box), box_text(box), GetWindow(box, GW_OWNER)};
}

// The control itself when it is an edit field, else the first edit field inside it.
HWND edit_field(HWND control)
{
    if (_stricmp(class_of(control).c_str(), "Edit") == 0) return control;
    for (HWND child : children_of(control))
        if (_stricmp(class_of(child).c_str(), "Edit") == 0) return child;
    return nullptr;
}

// A dialog may hold several children with one id (the open-file dialog has a
// toolbar with id 1 beside its Open button); a button is what a person clicks.
HWND button_of(HWND dialog, int id)
{
    for (HWND child : children_of(dialog))
        if (GetParent(child) == dialog && GetDlgCtrlID(child) == id && _stricmp(class_of(child).c_str(), "Button") == 0)
            return child;
    return nullptr;
}

std::string narrow(const wchar_t* text)
{
    char ansi[1024] = "";
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
    return ansi;
}

std::wstring widen(const std::string& text)
{
    wchar_t wide[1024] = L"";
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, sizeof wide / sizeof wide[0]);
    return wide;
}

// A key release as the keyboard gives it: repeat count 1, scan code, key was down.
LPARAM key_up_lparam(int virtual_key)
{
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(virtual_key), MAPVK_VK_TO_VSC);
    return static_cast<LPARAM>(0xC0000001u | ((scan & 0xFFu) << 16));
}

} // namespace

DWORD process_of(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

bool wait_until(const std::function<bool()>& condition, DWORD timeout_ms)
{
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(POLL_MS);
    }
}

int local_minute_now()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wHour * 60 + now.wMinute;
}

std::string beside_test_program(const std::string& name)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    const size_t slash = folder.find_last_of("\\/");
    folder = slash == std::string::npos ? "." : folder.substr(0, slash);
    return folder + "\\" + name;
}

std::string program_under_test()
{
    char configured[MAX_PATH] = "";
    const DWORD n = GetEnvironmentVariableA("TAFELTEMPO_EXE", configured, sizeof configured);
    if (n > 0 && n < sizeof configured) return configured;
    return beside_test_program("tafeltempo.exe");
}

std::vector<std::string> running_programs()
{
    std::vector<std::string> names;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return names;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        std::string name = entry.szExeFile;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        names.push_back(name);
    }
    CloseHandle(snapshot);
    return names;
}

std::string control_text(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? text_of(control) : "";
}

std::string field_text(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    wchar_t text[1024] = L"";
    DWORD_PTR result = 0;
    if (!control || !SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                                         SMTO_NORMAL, SEND_TIMEOUT_MS, &result))
        return "";
    return from_wide(text);
}

bool enter_text(HWND dialog, int id, const std::string& text)
{
    HWND control = GetDlgItem(dialog, id);
    HWND edit = control ? edit_field(control) : nullptr;
    DWORD_PTR result = 0;
    const std::wstring wide = to_wide(text);
    return edit && SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), SMTO_NORMAL,
                                       SEND_TIMEOUT_MS, &result) != 0 &&
           result == TRUE;
}

bool press_button(HWND dialog, int id)
{
    HWND button = button_of(dialog, id);
    // Posted, so a dialog that ends on the click does so in its own loop.
    return button &&
           PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button)) != 0;
}

bool shown(HWND window) { return IsWindow(window) && IsWindowVisible(window); }

std::vector<ControlView> controls_of(HWND dialog)
{
    std::vector<ControlView> found;
    for (HWND child : children_of(dialog))
        found.push_back(ControlView{child, GetDlgCtrlID(child), class_of(child), text_of(child)});
    return found;
}

std::string describe_controls(HWND dialog)
{
    std::string lines;
    for (const ControlView& control : controls_of(dialog))
        lines += std::to_string(control.id) + " " + control.class_name + " \"" + control.text + "\"\n";
    return lines;
}

std::vector<std::string> list_items(HWND dialog, int id)
{
    // Asked in UTF-16: Wine hands a Unicode combo box's entries to another
    // process unconverted, whatever the caller's character set.
    std::vector<std::string> items;
    HWND box = GetDlgItem(dialog, id);
    DWORD_PTR count = 0;
    if (!box || !SendMessageTimeoutW(box, CB_GETCOUNT, 0, 0, SMTO_NORMAL, SEND_TIMEOUT_MS, &count)) return items;
    for (WPARAM i = 0; i < static_cast<WPARAM>(static_cast<LRESULT>(count)); ++i) {
        wchar_t text[512] = L"";
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(box, CB_GETLBTEXTLEN, i, 0, SMTO_NORMAL, SEND_TIMEOUT_MS, &length) ||
            static_cast<LRESULT>(length) < 0 || length >= sizeof text / sizeof text[0] ||
            !SendMessageTimeoutW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, SEND_TIMEOUT_MS,
                                 &length))
            break;
        items.push_back(narrow(text));
    }
    return items;
}

bool choose_list_item(HWND dialog, int id, const std::string& text)
{
    HWND box = GetDlgItem(dialog, id);
    const std::wstring wide = widen(text);
    DWORD_PTR index = static_cast<DWORD_PTR>(CB_ERR);
    if (!box || !SendMessageTimeoutW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(wide.c_str()), SMTO_NORMAL, SEND_TIMEOUT_MS, &index) ||
        static_cast<LRESULT>(index) == CB_ERR)
        return false;
    DWORD_PTR result = 0;
    // Sent, not posted: the dialog may refill other lists on the choice, and a
    // later choice in one of them must come after that.
    return SendMessageTimeoutA(box, CB_SETCURSEL, index, 0, SMTO_NORMAL, SEND_TIMEOUT_MS, &result) &&
           static_cast<DWORD_PTR>(result) == index &&
           SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box),
                               SMTO_NORMAL, SEND_TIMEOUT_MS, &result);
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

bool ClockProcess::start(const std::string& exe, const std::string& folder, const std::string& player_log,
                         const std::string& shell_log)
{
    // Inherited by the program, and through it by every stand-in it starts.
    // Wide, as every path here is UTF-8.
    SetEnvironmentVariableW(to_wide(PLAYER_LOG_VARIABLE).c_str(), to_wide(player_log).c_str());
    SetEnvironmentVariableW(to_wide(SHELL_LOG_VARIABLE).c_str(), shell_log.empty() ? nullptr : to_wide(shell_log).c_str());
    // Wide: the working folder may be named in any language.
    const std::wstring program = to_wide(exe);
    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    return CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          to_wide(folder).c_str(), &startup, &process_) != 0;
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

RECT ClockProcess::window_rect() const
{
    RECT rect{};
    if (window_) GetWindowRect(window_, &rect);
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
    // Down first: the clock acts on a release only when the key went down in it.
    const LPARAM up = key_up_lparam(virtual_key);
    post_message(WM_KEYDOWN, static_cast<WPARAM>(virtual_key), up & 0x00FFFFFF);
    post_message(WM_KEYUP, static_cast<WPARAM>(virtual_key), up);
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
        boxes.push_back(view_of(box));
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

bool ClockProcess::wait_for_dialog(const std::string& caption, BoxView* dialog, DWORD timeout_ms) const
{
    return wait_until(
        [&] {
            for (const BoxView& box : message_boxes()) {
                if (box.caption != caption) continue;
                *dialog = box;
                return true;
            }
            return false;
        },
        timeout_ms);
}

bool ClockProcess::wait_for_dialog_with(const std::string& caption, int control_id, BoxView* dialog,
                                       DWORD timeout_ms) const
{
    return wait_until(
        [&] {
            for (const BoxView& box : message_boxes()) {
                if (box.caption != caption || !GetDlgItem(box.window, control_id)) continue;
                *dialog = box;
                return true;
            }
            return false;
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
    // During a session the clock asks first: Ja, as a director who means it.
    wait_until([&] {
        if (!running()) return true;
        for (const BoxView& box : message_boxes())
            if (box.text == "Er loopt een zitting. Klok toch sluiten?") {
                PostMessageA(box.window, WM_COMMAND, IDYES, 0);
                return true;
            }
        return false;
    }, timeout_ms);
    const bool ended = wait_for_exit(timeout_ms);
    if (!ended) kill();
    return ended;
}

void ClockProcess::kill()
{
    if (!running()) return;
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, DEFAULT_WAIT_MS);
    // Gone: a later start must not find the old window.
    release();
}

void ClockProcess::release()
{
    if (!process_.hProcess) return;
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = PROCESS_INFORMATION{};
    window_ = nullptr;
}
