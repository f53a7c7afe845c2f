// Every dialog of the clock fits at 96, 120, 144 and 192 dpi: each control
// inside the dialog's client area, inside the group box it stands in and clear
// of every group box's frame, and the repeated controls of a column in line.
// The dialogs are laid out by the system itself in e2e_dialog_fit.exe, started
// once per DPI (Wine reads LogPixels when a program starts); the planted
// dialogs show that the check names each kind of fault.
#include "log_pixels.h"
#include "driver.h"
#include "e2e_scenario.h"
#include "planted_dialogs.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {


struct DpiCase {
    const char* name;
    DWORD dpi;
};

void PrintTo(const DpiCase& c, std::ostream* out) { *out << c.name; }

// What the probe printed: the DPI it ran at, and for each module and dialog
// its problems, each "KIND CONTROL-ID details".
struct Layout {
    int dpi = 0;
    std::map<std::string, std::map<int, std::vector<std::string>>> modules;
};

Layout parse_layout(const std::string& output)
{
    Layout layout;
    std::istringstream lines(output);
    std::string line, module;
    int dialog = 0;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("dpi ", 0) == 0) {
            layout.dpi = std::stoi(line.substr(4));
        } else if (line.rfind("module ", 0) == 0) {
            module = line.substr(7);
            layout.modules[module];
        } else if (line.rfind("dialog ", 0) == 0) {
            dialog = std::stoi(line.substr(7));
            layout.modules[module][dialog];
        } else if (line.rfind("  ", 0) == 0) {
            layout.modules[module][dialog].push_back(line.substr(2));
        }
    }
    return layout;
}

// "on-group-frame 101 ..." -> "on-group-frame 101": the kind and the control.
std::string kind_and_control(const std::string& problem)
{
    const size_t first = problem.find(' ');
    return problem.substr(0, first == std::string::npos ? first : problem.find(' ', first + 1));
}

class DialogFit : public ::testing::TestWithParam<DpiCase> {
protected:
    void SetUp() override
    {
        if (!in_batch("stand-ins")) {
            GTEST_SKIP() << "runs in the stand-ins batch (tests/e2e/run.sh)";
        }
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(set_log_pixels(GetParam().dpi));
        dpi_set = true;
    }
    void TearDown() override
    {
        if (dpi_set) {
            EXPECT_TRUE(set_log_pixels(96)) << "LogPixels was not put back";
        }
    }

    // The probe run on module, its output parsed; the DPI it ran at checked.
    Layout probe(const std::string& module)
    {
        const std::string out = folder.full("layout.txt");
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE file = CreateFileA(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, file) << out;
        if (file == INVALID_HANDLE_VALUE) return {};
        const std::string exe = beside_test_program("e2e_dialog_fit.exe");
        std::string command_line = "\"" + exe + "\" \"" + module + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = file;
        startup.hStdError = file;
        PROCESS_INFORMATION process{};
        const bool started = CreateProcessA(exe.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                            nullptr, &startup, &process) != 0;
        CloseHandle(file);
        EXPECT_TRUE(started) << exe;
        if (!started) return {};
        const bool ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
        if (!ended) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_TRUE(ended) << "e2e_dialog_fit.exe did not end";
        const std::string output = read_file(out);
        Layout layout = parse_layout(output);
        EXPECT_EQ(layout.dpi, static_cast<int>(GetParam().dpi)) << output;
        return layout;
    }

    TempFolder folder;
    bool dpi_set = false;
};

TEST_P(DialogFit, EveryDialogOfTheClockFits)
{
    const std::string exe = program_under_test();
    const Layout layout = probe(exe);
    ASSERT_EQ(layout.modules.count(exe), 1u);
    const std::map<int, std::vector<std::string>>& dialogs = layout.modules.at(exe);
    std::vector<int> ids;
    for (const auto& [id, problems] : dialogs) {
        ids.push_back(id);
        EXPECT_EQ(problems, std::vector<std::string>{}) << "dialog " << id << " at " << GetParam().dpi << " dpi";
    }
    std::vector<int> expected = {IDD_ABOUT, IDD_PALETTE, IDD_SIGNALS, IDD_NETWORK, IDD_EVENING, IDD_ROOM_MESSAGE};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected) << "every dialog of the resources is looked at";
}

// Each planted dialog with the faults the check must name: the kind and the
// control (-1 for a group box).
struct PlantedCase {
    int dialog;
    std::vector<std::string> found;
};

const PlantedCase planted_cases[] = {
    // Groups, a column, an edit field and a combo box (its closed height
    // counts, not its list's) laid out with room: nothing to name.
    {PLANTED_FITS, {}},
    // The path fields of the signals dialog as they were.
    {PLANTED_PAST_RIGHT_EDGE, {"outside-dialog 101"}},
    {PLANTED_PAST_BOTTOM, {"outside-dialog 1"}},
    // OK on the group's bottom line, as in the signals dialog.
    {PLANTED_ON_GROUP_BOTTOM, {"on-group-frame 1"}},
    // A field that starts left of its group and runs into it.
    {PLANTED_ACROSS_GROUP_SIDE, {"on-group-frame 101"}},
    // Two group boxes one unit over each other: each crosses the other.
    {PLANTED_GROUPS_SHARE_EDGE, {"on-group-frame -1", "on-group-frame -1"}},
    // A button over the group's caption.
    {PLANTED_UNDER_CAPTION, {"on-group-frame 101"}},
    // The third Test button two units left of the others, as in the palette dialog.
    {PLANTED_OUT_OF_LINE, {"out-of-line 101", "out-of-line 102"}},
    // A button against the group's right side from outside.
    {PLANTED_NEAR_GROUP_SIDE, {"on-group-frame 101"}},
};

TEST_P(DialogFit, PlantedFaultsAreNamed)
{
    const Layout layout = probe("self");
    ASSERT_EQ(layout.modules.count("self"), 1u);
    const std::map<int, std::vector<std::string>>& dialogs = layout.modules.at("self");
    for (const PlantedCase& c : planted_cases) {
        SCOPED_TRACE("planted dialog " + std::to_string(c.dialog));
        ASSERT_EQ(dialogs.count(c.dialog), 1u);
        std::vector<std::string> found;
        for (const std::string& problem : dialogs.at(c.dialog))
            found.push_back(kind_and_control(problem));
        EXPECT_EQ(found, c.found) << ::testing::PrintToString(dialogs.at(c.dialog));
    }
}

const DpiCase dpi_cases[] = {{"at_96_dpi", 96}, {"at_120_dpi", 120}, {"at_144_dpi", 144}, {"at_192_dpi", 192}};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogFit, ::testing::ValuesIn(dpi_cases),
                         [](const ::testing::TestParamInfo<DpiCase>& info) { return info.param.name; });

} // namespace
