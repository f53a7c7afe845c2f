// A VNC client of three messages: the handshake without security, the one
// encoding that allows a layout, and SetDesktopSize with one entry per monitor.
#include <winsock2.h> // before windows.h, which monitor_layout.h brings

#include "monitor_layout.h"

#include "driver.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr DWORD LAYOUT_WAIT_MS = 5000;
// The server acts on the request while the connection stays open.
constexpr DWORD SERVER_ACTS_MS = 500;

void put16(std::string& out, int value)
{
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}

void put32(std::string& out, long value)
{
    put16(out, int((value >> 16) & 0xFFFF));
    put16(out, int(value & 0xFFFF));
}

std::string layout_request(const std::vector<RECT>& monitors)
{
    int width = 0, height = 0;
    for (const RECT& r : monitors) {
        width = std::max(width, int(r.right));
        height = std::max(height, int(r.bottom));
    }
    // Version, security type None, shared; SetEncodings with ExtendedDesktopSize (-308).
    std::string out = "RFB 003.008\n";
    out += std::string("\x01\x01\x02\x00\x00\x01\xff\xff\xfe\xcc", 10);
    out += char(251); // SetDesktopSize
    out += char(0);
    put16(out, width);
    put16(out, height);
    out += char(monitors.size());
    out += char(0);
    long id = 0;
    for (const RECT& r : monitors) {
        put32(out, ++id);
        put16(out, int(r.left));
        put16(out, int(r.top));
        put16(out, int(r.right - r.left));
        put16(out, int(r.bottom - r.top));
        put32(out, 0);
    }
    return out;
}

bool send_to_server(const std::string& request)
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(u_short(vnc_port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool sent = s != INVALID_SOCKET && connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                send(s, request.data(), int(request.size()), 0) == int(request.size());
    if (sent) Sleep(SERVER_ACTS_MS);
    if (s != INVALID_SOCKET) closesocket(s);
    WSACleanup();
    return sent;
}

bool same_monitors(std::vector<RECT> a, std::vector<RECT> b)
{
    const auto order = [](const RECT& x, const RECT& y) { return x.left != y.left ? x.left < y.left : x.top < y.top; };
    std::sort(a.begin(), a.end(), order);
    std::sort(b.begin(), b.end(), order);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RECT& x, const RECT& y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
    });
}

} // namespace

int vnc_port()
{
    const char* port = std::getenv("TAFELTEMPO_VNC_PORT");
    return port ? std::atoi(port) : 0;
}

std::vector<RECT> monitors_now()
{
    std::vector<RECT> found;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            GetMonitorInfoA(monitor, &info);
            reinterpret_cast<std::vector<RECT>*>(list)->push_back(info.rcMonitor);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool set_monitors(const std::vector<RECT>& monitors)
{
    if (!vnc_port() || !send_to_server(layout_request(monitors))) return false;
    return wait_until([&] { return same_monitors(monitors_now(), monitors); }, LAYOUT_WAIT_MS);
}
