// The decision for control requests from phones, with the time passed in:
// each path's answer, the Host, Origin and secret checks, the lock-out of an
// address that guesses, the bounded memory of addresses, and the gap between
// two commands.
#include "net/remote_guard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const SECRET = "0123456789abcdef0123456789abcdef";
const char* const OLD_SECRET = "fedcba9876543210fedcba9876543210";
const char* const PHONE = "192.168.1.50";
const char* const OTHER_PHONE = "192.168.1.51";
const char* const HOST = "192.168.1.20:8080";
const char* const ORIGIN = "http://192.168.1.20:8080";

RemoteSettings settings_on()
{
    RemoteSettings settings;
    settings.on = true;
    settings.secret = SECRET;
    settings.hosts = {"192.168.1.20", "Klok-PC"};
    return settings;
}

// A request a paired phone's page sends, to be changed by each case.
RemoteRequest phone_request(const char* target = "/bediening/start", const char* address = PHONE)
{
    RemoteRequest request;
    request.method = "POST";
    request.target = target;
    request.host = HOST;
    request.origin = ORIGIN;
    request.secret = SECRET;
    request.address = address;
    request.port = 8080;
    return request;
}

RemoteRequest with_secret(RemoteRequest request, const char* secret)
{
    request.secret = secret;
    return request;
}

std::string header(const char* value) { return value ? value : "(none)"; }

