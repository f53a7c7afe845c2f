// Saving settings into the script: the examples of colours, font and sound
// files byte for byte, the odd scripts, a session that reads on in the saved
// script, and the failures that must not cost the club its script.
#include "core/app_state.h"
#include "core/platform.h"
#include "core/paths.h"
#include "fake_platform.h"
#include "core/resource.h"
#include "script/line_parser.h"
#include "script/rewriter.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// A line end follows every line, the last one included, so the result always closes with one; an
// empty list gives an empty text. Cases about a script without a final line end are therefore
// written as plain literals.
std::string joined(const std::vector<std::string>& lines, const std::string& line_end)
{
    std::string text;
    for (const std::string& line : lines) text += line + line_end;
    return text;
}
std::string crlf(const std::vector<std::string>& lines) { return joined(lines, "\r\n"); }
std::string lf(const std::vector<std::string>& lines) { return joined(lines, "\n"); }

// One save as the settings code would ask for it. The order of the lines counts: new lines that
// find no line to replace are placed in this order.
struct Saved {
    std::vector<std::string> lines;
    int kind;
    int mode;
};

// State is reset before and after each test, since the app state and the fake platform are globals
// that outlive the fixture object. The folder member exists before SetUp and goes after TearDown,
// so the tests can use plain relative file names.
class Rewriter : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
    void TearDown() override { reset_fake_and_state(); }

public:
    // Saves into app.script_path, which is default.clk after a reset unless the test sets another
    // path. It is public and static so that expect_rewrites, which is no member of the fixture,
    // can call it too. The result is that of rewrite_script: 0 for saved, -1 for refused or
    // failed.
    static int save(const Saved& saved)
    {
        // rewrite_script takes rows of PATH_SIZE characters, not strings, so each line is copied
        // into a row of its own. The vector keeps the arrays end to end, which is what lets them
        // pass as a two-dimensional char array.
        std::vector<std::array<char, PATH_SIZE>> buffers(saved.lines.size());
        for (size_t i = 0; i < saved.lines.size(); ++i) copy_text(buffers[i].data(), PATH_SIZE, saved.lines[i].c_str());
        // The cast only changes how the same bytes are typed: one std::array<char, PATH_SIZE>
        // becomes one char[PATH_SIZE] row. The row count goes along separately because the pointer
        // does not carry it.
        return rewrite_script(app.script_path, reinterpret_cast<const char(*)[PATH_SIZE]>(buffers.data()), int(buffers.size()),
                              saved.kind, saved.mode);
    }

protected:
    WorkFolder folder;
};

// Four slots of one kind. With REWRITE_SAME_SLOT a new line may only replace a line that names the
// same slot, so FgdA never lands on a BKDA line.
const Saved palette = {{"Color FgdA 10 20 30", "Color BkdA 0 0 0", "Color FgdB 0 255 0", "Color BkdB 1 2 3"},
                       KIND_COLOR, REWRITE_SAME_SLOT};
// With REWRITE_ALL_OF_KIND the slot plays no part: the one new line replaces each candidate line
// of its kind, so two FONT lines both become this one.
const Saved font16 = {{"Font 16 Tahoma"}, KIND_FONT, REWRITE_ALL_OF_KIND};
const Saved web9000 = {{"WEB 9000"}, KIND_WEB, REWRITE_ALL_OF_KIND};
// Alarm1 and Alarm2 are empty slots: the line stops after the blank behind the name, and that
// blank must reach the file. The two blanks before the other paths must survive as well, since the
// results are compared byte for byte.
const Saved signals = {{"Tune Start  TUNES\\nieuw.wav", "Tune Alarm1 ", "Tune Alarm2 ", "Tune Break  TUNES\\pauze.wav",
                        "Tune Extra  TUNES\\Bus Horn.wav"},
                       KIND_TUNE, REWRITE_SAME_SLOT};

// The tail of the warning for a line put after END; the text of the line itself goes in front of
// it.
const std::string placed_warning = "\n\nOnderaan geplaatst, geen geschikte regel gevonden om te vervangen";

// The name in what is printed with each failed check, because all cases of a table run inside one
// test and the line number alone would not tell them apart.
struct RewriteCase {
    const char* what;
    std::string before; // written as is
    Saved saved;
    std::string after;  // byte for byte
    std::vector<std::string> boxes;
};

// Runs each case from a clean state, so boxes and open files of one case cannot count for the
// next. Besides the bytes it checks that the save left no temporary file and, as no session runs
// here, no open script.
void expect_rewrites(const RewriteCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const RewriteCase& c = cases[i];
        reset_fake_and_state();
        write_file("default.clk", c.before);
        EXPECT_EQ(0, Rewriter::save(c.saved)) << c.what;
        EXPECT_EQ(c.after, read_file("default.clk")) << c.what;
        EXPECT_EQ(c.boxes, captioned_box_texts()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(temporary_script)) << c.what;
        EXPECT_EQ(nullptr, app.script_file) << c.what;
    }
}

