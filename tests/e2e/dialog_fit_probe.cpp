// Creates every dialog template of a module as the system lays it out at the
// DPI this process was started with, and prints what does not fit: a control
// outside the dialog's client area, a control on or across a group box's frame,
// a repeated control of a column out of line. Run once per DPI by the
// DialogFit scenarios (Wine reads LogPixels when a program starts).
//   e2e_dialog_fit.exe MODULE...   MODULE "self" is this program, with the planted dialogs
// Output: "dpi N", then per dialog "dialog ID" and one "  KIND ..." line a problem.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Control {
    HWND window;
    int id;
    std::string kind; // class and text, as a problem names it
    std::string text;
    std::string class_name;
    RECT rect; // in the dialog's client coordinates
    bool group;
};

std::string describe(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

std::string name_of(const Control& c) { return std::to_string(c.id) + " " + c.kind; }

bool overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool point_in(const RECT& r, LONG x, LONG y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

std::vector<Control> controls_of(HWND dialog)
{
    std::vector<Control> found;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        Control c{};
        c.window = child;
        c.id = static_cast<short>(GetDlgCtrlID(child)); // -1 stands as 65535 in a template
        char buffer[256] = "";
        GetClassNameA(child, buffer, sizeof buffer);
        c.class_name = buffer;
        buffer[0] = 0;
        GetWindowTextA(child, buffer, sizeof buffer);
        c.text = buffer;
        c.kind = c.class_name + " \"" + c.text + "\"";
        GetWindowRect(child, &c.rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&c.rect), 2);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        c.group = lstrcmpiA(c.class_name.c_str(), "Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
        found.push_back(c);
    }
    return found;
}

// The part of a group box a control may take: below its caption, clear of its
// frame by margin on the other three sides.
RECT inner_area(const Control& group, const SIZE& margin)
{
    HDC dc = GetDC(group.window);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(group.window, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(group.window, dc);
    RECT inner = group.rect;
    inner.left += margin.cx;
    inner.right -= margin.cx;
    inner.top += metrics.tmHeight;
    inner.bottom -= margin.cy;
    return inner;
}

// A control whose top-left lies in the group must lie in its inner area; any
// other control must keep margin away from the group's outside.
void check_groups(const std::vector<Control>& controls, const SIZE& margin, std::vector<std::string>& problems)
{
    for (const Control& group : controls) {
        if (!group.group) continue;
        const RECT inner = inner_area(group, margin);
        RECT near_frame = group.rect;
        InflateRect(&near_frame, margin.cx, margin.cy);
        for (const Control& c : controls) {
            if (c.window == group.window) continue;
            const bool placed_in = point_in(group.rect, c.rect.left, c.rect.top);
            if (placed_in ? inside(c.rect, inner) : !overlap(c.rect, near_frame)) continue;
            problems.push_back("on-group-frame " + name_of(c) + " " + describe(c.rect) + " against group " +
                               name_of(group) + " " + describe(group.rect) + (placed_in ? " (inside)" : " (outside)"));
        }
    }
}

// Repeated controls of one column (same class, text and size, spans across
// that overlap) start at the same x.
void check_columns(const std::vector<Control>& controls, std::vector<std::string>& problems)
{
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            if (a.text.empty() || a.kind != b.kind) continue;
            if (a.rect.right - a.rect.left != b.rect.right - b.rect.left) continue;
            if (a.rect.bottom - a.rect.top != b.rect.bottom - b.rect.top) continue;
            if (a.rect.left == b.rect.left || a.rect.left >= b.rect.right || b.rect.left >= a.rect.right) continue;
            problems.push_back("out-of-line " + name_of(a) + " " + describe(a.rect) + " and " + name_of(b) + " " +
                               describe(b.rect));
        }
}

INT_PTR CALLBACK quiet_dialog_proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

void check_dialog(HMODULE module, int id)
{
    std::printf("dialog %d\n", id);
    HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(id), nullptr, quiet_dialog_proc, 0);
    if (!dialog) {
        std::printf("  not-created error %lu\n", GetLastError());
        return;
    }
    RECT client;
    GetClientRect(dialog, &client);
    RECT two_units = {0, 0, 2, 2};
    MapDialogRect(dialog, &two_units);
    const SIZE margin = {two_units.right, two_units.bottom};
    const std::vector<Control> controls = controls_of(dialog);
    std::vector<std::string> problems;
    for (const Control& c : controls)
        if (!inside(c.rect, client))
            problems.push_back("outside-dialog " + name_of(c) + " " + describe(c.rect) + " in client " +
                               describe(client));
    check_groups(controls, margin, problems);
    check_columns(controls, problems);
    for (const std::string& problem : problems)
        std::printf("  %s\n", problem.c_str());
    DestroyWindow(dialog);
}

BOOL CALLBACK list_dialog(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids)
{
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<int>*>(ids)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

// The same awareness as the clock's manifest gives it.
void be_per_monitor_aware()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    auto set = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDpiAwarenessContext")));
    if (!set || !set(reinterpret_cast<HANDLE>(-4))) // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
        SetProcessDPIAware();
}

} // namespace

int main(int argc, char** argv)
{
    be_per_monitor_aware();
    INITCOMMONCONTROLSEX common = {sizeof common, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    HDC screen = GetDC(nullptr);
    std::printf("dpi %d\n", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    for (int i = 1; i < argc; ++i) {
        const bool self = std::string(argv[i]) == "self";
        HMODULE module = self ? GetModuleHandleA(nullptr) : LoadLibraryExA(argv[i], nullptr, LOAD_LIBRARY_AS_DATAFILE);
        std::printf("module %s\n", argv[i]);
        if (!module) {
            std::printf("  not-loaded error %lu\n", GetLastError());
            continue;
        }
        std::vector<int> ids;
        EnumResourceNamesA(module, MAKEINTRESOURCEA(5), list_dialog, reinterpret_cast<LONG_PTR>(&ids)); // RT_DIALOG
        for (int id : ids)
            check_dialog(module, id);
        if (!self) FreeLibrary(module);
    }
    std::fflush(stdout);
    return 0;
}
