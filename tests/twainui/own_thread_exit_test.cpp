// A host without a Qt application returns from main while the library's own
// UI thread still runs. Every Qt object of that thread must go on that thread
// before the process tears Qt down: the host exits normally with its status 0
// and Qt never warns about objects touched from another thread. The dialogs
// go quietly: nothing reaches the host's result callable after main.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct HostRun
{
    int waitStatus = -1;
    std::string output;
};

HostRun runHost(const std::string& state)
{
    HostRun run;
    const std::string command = std::string("exec '") + EXIT_HOST_PATH + "' " + state + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[512];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    run.waitStatus = ::pclose(pipe);
    return run;
}

} // namespace

class OwnThreadExit : public ::testing::TestWithParam<const char*>
{
};

TEST_P(OwnThreadExit, HostExitsCleanlyWithTheDialogInThisState)
{
    // The tear-down race does not lose every time: a few runs per state.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const HostRun run = runHost(GetParam());
        SCOPED_TRACE(run.output);
        ASSERT_TRUE(WIFEXITED(run.waitStatus))
            << "attempt " << attempt << ": signal "
            << (WIFSIGNALED(run.waitStatus) ? WTERMSIG(run.waitStatus) : 0);
        EXPECT_EQ(WEXITSTATUS(run.waitStatus), 0) << "attempt " << attempt;
        EXPECT_NE(run.output.find("main returns"), std::string::npos);
        EXPECT_EQ(run.output.find("reported after main"), std::string::npos);
        EXPECT_EQ(run.output.find("from another thread"), std::string::npos);
        EXPECT_EQ(run.output.find("different thread"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(DialogStates, OwnThreadExit,
                         ::testing::Values("closed", "open", "finishing", "reported"));
