// The QR encoder against Debian's maintained QR library, module for module:
// the library forced to byte mode, level M, versions 1 to 10, no raised level,
// and its own mask choice, so a fault in the blocks, the placement, the format
// and version bits, or the penalty rules behind the mask shows as a difference.
#include "core/qr_code.h"

#include <qrcodegen.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string LINK = "http://192.168.1.20:8080/#bediening=0123456789abcdef0123456789abcdef";

// The longest byte texts of each version at level M.
constexpr int VERSION_CAPACITY[10] = {14, 26, 42, 62, 84, 106, 122, 152, 180, 213};

// Link-like text of any length, so long cases look like what the dialog draws.
std::string filler(std::size_t length, char salt = 0)
{
    const std::string pattern = "http://clubhuis.example:8080/#bediening=" + std::string(1, char('a' + salt));
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += char(pattern[i % pattern.size()] + (i / pattern.size()) % 3);
    return text;
}

std::string byte_range(int first, int last)
{
    std::string text;
    for (int b = first; b <= last; ++b) text += char(b);
    return text;
}

// Every byte value from a fixed sequence, so binary text is covered too.
std::string pseudo_random(std::size_t length, std::uint32_t seed)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        seed = seed * 1664525u + 1013904223u;
        text += char(seed >> 24);
    }
    return text;
}

qrcodegen::QrCode oracle(const std::string& text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::vector<qrcodegen::QrSegment> segments{qrcodegen::QrSegment::makeBytes(bytes)};
    return qrcodegen::QrCode::encodeSegments(segments, qrcodegen::QrCode::Ecc::MEDIUM, 1, 10, -1, false);
}

// The first differing module, or "" when the two symbols are alike.
std::string difference(const QrCode& ours, const qrcodegen::QrCode& theirs)
{
    if (ours.size != theirs.getSize() || ours.modules.size() != std::size_t(ours.size) * std::size_t(ours.size))
        return "size " + std::to_string(ours.size) + " instead of " + std::to_string(theirs.getSize());
    for (int y = 0; y < ours.size; ++y)
        for (int x = 0; x < ours.size; ++x)
            if (ours.dark(x, y) != theirs.getModule(x, y)) {
                std::ostringstream out;
                out << "module x=" << x << " y=" << y << " differs (library's mask " << theirs.getMask() << ")";
                return out.str();
            }
    return "";
}

struct QrCase {
    const char* what;
    std::string text;
    int version; // 0: too long, no symbol
};

std::vector<QrCase> qr_cases()
{
    std::vector<QrCase> cases = {
        {"empty text: version 1 with a zero count", "", 1},
        {"one character", "a", 1},
        {"the pairing link", LINK, 5},
        {"the page's link alone", "http://192.168.1.20:8080/", 2},
        {"port 80 leaves the port out", "http://10.0.0.7/#bediening=ffffffffffffffffffffffffffffffff", 4},
        {"a long host name: 80 bytes", "http://bridgeclub-noord.local:65535/#bediening=00000000000000000000000000000000", 5},
        {"an IPv6 host", "http://[fe80::1234:5678:9abc:def0]:8080/#bediening=0123456789abcdef0123456789abcdef", 5},
        {"bytes 0x00 to 0x7F", byte_range(0x00, 0x7F), 8},
        {"bytes 0x80 to 0xFF", byte_range(0x80, 0xFF), 8},
        {"bytes 0x00 to 0xD4: the most that fits", byte_range(0x00, 0xD4), 10},
        {"all 256 byte values: too long", byte_range(0x00, 0xFF), 0},
        {"one byte past version 10", filler(214), 0},
        {"far too long", std::string(5000, 'x'), 0},
    };
    for (int v = 1; v <= 10; ++v) {
        std::size_t most = std::size_t(VERSION_CAPACITY[v - 1]);
        cases.push_back({"the longest text of its version", filler(most, char(v)), v});
        if (v < 10) cases.push_back({"one byte more takes the next version", filler(most + 1, char(v)), v + 1});
    }
    return cases;
}

void PrintTo(const QrCase& c, std::ostream* out) { *out << c.what << " (" << c.text.size() << " bytes)"; }

class QrTable : public ::testing::TestWithParam<QrCase> {};

TEST_P(QrTable, MatchesTheLibraryModuleForModule)
{
    const QrCase& c = GetParam();
    QrCode ours = qr_encode(c.text);
    if (c.version == 0) {
        EXPECT_EQ(0, ours.size) << c.what;
        EXPECT_TRUE(ours.modules.empty()) << c.what;
        return;
    }
    ASSERT_EQ(17 + 4 * c.version, ours.size) << c.what << " (" << c.text.size() << " bytes)";
    EXPECT_EQ("", difference(ours, oracle(c.text))) << c.what << " (" << c.text.size() << " bytes)";
}

INSTANTIATE_TEST_SUITE_P(Texts, QrTable, ::testing::ValuesIn(qr_cases()));

// Every length from 0 to 213, link-like text at even lengths and binary at odd:
// over two hundred symbols over all ten versions, and the library picks each of
// the eight masks among them, so every penalty rule has a say in some choice.
TEST(QrSweep, EveryLengthMatchesTheLibraryWithEveryMask)
{
    std::set<int> masks_seen;
    for (std::size_t length = 0; length <= 213; ++length) {
        std::string text = length % 2 ? pseudo_random(length, std::uint32_t(length)) : filler(length, char(length % 7));
        qrcodegen::QrCode theirs = oracle(text);
        masks_seen.insert(theirs.getMask());
        ASSERT_EQ("", difference(qr_encode(text), theirs)) << length << " bytes";
    }
    EXPECT_EQ(8u, masks_seen.size());
}

} // namespace
