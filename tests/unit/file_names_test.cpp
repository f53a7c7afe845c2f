// Device names are refused by name wherever they stand in a path, and a new
// file's name is checked before anything is written.
#include "core/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs tables of paths through two checks of the core: one tells whether a path names a device,
// the other returns a complaint about a new file's name, or null when it is fine. Both work on the
// text alone, so no file is needed. A failing row prints its path, and the rows after a failed
// EXPECT still run.
TEST(FileNames, DeviceNamesInAnyPartAndCase)
{
    struct Case {
        const char* path;
        bool device;
    };
    const Case cases[] = {
        {"COM1", true},          {"com1.wav", true},        {"TUNES\\AUX.wav", true},
        {"aux", true},           {"CON", true},             {"nul.txt", true},
        {"PRN.clk", true},       {"LPT0", true},            {"lpt9.wav", true},
        {"COM0.mp3", true},      {"C:\\club\\COM1\\x.wav", true}, {"C:AUX", true},
        {"conin$", true},        {"CONOUT$.log", true},     {"COM1 .wav", true},
        {"AUX.tar.gz", true},    {"\\\\.\\PhysicalDrive0", true}, {"//?/C:/x.wav", true},
        {"COM10.wav", false},    {"COM.wav", false},        {"LPT.wav", false},
        {"COMA.wav", false},     {"auxiliary.wav", false},  {"console.clk", false},
        {"nul_", false},         {"TUNES\\gong.wav", false}, {"", false},
        {"\\\\server\\share\\x.wav", false}, {"CONX", false}, {".aux", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.device, names_a_device(c.path)) << c.path;
}

TEST(FileNames, NamesANewFileCannotHave)
{
    struct Case {
        const char* path;
        const char* starts; // the message's first words; nullptr when the name is fine
    };
    // The colon after a drive letter is allowed, one inside the name is not. A path ending in a
    // backslash has no name and gets the same message as an empty one.
    const Case cases[] = {
        {"avond.clk", nullptr},
        {"C:\\club\\dinsdag avond.clk", nullptr},
        {"C:avond.clk", nullptr},
        {"avond_\xE9t\xE9.clk", nullptr},               // in the code page
        {"avond_??.clk", "De naam bevat een teken"},    // what Windows leaves of characters outside it
        {"a*b.clk", "De naam bevat een teken"},
        {"a<b>.clk", "De naam bevat een teken"},
        {"a|b.clk", "De naam bevat een teken"},
        {"a\"b.clk", "De naam bevat een teken"},
        {"C:\\club\\a:b.clk", "De naam bevat een teken"},
        {"tab\there.clk", "De naam bevat een teken"},
        {"avond.", "Een bestandsnaam mag niet"},
        {"avond ", "Een bestandsnaam mag niet"},
        {"COM1.clk", "Deze naam is in Windows"},
        {"C:\\club\\", "Geef het script een naam."},
        {"", "Geef het script een naam."},
    };
    for (const Case& c : cases) {
        const char* problem = file_name_problem(c.path);
        if (!c.starts) {
            EXPECT_EQ(nullptr, problem) << c.path;
            // Skips the checks below, which need a message.
            continue;
        }
        // ASSERT leaves the test here, because building a std::string from null below is
        // undefined.
        ASSERT_NE(nullptr, problem) << c.path;
        // Position 0 means the message begins with these words; its remainder is free to change.
        EXPECT_EQ(0u, std::string(problem).find(c.starts)) << c.path << ": " << problem;
    }
}

} // namespace
