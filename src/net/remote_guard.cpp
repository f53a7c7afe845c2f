// The checks of a control request, cheapest and least revealing first: a
// request that names another host (a page elsewhere, a rebound DNS name) is
// refused before its secret is looked at, so it can neither guess nor lock
// out a phone by the addresses it uses.
#include "net/remote_guard.h"

#include "core/room_message.h"

#include <algorithm>

namespace {

const char* const TEXT_ACCEPTED = "202 Ontvangen\n";
const char* const TEXT_FORBIDDEN = "403 Geen toegang\n";
const char* const TEXT_NOT_FOUND = "404 Niet gevonden\n";
const char* const TEXT_ONLY_POST = "405 Alleen POST\n";
const char* const TEXT_TOO_LARGE = "413 Verzoek te groot\n";
const char* const TEXT_LOCKED = "429 Te veel pogingen\n";
const char* const TEXT_WAIT = "429 Even wachten\n";

// The refusals of a message's text, one per reason of the check.
const char* message_refused_text(MessageCheck result)
{
    switch (result) {
    case MessageCheck::not_utf8: return "400 Bericht geweigerd: geen geldige UTF-8-tekst.\n";
    case MessageCheck::control: return "400 Bericht geweigerd: stuurtekens (zoals tab of Enter) mogen er niet in.\n";
    case MessageCheck::too_long: return "400 Bericht geweigerd: langer dan 60 tekens.\n";
    case MessageCheck::ok: break;
    }
    return "400 Bericht geweigerd\n";
}

RemoteAnswer plain(unsigned status, const char* text)
{
    RemoteAnswer answer;
    answer.status = status;
    answer.text = text;
    return answer;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The action of a path's word, REMOTE_ACTION_COUNT for the check, -1 for none.
int path_word(std::string_view target)
{
    const std::string_view path = target.substr(0, target.find('?'));
    const std::string_view word = path.substr(std::string_view(REMOTE_PATH_PREFIX).size());
    for (int i = 0; i < REMOTE_ACTION_COUNT; ++i)
        if (word == REMOTE_ACTION_WORDS[i]) return i;
    if (word == REMOTE_CHECK_WORD) return REMOTE_ACTION_COUNT;
    return -1;
}

// "name:port" for one of the allowed names and our port; the bare name only
// where a browser leaves the port out, at 80.
bool host_allowed(const RemoteSettings& settings, std::string_view host, unsigned short port)
{
    const std::size_t colon = host.rfind(':');
    const std::string_view name = host.substr(0, colon);
    if (colon == std::string_view::npos) {
        if (port != 80) return false;
    } else if (host.substr(colon + 1) != std::to_string(port)) {
        return false;
    }
    if (name.empty()) return false;
    for (const std::string& allowed : settings.hosts)
        if (same_ignoring_case(name, allowed)) return true;
    return false;
}

// A browser names the page that sent a request; only our own page may.
bool origin_allowed(std::string_view host, std::optional<std::string_view> origin)
{
    if (!origin) return true;
    const std::string_view scheme = "http://";
    return origin->size() == scheme.size() + host.size() && origin->substr(0, scheme.size()) == scheme &&
           origin->substr(scheme.size()) == host;
}

RemoteAddress* find_address(RemoteGuard& guard, std::string_view address)
{
    for (RemoteAddress& known : guard.addresses)
        if (known.address == address) return &known;
    return nullptr;
}

// Drops the wrong secrets older than the window.
void forget_old(RemoteAddress& known, std::int64_t now)
{
    int kept = 0;
    for (int i = 0; i < known.bad_count; ++i)
        if (now - known.bad[i] < REMOTE_BAD_WINDOW_MS) known.bad[kept++] = known.bad[i];
    known.bad_count = kept;
}

// True while the address is locked out; a lock that has run out is lifted
// with the count behind it, so the address starts afresh.
bool locked_out(RemoteGuard& guard, std::string_view address, std::int64_t now)
{
    RemoteAddress* known = find_address(guard, address);
    if (!known || !known->locked) return false;
    if (now < known->locked_until) return true;
    known->locked = false;
    known->bad_count = 0;
    return false;
}

bool idle(RemoteAddress& known, std::int64_t now)
{
    if (known.locked && now < known.locked_until) return false;
    forget_old(known, now);
    return known.bad_count == 0;
}

// Room for more addresses when the table is full: first those with nothing
// left to remember, then those heard from longest ago, locked ones last, so
// that guessing from many addresses does not lift a lock. An eighth is freed
// at once, so that a flood of new addresses costs one sweep per many.
void make_room(RemoteGuard& guard, std::int64_t now)
{
    constexpr std::size_t kept = REMOTE_MAX_ADDRESSES - REMOTE_MAX_ADDRESSES / 8;
    auto& list = guard.addresses;
    list.erase(std::remove_if(list.begin(), list.end(), [now](RemoteAddress& known) { return idle(known, now); }),
               list.end());
    if (list.size() <= kept) return;
    const auto sooner = [](const RemoteAddress& a, const RemoteAddress& b) {
        if (a.locked != b.locked) return !a.locked;
        return a.last_seen < b.last_seen;
    };
    const auto cut = list.begin() + static_cast<std::ptrdiff_t>(list.size() - kept);
    std::nth_element(list.begin(), cut, list.end(), sooner);
    list.erase(list.begin(), cut);
}

void count_bad(RemoteGuard& guard, std::string_view address, std::int64_t now)
{
    RemoteAddress* known = find_address(guard, address);
    if (!known) {
        if (guard.addresses.size() >= REMOTE_MAX_ADDRESSES) make_room(guard, now);
        guard.addresses.emplace_back();
        known = &guard.addresses.back();
        known->address = address;
    }
    known->last_seen = now;
    forget_old(*known, now);
    known->bad[known->bad_count++] = now;
    if (known->bad_count < REMOTE_BAD_TRIES) return;
    known->locked = true;
    known->locked_until = now + REMOTE_LOCK_MS;
    known->bad_count = 0;
}

} // namespace

bool is_remote_path(std::string_view target)
{
    return target.substr(0, std::string_view(REMOTE_PATH_PREFIX).size()) == REMOTE_PATH_PREFIX;
}

bool secrets_match(std::string_view given, std::string_view expected)
{
    if (expected.empty()) return false;
    // A length that differs is a difference; the bytes are walked all the same.
    std::size_t difference = given.size() ^ expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const unsigned char guess = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        difference |= guess ^ static_cast<unsigned char>(expected[i]);
    }
    return difference == 0;
}

