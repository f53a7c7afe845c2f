// Saving settings into the script: the examples of colours, font and sound
// files byte for byte, the odd scripts, and the failures that must not cost
// the club its script.
#include "core/app_state.h"
#include "core/platform.h"
#include "core/paths.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "script/line_parser.h"
#include "script/rewriter.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::string crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

struct Saved {
    std::vector<std::string> lines;
    int kind;
    int mode;
};

class Rewriter : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    void TearDown() override { reset_fake_and_state(); }

    static int save(const Saved& saved)
    {
        std::vector<std::array<char, PATH_SIZE>> buffers(saved.lines.size());
        for (size_t i = 0; i < saved.lines.size(); ++i) copy_text(buffers[i].data(), PATH_SIZE, saved.lines[i].c_str());
        return rewrite_script(app.script_path, reinterpret_cast<const char(*)[PATH_SIZE]>(buffers.data()), int(buffers.size()),
                              saved.kind, saved.mode);
    }

    static std::vector<std::string> boxes()
    {
        std::vector<std::string> seen;
        for (const MessageBoxCall& b : fake.boxes) seen.push_back(b.caption + ": " + b.text);
        return seen;
    }

    WorkFolder folder;
};

const Saved palette = {{"Color FgdA 10 20 30", "Color BkdA 0 0 0", "Color FgdB 0 255 0", "Color BkdB 1 2 3"}, 2, 1};
const Saved font16 = {{"Font 16 Tahoma"}, 5, 0};
const Saved signals = {{"Tune Start  TUNES\\nieuw.wav", "Tune Alarm1 ", "Tune Alarm2 ", "Tune Break  TUNES\\pauze.wav",
                        "Tune Extra  TUNES\\Bus Horn.wav"},
                       3, 1};

struct RewriteCase {
    const char* what;
    std::string before; // written as is (LF or CR LF)
    Saved saved;
    std::string after;  // byte for byte
    std::vector<std::string> boxes;
};

