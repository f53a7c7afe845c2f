// Which encoding a script is read in, and the conversions between UTF-8 (the
// program's own), Windows-1252 (older scripts) and UTF-16 (the system's wide calls).
#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs tables of byte strings through the encoding choice and the conversions, and compares the
// results byte for byte. script_encoding judges by the bytes alone: a byte order mark, or
// non-ASCII text that is valid UTF-8 throughout, means UTF-8, and the rest is read as
// Windows-1252. The conversions are checked in both directions where nothing is lost, and apart
// from that for what they put in place of a character they cannot carry. Non-ASCII text is written
// as escapes, so the way this source is saved does not matter.
struct EncodingCase {
    const char* what;
    std::string bytes;
    TextEncoding expected;
};

TEST(TextEncoding, ScriptEncodingDecision)
{
    // One bad sequence decides for the whole text: the row that starts with a valid \xC3\xA9 is
    // still Windows-1252 because of its lone \xE9. Well-formed looking bytes can be invalid too:
    // \xC0\xAF would be a slash in two bytes, \xED\xA0\x80 is U+D800 and \xF4\x90\x80\x80 is
    // U+110000.
    const EncodingCase cases[] = {
        {"pure ASCII reads as before", "TUNE START TUNES\\start.wav\r\n", TextEncoding::windows_1252},
        {"empty", "", TextEncoding::windows_1252},
        {"a byte order mark, ASCII after it", "\xEF\xBB\xBF" "FONT 12 Arial\r\n", TextEncoding::utf8},
        {"a byte order mark alone", "\xEF\xBB\xBF", TextEncoding::utf8},
        {"a byte order mark before invalid bytes", "\xEF\xBB\xBF" "caf\xE9", TextEncoding::utf8},
        {"valid UTF-8 with an e acute", "TUNE START TUNES\\caf\xC3\xA9.wav\r\n", TextEncoding::utf8},
        {"valid UTF-8 with Chinese", "TUNE START TUNES\\\xE4\xB8\xAD\xE6\x96\x87.wav\n", TextEncoding::utf8},
        {"valid UTF-8 beyond the BMP", "# \xF0\x9F\x8E\xB5\n", TextEncoding::utf8},
        {"Windows-1252 with an e acute", "TUNE START TUNES\\caf\xE9.wav\r\n", TextEncoding::windows_1252},
        {"Windows-1252 that looks half like UTF-8", "\xC3\xA9 en caf\xE9\n", TextEncoding::windows_1252},
        {"a stray continuation byte", "a\x80z", TextEncoding::windows_1252},
        {"an overlong slash", "\xC0\xAF", TextEncoding::windows_1252},
        {"a UTF-8 surrogate", "\xED\xA0\x80", TextEncoding::windows_1252},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::windows_1252},
        {"a sequence cut off at the end", "caf\xC3", TextEncoding::windows_1252},
        {"the mark's first two bytes only", "\xEF\xBB" "FONT\n", TextEncoding::windows_1252},
    };
    for (const EncodingCase& c : cases) EXPECT_EQ(script_encoding(c.bytes), c.expected) << c.what;
}

// Used for lossless pairs and, in NamesWithoutAPlaceIn1252, for lossy ones, where windows_1252
// holds the text with its question marks.
struct Case1252 {
    const char* what;
    std::string windows_1252;
    std::string utf8;
};

TEST(TextEncoding, Windows1252AndUtf8BothWays)
{
    // Bytes 80 to 9F are where Windows-1252 departs from Latin-1: \x80 is U+20AC, three bytes in
    // UTF-8. Keeping the unassigned \x81 as U+0081 lets it survive the way there and back.
    const Case1252 cases[] = {
        {"ASCII stays", "TUNES\\start.wav", "TUNES\\start.wav"},
        {"Latin-1 letters", "caf\xE9 \xE9\xE9n \xDF", "caf\xC3\xA9 \xC3\xA9\xC3\xA9n \xC3\x9F"},
        {"the euro sign", "\x80", "\xE2\x82\xAC"},
        {"the middle dot", " \xB7 laatste ronde", " \xC2\xB7 laatste ronde"},
        {"the em dash", "\x97", "\xE2\x80\x94"},
        {"an unassigned byte keeps its C1 code point", "\x81", "\xC2\x81"},
        {"Z caron and Y diaeresis", "\x8E\x9F", "\xC5\xBD\xC5\xB8"},
    };
    for (const Case1252& c : cases) {
        EXPECT_EQ(utf8_from_1252(c.windows_1252), c.utf8) << c.what;
        std::string back;
        // True means that every character had a byte of its own and none was replaced.
        EXPECT_TRUE(utf8_to_1252(c.utf8, back)) << c.what;
        EXPECT_EQ(back, c.windows_1252) << c.what;
    }
}

