// The network dialog and the computer's addresses on its local networks.
#include <winsock2.h> // before windows.h, which the header brings
#include <iphlpapi.h>
#include <ws2tcpip.h>

#include "network_dialog.h"

#include "core/resource.h"
#include "core/port_number.h"
#include "win32/dialog_icon.h"

#include <string>

namespace {

// Grown once if the first guess is too small, as the call asks.
constexpr ULONG FIRST_BUFFER_BYTES = 16 * 1024;

// The addresses as the page's addresses, one per line, at the port typed now.
void show_addresses(HWND dialog)
{
    char port[16] = "";
    GetDlgItemTextA(dialog, IDC_WEB_PORT, port, sizeof port);
    std::string lines;
    for (const std::string& address : local_addresses())
        lines += "http://" + address + ":" + port + "/\r\n";
    if (lines.empty()) lines = "(geen netwerk gevonden)";
    SetDlgItemTextA(dialog, IDC_WEB_ADDRESSES, lines.c_str());
}

void on_network_init(HWND dialog, const NetworkChoice* choice)
{
    set_dialog_icon(dialog);
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(choice));
    CheckDlgButton(dialog, IDC_WEB_ON, choice->on ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(dialog, IDC_WEB_PORT, UINT(choice->port), FALSE);
    show_addresses(dialog);
}

void on_network_ok(HWND dialog)
{
    auto* choice = reinterpret_cast<NetworkChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
    choice->on = IsDlgButtonChecked(dialog, IDC_WEB_ON) == BST_CHECKED;
    char port[16] = "";
    GetDlgItemTextA(dialog, IDC_WEB_PORT, port, sizeof port);
    // Read as a WEB line reads it; a port that is none is said by the caller.
    choice->port = parse_port(port);
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK network_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_INITDIALOG: on_network_init(dialog, reinterpret_cast<const NetworkChoice*>(lparam)); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) on_network_ok(dialog);
        if (LOWORD(wparam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
        if (LOWORD(wparam) == IDC_WEB_PORT && HIWORD(wparam) == EN_CHANGE) show_addresses(dialog);
        return TRUE;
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