TEST_F(Rewriter, NewLinesTakeTheirPlaces)
{
    const std::string warn = "\n\nOnderaan geplaatst, geen geschikte regel gevonden om te vervangen";
    const RewriteCase cases[] = {
        {"colours, mode 1: prologue slots replaced, the rest appended after END",
         "#Clubavond\nCOLOR FGDA 254 69 66\nCOLOR BKDB 128 0 128\nFONT 12 Arial\nEND PRO\n"
         "ROUND 20:00 5:00 1:00 2:00\nCOLOR FGDA 255 255 255\nEND\n",
         palette,
         crlf({"#Clubavond", "Color FgdA 10 20 30", "Color BkdB 1 2 3", "FONT 12 Arial", "END PRO",
               "ROUND 20:00 5:00 1:00 2:00", "COLOR FGDA 255 255 255", "END", "Color BkdA 0 0 0",
               "Color FgdB 0 255 0"}),
         {"Waarschuwing: Color BkdA 0 0 0" + warn, "Waarschuwing: Color FgdB 0 255 0" + warn}},
        {"font, mode 0: every prologue FONT line, whatever its case",
         "FONT 12 Arial\r\nCOLOR FGDA 254 69 66\r\nfont 14 Verdana\r\nEND PRO\r\nROUND 20:00 5:00 1:00 2:00\r\n"
         "FONT 20 Arial\r\nEND\r\n",
         font16,
         crlf({"Font 16 Tahoma", "COLOR FGDA 254 69 66", "Font 16 Tahoma", "END PRO", "ROUND 20:00 5:00 1:00 2:00",
               "FONT 20 Arial", "END"}),
         {}},
        {"sound files, mode 1: empty slots appended with their blank",
         "TUNE START TUNES\\start.wav\nTUNE BREAK  TUNES\\pauze.wav\nEND PRO\nROUND 20:00 5:00 1:00 2:00\nEND\n",
         signals,
         crlf({"Tune Start  TUNES\\nieuw.wav", "Tune Break  TUNES\\pauze.wav", "END PRO", "ROUND 20:00 5:00 1:00 2:00",
               "END", "Tune Alarm1 ", "Tune Alarm2 ", "Tune Extra  TUNES\\Bus Horn.wav"}),
         {"Waarschuwing: Tune Alarm1 " + warn, "Waarschuwing: Tune Alarm2 " + warn,
          "Waarschuwing: Tune Extra  TUNES\\Bus Horn.wav" + warn}},
        {"no END at all: every line of the kind is a candidate", "ROUND 20 5 1 2\nFONT 12 Arial\n", font16,
         crlf({"ROUND 20 5 1 2", "Font 16 Tahoma"}), {}},
        {"first command line END: nothing replaced, all appended", "# x\nEND\nFONT 12 Arial\n", font16,
         crlf({"# x", "END", "FONT 12 Arial", "Font 16 Tahoma"}), {"Waarschuwing: Font 16 Tahoma" + warn}},
        {"two prologue lines with one slot both replaced, no warning",
         "COLOR FGDA 1 1 1\nCOLOR fgda 2 2 2\nCOLOR BKDA 3 3 3\nCOLOR FGDB 4 4 4\nCOLOR BKDB 5 5 5\nEND PRO\n", palette,
         crlf({"Color FgdA 10 20 30", "Color FgdA 10 20 30", "Color BkdA 0 0 0", "Color FgdB 0 255 0",
               "Color BkdB 1 2 3", "END PRO"}),
         {}},
        {"trailing blanks dropped, blank lines emptied, comments kept, unknown keyword copied",
         "#  kop  \n   \nBOGUS 1 \t\nCOLOR: FGDA 9 9 9\nFONT 1 x  \nEND PRO\n", font16,
         crlf({"#  kop", "", "BOGUS 1", "COLOR: FGDA 9 9 9", "Font 16 Tahoma", "END PRO"}),
         {"Error: syntax error: BOGUS"}},
        {"a byte order mark from Notepad", "\xEF\xBB\xBF" "FONT 12 Arial\r\nEND PRO\r\n", font16,
         crlf({"Font 16 Tahoma", "END PRO"}), {}},
    };
    for (const RewriteCase& c : cases) {
        reset_fake_and_state();
        write_file("default.clk", c.before);
        EXPECT_EQ(0, save(c.saved)) << c.what;
        EXPECT_EQ(c.after, read_file("default.clk")) << c.what;
        EXPECT_EQ(c.boxes, boxes()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(temporary_script)) << c.what;
        EXPECT_EQ(nullptr, app.script_file) << c.what;
    }
}

TEST_F(Rewriter, LongLinesSurviveWholeAndNewLinesAreCut)
{
    const std::string long_comment = "#" + std::string(299, 'k');
    const std::string long_round = "ROUND 20 5 1 2 " + std::string(285, 'r');
    write_file("default.clk", long_comment + "\n" + long_round + "\nFONT 1 x\n");
    EXPECT_EQ(0, save({{"Font 16 " + std::string(300, 'T')}, 5, 0}));
    EXPECT_EQ(crlf({long_comment, long_round, "Font 16 " + std::string(250, 'T')}), read_file("default.clk"));
}

TEST_F(Rewriter, ScriptInAnotherFolderIsReplacedThroughTheWorkingFolder)
{
    write_file("avond/zaal.clk", "FONT 12 Arial\n");
    copy_text(app.script_path, "avond/zaal.clk");
    EXPECT_EQ(0, save(font16));
    EXPECT_EQ(crlf({"Font 16 Tahoma"}), read_file("avond/zaal.clk"));
}

TEST_F(Rewriter, MissingScriptWritesNothing)
{
    EXPECT_EQ(-1, save(font16));
    EXPECT_EQ((std::vector<std::string>{"default.clk: Scriptbestand niet gevonden", "default.clk: file niet gevonden"}),
              boxes());
    EXPECT_FALSE(std::filesystem::exists(temporary_script));
}

TEST_F(Rewriter, TemporaryFileThatCannotBeMadeLeavesTheScriptAlone)
{
    const std::string before = "FONT 12 Arial\n";
    write_file("default.clk", before);
    // The temporary file goes to the working folder, which has gone away.
    copy_text(app.script_path, std::filesystem::absolute("default.clk").string().c_str());
    copy_text(app.work_dir, std::filesystem::absolute("weg").string().c_str());
    EXPECT_EQ(-1, save(font16));
    EXPECT_EQ(std::vector<std::string>{"???: maken hulpfile tmp_script.clk mislukt"}, boxes());
    EXPECT_EQ(before, read_file("default.clk"));
    EXPECT_NE(nullptr, app.script_file) << "open at its start, as before";
}

