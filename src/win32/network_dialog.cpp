// The network dialog and the computer's addresses on its local networks.
// With the page it shows two QR codes: the page itself, and (only while
// control from a phone is allowed) the link that pairs a phone.
#include <winsock2.h> // before windows.h, which the header brings
#include <iphlpapi.h>
#include <ws2tcpip.h>

#include "network_dialog.h"

#include "app/network_links.h"
#include "core/app_state.h"
#include "core/resource.h"
#include "core/port_number.h"
#include "core/qr_code.h"
#include "clock/remote_secret.h"
#include "win32/dialog_icon.h"

#include <algorithm>
#include <string>

namespace {

// Grown once if the first guess is too small, as the call asks.
constexpr ULONG FIRST_BUFFER_BYTES = 16 * 1024;
// The white border a reader needs around a code, in modules.
constexpr int QR_QUIET_MODULES = 4;

// While the dialog stands: the addresses found when it opened, and the texts
// its two codes carry now (empty: an empty square).
std::vector<std::string> addresses;
std::string page_text;
std::string remote_text;

// The port as typed, as the field holds it.
std::string port_text(HWND dialog)
{
    char port[16] = "";
    GetDlgItemTextA(dialog, IDC_WEB_PORT, port, sizeof port);
    return port;
}

bool remote_allowed(HWND dialog) { return IsDlgButtonChecked(dialog, IDC_WEB_REMOTE) == BST_CHECKED; }

void show_addresses(HWND dialog)
{
    SetDlgItemTextA(dialog, IDC_WEB_ADDRESSES, page_address_lines(addresses, port_text(dialog)).c_str());
}

// The codes and the pairing link beside them, as page_links gives them.
void show_codes(HWND dialog)
{
    PageLinks links = page_links(addresses, port_text(dialog), remote_allowed(dialog));
    page_text = std::move(links.page);
    remote_text = std::move(links.remote);
    SetDlgItemTextA(dialog, IDC_WEB_REMOTE_LINK, remote_text.c_str());
    InvalidateRect(GetDlgItem(dialog, IDC_WEB_QR_PAGE), nullptr, FALSE);
    InvalidateRect(GetDlgItem(dialog, IDC_WEB_QR_REMOTE), nullptr, FALSE);
}

// The pairing code, its link and "Nieuwe code" only while control is allowed.
void show_remote(HWND dialog)
{
    const int show = remote_allowed(dialog) ? SW_SHOW : SW_HIDE;
    for (int id : {IDC_WEB_QR_REMOTE, IDC_WEB_REMOTE_LINK, IDC_WEB_NEW_CODE}) ShowWindow(GetDlgItem(dialog, id), show);
    show_codes(dialog);
}

// Allowing control needs a secret to pair with; one is made at once. When
// the system gives no random bytes (said in a box) control stays off.
void on_remote_clicked(HWND dialog)
{
    if (remote_allowed(dialog) && !app.remote_secret[0] && !renew_remote_secret())
        CheckDlgButton(dialog, IDC_WEB_REMOTE, BST_UNCHECKED);
    show_remote(dialog);
}

// Not on OK: a phone paired with the old code must lose control now.
void on_new_code(HWND dialog)
{
    renew_remote_secret();
    show_codes(dialog);
}

// The code as crisp squares: a whole number of pixels per module, black on
// white with its quiet zone, as large as fits above the caption (the
// control's text, at the bottom), so a phone reads it off the screen.
void draw_qr_control(const DRAWITEMSTRUCT* item)
{
    HDC dc = item->hDC;
    const RECT area = item->rcItem;
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(item->hwndItem, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int gap = metrics.tmHeight / 4;
    const int width = area.right - area.left;
    const int above_caption = area.bottom - area.top - metrics.tmHeight - gap;
    const int side = std::min(width, above_caption);

    const QrCode code = qr_encode(item->CtlID == IDC_WEB_QR_PAGE ? page_text : remote_text);
    const int modules = code.size + 2 * QR_QUIET_MODULES;
    const int module = code.size > 0 ? side / modules : 0;
    const int drawn = module > 0 ? module * modules : side;
    const int left = area.left + (width - drawn) / 2;
    // Centred above the caption, so both captions stand on one line.
    const int top = area.top + (above_caption - drawn) / 2;
    const RECT square{left, top, left + drawn, top + drawn};
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (module > 0) {
        const int origin_x = left + QR_QUIET_MODULES * module, origin_y = top + QR_QUIET_MODULES * module;
        for (int y = 0; y < code.size; ++y)
            for (int x = 0; x < code.size;) {
                if (!code.dark(x, y)) {
                    ++x;
                    continue;
                }
                int run = 1;
                while (x + run < code.size && code.dark(x + run, y)) ++run;
                PatBlt(dc, origin_x + x * module, origin_y + y * module, run * module, module, BLACKNESS);
                x += run;
            }
    } else {
        FrameRect(dc, &square, GetSysColorBrush(COLOR_BTNSHADOW));
    }

    char caption[64] = "";
    GetWindowTextA(item->hwndItem, caption, sizeof caption);
    RECT text{area.left, area.bottom - metrics.tmHeight, area.right, area.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, caption, -1, &text, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old_font);
}

void on_network_init(HWND dialog, const NetworkChoice* choice)
{
    set_dialog_icon(dialog);
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(choice));
    addresses = local_addresses();
    // The laptop may have joined the club's network since control was turned
    // on: the server hears the addresses shown here, so the link it shows works.
    apply_remote();
    CheckDlgButton(dialog, IDC_WEB_ON, choice->on ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(dialog, IDC_WEB_PORT, UINT(choice->port), FALSE);
    show_addresses(dialog);
    CheckDlgButton(dialog, IDC_WEB_REMOTE, choice->remote ? BST_CHECKED : BST_UNCHECKED);
    on_remote_clicked(dialog);
}

void on_network_ok(HWND dialog)
{
    auto* choice = reinterpret_cast<NetworkChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
    choice->on = IsDlgButtonChecked(dialog, IDC_WEB_ON) == BST_CHECKED;
    // Read as a WEB line reads it; a port that is none is said by the caller.
    choice->port = parse_port(port_text(dialog).c_str());
    choice->remote = remote_allowed(dialog);
    EndDialog(dialog, IDOK);
}

void on_network_command(HWND dialog, int id, int code)
{
    switch (id) {
    case IDOK: on_network_ok(dialog); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    case IDC_WEB_REMOTE: on_remote_clicked(dialog); break;
    case IDC_WEB_NEW_CODE: on_new_code(dialog); break;
    case IDC_WEB_PORT:
        if (code != EN_CHANGE) break;
        show_addresses(dialog);
        show_codes(dialog);
        break;
    default: break;
    }
}

INT_PTR CALLBACK network_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_INITDIALOG: on_network_init(dialog, reinterpret_cast<const NetworkChoice*>(lparam)); return TRUE;
    case WM_COMMAND: on_network_command(dialog, LOWORD(wparam), HIWORD(wparam)); return TRUE;
    case WM_DRAWITEM: draw_qr_control(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)); return TRUE;
    default: return FALSE;
    }
}

} // namespace

bool edit_network(HWND owner, NetworkChoice* choice)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_NETWORK), owner, network_dialog_proc,
                           reinterpret_cast<LPARAM>(choice)) == IDOK;
}

std::vector<std::string> local_addresses()
{
    std::vector<std::string> found;
    ULONG size = FIRST_BUFFER_BYTES;
    std::string buffer(size, '\0');
    const ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    auto* adapters = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
    ULONG result = GetAdaptersAddresses(AF_INET, flags, nullptr, adapters, &size);
    if (result == ERROR_BUFFER_OVERFLOW) {
        buffer.assign(size, '\0');
        adapters = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
        result = GetAdaptersAddresses(AF_INET, flags, nullptr, adapters, &size);
    }
    if (result != NO_ERROR) return found;
    for (auto* adapter = adapters; adapter; adapter = adapter->Next) {
        if (adapter->OperStatus != IfOperStatusUp || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK) continue;
        for (auto* unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
            const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(unicast->Address.lpSockaddr);
            const unsigned long host = ntohl(ipv4->sin_addr.s_addr);
            if ((host >> 24) == 127) continue;
            char text[INET_ADDRSTRLEN] = "";
            if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text)) found.push_back(text);
        }
    }
    return found;
}