// A Windows-1252 script that must hold a name it has no byte for is turned
// whole into UTF-8 by every save alike, and read as UTF-8 from then on.
TEST(TextEncoding, A1252ScriptTurnedIntoUtf8)
{
    struct Case {
        std::string bytes, turned;
    } const cases[] = {
        {"", "\xEF\xBB\xBF"},
        {"ROUND 24 5 1 2\r\n", "\xEF\xBB\xBFROUND 24 5 1 2\r\n"}, // pure ASCII: only the mark says UTF-8
        {"TUNE START caf\xE9.wav", "\xEF\xBB\xBFTUNE START caf\xC3\xA9.wav"},
        {"\x80 \x81", "\xEF\xBB\xBF\xE2\x82\xAC \xC2\x81"}, // the euro, and an unassigned byte kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string turned = utf8_script_from_1252(c.bytes);
        EXPECT_EQ(c.turned, turned);
        // Without the mark the empty and the pure ASCII row would be read as Windows-1252 again.
        EXPECT_EQ(TextEncoding::utf8, script_encoding(turned));
    }
}

TEST(TextEncoding, NamesWithoutAPlaceIn1252)
{
    const Case1252 cases[] = {
        {"Chinese", "avond_??", "avond_\xE4\xB8\xAD\xE6\x96\x87"},
        {"L with stroke", "?\xF3" "d?", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},
        {"beyond the BMP", "?", "\xF0\x9F\x8E\xB5"},
    };
    for (const Case1252& c : cases) {
        std::string out;
        // False reports the loss, but the output is filled all the same.
        EXPECT_FALSE(utf8_to_1252(c.utf8, out)) << c.what;
        EXPECT_EQ(out, c.windows_1252) << c.what;
        // The string still holds the lossy text of the call above, so the next check also shows
        // that it is replaced and not appended to.
        EXPECT_TRUE(encoded_text(c.utf8, TextEncoding::utf8, out)) << c.what;
        EXPECT_EQ(out, c.utf8) << c.what;
    }
}

struct WideCase {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

TEST(TextEncoding, Utf8AndUtf16BothWays)
{
    // U+1F3B5 lies past FFFF, so its four UTF-8 bytes become two UTF-16 units, D83C and DFB5.
    const WideCase cases[] = {
        {"empty", "", u""},
        {"ASCII", "default.clk", u"default.clk"},
        {"a Polish and Russian folder", "\xC5\x81\xC3\xB3" "d\xC5\xBA_\xD0\xBA\xD0\xBB\xD1\x83\xD0\xB1", u"\u0141\u00F3d\u017A_\u043A\u043B\u0443\u0431"},
        {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87.wav", u"\u4E2D\u6587.wav"},
        {"a surrogate pair", "\xF0\x9F\x8E\xB5", u"\U0001F3B5"},
    };
    for (const WideCase& c : cases) {
        EXPECT_EQ(utf16_from_utf8(c.utf8), c.utf16) << c.what;
        EXPECT_EQ(utf8_from_utf16(c.utf16), c.utf8) << c.what;
    }
}

TEST(TextEncoding, BadInputGetsTheReplacementCharacter)
{
    // The byte E9 announces a sequence of three bytes but the text ends there, so the broken start
    // gives one U+FFFD.
    EXPECT_EQ(utf16_from_utf8("caf\xE9"), u"caf\uFFFD");
    EXPECT_EQ(utf16_from_utf8("\xC3"), u"\uFFFD");
    EXPECT_EQ(utf8_from_utf16(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // Only the unpaired half is replaced; the letter after it is kept.
    EXPECT_EQ(utf8_from_utf16(std::u16string(1, char16_t(0xDC00)) + u"a"), "\xEF\xBF\xBD" "a");
}

TEST(TextEncoding, CutsNeverSplitACharacter)
{
    const std::string cafe = "caf\xC3\xA9";
    // The result is a count of bytes to keep, never more than the text has: a limit of 10 gives 5.
    EXPECT_EQ(utf8_cut(cafe, 10), 5u);
    EXPECT_EQ(utf8_cut(cafe, 5), 5u);
    EXPECT_EQ(utf8_cut(cafe, 4), 3u); // inside the e acute
    EXPECT_EQ(utf8_cut(cafe, 3), 3u);
    // The second character fills bytes 3 to 5, so a limit of 5 would cut off its last byte and the
    // cut moves back to 3.
    EXPECT_EQ(utf8_cut("\xE4\xB8\xAD\xE6\x96\x87", 5), 3u);
}

} // namespace
