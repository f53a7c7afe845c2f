// The fixture every end-to-end scenario derives from: the scratch folders, the
// clock's start and the end-of-scenario check on the stand-ins.
#include "e2e_scenario.h"
#include "person_steps.h"
#include "rects.h"

namespace {

// What the stand-ins run as; none may outlive a scenario. Wine's own browser
// and explorer would be started if a registration were not taken.
const char* const STAND_IN_PROGRAMS[] = {"e2e_shell_standin.exe", "e2e_player.exe", "notepad.exe",
                                         "winebrowser.exe", "iexplore.exe"};

// Names are compared exactly, capitals included. A program that runs twice is listed twice, so the
// failure text shows how many were left.
std::vector<std::string> stand_ins_running()
{
    std::vector<std::string> left;
    for (const std::string& name : running_programs())
        for (const char* stand_in : STAND_IN_PROGRAMS)
            if (name == stand_in) left.push_back(name);
    return left;
}

// The Notepad the program is to start, quoted: notepad.exe in system32 of the Windows folder.
std::string quoted_notepad()
{
    char windir[MAX_PATH] = "";
    // The call gives the length when the value fits, the size needed when it does not, and 0 when
    // the variable is not set. The last two cases fall back to C:\windows.
    const DWORD n = GetEnvironmentVariableA("windir", windir, sizeof windir);
    std::string quoted = "\"";
    quoted += n > 0 && n < sizeof windir ? windir : "C:\\windows";
    quoted += "\\system32\\notepad.exe\"";
    return quoted;
}

// The search goes on behind the text just put in, so a replacement that contains the searched text
// is not replaced again and the loop ends. The searched text must not be empty.
void replace_all(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The record names the round that runs: its line "round N".
bool round_on_record(const TempFolder& folder, int round)
{
    // The line end belongs to the search: without it "round 1" would also be found in "round 10".
    return folder.read(SESSION_RECORD).find("round " + std::to_string(round) + "\r\n") != std::string::npos;
}

} // namespace

// True only if the variable holds exactly this name. Not set, empty or too long for the buffer all
// count as no.
bool in_batch(const char* batch)
{
    char name[32] = "";
    const DWORD n = GetEnvironmentVariableA("TAFELTEMPO_E2E_BATCH", name, sizeof name);
    return n > 0 && n < sizeof name && std::string(name) == batch;
}

void EndToEndScenario::SetUp()
{
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(elsewhere.ok());
}

void EndToEndScenario::TearDown()
{
    clock.close();
    std::vector<std::string> left;
    wait_until([&] {
        left = stand_ins_running();
        return left.empty();
    });
    // The wait's own result is not used: comparing the last list with an empty one names the
    // programs that stayed.
    EXPECT_EQ(left, std::vector<std::string>{}) << "launched programs still running after the scenario";
}

// Returns once the window exists, which may be before it is visible. A failed assertion leaves
// only this function, so callers ask HasFatalFailure() before they go on.
void EndToEndScenario::launch(std::source_location where)
{
    const auto trace = called_from(where);
    const std::string exe = program_under_test();
    // Checked apart from the start, so a wrong path is not taken for a program that fails to run.
    ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES) << "no program at " << exe;
    ASSERT_TRUE(clock.start(exe, folder.path(), folder.full(PLAYER_LOG), folder.full(SHELL_LOG))) << exe;
    ASSERT_TRUE(clock.wait_for_window()) << "no window of class tafeltempo";
}

void EndToEndScenario::launch_visible(std::source_location where)
{
    const auto trace = called_from(where);
    launch();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clock.wait_visible()) << "the window never became visible";
}

void EndToEndScenario::launch_with_script(const std::string& script, std::source_location where)
{
    const auto trace = called_from(where);
    // The script and its sound have to be in the folder before the launch, so that they are there
    // when the clock starts.
    ASSERT_TRUE(folder.write("default.clk", script));
    ASSERT_TRUE(folder.write_sound("TUNES\\start.wav"));
    launch_visible();
}

void EndToEndScenario::launch_into_round_one(const std::string& script, std::source_location where)
{
    const auto trace = called_from(where);
    launch_with_script(script);
    if (HasFatalFailure()) return;
    // The window shows before its creation has posted the offer to resume;
    // Enter must come after that offer, which removes the record of a
    // session already running. A sent message returns once creation is over.
    DWORD_PTR answer = 0;
    // The timeout makes a clock that hangs fail the scenario instead of blocking it. Only the
    // call's success counts; the answer is not looked at.
    ASSERT_TRUE(SendMessageTimeoutA(clock.window(), WM_NULL, 0, 0, SMTO_NORMAL, DEFAULT_WAIT_MS, &answer));
    clock.post_key_up(VK_RETURN);
    ASSERT_TRUE(wait_until([&] { return clock.title().find("RONDE 1") != std::string::npos; })) << clock.title();
    // The title alone is not enough: a scenario may kill the clock right after this and count on
    // the record being in the folder.
    ASSERT_TRUE(wait_until([&] { return round_on_record(folder, 1); })) << "round 1 is on record:\n"
                                                                          << folder.read(SESSION_RECORD);
}