// Which lines of the prologue take which new line.
TEST_F(Rewriter, NewLinesTakeTheirPlaces)
{
    const RewriteCase cases[] = {
        {"colours, mode 1: prologue slots replaced, the others at the end of the prologue",
         lf({"#Clubavond", "COLOR FGDA 254 69 66", "COLOR BKDB 128 0 128", "FONT 12 Arial", "END PRO",
             "ROUND 20:00 5:00 1:00 2:00", "COLOR FGDA 255 255 255", "END"}),
         palette,
         lf({"#Clubavond", "Color FgdA 10 20 30", "Color BkdB 1 2 3", "FONT 12 Arial", "Color BkdA 0 0 0",
             "Color FgdB 0 255 0", "END PRO", "ROUND 20:00 5:00 1:00 2:00", "COLOR FGDA 255 255 255", "END"}),
         {}},
        {"font, mode 0: every prologue FONT line, whatever its case",
         crlf({"FONT 12 Arial", "COLOR FGDA 254 69 66", "font 14 Verdana", "END PRO", "ROUND 20:00 5:00 1:00 2:00",
               "FONT 20 Arial", "END"}),
         font16,
         crlf({"Font 16 Tahoma", "COLOR FGDA 254 69 66", "Font 16 Tahoma", "END PRO", "ROUND 20:00 5:00 1:00 2:00",
               "FONT 20 Arial", "END"}),
         {}},
        {"sound files, mode 1: empty slots placed with their blank",
         lf({"TUNE START TUNES\\start.wav", "TUNE BREAK  TUNES\\pauze.wav", "END PRO", "ROUND 20:00 5:00 1:00 2:00",
             "END"}),
         signals,
         lf({"Tune Start  TUNES\\nieuw.wav", "Tune Break  TUNES\\pauze.wav", "Tune Alarm1 ", "Tune Alarm2 ",
             "Tune Extra  TUNES\\Bus Horn.wav", "END PRO", "ROUND 20:00 5:00 1:00 2:00", "END"}),
         {}},
        {"no END at all: every line of the kind is a candidate", lf({"ROUND 20 5 1 2", "FONT 12 Arial"}), font16,
         lf({"ROUND 20 5 1 2", "Font 16 Tahoma"}), {}},
        {"two prologue lines with one slot both replaced",
         lf({"COLOR FGDA 1 1 1", "COLOR fgda 2 2 2", "COLOR BKDA 3 3 3", "COLOR FGDB 4 4 4", "COLOR BKDB 5 5 5",
             "END PRO"}),
         palette,
         lf({"Color FgdA 10 20 30", "Color FgdA 10 20 30", "Color BkdA 0 0 0", "Color FgdB 0 255 0",
             "Color BkdB 1 2 3", "END PRO"}),
         {}},
        {"comments, short lines and misspelt keywords are never replaced",
         lf({"# FONT 12 Arial", "F", "FONTS 12 Arial", "END PRO"}), font16,
         lf({"# FONT 12 Arial", "F", "FONTS 12 Arial", "Font 16 Tahoma", "END PRO"}), {}},
        {"the END line of either form ends the replacing",
         lf({"END PRO", "FONT 12 Arial", "ROUND 20 5 1 2", "END", "FONT 14 Arial"}), font16,
         lf({"Font 16 Tahoma", "END PRO", "FONT 12 Arial", "ROUND 20 5 1 2", "END", "FONT 14 Arial"}), {}},
    };
    expect_rewrites(cases, std::size(cases));
}

// Whatever a save does not replace stays byte for byte: blanks, tabs, every
// kind of line end, the byte order mark and all that follows END.
TEST_F(Rewriter, EveryLineNotReplacedStaysByteForByte)
{
    // The three bytes of the UTF-8 mark belong to the file, not to its first line: they stay in
    // front even when that line is replaced or a new one is placed before it.
    const std::string bom = "\xEF\xBB\xBF";
    // In the mixed case WEB 8080 ended in a lone CR, so its replacement does too. The placed
    // colour line takes LF, which ends three lines there against one CR and one CR LF. A script
    // that has no line end at all to copy gets CR LF. Where the last line lacks an end, replacing
    // it adds none, but placing a line behind it must first close it, or the two would run
    // together.
    const RewriteCase cases[] = {
        {"trailing blanks, a tab-indented line, blank-only lines and comments",
         "#  kop  \n   \n\tCOLOR FGDA 1 2 3 \t\nWEB 8080   \nFONT 12 Arial\t\nEND PRO  \nROUND 20 5 1 2  \nEND\n",
         web9000,
         "#  kop  \n   \n\tCOLOR FGDA 1 2 3 \t\nWEB 9000\nFONT 12 Arial\t\nEND PRO  \nROUND 20 5 1 2  \nEND\n", {}},
        {"a tab-indented line of the kind is replaced", "\tWEB 8080\nEND PRO\n", web9000, "WEB 9000\nEND PRO\n", {}},
        {"CR LF throughout", crlf({"WEB 8080", "FONT 12 Arial", "END PRO", "ROUND 20 5 1 2", "END"}), web9000,
         crlf({"WEB 9000", "FONT 12 Arial", "END PRO", "ROUND 20 5 1 2", "END"}), {}},
        {"LF throughout", lf({"WEB 8080", "FONT 12 Arial", "END PRO", "ROUND 20 5 1 2", "END"}), web9000,
         lf({"WEB 9000", "FONT 12 Arial", "END PRO", "ROUND 20 5 1 2", "END"}), {}},
        {"a lone CR throughout", joined({"WEB 8080", "FONT 12 Arial", "END PRO", "ROUND 20 5 1 2", "END"}, "\r"),
         web9000, joined({"WEB 9000", "FONT 12 Arial", "END PRO", "ROUND 20 5 1 2", "END"}, "\r"), {}},
        {"mixed: a replaced line keeps its own end, a placed line takes the usual one",
         "WEB 8080\rCOLOR FGDA 1 2 3\r\nFONT 12 Arial\n# x\nEND PRO\n", {{"WEB 9000", "Color FgdB 0 255 0"}, KIND_WEB, REWRITE_ALL_OF_KIND},
         "WEB 9000\rCOLOR FGDA 1 2 3\r\nFONT 12 Arial\n# x\nColor FgdB 0 255 0\nEND PRO\n", {}},
        {"a byte order mark stays", bom + crlf({"FONT 12 Arial", "END PRO"}), font16,
         bom + crlf({"Font 16 Tahoma", "END PRO"}), {}},
        {"a byte order mark before a line placed first", bom + lf({"END PRO", "END"}), font16,
         bom + lf({"Font 16 Tahoma", "END PRO", "END"}), {}},
        {"text after END is copied and never read: no syntax error",
         lf({"WEB 8080", "END PRO", "ROUND 20 5 1 2", "END", "Notities: zaal 2  ", "BOGUS 1 \t", "WEB 1"}), web9000,
         lf({"WEB 9000", "END PRO", "ROUND 20 5 1 2", "END", "Notities: zaal 2  ", "BOGUS 1 \t", "WEB 1"}), {}},
        {"a syntax error in the prologue is copied without a box", lf({"BOGUS 1 ", "COLOR: FGDA 9 9 9", "END PRO"}),
         font16, lf({"BOGUS 1 ", "COLOR: FGDA 9 9 9", "Font 16 Tahoma", "END PRO"}), {}},
        {"no final line end after a replaced line", "FONT 8 Arial\nWEB 8080", web9000, "FONT 8 Arial\nWEB 9000", {}},
        {"no final line end after END", "FONT 8 Arial\r\nEND PRO\r\nROUND 20 5 1 2\r\nEND", web9000,
         "FONT 8 Arial\r\nWEB 9000\r\nEND PRO\r\nROUND 20 5 1 2\r\nEND", {}},
        {"no final line end in a script that is all prologue: the last line gets one first",
         "FONT 8 Arial\nCOLOR FGDA 1 2 3", web9000, "FONT 8 Arial\nCOLOR FGDA 1 2 3\nWEB 9000\n", {}},
        {"a script of one line without a line end", "COLOR FGDA 1 2 3", web9000, "COLOR FGDA 1 2 3\r\nWEB 9000\r\n",
         {}},
        {"a line longer than the interpreter reads stays whole",
         lf({"#" + std::string(299, 'k'), "TUNE START " + std::string(300, 's'), "FONT 1 x", "END PRO"}), font16,
         lf({"#" + std::string(299, 'k'), "TUNE START " + std::string(300, 's'), "Font 16 Tahoma", "END PRO"}), {}},
    };
    expect_rewrites(cases, std::size(cases));
}