// The move over the script fails: the old script stays whole and the message
// says where the new version is.
TEST_F(Rewriter, FailedMoveKeepsTheOldScript)
{
    const std::string before = "FONT 12 Arial\n";
    write_file("default.clk", before);
#ifdef _WIN32
    // Another program holds the script open, letting others read but not delete it.
    HANDLE held = CreateFileA("default.clk", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
#else
    fake.refuse_replace = true; // root may replace anything here
#endif
    EXPECT_EQ(0, save(font16));
    EXPECT_EQ(std::vector<std::string>{"Fout: Nieuwe versie opgeslagen in tmp_script.clk\nRename naar default.clk mislukt"},
              boxes());
#ifdef _WIN32
    CloseHandle(held);
#endif
    EXPECT_EQ(before, read_file("default.clk"));
    EXPECT_EQ(crlf({"Font 16 Tahoma"}), read_file(temporary_script));
}

// F3 in the middle of the copy (inside a warning box) ends the session but
// cannot end the copy.
TEST_F(Rewriter, AbortDuringAWarningDoesNotTouchTheCopy)
{
    write_file("default.clk", "COLOR FGDA 1 1 1\nEND PRO\nROUND 1 0 0 0\n");
    platform_send_command(IDM_RELOAD);
    app.session_running = 1;
    fake.on_message_box = [](const MessageBoxCall&) {
        platform_send_command(IDM_NEXT_ROUND);
        platform_send_command(IDM_ABORT);
        return ANSWER_OK;
    };
    EXPECT_EQ(0, save(palette));
    EXPECT_EQ(crlf({"Color FgdA 10 20 30", "END PRO", "ROUND 1 0 0 0", "Color BkdA 0 0 0", "Color FgdB 0 255 0",
                    "Color BkdB 1 2 3"}),
              read_file("default.clk"));
    EXPECT_EQ(nullptr, app.script_file);
    EXPECT_EQ(0, app.session_running);
}

// The temporary file is made for this save alone: a name that is taken, be it
// the script itself or a version an earlier failed save left, is passed by.
TEST_F(Rewriter, TakenTemporaryNamesArePassedBy)
{
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> taken; // files there before, kept as they were
    } const cases[] = {
        {"the script is called tmp_script.clk", "tmp_script.clk", {}},
        {"the script is TMP_SCRIPT.CLK in capitals", "TMP_SCRIPT.CLK", {}},
        {"a version left by an earlier failed save", "default.clk", {"tmp_script.clk"}},
        {"two names taken", "tmp_script.clk", {"tmp_script1.clk"}},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
        write_file(c.script, "COLOR FGDA 1 2 3\r\nFONT 12 Arial\r\nEND PRO\r\nROUND 20 5 1 2\r\n");
        for (const std::string& name : c.taken) write_file(name, "earlier version");
        copy_text(app.script_path, c.script);
        EXPECT_EQ(0, save(font16)) << c.what;
        EXPECT_EQ(crlf({"COLOR FGDA 1 2 3", "Font 16 Tahoma", "END PRO", "ROUND 20 5 1 2"}), read_file(c.script))
            << c.what;
        for (const std::string& name : c.taken) EXPECT_EQ("earlier version", read_file(name)) << c.what;
        EXPECT_TRUE(boxes().empty()) << c.what;
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file();
        EXPECT_EQ(1 + c.taken.size(), files) << c.what << ": no temporary file left";
    }
}

TEST_F(Rewriter, FailedMoveNamesTheTemporaryFileUsed)
{
    write_file("default.clk", "FONT 12 Arial\n");
    write_file(temporary_script, "earlier version");
    fake.refuse_replace = true;
    EXPECT_EQ(0, save(font16));
    EXPECT_EQ(std::vector<std::string>{"Fout: Nieuwe versie opgeslagen in tmp_script1.clk\nRename naar default.clk mislukt"},
              boxes());
    EXPECT_EQ(crlf({"Font 16 Tahoma"}), read_file("tmp_script1.clk"));
    EXPECT_EQ("earlier version", read_file(temporary_script));
}

