// Debian's own front end drives the backend from the build tree
// (SANE_CONFIG_DIR and LD_LIBRARY_PATH come from the test's environment).
#include "sanesim_fixture.h"

#include <cstdio>
#include <dirent.h>
#include <sys/wait.h>

namespace {

// The exit status and everything the command printed, with standard error folded into the same
// text.
struct ShellRun
{
    // Stays -1 when the pipe cannot be opened or the shell does not end by a normal exit, so a
    // test asserting 0 fails in both cases.
    int exitCode = -1;
    std::string output;
};

ShellRun runShell(const std::string& command)
{
    ShellRun run;
    // Appending 2>&1 makes scanimage's error messages land in output, which the assertions print
    // when they fail.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    size_t got = 0;
    // Reads 4096-byte chunks until fread returns 0 at end of stream, and appends each chunk by its
    // byte count, so the output need not be text.
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        run.output.append(buffer, got);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            // Skipping every name that starts with a dot drops "." and ".." as well as hidden
            // files, so the count is of the pages scanimage wrote. A folder that cannot be opened
            // gives an empty list.
            if (entry->d_name[0] != '.') {
                names.emplace_back(entry->d_name);
            }
        }
        closedir(dir);
    }
    return names;
}

class Scanimage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // command -v exits non-zero when scanimage is not on the PATH, and the test is then
        // skipped rather than failed.
        if (runShell("command -v scanimage").exitCode != 0) {
            GTEST_SKIP() << "scanimage is not installed";
        }
    }

    // Runs scanimage with a scenario in the private folder.
    ShellRun scanimage(const std::string& arguments, const std::string& scenario)
    {
        // Every call rewrites the same scenario.json, so each run sees only the scenario passed to
        // it.
        const std::string path = m_dir.file("scenario.json");
        writeFile(path, scenario);
        // The scenario variable is set for this one command only. The arguments reach the shell
        // unquoted, so the callers wrap device names that hold spaces in single quotes.
        return runShell("cd '" + m_dir.path() + "' && TAVSANESIM_SCENARIO='" + path +
                        "' scanimage " + arguments);
    }

    nytest::TempFolder m_dir;
};

TEST_F(Scanimage, ListsTheScenariosDevices)
{
    const ShellRun run = scanimage("-L", R"({"devices": [{"name": "TavScan-S600 7"},
                                                   {"name": "TavScan-S600 8"}]})");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // scanimage -L prints each device as its backend prefix and name in quotes, followed by its
    // vendor and model.
    EXPECT_NE(run.output.find("`tavsanesim:TavScan-S600 7' is a Pelmor TavScan S600"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("tavsanesim:TavScan-S600 8"), std::string::npos);
}

TEST_F(Scanimage, PassesItsBackendTest)
{
    // -T makes scanimage run its test sequence against the device. A line containing FAIL counts
    // as a failure even when the exit code is 0.
    const ShellRun run =
        scanimage("-d 'tavsanesim:TavScan-S600 1' -T --resolution 100", R"({"sheets": 2})");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("FAIL"), std::string::npos) << run.output;
}

TEST_F(Scanimage, BatchScansEveryPageOfTheFeeder)
{
    struct Row
    {
        const char* options;
        size_t pages;
        const char* magic;
    };
    // With three sheets in the scenario, the rows expect 6, 3 and 4 files. The magic is the PNM
    // header: P6 for colour, P4 for one-bit black and white, P5 for grey.
    const Row rows[] = {
        {"--mode 24位彩色", 6, "P6"},
        {"--mode 黑白 --page 单面", 3, "P4"},
        {"--mode 256级灰度 --scan-mode 扫描指定张数 --scan-count 2", 4, "P5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.options);
        // The folder is named by the page count and the magic, for example "6P6", so each row
        // counts only its own files.
        const std::string folder = m_dir.file(std::to_string(row.pages) + row.magic);
        ASSERT_EQ(runShell("mkdir -p '" + folder + "'").exitCode, 0);
        const ShellRun run = scanimage("-d 'tavsanesim:TavScan-S600 1' --resolution 100 " +
                                           std::string(row.options) + " --format=pnm --batch='" +
                                           folder + "/page%d.pnm'",
                                       R"({"sheets": 3})");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::vector<std::string> pages = filesIn(folder);
        ASSERT_EQ(pages.size(), row.pages) << run.output;
        const std::string first = readFile(folder + "/page1.pnm");
        EXPECT_EQ(first.substr(0, 2), row.magic);
        // The width and height follow the magic. 210 mm is 8.27 inches, which is 827 dots at 100
        // dpi, and 297 mm gives 1169.
        EXPECT_NE(first.find("\n827 1169\n"), std::string::npos) << "A4 at 100 dpi";
    }
}

} // namespace
