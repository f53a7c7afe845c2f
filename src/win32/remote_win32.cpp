// The seam's calls for control from a paired phone: the secret's random bytes,
// whether a box has the keys, and the server told which Host names are this
// computer's and where an accepted command goes.
#include "core/platform.h"

#include "app/remote_commands.h"
#include "core/own_host_names.h"
#include "net/web_server.h"
#include "win32/main_window.h"
#include "win32/network_dialog.h"
#include "win32/window_state.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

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

// A message's text waits here, under its ticket, until the window's thread
// takes it with the command; the guard's gap keeps this to a few at most.
std::mutex posted_texts_mutex;
std::map<std::uint64_t, std::string> posted_texts;

// On the server's thread: only hands the action, and the ticket its answer
// waits with (and a message's text), to the window's thread.
void deliver_to_window(RemoteAction action, std::uint64_t ticket, const std::string& text)
{
    const bool message = action == RemoteAction::message;
    if (message) {
        std::lock_guard<std::mutex> lock(posted_texts_mutex);
        posted_texts[ticket] = text;
    }
    if (PostMessageA(main_window, WM_REMOTE_COMMAND, WPARAM(action), LPARAM(ticket)) || !message) return;
    std::lock_guard<std::mutex> lock(posted_texts_mutex);
    posted_texts.erase(ticket);
}

// The text handed on with ticket, taken out; false when there is none.
bool take_posted_text(std::uint64_t ticket, std::string* text)
{
    std::lock_guard<std::mutex> lock(posted_texts_mutex);
    const auto found = posted_texts.find(ticket);
    if (found == posted_texts.end()) return false;
    *text = std::move(found->second);
    posted_texts.erase(found);
    return true;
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
    remote.deliver_awaited = deliver_to_window;
    web_server_set_remote(std::move(remote));
}

void answer_remote_command(WPARAM action, LPARAM ticket)
{
    std::string text;
    if (int(action) == int(RemoteAction::message) && !take_posted_text(std::uint64_t(ticket), &text)) {
        web_server_answer(std::uint64_t(ticket), RemoteOutcome::text_refused);
        return;
    }
    web_server_answer(std::uint64_t(ticket), on_remote_command(int(action), text));
}