// A setting without a line to replace goes where the next load reads it: at
// the end of the prologue. Only a script without a prologue gets it after END,
// with a warning, since a load never reads it there.
TEST_F(Rewriter, NewSettingGoesAtTheEndOfThePrologue)
{
    // The place is the first of three that turns up: END PRO, the first ROUND, or a closing END
    // that has settings before it. With none of them the whole file is prologue and the line goes
    // at its end. Comments do not count as settings, so "# x" followed by END is a script without
    // a prologue, the one case here that warns.
    struct Case {
        const char* what;
        std::string before;
        std::string after;
        bool warned;
    } const cases[] = {
        {"before END PRO", lf({"FONT 12 Arial", "END PRO", "ROUND 20 5 1 2", "END"}),
         lf({"FONT 12 Arial", "WEB 9000", "END PRO", "ROUND 20 5 1 2", "END"}), false},
        {"before END PRO after comments", lf({"# kop", "END PRO", "ROUND 20 5 1 2", "END"}),
         lf({"# kop", "WEB 9000", "END PRO", "ROUND 20 5 1 2", "END"}), false},
        {"before the first ROUND without END PRO", lf({"FONT 12 Arial", "ROUND 20 5 1 2", "ROUND 20 5 1 2", "END"}),
         lf({"FONT 12 Arial", "WEB 9000", "ROUND 20 5 1 2", "ROUND 20 5 1 2", "END"}), false},
        {"before a closing END that follows settings", lf({"FONT 12 Arial", "END", "WEB 1"}),
         lf({"FONT 12 Arial", "WEB 9000", "END", "WEB 1"}), false},
        {"the whole file is prologue", lf({"# alleen instellingen", "FONT 12 Arial"}),
         lf({"# alleen instellingen", "FONT 12 Arial", "WEB 9000"}), false},
        {"an empty file", "", crlf({"WEB 9000"}), false},
        {"no prologue: the first command line is the closing END", lf({"# x", "END", "FONT 12 Arial"}),
         lf({"# x", "END", "FONT 12 Arial", "WEB 9000"}), true},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        write_file("default.clk", c.before);
        EXPECT_EQ(0, save(web9000)) << c.what;
        EXPECT_EQ(c.after, read_file("default.clk")) << c.what;
        // The box names the line that was placed, so the user can find it at the bottom of the
        // script. The other cases must stay silent.
        EXPECT_EQ(c.warned ? std::vector<std::string>{"Waarschuwing: WEB 9000" + placed_warning}
                           : std::vector<std::string>{},
                  captioned_box_texts())
            << c.what;
        // The next load finds it, unless the save said otherwise.
        reset_fake_and_state();
        // The reset just before makes the port 0 again, so 9000 can only come from the file just
        // saved. In the case with WEB 1 after END, this also shows that the load stops at END and
        // does not let the later line win.
        platform_send_command(IDM_RELOAD);
        EXPECT_EQ(c.warned ? 0 : 9000, app.web_port) << c.what;
    }
}

