// A scenario that reads the clock's page server from Linux, as a phone's
// browser would: its /state, and waiting until a field reads what it should.
// It runs in run.sh's batch stand-ins.
#pragma once

#include "e2e_scenario.h"
#include "linux_command.h"
#include "page_state.h"

#include <source_location>
#include <string>

template <typename Scenario>
class PageScenario : public Scenario {
protected:
    explicit PageScenario(std::string base) : page_base(std::move(base)) {}

    void SetUp() override
    {
        Scenario::SetUp();
        if (this->HasFatalFailure()) return;
        if (!in_batch("stand-ins")) GTEST_SKIP() << "runs in run.sh's batch stand-ins";
    }

    // The page's /state as curl gets it, run in the working folder.
    std::string state() const
    {
        return linux_output("curl -s -m 5 " + page_base + "/state", this->folder.path());
    }

    // Waits until the state's field reads expected.
    bool state_shows(const std::string& name, const std::string& expected,
                     std::source_location where = std::source_location::current())
    {
        return state_field_shows([&] { return state(); }, name, expected, where);
    }

    // The clock started with script beside TUNES\start.wav, its page answering.
    void launch_page_clock(const std::string& script, std::source_location where = std::source_location::current())
    {
        const auto trace = called_from(where);
        this->launch_with_script(script);
        if (this->HasFatalFailure()) return;
        ASSERT_TRUE(page_answers()) << "the page server is not answering";
    }

    // After a launch: the page server answers, the clock idle.
    bool page_answers(std::source_location where = std::source_location::current())
    {
        return state_shows("state", "idle", where);
    }

    const std::string page_base; // "http://127.0.0.1:port"
};
