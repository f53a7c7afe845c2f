// One clock per working folder: the lock's name for every spelling of a
// folder, and what a copy does when it gets the lock, when another copy holds
// it, and when the system gives none.
#include "app/one_clock.h"
#include "core/platform.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OneClock : public ::testing::Test {
protected:
    void SetUp() override { reset_fake_and_state(); }
};

// Spellings of one folder: one lock.
TEST(FolderLockName, EverySpellingOfAFolderIsOneLock)
{
    const std::string usual = folder_lock_name("C:\\Users\\Club\\Documents\\Tafeltempo");
    const char* const spellings[] = {
        "c:\\users\\club\\documents\\tafeltempo",   // another case
        "C:/Users/Club/Documents/Tafeltempo",       // forward slashes
        "C:\\Users\\Club\\Documents\\Tafeltempo\\", // a separator at the end
        "C:\\Users\\Club\\Documents\\Tafeltempo\\\\",
    };
    for (const char* spelling : spellings) EXPECT_EQ(usual, folder_lock_name(spelling)) << spelling;
}

// Other folders, a drive's root among them: each a lock of its own.
TEST(FolderLockName, OtherFoldersAreOtherLocks)
{
    const std::vector<std::string> folders = {
        "C:\\Club", "C:\\Club2", "D:\\Club", "C:\\Club\\Avond", "C:\\", "D:\\", "\\\\server\\club", "",
        "C:\\CLUB\xC3\x89",                     // a letter beyond ASCII, as the system folded it
        std::string(5000, 'A'),                 // a path far longer than a name may be
    };
    std::vector<std::string> names;
    for (const std::string& folder : folders) {
        const std::string name = folder_lock_name(folder);
        for (const std::string& other : names) EXPECT_NE(other, name) << folder;
        names.push_back(name);
        // A kernel object's name: short, and no backslash, which would name a namespace.
        EXPECT_EQ(name.find('\\'), std::string::npos) << name;
        EXPECT_EQ(name.rfind("Tafeltempo-werkmap-", 0), 0u) << name;
        EXPECT_EQ(name.size(), names.front().size()) << name;
    }
    // "C:\" keeps its separator: it is not the drive's current folder "C:".
    EXPECT_NE(folder_lock_name("C:\\"), folder_lock_name("C:"));
}

TEST_F(OneClock, TheFirstCopyClaimsItsFolderAndRunsQuietly)
{
    fake.work_folder_path = "C:\\CLUB";
    EXPECT_TRUE(claim_work_folder());
    EXPECT_EQ(fake.locks_claimed, std::vector<std::string>{folder_lock_name("C:\\CLUB")});
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_TRUE(fake.fronted_clocks.empty());
}

// A second copy in the folder: the box, then that clock to the front (this
// copy still has the foreground for its box), and it is to end; it has read,
// started and asked nothing else.
TEST_F(OneClock, ASecondCopyInTheFolderSaysSoFrontsTheClockAndEnds)
{
    fake.work_folder_path = "C:\\CLUB";
    const std::string name = folder_lock_name("C:\\CLUB");
    fake.locks_held_elsewhere = {name};
    std::vector<std::string> fronted_while_box_open;
    fake.on_message_box = [&](const MessageBoxCall&) {
        fronted_while_box_open = fake.fronted_clocks;
        return ANSWER_OK;
    };
    EXPECT_FALSE(claim_work_folder());
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].text, "Tafeltempo draait al in deze map.");
    EXPECT_EQ(fake.boxes[0].caption, "Tafeltempo");
    EXPECT_EQ(fake.boxes[0].style, BOX_OK | BOX_ICONINFORMATION);
    EXPECT_TRUE(fronted_while_box_open.empty());
    EXPECT_EQ(fake.fronted_clocks, std::vector<std::string>{name});
    EXPECT_TRUE(fake.locks_claimed.empty());
    EXPECT_TRUE(fake.commands.empty()) << "no script loaded, no session record offered";
    EXPECT_TRUE(fake.web_calls.empty()) << "no page server";
}

// Another folder's clock is no reason to stop; nor is a system without locks.
TEST_F(OneClock, AnotherFoldersClockOrNoLockAtAllLetsTheClockRun)
{
    struct Case {
        const char* what;
        std::string held;
        bool lock_fails;
    };
    const Case cases[] = {
        {"a clock runs in another folder", folder_lock_name("C:\\ANDERE CLUB"), false},
        {"the system gives no lock", "", true},
    };
    for (const Case& c : cases) {
        reset_fake_and_state();
        fake.work_folder_path = "C:\\CLUB";
        fake.locks_held_elsewhere = {c.held};
        fake.lock_fails = c.lock_fails;
        EXPECT_TRUE(claim_work_folder()) << c.what;
        EXPECT_TRUE(fake.boxes.empty()) << c.what;
        EXPECT_TRUE(fake.fronted_clocks.empty()) << c.what;
    }
}

} // namespace
