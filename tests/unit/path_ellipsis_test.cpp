// Paths shortened in the middle for the signals dialog's fields: the file name
// kept whole while it fits, the beginning as long as room allows, and a
// defined answer when even the file name is too wide.
#include "core/path_ellipsis.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One unit a character.
int characters(std::string_view text) { return static_cast<int>(text.size()); }

// A proportional font: capitals three units, the rest one.
int proportional(std::string_view text)
{
    int width = 0;
    for (char c : text) width += (c >= 'A' && c <= 'Z') ? 3 : 1;
    return width;
}

// One unit a UTF-8 character, whatever its bytes.
int utf8_characters(std::string_view text)
{
    int width = 0;
    for (char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

struct EllipsisCase {
    const char* name;
    const char* path;
    int width;
    int (*measure)(std::string_view);
    const char* shown;
};

void PrintTo(const EllipsisCase& c, std::ostream* out) { *out << c.name; }

const EllipsisCase ellipsis_cases[] = {
    {"empty_path", "", 0, characters, ""},
    {"fits_exactly", "TUNES\\start.wav", 15, characters, "TUNES\\start.wav"},
    // One character too wide: the beginning gives way, the file name stays.
    {"one_too_wide", "TUNES\\start.wav", 14, characters, "T...\\start.wav"},
    {"deep_folder", "C:\\Clubs\\Troefkaart\\Seizoen 2026\\TUNES\\start.wav", 30, characters,
     "C:\\Clubs\\Troefkaa...\\start.wav"},
    // The slash separates folders as well.
    {"slashes", "TUNES/zomer/start.wav", 16, characters, "TUN.../start.wav"},
    // Only the file name and "..." fit: no beginning at all.
    {"room_for_the_name_alone", "TUNES\\start.wav", 13, characters, "...\\start.wav"},
    // The file name itself too wide: its end, with the extension.
    {"name_too_wide", "TUNES\\een heel lang signaal.wav", 12, characters, "...gnaal.wav"},
    {"no_separator", "abcdefghij", 6, characters, "...hij"},
    // Not even "..." fits.
    {"no_room", "TUNES\\start.wav", 2, characters, "..."},
    // Measured, not counted: capitals take more room.
    {"proportional_fits", "TUNES\\a.wav", 21, proportional, "TUNES\\a.wav"},
    {"proportional", "TUNES\\Bridgeclub\\a.wav", 20, proportional, "TUN...\\a.wav"},
    // Names in any language are cut between characters, never inside one.
    {"utf8_beginning", "\xC5\x81\xC3\xB3" "d\xC5\xBA\\\xD0\xBA\xD0\xBB\xD1\x83\xD0\xB1\\\xE4\xB8\xAD\xE6\x96\x87.wav", 14,
     utf8_characters, "\xC5\x81\xC3\xB3" "d\xC5\xBA...\\\xE4\xB8\xAD\xE6\x96\x87.wav"},
    {"utf8_name_too_wide", "TUNES\\\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87.wav", 9, utf8_characters,
     "...\xE4\xB8\xAD\xE6\x96\x87.wav"},
};

class PathEllipsis : public ::testing::TestWithParam<EllipsisCase> {};

TEST_P(PathEllipsis, ShowsWhatFits)
{
    const EllipsisCase& c = GetParam();
    const std::string shown = shorten_path_middle(c.path, c.width, c.measure);
    EXPECT_EQ(shown, c.shown);
    if (shown != "...") {
        EXPECT_LE(c.measure(shown), c.width) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, PathEllipsis, ::testing::ValuesIn(ellipsis_cases),
                         [](const ::testing::TestParamInfo<EllipsisCase>& info) { return info.param.name; });

} // namespace
