// The secret of control from a phone: made from the system's generator only,
// held in the state for this run, and handed to the page server with whether
// control is allowed at all.
#include "clock/remote_secret.h"

#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/remote_action.h"

#include <cstring>

namespace {

void forget_secret() { std::memset(app.remote_secret, 0, sizeof app.remote_secret); }

// 32 lowercase hex digits from the generator; false when it gives nothing,
// since a secret of our own making could be guessed.
bool make_secret()
{
    static_assert(REMOTE_SECRET_CHARS < int(sizeof app.remote_secret), "the secret fits with its end");
    unsigned char bytes[REMOTE_SECRET_BYTES];
    if (!platform_random_bytes(bytes, sizeof bytes)) return false;
    const char* const digits = "0123456789abcdef";
    forget_secret();
    for (int i = 0; i < REMOTE_SECRET_BYTES; ++i) {
        app.remote_secret[2 * i] = digits[bytes[i] >> 4];
        app.remote_secret[2 * i + 1] = digits[bytes[i] & 15];
    }
    std::memset(bytes, 0, sizeof bytes);
    return true;
}

} // namespace

bool is_remote_secret(const std::string& text)
{
    if (text.size() != std::size_t(REMOTE_SECRET_CHARS)) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool renew_remote_secret()
{
    if (make_secret()) {
        apply_remote();
        return true;
    }
    // The old secret is no longer trusted either: no phone keeps control.
    forget_secret();
    platform_web_remote(false, "");
    show_box("Er kon geen geheime code gemaakt worden; bediening vanaf telefoon blijft uit.",
             "Tafeltempo", BOX_ICONWARNING);
    return false;
}

void apply_remote()
{
    const bool on = app.web_remote && app.web_port != 0;
    // The first secret is made when control is first allowed; renewing tells the server itself.
    if (on && !app.remote_secret[0]) {
        renew_remote_secret();
        return;
    }
    platform_web_remote(on, on ? app.remote_secret : "");
}

std::string remote_link(const char* address, int port)
{
    if (!app.remote_secret[0]) return "";
    return std::string("http://") + address + ":" + std::to_string(port) + "/#" + REMOTE_FRAGMENT_KEY + "=" +
           app.remote_secret;
}