// Texts no script should hold still give a defined result.
TEST_F(Rewriter, OddTextsGiveADefinedResult)
{
    // These go straight to the text function, without a file. Half a byte order mark is not
    // recognised, so it counts as a first line and gets CR LF before the font line follows. A new
    // line with line ends in it is cut at the first one: "Font 16 A\r\nEND\nX" becomes "Font 16
    // A", so it cannot smuggle an END into the script. The zero byte case gives its length, 23,
    // because a plain literal would stop at the zero.
    struct Case {
        const char* what;
        std::string before;
        std::vector<std::string> lines;
        std::string after;
    } const cases[] = {
        {"no new lines", lf({"FONT 12 Arial", "END PRO"}), {}, lf({"FONT 12 Arial", "END PRO"})},
        {"a byte order mark alone", "\xEF\xBB\xBF", {"Font 16 Tahoma"}, "\xEF\xBB\xBF" "Font 16 Tahoma\r\n"},
        {"half a byte order mark is text", "\xEF\xBB", {"Font 16 Tahoma"}, "\xEF\xBB\r\nFont 16 Tahoma\r\n"},
        {"line ends only", "\r\n\r\n", {"Font 16 Tahoma"}, "\r\n\r\nFont 16 Tahoma\r\n"},
        {"a new line holding line ends stays one line", lf({"FONT 12 Arial"}), {"Font 16 A\r\nEND\nX"},
         lf({"Font 16 A"})},
        {"a zero byte in a line", std::string("FONT 12 A\0rial\nEND PRO\n", 23), {"Font 16 Tahoma"},
         lf({"Font 16 Tahoma", "END PRO"})},
    };
    for (const Case& c : cases) {
        // Receives the lines that had to go after END, those a caller would warn about. None of
        // these texts has a closing END as its first command, so it must stay empty.
        std::vector<std::string> after_end;
        EXPECT_EQ(c.after, rewrite_settings_text(c.before, c.lines, KIND_FONT, REWRITE_ALL_OF_KIND, &after_end))
            << c.what;
        EXPECT_TRUE(after_end.empty()) << c.what;
    }
}

// The path is stored relative to the working folder, with a forward slash, and the file must be
// replaced where it is rather than written under its bare name in the working folder.
TEST_F(Rewriter, ScriptInAnotherFolderIsReplacedThroughTheWorkingFolder)
{
    write_file("avond/zaal.clk", "FONT 12 Arial\n");
    copy_text(app.script_path, "avond/zaal.clk");
    EXPECT_EQ(0, save(font16));
    EXPECT_EQ(lf({"Font 16 Tahoma"}), read_file("avond/zaal.clk"));
}

TEST_F(Rewriter, MissingScriptWritesNothing)
{
    // Both messages are expected, in this order. replace_script_bytes gives only the second one
    // for the same missing file, as ReplaceRefusesWithOneBox shows.
    EXPECT_EQ(-1, save(font16));
    EXPECT_EQ((std::vector<std::string>{"default.clk: Scriptbestand niet gevonden", "default.clk: file niet gevonden"}),
              captioned_box_texts());
    EXPECT_FALSE(std::filesystem::exists(temporary_script));
}

TEST_F(Rewriter, TemporaryFileThatCannotBeMadeLeavesTheScriptAlone)
{
    const std::string before = "FONT 12 Arial\n";
    write_file("default.clk", before);
    // The refusal comes before anything touched the script, which is why the script can be
    // compared with its old bytes afterwards.
    fake.refuse_create = true; // a full disk, or a folder that takes no new file
    EXPECT_EQ(-1, save(font16));
    EXPECT_EQ(std::vector<std::string>{"???: maken hulpfile tmp_script.clk mislukt"}, captioned_box_texts());
    EXPECT_EQ(before, read_file("default.clk"));
    EXPECT_EQ(nullptr, app.script_file) << "no session, nothing opened";
}

// The temporary file is made beside the file it replaces: a save elsewhere
// needs nothing of the working folder, and leaves nothing in either folder.
TEST_F(Rewriter, TemporaryFileIsMadeBesideTheScript)
{
    std::filesystem::create_directory("elders");
    write_file("elders/zaal.clk", "FONT 12 Arial\n");
    struct Case {
        const char* what;
        bool work_dir_gone;
    } const cases[] = {{"the working folder as it is", false}, {"the working folder gone", true}};
    for (const Case& c : cases) {
        reset_fake_and_state();
        // The reset has put script_path back, so it is set again for each case. The absolute path
        // makes the save independent of the working folder in both cases.
        copy_text(app.script_path, std::filesystem::absolute("elders/zaal.clk").string().c_str());
        // Only the stored path points to a folder that does not exist; the process itself stays
        // where it is, so the relative names in the checks below still work.
        if (c.work_dir_gone) copy_text(app.work_dir, std::filesystem::absolute("weg").string().c_str());
        EXPECT_EQ(0, save(font16)) << c.what;
        EXPECT_TRUE(captioned_box_texts().empty()) << c.what;
        EXPECT_EQ(lf({"Font 16 Tahoma"}), read_file("elders/zaal.clk")) << c.what;
        // Counts the entries of the folder: one means the script alone, whatever name the
        // temporary file had.
        EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator("elders"), {})) << c.what;
        EXPECT_FALSE(std::filesystem::exists(temporary_script)) << c.what;
    }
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
    // If the file could not be opened nothing would hold it, the save would succeed and the checks
    // below would say nothing about a failed move, so the test stops here.
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
#else
    fake.refuse_replace = true; // root may replace anything here
#endif
    EXPECT_EQ(-1, save(font16));
    EXPECT_EQ(std::vector<std::string>{"Fout: Opslaan in default.clk mislukt"}, captioned_box_texts());
#ifdef _WIN32
    // Without this the file could not be deleted, as the handle does not share deletion, and the
    // work folder could not be cleared away after the test.
    CloseHandle(held);
#endif
    EXPECT_EQ(before, read_file("default.clk"));
    EXPECT_FALSE(std::filesystem::exists(temporary_script)) << "no debris";
}

