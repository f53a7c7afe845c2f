// The seam's calls for control from a paired phone: the secret's random bytes,
// whether a box has the keys, and the server told which Host names are this
// computer's and where an accepted command goes.
#include "core/platform.h"

#include "core/own_host_names.h"
#include "net/web_server.h"
#include "win32/main_window.h"
#include "win32/network_dialog.h"
#include "win32/window_state.h"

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

// The computer's names as the system gives them, in the order own_host_names
// takes them; an empty one where the system gives none.
std::string computer_name(COMPUTER_NAME_FORMAT format)
{
    char name[256] = "";
    DWORD size = sizeof name;
    return GetComputerNameExA(format, name, &size) ? name : "";
}

std::vector<std::string> computer_names()
{
    return {computer_name(ComputerNameDnsHostname), computer_name(ComputerNameDnsFullyQualified),
            computer_name(ComputerNameNetBIOS)};
}

// On the server's thread: only hands the action to the window's thread.
void deliver_to_window(RemoteAction action) { PostMessageA(main_window, WM_REMOTE_COMMAND, WPARAM(action), 0); }

// The text goes with the message; it is the window's once posted.
void deliver_message_to_window(std::string text)
{
    auto* copy = new std::string(std::move(text));
    if (!PostMessageA(main_window, WM_REMOTE_MESSAGE, 0, reinterpret_cast<LPARAM>(copy))) delete copy;
}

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
    remote.hosts = own_host_names(local_addresses(), computer_names());
    remote.deliver = deliver_to_window;
    remote.deliver_message = deliver_message_to_window;
    web_server_set_remote(std::move(remote));
}
