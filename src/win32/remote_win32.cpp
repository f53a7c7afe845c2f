// The seam's calls for control from a paired phone: the secret's random bytes,
// whether a box has the keys, and the server told which Host names are this
// computer's and where an accepted command goes.
#include "core/platform.h"

#include "net/web_server.h"
#include "win32/main_window.h"
#include "win32/network_dialog.h"
#include "win32/window_state.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

using GenRandom = LONG(WINAPI*)(void* algorithm, unsigned char* out, ULONG count, ULONG flags);
constexpr ULONG USE_SYSTEM_PREFERRED_RNG = 0x00000002; // BCRYPT_USE_SYSTEM_PREFERRED_RNG

// bcrypt.dll is loaded at the first secret, not at start-up, and only from
// the system folder: the program runs in the club's working folder, where a
// file of that name must never stand in for it.
GenRandom system_generator()
{
    static const GenRandom generator = [] {
        HMODULE bcrypt = LoadLibraryExA("bcrypt.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return bcrypt ? reinterpret_cast<GenRandom>(reinterpret_cast<void*>(GetProcAddress(bcrypt, "BCryptGenRandom")))
                      : nullptr;
    }();
    return generator;
}

void add_host(std::vector<std::string>* hosts, std::string name)
{
    // A browser sends the host as the address bar has it, in lowercase.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!name.empty() && std::find(hosts->begin(), hosts->end(), name) == hosts->end()) hosts->push_back(name);
}

void add_computer_name(std::vector<std::string>* hosts, COMPUTER_NAME_FORMAT format)
{
    char name[256] = "";
    DWORD size = sizeof name;
    if (GetComputerNameExA(format, name, &size)) add_host(hosts, name);
}

// The names a phone on the club's network can reach this computer by; a
// request naming any other host is a page of some other site talking to us.
std::vector<std::string> own_host_names()
{
    std::vector<std::string> hosts;
    for (const std::string& address : local_addresses()) add_host(&hosts, address);
    add_computer_name(&hosts, ComputerNameDnsHostname);
    add_computer_name(&hosts, ComputerNameDnsFullyQualified);
    add_computer_name(&hosts, ComputerNameNetBIOS);
    add_host(&hosts, "localhost");
    add_host(&hosts, "127.0.0.1");
    return hosts;
}

// On the server's thread: only hands the action to the window's thread.
void deliver_to_window(RemoteAction action) { PostMessageA(main_window, WM_REMOTE_COMMAND, WPARAM(action), 0); }

} // namespace

bool platform_random_bytes(unsigned char* out, std::size_t count)
{
    const GenRandom generator = system_generator();
    if (!generator || count > MAXDWORD) return false;
    return generator(nullptr, out, ULONG(count), USE_SYSTEM_PREFERRED_RNG) == 0; // STATUS_SUCCESS
}

void platform_web_remote(bool on, const char* secret)
{
    WebRemote remote;
    remote.on = on;
    remote.secret = secret ? secret : "";
    // Named also while control is off, so that a request with the right Host
    // meets the same refusal and the same lock-out either way: nothing tells
    // a guesser whether control is on.
    remote.hosts = own_host_names();
    remote.deliver = deliver_to_window;
    web_server_set_remote(std::move(remote));
}