TEST(RemoteGuard, AnswersEachRequestOnItsOwn)
{
    struct Case {
        const char* what;
        RemoteRequest request;
        unsigned status;
        const char* text;
        const char* allow;
        int delivered; // the action handed on, -1 for none
    };
    auto changed = [](auto change) {
        RemoteRequest request = phone_request();
        change(request);
        return request;
    };
    const Case cases[] = {
        // Each word and its action.
        {"start", phone_request("/bediening/start"), 202, "202 Ontvangen\n", nullptr, 0},
        {"langer", phone_request("/bediening/langer"), 202, "202 Ontvangen\n", nullptr, 1},
        {"korter", phone_request("/bediening/korter"), 202, "202 Ontvangen\n", nullptr, 2},
        {"volgende", phone_request("/bediening/volgende"), 202, "202 Ontvangen\n", nullptr, 3},
        {"vooruit", phone_request("/bediening/vooruit"), 202, "202 Ontvangen\n", nullptr, 4},
        {"afbreken", phone_request("/bediening/afbreken"), 202, "202 Ontvangen\n", nullptr, 5},
        {"a query is ignored", phone_request("/bediening/langer?t=1"), 202, "202 Ontvangen\n", nullptr, 1},
        {"the check only asks", phone_request("/bediening/controle"), 204, "", nullptr, -1},
        // Only the listed words, as they are written.
        {"an unknown word", phone_request("/bediening/x"), 404, "404 Niet gevonden\n", nullptr, -1},
        {"no word", phone_request("/bediening/"), 404, "404 Niet gevonden\n", nullptr, -1},
        {"capitals", phone_request("/bediening/START"), 404, "404 Niet gevonden\n", nullptr, -1},
        {"a slash after", phone_request("/bediening/start/"), 404, "404 Niet gevonden\n", nullptr, -1},
        {"nothing is decoded", phone_request("/bediening/%73tart"), 404, "404 Niet gevonden\n", nullptr, -1},
        {"a word past the prefix", phone_request("/bediening/startx"), 404, "404 Niet gevonden\n", nullptr, -1},
        // Only POST; the path is looked at first.
        {"GET", changed([](RemoteRequest& r) { r.method = "GET"; }), 405, "405 Alleen POST\n", "POST", -1},
        {"HEAD", changed([](RemoteRequest& r) { r.method = "HEAD"; }), 405, "405 Alleen POST\n", "POST", -1},
        {"PUT", changed([](RemoteRequest& r) { r.method = "PUT"; }), 405, "405 Alleen POST\n", "POST", -1},
        {"OPTIONS, a browser's preflight", changed([](RemoteRequest& r) { r.method = "OPTIONS"; }), 405,
         "405 Alleen POST\n", "POST", -1},
        {"post in small letters", changed([](RemoteRequest& r) { r.method = "post"; }), 405, "405 Alleen POST\n",
         "POST", -1},
        {"GET of an unknown word", changed([](RemoteRequest& r) { r.method = "GET", r.target = "/bediening/x"; }),
         404, "404 Niet gevonden\n", nullptr, -1},
        // A body of 64 bytes at most; the path and method go before it.
        {"a body of 64 bytes", changed([](RemoteRequest& r) { r.body_bytes = 64; }), 202, "202 Ontvangen\n",
         nullptr, 0},
        {"a body of 65 bytes", changed([](RemoteRequest& r) { r.body_bytes = 65; }), 413, "413 Verzoek te groot\n",
         nullptr, -1},
        {"a huge body", changed([](RemoteRequest& r) { r.body_bytes = UINT64_MAX; }), 413,
         "413 Verzoek te groot\n", nullptr, -1},
        {"a big body to an unknown word",
         changed([](RemoteRequest& r) { r.body_bytes = 65, r.target = "/bediening/x"; }), 404,
         "404 Niet gevonden\n", nullptr, -1},
        {"a big body with GET", changed([](RemoteRequest& r) { r.body_bytes = 65, r.method = "GET"; }), 405,
         "405 Alleen POST\n", "POST", -1},
        // Host: an allowed name, in any case, with our port.
        {"the computer's name", changed([](RemoteRequest& r) { r.host = "klok-pc:8080", r.origin.reset(); }), 202,
         "202 Ontvangen\n", nullptr, 0},
        {"no Origin (not every browser sends one)", changed([](RemoteRequest& r) { r.origin.reset(); }), 202,
         "202 Ontvangen\n", nullptr, 0},
        {"the computer's name with its Origin",
         changed([](RemoteRequest& r) { r.host = "KLOK-pc:8080", r.origin = "http://KLOK-pc:8080"; }), 202,
         "202 Ontvangen\n", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteGuard guard;
        const RemoteAnswer answer = remote_decide(guard, settings_on(), c.request, 1000);
        EXPECT_EQ(c.status, answer.status);
        EXPECT_STREQ(c.text, answer.text);
        EXPECT_EQ(header(c.allow), header(answer.allow));
        EXPECT_EQ(nullptr, answer.retry_after);
        EXPECT_EQ(c.delivered >= 0, answer.deliver);
        if (c.delivered >= 0) {
            EXPECT_EQ(c.delivered, static_cast<int>(answer.action));
        }
    }
}

// Each refusal is a 403; one caused by the secret counts against the address,
// one caused by the Host or Origin does not, so that another site's page
// cannot lock a phone out. Counted or not is seen by what follows ten of them.
TEST(RemoteGuard, RefusesForeignHostsOriginsAndSecrets)
{
    struct Case {
        const char* what;
        RemoteRequest request;
        bool on;
        bool counted;
    };
    auto changed = [](auto change) {
        RemoteRequest request = phone_request();
        change(request);
        return request;
    };
    const Case cases[] = {
        {"no Host", changed([](RemoteRequest& r) { r.host.reset(); }), true, false},
        {"Host sent twice", changed([](RemoteRequest& r) { r.host = ""; }), true, false},
        {"a foreign host", changed([](RemoteRequest& r) { r.host = "evil.example:8080", r.origin.reset(); }), true,
         false},
        {"a DNS name rebound to us",
         changed([](RemoteRequest& r) { r.host = "rebind.evil.example:8080", r.origin = "http://rebind.evil.example:8080"; }),
         true, false},
        {"a name that only starts like ours", changed([](RemoteRequest& r) { r.host = "klok-pc.evil:8080"; }), true,
         false},
        {"another port", changed([](RemoteRequest& r) { r.host = "192.168.1.20:8081", r.origin.reset(); }), true,
         false},
        {"the port written otherwise", changed([](RemoteRequest& r) { r.host = "192.168.1.20:08080"; }), true,
         false},
        {"no port while ours is not 80", changed([](RemoteRequest& r) { r.host = "192.168.1.20"; }), true, false},
        {"only a port", changed([](RemoteRequest& r) { r.host = ":8080"; }), true, false},
        {"a foreign Origin", changed([](RemoteRequest& r) { r.origin = "http://evil.example"; }), true, false},
        {"Origin null", changed([](RemoteRequest& r) { r.origin = "null"; }), true, false},
        {"an empty Origin (sent twice)", changed([](RemoteRequest& r) { r.origin = ""; }), true, false},
        {"Origin over https", changed([](RemoteRequest& r) { r.origin = "https://192.168.1.20:8080"; }), true, false},
        {"Origin without the port", changed([](RemoteRequest& r) { r.origin = "http://192.168.1.20"; }), true,
         false},
        {"Origin of our other name", changed([](RemoteRequest& r) { r.origin = "http://klok-pc:8080"; }), true,
         false},
        {"Origin with a path", changed([](RemoteRequest& r) { r.origin = "http://192.168.1.20:8080/"; }), true,
         false},
        {"no secret", changed([](RemoteRequest& r) { r.secret.reset(); }), true, true},
        {"an empty secret", with_secret(phone_request(), ""), true, true},
        {"a wrong secret", with_secret(phone_request(), "00000000000000000000000000000000"), true, true},
        {"the old secret", with_secret(phone_request(), OLD_SECRET), true, true},
        {"the secret in capitals", with_secret(phone_request(), "0123456789ABCDEF0123456789ABCDEF"), true, true},
        {"the secret and one more", with_secret(phone_request(), "0123456789abcdef0123456789abcdef0"), true, true},
        {"the secret short of one", with_secret(phone_request(), "0123456789abcdef0123456789abcde"), true, true},
        {"the right secret while control is off", phone_request(), false, true},
        {"the check while control is off", phone_request("/bediening/controle"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteSettings settings = settings_on();
        settings.on = c.on;
        RemoteGuard guard;
        for (int i = 0; i < REMOTE_BAD_TRIES; ++i) {
            const RemoteAnswer answer = remote_decide(guard, settings, c.request, 1000 + i);
            EXPECT_EQ(403u, answer.status);
            EXPECT_STREQ("403 Geen toegang\n", answer.text);
            EXPECT_FALSE(answer.deliver);
        }
        const RemoteAnswer next = remote_decide(guard, settings_on(), phone_request(), 2000);
        EXPECT_EQ(c.counted ? 429u : 202u, next.status);
    }
}

TEST(RemoteGuard, TakesTheBareHostAtPort80)
{
    struct Case {
        const char* host;
        unsigned status;
    } const cases[] = {
        {"192.168.1.20", 202},
        {"192.168.1.20:80", 202},
        {"Klok-PC", 202},
        {"192.168.1.20:8080", 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        RemoteGuard guard;
        RemoteRequest request = phone_request();
        request.port = 80;
        request.host = c.host;
        request.origin.reset();
        EXPECT_EQ(c.status, remote_decide(guard, settings_on(), request, 0).status);
    }
}

TEST(RemoteGuard, NeverMatchesWithoutHostsOrSecret)
{
    RemoteGuard guard;
    RemoteSettings settings = settings_on();
    settings.hosts.clear();
    EXPECT_EQ(403u, remote_decide(guard, settings, phone_request(), 0).status);
    settings = settings_on();
    settings.secret.clear();
    EXPECT_EQ(403u, remote_decide(guard, settings, with_secret(phone_request(), ""), 0).status);
}

TEST(RemoteGuard, ComparesSecretsExactly)
{
    struct Case {
        const char* what;
        std::string given;
        std::string expected;
        bool match;
    } const cases[] = {
        {"the same", SECRET, SECRET, true},
        {"the same prefix, another last byte", "0123456789abcdef0123456789abcdee", SECRET, false},
        {"another first byte", "1123456789abcdef0123456789abcdef", SECRET, false},
        {"a prefix of it", "0123456789abcdef", SECRET, false},
        {"it and more", std::string(SECRET) + "0", SECRET, false},
        {"it and a zero byte", std::string(SECRET) + std::string(1, '\0'), SECRET, false},
        {"empty", "", SECRET, false},
        {"nothing expected, nothing given", "", "", false},
        {"nothing expected, something given", "x", "", false},
        {"one byte", "a", "a", true},
        {"bytes above 127", "\xff\x80", "\xff\x80", true},
        {"a high bit apart", "\xff\x80", "\x7f\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.match, secrets_match(c.given, c.expected));
    }
}

TEST(RemoteGuard, LocksAnAddressOutAfterTenWrongSecretsForAMinute)
{
    RemoteGuard guard;
    const RemoteSettings settings = settings_on();
    const RemoteRequest wrong = with_secret(phone_request(), OLD_SECRET);
    for (int i = 0; i < REMOTE_BAD_TRIES; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(403u, remote_decide(guard, settings, wrong, 1000 + 100 * i).status);
    }
    const std::int64_t locked_at = 1000 + 100 * (REMOTE_BAD_TRIES - 1);

    // The eleventh try gets 429, right secret or not, the check too.
    for (const RemoteRequest& request :
         {wrong, phone_request(), phone_request("/bediening/controle"), phone_request("/bediening/volgende")}) {
        const RemoteAnswer answer = remote_decide(guard, settings, request, locked_at + 1);
        EXPECT_EQ(429u, answer.status);
        EXPECT_STREQ("429 Te veel pogingen\n", answer.text);
        EXPECT_EQ(header("60"), header(answer.retry_after));
        EXPECT_FALSE(answer.deliver);
    }
    // What is not for the guard to judge still gets its own answer.
    RemoteRequest get = phone_request();
    get.method = "GET";
    EXPECT_EQ(405u, remote_decide(guard, settings, get, locked_at + 2).status);
    EXPECT_EQ(404u, remote_decide(guard, settings, phone_request("/bediening/x"), locked_at + 2).status);
    // Another phone is not affected.
    EXPECT_EQ(202u, remote_decide(guard, settings, phone_request("/bediening/start", OTHER_PHONE), locked_at + 3).status);

    EXPECT_EQ(429u, remote_decide(guard, settings, phone_request(), locked_at + REMOTE_LOCK_MS - 1).status);
    const RemoteAnswer open = remote_decide(guard, settings, phone_request(), locked_at + REMOTE_LOCK_MS);
    EXPECT_EQ(202u, open.status);
    EXPECT_TRUE(open.deliver);

    // Open again with a clean count: nine more wrong ones do not lock it, a tenth does.
    const std::int64_t later = locked_at + REMOTE_LOCK_MS + 1000;
    for (int i = 0; i < REMOTE_BAD_TRIES - 1; ++i) remote_decide(guard, settings, wrong, later + i);
    EXPECT_EQ(204u, remote_decide(guard, settings, phone_request("/bediening/controle"), later + 20).status);
    EXPECT_EQ(403u, remote_decide(guard, settings, wrong, later + 21).status);
    EXPECT_EQ(429u, remote_decide(guard, settings, phone_request("/bediening/controle"), later + 22).status);
}

TEST(RemoteGuard, CountsOnlyWrongSecretsOfTheLastMinute)
{
    RemoteGuard guard;
    const RemoteSettings settings = settings_on();
    const RemoteRequest wrong = with_secret(phone_request(), OLD_SECRET);
    // Nine at the start; the tenth a minute after the first: the first no longer counts.
    for (int i = 0; i < REMOTE_BAD_TRIES - 1; ++i) remote_decide(guard, settings, wrong, i);
    remote_decide(guard, settings, wrong, REMOTE_BAD_WINDOW_MS);
    EXPECT_EQ(204u, remote_decide(guard, settings, phone_request("/bediening/controle"), REMOTE_BAD_WINDOW_MS).status);
    // One more within the minute of the second (at 1): ten in a minute.
    remote_decide(guard, settings, wrong, REMOTE_BAD_WINDOW_MS);
    EXPECT_EQ(429u,
              remote_decide(guard, settings, phone_request("/bediening/controle"), REMOTE_BAD_WINDOW_MS).status);
}

TEST(RemoteGuard, RemembersABoundedNumberOfAddressesAndKeepsALock)
{
    RemoteGuard guard;
    const RemoteSettings settings = settings_on();
    for (int i = 0; i < REMOTE_BAD_TRIES; ++i) remote_decide(guard, settings, with_secret(phone_request(), ""), i);
    // A flood of wrong guesses, each from an address of its own, within the minute.
    std::string address;
    for (int i = 0; i < 5000; ++i) {
        address = "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256);
        remote_decide(guard, settings, with_secret(phone_request("/bediening/start", address.c_str()), ""), 100 + i);
        ASSERT_LE(guard.addresses.size(), REMOTE_MAX_ADDRESSES);
    }
    EXPECT_EQ(429u, remote_decide(guard, settings, phone_request(), 6000).status);
    // Long after, the lock has run out among all the others.
    EXPECT_EQ(204u, remote_decide(guard, settings, phone_request("/bediening/controle"), 1000000).status);
}

TEST(RemoteGuard, TakesOneCommandPerGapFromAllPhones)
{
    RemoteGuard guard;
    const RemoteSettings settings = settings_on();
    struct Step {
        const char* what;
        std::int64_t at;
        RemoteRequest request;
        unsigned status;
    } const steps[] = {
        {"the first command", 0, phone_request("/bediening/start"), 202},
        {"another within the gap", REMOTE_GAP_MS - 1, phone_request("/bediening/langer"), 429},
        {"from another phone within the gap", REMOTE_GAP_MS - 1,
         phone_request("/bediening/korter", OTHER_PHONE), 429},
        {"the check is no command", REMOTE_GAP_MS - 1, phone_request("/bediening/controle"), 204},
        {"a wrong secret is refused as such", REMOTE_GAP_MS - 1, with_secret(phone_request(), OLD_SECRET), 403},
        {"at the end of the gap", REMOTE_GAP_MS, phone_request("/bediening/langer"), 202},
        {"the gap runs from the last one taken", 2 * REMOTE_GAP_MS - 1, phone_request("/bediening/korter"), 429},
        {"and ends there", 2 * REMOTE_GAP_MS, phone_request("/bediening/korter", OTHER_PHONE), 202},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const RemoteAnswer answer = remote_decide(guard, settings, step.request, step.at);
        EXPECT_EQ(step.status, answer.status);
        EXPECT_EQ(step.status == 202, answer.deliver);
        if (step.status == 429) {
            EXPECT_STREQ("429 Even wachten\n", answer.text);
            EXPECT_EQ(header("1"), header(answer.retry_after));
        }
    }
}

TEST(RemoteGuard, KnowsItsPaths)
{
    EXPECT_TRUE(is_remote_path("/bediening/start"));
    EXPECT_TRUE(is_remote_path("/bediening/"));
    EXPECT_TRUE(is_remote_path("/bediening/onbekend?x"));
    EXPECT_FALSE(is_remote_path("/bediening"));
    EXPECT_FALSE(is_remote_path("/Bediening/start"));
    EXPECT_FALSE(is_remote_path("/state"));
    EXPECT_FALSE(is_remote_path("/"));
    EXPECT_FALSE(is_remote_path("*"));
}

} // namespace

namespace {

// The message to the room: its body is the text, judged after the secret and
// before the gap, and bounded apart from the other commands' bodies.
TEST(RemoteGuard, TakesAMessageOnlyAsCheckedTextWithinItsBounds)
{
    struct Case {
        const char* what;
        std::string body;
        std::uint64_t announced; // 0: the body's own size
        const char* secret;
        unsigned status;
        const char* text;
        const char* delivered; // the checked text handed on; null: none
    };
    const std::string longest(180, 'a');
    std::string euros;
    for (int i = 0; i < 60; ++i) euros += "\xE2\x82\xAC";
    const Case cases[] = {
        {"a text", "Koffie staat klaar", 0, SECRET, 202, "202 Ontvangen\n", "Koffie staat klaar"},
        {"UTF-8 within the code page", "Nog \xC3\xA9\xC3\xA9n spel", 0, SECRET, 202, "202 Ontvangen\n",
         "Nog \xC3\xA9\xC3\xA9n spel"},
        {"a character outside it becomes ?", "Tafel \xE2\x91\xA4", 0, SECRET, 202, "202 Ontvangen\n", "Tafel ?"},
        {"HTML-like text is text", "<b>x</b>", 0, SECRET, 202, "202 Ontvangen\n", "<b>x</b>"},
        {"empty clears", "", 0, SECRET, 202, "202 Ontvangen\n", ""},
        {"60 euro signs: 180 bytes, 60 characters", euros, 0, SECRET, 202, "202 Ontvangen\n", euros.c_str()},
        {"61 characters", std::string(61, 'x'), 0, SECRET, 400, "400 Bericht geweigerd: langer dan 60 tekens.\n",
         nullptr},
        {"a tab inside", "a\tb", 0, SECRET, 400,
         "400 Bericht geweigerd: stuurtekens (zoals tab of Enter) mogen er niet in.\n", nullptr},
        {"a NUL", std::string("a\0b", 3), 0, SECRET, 400,
         "400 Bericht geweigerd: stuurtekens (zoals tab of Enter) mogen er niet in.\n", nullptr},
        {"overlong UTF-8", "\xC0\xBC" "b>", 0, SECRET, 400, "400 Bericht geweigerd: geen geldige UTF-8-tekst.\n",
         nullptr},
        {"more than 180 bytes announced", "", 181, SECRET, 413, "413 Verzoek te groot\n", nullptr},
        {"180 bytes is the most", longest, 0, SECRET, 400, "400 Bericht geweigerd: langer dan 60 tekens.\n", nullptr},
        {"a bad text without the secret tells nothing of the text", "a\tb", 0, OLD_SECRET, 403,
         "403 Geen toegang\n", nullptr},
    };
    for (const Case& c : cases) {
        const std::string& body = c.body;
        RemoteGuard guard;
        RemoteRequest request = with_secret(phone_request("/bediening/bericht"), c.secret);
        request.body = body;
        request.body_bytes = c.announced ? c.announced : body.size();
        const RemoteAnswer answer = remote_decide(guard, settings_on(), request, 1000);
        EXPECT_EQ(c.status, answer.status) << c.what;
        EXPECT_STREQ(c.text, answer.text) << c.what;
        EXPECT_EQ(c.status == 202, answer.deliver) << c.what;
        if (answer.deliver) {
            EXPECT_EQ(RemoteAction::message, answer.action) << c.what;
        }
        EXPECT_EQ(c.delivered ? c.delivered : "", answer.message) << c.what;
    }
}

TEST(RemoteGuard, KeepsTheOtherCommandsBodiesSmallAndARefusedTextOutOfTheGap)
{
    RemoteGuard guard;
    RemoteRequest start = phone_request("/bediening/start");
    start.body_bytes = 65;
    EXPECT_EQ(413u, remote_decide(guard, settings_on(), start, 1000).status) << "a command's body stays at 64";
    RemoteRequest refused = phone_request("/bediening/bericht");
    refused.body = "a\nb";
    refused.body_bytes = 3;
    EXPECT_EQ(400u, remote_decide(guard, settings_on(), refused, 1000).status);
    RemoteRequest taken = phone_request("/bediening/bericht");
    taken.body = "Laatste ronde";
    taken.body_bytes = 13;
    EXPECT_EQ(202u, remote_decide(guard, settings_on(), taken, 1001).status) << "the refusal was no command";
    EXPECT_EQ(429u, remote_decide(guard, settings_on(), taken, 1002).status) << "but a message is one";
}

} // namespace