// An old Macintosh script: every line is kept, and written back with CR LF.
TEST_F(Rewriter, LoneCarriageReturnScriptKeepsEveryLine)
{
    std::string before = "COLOR FGDA 1 2 3\rTUNE START TUNES\\start.wav\rEND PRO\r";
    for (int i = 0; i < 7; ++i) before += "ROUND 20:00 5:00 1:00 2:00\r";
    before += "END\r";
    write_file("default.clk", before);
    EXPECT_EQ(0, save(palette));
    std::vector<std::string> after = {"Color FgdA 10 20 30", "TUNE START TUNES\\start.wav", "END PRO"};
    for (int i = 0; i < 7; ++i) after.push_back("ROUND 20:00 5:00 1:00 2:00");
    for (const char* line : {"END", "Color BkdA 0 0 0", "Color FgdB 0 255 0", "Color BkdB 1 2 3"}) after.push_back(line);
    EXPECT_EQ(crlf(after), read_file("default.clk"));
}

// Scripts that cannot be saved into are left exactly as they were, with one
// message that says why.
TEST_F(Rewriter, ScriptsThatCannotBeSavedIntoStayAsTheyWere)
{
    const std::string utf16("\xFF\xFE" "F\0O\0N\0T\0 \0001\0002\0\r\0\n\0", 20);
    const std::string utf16_be("\xFE\xFF\0F\0O\0N\0T\0 \0001\0002\0\r\0\n", 20);
    const std::string unicode_box =
        "default.clk: Dit script is als Unicode (UTF-16) opgeslagen en kan niet gelezen worden.\n"
        "Open het in Kladblok, kies Bestand > Opslaan als, zet Codering op ANSI of UTF-8 en sla het op.";
    struct Case {
        const char* what;
        std::string content;
        bool read_only;
        std::string box;
    } const cases[] = {
        {"UTF-16, little-endian", utf16, false, unicode_box},
        {"UTF-16, big-endian", utf16_be, false, unicode_box},
        {"write-protected", "FONT 12 Arial\r\n", true,
         "Fout: default.clk is alleen-lezen.\nDe instellingen zijn niet opgeslagen."},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        reset_fake_and_state();
        write_file("default.clk", c.content);
        if (c.read_only)
            fs::permissions("default.clk", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        EXPECT_EQ(-1, save(font16)) << c.what;
        EXPECT_EQ(std::vector<std::string>{c.box}, boxes()) << c.what;
        EXPECT_EQ(c.content, read_file("default.clk")) << c.what;
        EXPECT_EQ(c.read_only, (fs::status("default.clk").permissions() & fs::perms::owner_write) == fs::perms::none)
            << c.what << ": still write-protected";
        EXPECT_FALSE(fs::exists(temporary_script)) << c.what;
        fs::permissions("default.clk", fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST(RelativePath, InsideTheWorkingFolderOnly)
{
    const std::string deep(200, 'd');
    struct Case {
        const char* what;
        std::string work_dir, picked, stored;
    } const cases[] = {
        {"inside", "C:\\Klok", "C:\\Klok\\avond.clk", "avond.clk"},
        {"nested, other letter case", "C:\\Klok", "C:\\KLOK\\Scripts\\avond.clk", "Scripts\\avond.clk"},
        {"forward slashes", "C:\\Klok", "c:/klok/avond.clk", "avond.clk"},
        {"other drive", "C:\\Klok", "D:\\avond.clk", "D:\\avond.clk"},
        {"sibling with the same prefix", "C:\\Klok", "C:\\Klok2\\a.clk", "C:\\Klok2\\a.clk"},
        {"the root as working folder", "C:\\", "C:\\avond.clk", "avond.clk"},
        {"a working folder of more than 190 characters", "C:\\" + deep, "C:\\" + deep + "\\x.clk", "x.clk"},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        copy_text(app.work_dir, c.work_dir.c_str());
        char path[PATH_SIZE];
        copy_text(path, c.picked.c_str());
        make_relative_to_work_dir(path);
        EXPECT_EQ(c.stored, path) << c.what;
    }
}

} // namespace
