// The configuration and log directories follow the executable's name and a
// first.cfg beside it, so each case runs a copy of a probe program under the
// name it depends on.
#include "NyBase.h"
#include "temp_folder.h"
#include "test_support.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

// Takes the home from the password database, not from $HOME, and always ends it with a slash; with
// no entry the result is "/".
std::string passwordHome()
{
    const passwd* entry = ::getpwuid(::getuid());
    std::string home = entry != nullptr ? entry->pw_dir : "";
    if (home.empty() || home.back() != '/') {
        home += '/';
    }
    return home;
}

// Builds the name of today's log file from local time: a four-digit year followed by a two-digit
// month and a two-digit day, zero padded, then ".log".
std::string todaysLogName()
{
    NyTimeInfo now{};
    NyBase_GetLocalTime(&now);
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d%02d.log", now.year, now.month, now.day);
    return name;
}

class DirectoryRulesTest : public ::testing::Test
{
protected:
    nytest::TempFolder dir;
    // Read once when the fixture is built, before any test body changes the environment.
    std::string home = passwordHome();

    // Copies the probe into its own folder under the given name, with a
    // first.cfg of the given text beside it unless the text is null.
    std::string install(const std::string& name, const char* firstCfg = nullptr)
    {
        // Each install gets its own folder (bin-0/, bin-1/, ...), so a first.cfg written for one
        // case never sits beside another case's copy.
        const std::string folder = dir.file("bin-" + std::to_string(m_installed++) + "/");
        ::mkdir(folder.c_str(), 0700);
        std::string copy = folder + name;
        // NY_DIRS_PROBE names the built probe program; its bytes are copied under the new name and
        // then made executable.
        nytest::writeFile(copy, nytest::readFile(NY_DIRS_PROBE));
        ::chmod(copy.c_str(), 0700);
        if (firstCfg != nullptr) {
            nytest::writeFile(folder + "first.cfg", firstCfg);
        }
        return copy;
    }

    // Runs the program and gives its "what=code:text" lines as a map.
    static std::map<std::string, std::string> run(const std::string& program,
                                                  const std::string& environment = "")
    {
        std::map<std::string, std::string> lines;
        // The shell runs the environment assignments followed by the program path in single
        // quotes, so names with dots or a leading dot stay one word.
        FILE* output = ::popen((environment + " '" + program + "'").c_str(), "r");
        char line[8192];
        // A failed popen skips reading and is reported through the exit-status check below.
        while (output != nullptr && std::fgets(line, sizeof line, output) != nullptr) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') {
                text.pop_back();
            }
            // With no '=' in a line, find gives npos: substr(0, npos) is then the whole line, and
            // npos + 1 wraps to 0, so the value is the whole line too.
            const auto equals = text.find('=');
            lines[text.substr(0, equals)] = text.substr(equals + 1);
        }
        // pclose gives the probe's exit status, which must be 0; the map is returned even when it
        // is not.
        EXPECT_EQ(output != nullptr ? ::pclose(output) : -1, 0) << program;
        return lines;
    }

private:
    // Counts installs, so every folder name is unique within one test.
    int m_installed = 0;
};

TEST_F(DirectoryRulesTest, ProcessNameFormsTheHomeDirectories)
{
    // The data root is "." plus the executable name without its last suffix, and that stripped
    // name is also the process name: "archive.tar.gz" gives ".archive.tar/". A name made only of a
    // leading dot and a suffix gives an empty process name and the root "./".
    const struct
    {
        const char* executable;
        const char* dataRoot;
        const char* process;
    } cases[] = {
        {"PelmorScan", ".PelmorScan/", "PelmorScan"},
        {"scanner.bin", ".scanner/", "scanner"},
        {"archive.tar.gz", ".archive.tar/", "archive.tar"},
        {".hidden", "./", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        const std::string program = install(c.executable);
        auto lines = run(program);
        EXPECT_EQ(lines["config"], "0:" + home + c.dataRoot + "Cfg/");
        EXPECT_EQ(lines["log"], "0:" + home + c.dataRoot + "Log/");
        EXPECT_EQ(lines["process"], std::string("0:") + c.process);
        // The module name is the full path of the installed copy.
        EXPECT_EQ(lines["module"], "0:" + program);
    }
}

TEST_F(DirectoryRulesTest, FirstCfgRelocatesBothDirectories)
{
    const std::string data = dir.file("data");
    // A local_data_path under [constraints] replaces the home-based root, and a slash is added
    // once whether or not the value has one. An empty value, or the key under another section,
    // falls back to the home default.
    const struct
    {
        const char* name;
        std::string firstCfg;
        std::string root;
    } cases[] = {
        {"value without slash", "[constraints]\nlocal_data_path=" + data + "\n", data + "/"},
        {"value with slash", "[constraints]\nlocal_data_path=" + data + "/\n", data + "/"},
        {"empty value", "[constraints]\nlocal_data_path=\n", home + ".PelmorScan/"},
        {"other section", "[other]\nlocal_data_path=" + data + "\n", home + ".PelmorScan/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = run(install("PelmorScan", c.firstCfg.c_str()));
        EXPECT_EQ(lines["config"], "0:" + c.root + "Cfg/");
        EXPECT_EQ(lines["log"], "0:" + c.root + "Log/");
    }
}

TEST_F(DirectoryRulesTest, LoggerStartsAtLoadInAPrivateLogDirectory)
{
    const std::string data = dir.file("data");
    const std::string firstCfg = "[constraints]\nlocal_data_path=" + data + "\n";
    auto lines = run(install("PelmorScan", firstCfg.c_str()));
    // "0" means NyBase_WriteInfo returned OK.
    EXPECT_EQ(lines["logger"], "0");
    const std::string logDir = data + "/Log/";
    // Writing the first log line created both the log directory and the data root with mode 0700.
    EXPECT_EQ(nytest::permissions(logDir), 0700u);
    EXPECT_EQ(nytest::permissions(data), 0700u);
    const std::string log = nytest::readFile(logDir + todaysLogName());
    // The probe's info text appears in today's log file behind the "[DES]" marker.
    EXPECT_NE(log.find("[DES]probe ran\n"), std::string::npos) << log;
}

TEST_F(DirectoryRulesTest, UserWithoutPasswordEntryGivesOne)
{
    const std::string passwd = dir.file("passwd");
    // The password file given to the probe lists only user 4242.
    nytest::writeFile(passwd, "other:x:4242:4242:Other:/nonexistent:/bin/sh\n");
    const std::string environment = "NSS_WRAPPER_PASSWD='" + passwd + "'";

    auto lines = run(install("PelmorScan"), environment);
    // Without a password entry for the running user, the three home-based paths fail with code 1,
    // while the process name still works.
    EXPECT_EQ(lines["config"], "1:");
    EXPECT_EQ(lines["log"], "1:");
    EXPECT_EQ(lines["documents"], "1:");
    EXPECT_EQ(lines["process"], "0:PelmorScan");

    const std::string data = dir.file("data");
    const std::string firstCfg = "[constraints]\nlocal_data_path=" + data + "\n";
    lines = run(install("PelmorScan", firstCfg.c_str()), environment);
    // A first.cfg location makes the configuration path work again, since no home is then needed.
    EXPECT_EQ(lines["config"], "0:" + data + "/Cfg/");
}

} // namespace