RemoteAnswer remote_decide(RemoteGuard& guard, const RemoteSettings& settings, const RemoteRequest& request,
                           std::int64_t now)
{
    const int word = is_remote_path(request.target) ? path_word(request.target) : -1;
    if (word < 0) return plain(404, TEXT_NOT_FOUND);
    if (request.method != "POST") {
        RemoteAnswer answer = plain(405, TEXT_ONLY_POST);
        answer.allow = "POST";
        return answer;
    }
    const bool message = word == int(RemoteAction::message);
    if (request.body_bytes > (message ? REMOTE_MAX_MESSAGE_BODY : REMOTE_MAX_BODY)) return plain(413, TEXT_TOO_LARGE);
    if (locked_out(guard, request.address, now)) {
        RemoteAnswer answer = plain(429, TEXT_LOCKED);
        answer.retry_after = "60";
        return answer;
    }
    if (!request.host || !host_allowed(settings, *request.host, request.port) ||
        !origin_allowed(*request.host, request.origin))
        return plain(403, TEXT_FORBIDDEN);
    // Control that is off answers as a wrong secret does: nothing tells the two apart.
    if (!settings.on || !request.secret || !secrets_match(*request.secret, settings.secret)) {
        count_bad(guard, request.address, now);
        return plain(403, TEXT_FORBIDDEN);
    }
    if (word == REMOTE_ACTION_COUNT) return plain(204, "");
    // A refused text is no command: it leaves the gap as it was.
    CheckedMessage checked;
    if (message) {
        checked = check_room_message(request.body);
        if (checked.result != MessageCheck::ok) return plain(400, message_refused_text(checked.result));
    }
    if (guard.commanded && now - guard.last_command < REMOTE_GAP_MS) {
        RemoteAnswer answer = plain(429, TEXT_WAIT);
        answer.retry_after = "1";
        return answer;
    }
    guard.commanded = true;
    guard.last_command = now;
    RemoteAnswer answer = plain(202, TEXT_ACCEPTED);
    answer.deliver = true;
    answer.action = static_cast<RemoteAction>(word);
    answer.message = std::move(checked.text);
    return answer;
}