// The temporary file is made for this save alone: a name that is taken, be it
// the script itself or a version an earlier failed save left, is passed by.
TEST_F(Rewriter, TakenTemporaryNamesArePassedBy)
{
    // With tmp_script.clk as the script, the first choice of temporary name is the very file being
    // saved, and writing there would destroy the old version before the new one is complete. In
    // the last case tmp_script1.clk is taken too, so the save has to go on to yet another name.
    // The spelling in capitals is the same file where the file system ignores letter case.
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
        // The cases use different file names, and the count at the end of the loop takes in the
        // whole folder, so files of an earlier case must be gone.
        for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
        write_file(c.script, "COLOR FGDA 1 2 3\r\nFONT 12 Arial\r\nEND PRO\r\nROUND 20 5 1 2\r\n");
        for (const std::string& name : c.taken) write_file(name, "earlier version");
        copy_text(app.script_path, c.script);
        EXPECT_EQ(0, save(font16)) << c.what;
        EXPECT_EQ(crlf({"COLOR FGDA 1 2 3", "Font 16 Tahoma", "END PRO", "ROUND 20 5 1 2"}), read_file(c.script))
            << c.what;
        for (const std::string& name : c.taken) EXPECT_EQ("earlier version", read_file(name)) << c.what;
        EXPECT_TRUE(captioned_box_texts().empty()) << c.what;
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file();
        // The script itself plus the files that were there before; one more would be a temporary
        // file under whatever name the save had picked.
        EXPECT_EQ(1 + c.taken.size(), files) << c.what << ": no temporary file left";
    }
}

// The usual temporary name is taken beforehand, so the save works under another one. Cleaning up
// after the failure must go by the name actually used: removing the usual name would throw away
// the earlier version, perhaps the only copy of someone's settings.
TEST_F(Rewriter, FailedMoveRemovesOnlyItsOwnTemporaryFile)
{
    write_file("default.clk", "FONT 12 Arial\n");
    write_file(temporary_script, "earlier version");
    fake.refuse_replace = true;
    EXPECT_EQ(-1, save(font16));
    EXPECT_EQ(std::vector<std::string>{"Fout: Opslaan in default.clk mislukt"}, captioned_box_texts());
    EXPECT_FALSE(std::filesystem::exists("tmp_script1.clk"));
    EXPECT_EQ("earlier version", read_file(temporary_script));
}

// An old Macintosh script: every line is kept with its lone CR, and the
// evening still has its seven rounds.
TEST_F(Rewriter, LoneCarriageReturnScriptKeepsEveryLine)
{
    std::vector<std::string> before = {"COLOR FGDA 1 2 3", "TUNE START TUNES\\start.wav", "END PRO"};
    for (int i = 0; i < 7; ++i) before.push_back("ROUND 20:00 5:00 1:00 2:00");
    before.push_back("END");
    write_file("default.clk", joined(before, "\r"));
    EXPECT_EQ(0, save(palette));
    // FgdA replaces the first line and the TUNE line stays. The other three colours find no slot
    // and come before END PRO, which is before[2], so the rest of the old script is appended from
    // there.
    std::vector<std::string> after = {"Color FgdA 10 20 30", "TUNE START TUNES\\start.wav", "Color BkdA 0 0 0",
                                      "Color FgdB 0 255 0", "Color BkdB 1 2 3"};
    after.insert(after.end(), before.begin() + 2, before.end());
    EXPECT_EQ(joined(after, "\r"), read_file("default.clk"));

    platform_send_command(IDM_BEGIN_SESSION);
    // Seven commands after round 1: the first six start rounds 2 to 7 and the seventh meets END.
    // That ends the session while the round number stays at 7. Had the save lost or joined lines
    // at the lone CRs, the count would come out lower.
    for (int round = 2; round <= 8; ++round) platform_send_command(IDM_NEXT_ROUND);
    EXPECT_EQ(7, app.round_number);
    EXPECT_EQ(0, app.session_running) << "END after the seventh round";
    EXPECT_TRUE(captioned_box_texts().empty());
}

