// The Windows side's wide text: UTF-8 there and back, and a list's cell
// copied into the buffer the system hands over, cut where it must be.
#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

TEST(WideText, NamesGoThereAndBack)
{
    for (const char* name : {"", "café.wav", "Łódź_клуб", "中文.wav", "\xF0\x9F\x94\x94 bel"})
        EXPECT_EQ(from_wide(to_wide(name)), name) << name;
    EXPECT_EQ(to_wide("\xF0\x9F\x94\x94"), std::wstring(L"\xD83D\xDD14")) << "beyond the BMP: a surrogate pair";
}

TEST(WideText, ACellIsCutToTheBufferNeverInsideAPair)
{
    struct Case {
        const char* text;
        int capacity;
        std::wstring copied;
    } const cases[] = {
        {"12 loopt", 64, L"12 loopt"},
        {"12 loopt", 3, L"12"},
        {"é\xF0\x9F\x94\x94", 3, L"é"}, // the pair's first half would be the last unit
        {"é\xF0\x9F\x94\x94", 4, L"é\xD83D\xDD14"},
        {"abc", 1, L""},
    };
    for (const Case& c : cases) {
        wchar_t buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        copy_wide(c.text, buffer, c.capacity);
        EXPECT_EQ(std::wstring(buffer), c.copied) << c.text << " in " << c.capacity;
    }
    wchar_t untouched = L'#';
    copy_wide("abc", &untouched, 0);
    EXPECT_EQ(untouched, L'#') << "no room at all: nothing written";
}

} // namespace