void EndToEndScenario::launch_into_round_two(const std::string& script, std::source_location where)
{
    const auto trace = called_from(where);
    launch_into_round_one(script);
    if (HasFatalFailure()) return;
    // F2 goes to the next round, so round 2 comes without waiting for round 1 to run out. It is
    // sent only once round 1 is both in the title and on record.
    clock.post_key_up(VK_F2);
    ASSERT_TRUE(wait_until([&] { return clock.title().find("RONDE 2") != std::string::npos; })) << clock.title();
    ASSERT_TRUE(wait_until([&] { return round_on_record(folder, 2); })) << "round 2 is on record:\n"
                                                                          << folder.read(SESSION_RECORD);
}

// Waits until both rectangles are right in the same look, then compares them as text, so that a
// failure prints the numbers.
void EndToEndScenario::is_back(const RECT& window_before, const RECT& client_before, std::source_location where)
{
    const auto trace = called_from(where);
    RECT window{}, client{};
    wait_until([&] {
        window = clock.window_rect();
        client = clock.client_rect();
        return same_rect(window, window_before) && same_rect(client, client_before);
    });
    EXPECT_EQ(describe(window), describe(window_before)) << "the window's place and size";
    EXPECT_EQ(describe(client), describe(client_before)) << "the client area: frame and menu back";
}

// A wrong title is noted as a failure that does not stop the test; the result lets the caller
// decide whether to go on.
bool EndToEndScenario::shows_title(const std::string& expected, std::source_location where) const
{
    const auto trace = called_from(where);
    std::string now;
    wait_until([&] {
        now = clock.title();
        return now == expected;
    });
    EXPECT_EQ(now, expected);
    return now == expected;
}

// Keys, commands and ticks are posted without waiting for their effect. Where a step depends on
// the one before, a pace (in milliseconds) or a heard step has to stand between them.
void EndToEndScenario::take(const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::key: clock.post_key_up(step.value); break;
        case Step::command: clock.post_command(step.value); break;
        case Step::tick: clock.post_tick(); break;
        case Step::pace: Sleep(static_cast<DWORD>(step.value)); break;
        case Step::heard:
            // The value is a total, not a number of new sounds: 2 waits until the whole list holds
            // two. If they do not come the steps still go on, and it is left to the scenario's own
            // checks to notice.
            wait_until([&] { return sounds_started().size() >= static_cast<size_t>(step.value); });
            break;
        }
    }
}

std::vector<std::string> EndToEndScenario::full_paths(const std::vector<std::string>& relatives) const
{
    std::vector<std::string> paths;
    for (const std::string& relative : relatives)
        paths.push_back(folder.full(relative));
    return paths;
}

// Fills in the places known only at run time, so expected texts can be written as constants:
// "{work}\default.clk" becomes the full path in the scratch folder. Other text in braces stays as
// it is.
std::string EndToEndScenario::expand(std::string text) const
{
    replace_all(text, "{work}", folder.path());
    replace_all(text, "{elsewhere}", elsewhere.path());
    replace_all(text, "{notepad}", quoted_notepad());
    return text;
}

bool EndToEndScenario::covers_monitor(const RECT& monitor, std::source_location where) const
{
    const auto trace = called_from(where);
    // Client coordinates start at 0,0 wherever the monitor lies: one from 1920 to 3840 across and
    // 0 to 1080 down expects a client area of 0 0 1920 1080.
    const RECT client_expected = {0, 0, monitor.right - monitor.left, monitor.bottom - monitor.top};
    RECT window{}, client{};
    wait_until([&] {
        window = clock.window_rect();
        client = clock.client_rect();
        // Both must match exactly. The window's rectangle alone would also fit a window that still
        // has its frame or menu; these show as a smaller client area.
        return same_rect(window, monitor) && same_rect(client, client_expected);
    });
    EXPECT_EQ(describe(window), describe(monitor)) << "the window's rectangle";
    EXPECT_EQ(describe(client), describe(client_expected)) << "the client area: no frame, no menu";
    EXPECT_FALSE(IsIconic(clock.window())) << "the clock is minimised";
    return same_rect(window, monitor) && same_rect(client, client_expected);
}