// Scripts that cannot be saved into are left exactly as they were, with one
// message that says why.
TEST_F(Rewriter, ScriptsThatCannotBeSavedIntoStayAsTheyWere)
{
    // The length is given because the text is full of zero bytes: 2 for the mark and 9 characters
    // of 2 bytes make 20. The literal is split after \xFE since the F would otherwise be read as
    // another hex digit, and \0001 is a zero byte followed by the digit 1, as an octal escape
    // takes at most three digits.
    const std::string utf16("\xFF\xFE" "F\0O\0N\0T\0 \0001\0002\0\r\0\n\0", 20);
    const std::string utf16_be("\xFE\xFF\0F\0O\0N\0T\0 \0001\0002\0\r\0\n", 20);
    const std::string unicode_box =
        "default.clk: Dit script is als Unicode (UTF-16) opgeslagen en kan niet gelezen worden.\n"
        "Open het in Kladblok, kies Bestand > Opslaan als, zet Codering op ANSI of UTF-8 en sla het op.";
    // The first line is 15 bytes, so this is 15 bytes over the limit.
    // ScriptOfExactlyTheLimitIsRead takes those 15 off again and must pass.
    const std::string too_long = "FONT 12 Arial\r\n" + std::string(4 * 1024 * 1024, '#');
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
        {"longer than 4 MB", too_long, false,
         "default.clk: Dit bestand is groter dan 4 MB en is geen script; het wordt niet gelezen."},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        reset_fake_and_state();
        write_file("default.clk", c.content);
        // All three write permissions go, so the file counts as read-only whichever of them is
        // looked at.
        if (c.read_only)
            fs::permissions("default.clk", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        EXPECT_EQ(-1, save(font16)) << c.what;
        EXPECT_EQ(std::vector<std::string>{c.box}, captioned_box_texts()) << c.what;
        EXPECT_EQ(c.content, read_file("default.clk")) << c.what;
        // A save must not lift the protection to get its way. For the cases that were not
        // protected the same comparison checks that the file did not become so.
        EXPECT_EQ(c.read_only, (fs::status("default.clk").permissions() & fs::perms::owner_write) == fs::perms::none)
            << c.what << ": still write-protected";
        EXPECT_FALSE(fs::exists(temporary_script)) << c.what;
        // Given back so that the next case can write default.clk again and the folder can be
        // removed.
        fs::permissions("default.clk", fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST_F(Rewriter, ScriptOfExactlyTheLimitIsRead)
{
    // 15 bytes of first line and 4 MB less 15 of filling make exactly 4 MB: the limit itself is
    // still allowed.
    const std::string four_mb = "FONT 12 Arial\r\n" + std::string(4 * 1024 * 1024 - 15, '#');
    write_file("default.clk", four_mb);
    std::string bytes;
    EXPECT_TRUE(read_script_bytes("default.clk", bytes));
    EXPECT_EQ(four_mb, bytes);
    EXPECT_TRUE(captioned_box_texts().empty());
}

// A save whose bytes were worked out from what the script held earlier (the
// evening's window) is refused once the script changed on disk since.
TEST_F(Rewriter, ScriptChangedSinceItWasReadIsNotOverwritten)
{
    write_sound("TUNES\\start.wav");
    // The three texts differ in one line each: new_bytes is read_then with the round at 24 instead
    // of 20, while changed has another font. Writing new_bytes over changed would silently bring
    // back FONT 12 Arial, which is the loss this check prevents.
    const std::string read_then = lf({"FONT 12 Arial", "TUNE START TUNES\\start.wav", "END PRO", "ROUND 20 5 1 2", "END"});
    const std::string changed = lf({"FONT 14 Verdana", "TUNE START TUNES\\start.wav", "END PRO", "ROUND 20 5 1 2", "END"});
    const std::string new_bytes = lf({"FONT 12 Arial", "TUNE START TUNES\\start.wav", "END PRO", "ROUND 24 5 1 2", "END"});
    const std::string changed_box =
        "Fout: Het script is gewijzigd sinds dit venster openging.\nEr is niets opgeslagen; open het venster opnieuw.";
    struct Case {
        const char* what;
        std::string on_disk;
        // The bytes the caller worked from, or null to skip the comparison. The whole content is
        // compared, so one extra line end is enough to refuse.
        const std::string* expected;
        int result;
        std::string after;
        std::vector<std::string> boxes;
    } const cases[] = {
        {"unchanged: saved", read_then, &read_then, 0, new_bytes, {}},
        {"changed on disk: refused", changed, &read_then, -1, changed, {changed_box}},
        {"only a line end changed: refused", read_then + "\n", &read_then, -1, read_then + "\n", {changed_box}},
        {"nothing expected: saved over whatever is there", changed, nullptr, 0, new_bytes, {}},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        load_default_script(c.on_disk);
        fake.boxes.clear(); // what the load check says is not this test's
        platform_send_command(IDM_BEGIN_SESSION);
        // With a session running the script is open. A refusal must come before that stream is
        // closed, so the very same pointer is expected afterwards; after a successful save the
        // script is opened anew, so the pointer is not checked then.
        std::FILE* const interpreter_stream = app.script_file;
        EXPECT_EQ(c.result, replace_script_bytes("default.clk", new_bytes, c.expected)) << c.what;
        EXPECT_EQ(c.after, read_file("default.clk")) << c.what;
        EXPECT_EQ(c.boxes, captioned_box_texts()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(temporary_script)) << c.what;
        if (c.result != 0) {
            EXPECT_EQ(interpreter_stream, app.script_file) << c.what << ": the session's script untouched";
        }
    }
}

// The rounds save replaces a script it read before; each refusal is one box.
TEST_F(Rewriter, ReplaceRefusesWithOneBox)
{
    const std::string bytes = lf({"END PRO", "ROUND 24 5 1 2", "END"});
    struct Case {
        const char* what;
        const char* script;
        std::string content; // "" for no file
        bool read_only;
        std::string box;
    } const cases[] = {
        {"missing", "default.clk", "", false, "default.clk: file niet gevonden"},
        {"none chosen", "", "", false, ": Selecteer eerst een script"},
        {"UTF-16", "default.clk", std::string("\xFF\xFE" "E\0N\0D\0", 8), false,
         "default.clk: Dit script is als Unicode (UTF-16) opgeslagen en kan niet gelezen worden.\n"
         "Open het in Kladblok, kies Bestand > Opslaan als, zet Codering op ANSI of UTF-8 en sla het op."},
        {"write-protected", "default.clk", "END\n", true,
         "Fout: default.clk is alleen-lezen.\nDe instellingen zijn niet opgeslagen."},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        reset_fake_and_state();
        fs::remove("default.clk");
        if (!c.content.empty()) write_file("default.clk", c.content);
        if (c.read_only) fs::permissions("default.clk", fs::perms::owner_write, fs::perm_options::remove);
        // Where there is a file, its own content is passed as expected, so the refusal cannot come
        // from the check for a changed script but only from the reason the case names.
        const std::string* expected = c.content.empty() ? nullptr : &c.content;
        EXPECT_EQ(-1, replace_script_bytes(c.script, bytes, expected)) << c.what;
        EXPECT_EQ(std::vector<std::string>{c.box}, captioned_box_texts()) << c.what;
        // For the two cases without a file this relies on read_file giving an empty text when
        // there is nothing to read, so it also shows that the save did not create one.
        EXPECT_EQ(c.content, read_file("default.clk")) << c.what;
        EXPECT_FALSE(fs::exists(temporary_script)) << c.what;
        if (c.read_only) fs::permissions("default.clk", fs::perms::owner_write, fs::perm_options::add);
    }
}

// A save during a session: the session reads on in the saved script, from
// the round it is in, as if the script had always been so.
const char* const three_round_script =
    "# drie ronden\n"
    "COLOR FGDA 1 2 3\n"
    "TUNE START TUNES\\start.wav\n"
    "END PRO\n"
    "ROUND 0:10 0:04 0:02 0:03\n"
    "COLOR FGDA 9 9 9\n"
    "ROUND 0:20 0:04 0:02 0:03\n"
    "ROUND 0:30 0:04 0:02 0:03\n"
    "END\n";

TEST_F(Rewriter, SessionReadsOnInTheSavedScript)
{
    // The session finds its place by counting rounds in the saved script, not by a position in the
    // file, so lines may be added or removed before it. In round 1, reading goes on after the
    // first ROUND, so COLOR FGDA 7 7 7 counts, and round 2 lasts 25. The prologue is not read
    // again: the CR script has no COLOR line at all, yet the text keeps 1 2 3 from the old one.
    struct Case {
        const char* what;
        int in_round;
        std::string saved;
        int next_round; // 0: the evening ended
        int next_length;
        // Red is in the lowest byte, so COLOR FGDA 1 2 3 gives 0x030201.
        Colorref round_text; // after the next round began
    } const cases[] = {
        {"in round 1: the line between the rounds and round 2 come from the saved script", 1,
         lf({"# drie ronden", "COLOR FGDA 1 2 3", "END PRO", "ROUND 0:10 0:04 0:02 0:03", "COLOR FGDA 7 7 7",
             "ROUND 0:25 0:04 0:02 0:03", "ROUND 0:30 0:04 0:02 0:03", "END"}),
         2, 25, 0x070707},
        {"in round 2: round 3 next", 2,
         lf({"# drie ronden", "COLOR FGDA 1 2 3", "END PRO", "ROUND 0:10 0:04 0:02 0:03", "COLOR FGDA 9 9 9",
             "ROUND 0:20 0:04 0:02 0:03", "ROUND 0:35 0:04 0:02 0:03", "END"}),
         3, 35, 0x090909},
        {"a longer prologue is not read again", 1,
         lf({"# drie ronden", "COLOR FGDA 1 2 3", "WEB 8080", "FONT 12 Arial", "END PRO", "ROUND 0:10 0:04 0:02 0:03",
             "ROUND 0:20 0:04 0:02 0:03", "ROUND 0:30 0:04 0:02 0:03", "END"}),
         2, 20, 0x030201},
        {"fewer rounds than were played: END ends the evening, what follows it is never read", 2,
         lf({"# een ronde", "END PRO", "ROUND 0:10 0:04 0:02 0:03", "END", "BOGUS na het einde"}), 0, 0, 0},
        {"in the last round: END ends the evening", 3, three_round_script, 0, 0, 0},
        {"CR line ends and a byte order mark", 1,
         "\xEF\xBB\xBF" + joined({"END PRO", "ROUND 0:10 0:04 0:02 0:03", "ROUND 0:40 0:04 0:02 0:03", "END"}, "\r"), 2,
         40, 0x030201},
    };
    write_sound("TUNES\\start.wav");
    for (const Case& c : cases) {
        reset_fake_and_state();
        load_default_script(three_round_script);
        fake.boxes.clear(); // what the load check says is not this test's
        platform_send_command(IDM_BEGIN_SESSION);
        // Beginning the session starts round 1, so one command fewer than the wanted round is
        // sent: none for round 1, two for round 3.
        for (int round = 1; round < c.in_round; ++round) platform_send_command(IDM_NEXT_ROUND);
        // From a wrong round the save would resume at another place and every check below would
        // mislead, so the test stops instead.
        ASSERT_EQ(c.in_round, app.round_number) << c.what;

        // Null for the expected bytes: the cases are about resuming, not about a script that
        // changed meanwhile.
        EXPECT_EQ(0, replace_script_bytes("default.clk", c.saved, nullptr)) << c.what;
        EXPECT_EQ(c.saved, read_file("default.clk")) << c.what;
        EXPECT_NE(nullptr, app.script_file) << c.what << ": open at its place";
        EXPECT_EQ(c.in_round, app.round_number) << c.what;

        platform_send_command(IDM_NEXT_ROUND); // as at the end of the pause
        if (c.next_round) {
            EXPECT_EQ(1, app.session_running) << c.what;
            EXPECT_EQ(c.next_round, app.round_number) << c.what;
            EXPECT_EQ(c.next_length, app.round_length) << c.what;
            EXPECT_EQ(c.round_text, app.color_round_text) << c.what;
        } else {
            EXPECT_EQ(0, app.session_running) << c.what;
            EXPECT_EQ(nullptr, app.script_file) << c.what;
        }
        // No box means that BOGUS after END was not read, as it would have been reported as a
        // syntax error.
        EXPECT_TRUE(captioned_box_texts().empty()) << c.what;
        // WEB 8080 in the longer prologue must have no effect during the session: it only counts
        // at the next load.
        EXPECT_TRUE(fake.web_calls.empty()) << c.what;
    }
}

// A save that wrote nothing, or could not move its version into place,
// leaves the session reading on in the script as it was.
TEST_F(Rewriter, FailedSaveLeavesTheSessionAtItsPlace)
{
    struct Case {
        const char* what;
        bool no_room;
        bool refuse_replace;
        std::string box;
    } const cases[] = {
        {"no temporary file", true, false, "???: maken hulpfile "},
        {"the move refused", false, true, "Fout: Opslaan in "},
    };
    write_sound("TUNES\\start.wav");
    for (const Case& c : cases) {
        reset_fake_and_state();
        std::filesystem::remove(temporary_script);
        load_default_script(three_round_script);
        fake.boxes.clear(); // what the load check says is not this test's
        platform_send_command(IDM_BEGIN_SESSION);
        // An absolute path here, so the boxes hold the full path and are compared by their first
        // words only.
        copy_text(app.script_path, std::filesystem::absolute("default.clk").string().c_str());
        // Set after the script was loaded and the session begun, so that only the save meets the
        // refusal.
        fake.refuse_create = c.no_room;
        fake.refuse_replace = c.refuse_replace;
        // F2 inside the message: the script is open again already.
        int round_in_box = 0;
        // A message box lets other commands through while it is open, so the next round may begin
        // before the save returns. The handler does just that and notes the round; a script
        // reopened only after the message would leave the session nothing to read at this point.
        fake.on_message_box = [&round_in_box](const MessageBoxCall&) {
            platform_send_command(IDM_NEXT_ROUND);
            round_in_box = app.round_number;
            return ANSWER_OK;
        };
        EXPECT_EQ(-1, replace_script_bytes(app.script_path, "END PRO\nROUND 0:50 0 0 0\nEND\n", nullptr)) << c.what;
        // An assertion that stops the test, because the next line reads the first box and there
        // has to be one.
        ASSERT_EQ(1u, captioned_box_texts().size()) << c.what;
        EXPECT_EQ(0u, captioned_box_texts()[0].find(c.box)) << c.what << ": " << captioned_box_texts()[0];
        EXPECT_EQ(three_round_script, read_file("default.clk")) << c.what;
        EXPECT_EQ(2, round_in_box) << c.what;
        // The refused version has a round of 0:50, so 20 shows that the round came from the old
        // script.
        EXPECT_EQ(20, app.round_length) << c.what << ": round 2 of the script as it was";
        // The handler holds a reference to round_in_box, which ends with this turn of the loop,
        // and it would also advance the round at any later box.
        fake.on_message_box = nullptr;
        platform_send_command(IDM_NEXT_ROUND);
        EXPECT_EQ(3, app.round_number) << c.what;
    }
}

// A virus scanner or an indexer reading the script as it is saved holds it
// for a moment: the move is tried again a few times, briefly, before the save
// is called failed.
TEST_F(Rewriter, AScriptHeldForAMomentIsSavedAllTheSame)
{
    // Five attempts in all with a pause between two of them, so four pauses at most. Four refusals
    // still succeed on the fifth attempt; five refusals fail, and no pause follows the last
    // attempt since nothing is tried after it.
    struct Case {
        int refused;   // replaces the file system refuses before it lets one through
        bool saved;
        size_t pauses; // of 50 ms each
    } const cases[] = {
        {0, true, 0},
        {1, true, 1},
        {4, true, 4},
        {5, false, 4},
    };
    const std::string saved = lf({"END PRO", "ROUND 0:50 0 0 0", "END"});
    for (const Case& c : cases) {
        reset_fake_and_state();
        load_default_script(three_round_script);
        fake.boxes.clear(); // what the load check says is not this test's
        fake.refuse_replaces = c.refused;
        EXPECT_EQ(c.saved ? 0 : -1, replace_script_bytes("default.clk", saved, nullptr)) << c.refused;
        EXPECT_EQ(c.saved ? saved : three_round_script, read_file("default.clk")) << c.refused;
        // The count comes first and the value second: {4, true, 4} expects four pauses of 50. The
        // fake only notes them, so a pause too many or of another length shows up as well.
        EXPECT_EQ(fake.pauses, std::vector<int>(c.pauses, 50)) << c.refused;
        EXPECT_EQ(c.saved ? 0u : 1u, captioned_box_texts().size()) << c.refused;
        EXPECT_FALSE(std::filesystem::exists(temporary_script)) << c.refused;
    }
}

// A new script (the evening saved under another name) goes through the same
// temporary file and move.
TEST_F(Rewriter, NewScriptIsWrittenWholeOrNotAtAll)
{
    const std::string bytes = crlf({"# nieuw", "END PRO", "ROUND 24:00 5:00 1:00 2:00", "END"});
    // write_script_file answers true or false, unlike the 0 and -1 of the other saves. It needs no
    // file to be there beforehand, but an existing one gets the same care: it is replaced whole,
    // or kept when it is write-protected.
    struct Case {
        const char* what;
        const char* path;
        std::string before; // "" when there is no file
        bool read_only;
        bool result;
        std::string box;
    } const cases[] = {
        {"a new file", "nieuw.clk", "", false, true, ""},
        {"over an existing file", "nieuw.clk", "oud", false, true, ""},
        {"in a folder", "avond/nieuw.clk", "", false, true, ""},
        {"write-protected", "nieuw.clk", "oud", true, false,
         "Fout: nieuw.clk is alleen-lezen.\nHet script is niet opgeslagen."},
        {"a folder of that name", "TUNES", "", false, false, "Fout: Opslaan in TUNES mislukt"},
        {"no name", "", "", false, false, "Fout: Opslaan in  mislukt"},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        reset_fake_and_state();
        // Several cases write nieuw.clk, and the first is only a new file if nothing is left under
        // that name.
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        // Has to exist as a folder for the case that tries to save a script under this name; avond
        // is the folder the nested path goes into.
        fs::create_directory("TUNES");
        fs::create_directory("avond");
        if (!c.before.empty()) write_file(c.path, c.before);
        if (c.read_only) fs::permissions(c.path, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_EQ(c.result, write_script_file(c.path, bytes)) << c.what;
        if (c.result) {
            EXPECT_EQ(bytes, read_file(c.path)) << c.what;
        }
        // A failed save must leave the old text. The cases without one are skipped, as their paths
        // name a folder or nothing at all.
        if (!c.result && !c.before.empty()) {
            EXPECT_EQ(c.before, read_file(c.path)) << c.what;
        }
        EXPECT_EQ(c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box}, captioned_box_texts())
            << c.what;
        EXPECT_FALSE(fs::exists(temporary_script)) << c.what;
        if (c.read_only) fs::permissions(c.path, fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST(RelativePath, InsideTheWorkingFolderOnly)
{
    // Makes a working folder of 203 characters and a picked path of 209, which must still be
    // compared in full: a comparison cut short would leave the path absolute or cut it in the
    // wrong place.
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
        // Changes the buffer in place. The result is never longer than what was picked, and a path
        // outside the working folder stays as it is.
        make_relative_to_work_dir(path);
        EXPECT_EQ(c.stored, path) << c.what;
    }
}

} // namespace
