// Discovery of the system's backends from the dll.d folder, and the library
// path by architecture and distribution.
#include "NySane.h"
#include "backend_discovery.h"
#include "write_in_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Keeps only the names and sorts them, so the comparison does not depend on the order in which the
// folder is read.
std::vector<std::string> namesOf(const std::vector<BackendEntry>& backends)
{
    std::vector<std::string> names;
    names.reserve(backends.size());
    for (const BackendEntry& backend : backends) {
        names.push_back(backend.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BackendDiscovery, ReadsTheFirstNameOfEachFile)
{
    nytest::TempFolder dir;
    writeInFolder(dir, "plain", "tavsane\n");
    // Comments and blank lines are skipped and only the first name is taken, so notours is never
    // read.
    writeInFolder(dir, "commented", "# a comment\n\n#another\ntavsanesim\nnotours\n");
    // The whole line is kept, including the words after a space.
    writeInFolder(dir, "longer", "tavsane-s600 extra\n");
    // The first name here is not of the family, and the tavsane under it is never reached, so this
    // file gives nothing.
    writeInFolder(dir, "foreign", "epson2\ntavsane\n");
    writeInFolder(dir, "empty", "# nothing but comments\n\n");
    // A last line without a newline still counts.
    writeInFolder(dir, "no newline", "tavsanelast");
    // Files in subfolders are not read: tavsaneinner is absent from the result.
    mkdir(dir.file("subfolder").c_str(), 0755);
    writeInFolder(dir, "subfolder/inner", "tavsaneinner\n");
    // The link counts as a file of its own, which is why tavsane appears twice.
    ASSERT_EQ(symlink(dir.file("plain").c_str(), dir.file("linked").c_str()), 0);

    const std::vector<BackendEntry> backends = discoverBackends(dir.path(), "x86_64", "Debian");
    EXPECT_EQ(namesOf(backends),
              (std::vector<std::string>{"tavsane", "tavsane", "tavsane-s600 extra", "tavsanelast",
                                        "tavsanesim"}));
    for (const BackendEntry& backend : backends) {
        EXPECT_EQ(backend.libraryPath,
                  "/usr/lib/x86_64-linux-gnu/sane/libsane-" + backend.name + ".so.1");
    }
}

TEST(BackendDiscovery, MissingFolderGivesNothing)
{
    // A missing folder is not an error; it just gives an empty list.
    EXPECT_TRUE(discoverBackends("/nonexistent/dll.d", "x86_64", "Debian").empty());
}

TEST(BackendDiscovery, LibraryPaths)
{
    struct Row
    {
        const char* architecture;
        const char* distribution;
        const char* expected;
    };
    // Only NeoKylin takes the lib64 layout; NeoKylinX gets the multiarch path, so the distribution
    // is matched as a whole word.
    const Row rows[] = {
        {"x86_64", "Debian", "/usr/lib/x86_64-linux-gnu/sane/libsane-tavsane.so.1"},
        {"x86_64", "NeoKylin", "/usr/lib64/sane/libsane-tavsane.so.1"},
        {"aarch64", "NeoKylinX", "/usr/lib/aarch64-linux-gnu/sane/libsane-tavsane.so.1"},
        {"mips64el", "Kylin", "/usr/lib/mips64el-linux-gnu/sane/libsane-tavsane.so.1"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(backendLibraryPath("tavsane", row.architecture, row.distribution), row.expected)
            << row.architecture << " " << row.distribution;
    }
    // A path that would not fit its 256-byte buffer is not offered.
    EXPECT_EQ(backendLibraryPath(std::string(240, 'n'), "x86_64", "Debian"), "");
}

TEST(BackendDiscovery, OwnFamilyOnly)
{
    // Membership is by a case-sensitive prefix at the very start of the name.
    EXPECT_TRUE(isOwnBackend("tavsane"));
    EXPECT_TRUE(isOwnBackend("tavsanesim"));
    EXPECT_FALSE(isOwnBackend("tavsan"));
    EXPECT_FALSE(isOwnBackend(" tavsane"));
    EXPECT_FALSE(isOwnBackend("Tavsane"));
}

// The manager asks the system through "arch" and /etc/issue; stand-ins on
// PATH answer instead.
class ManagerDiscovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldPath = std::getenv("PATH");
        // An unset variable is remembered as empty and restored as set to the empty string.
        m_oldConfig =
            std::getenv("SANE_CONFIG_DIR") != nullptr ? std::getenv("SANE_CONFIG_DIR") : "";
        mkdir(m_dir.file("bin").c_str(), 0755);
        mkdir(m_dir.file("sane.d").c_str(), 0755);
        mkdir(m_dir.file("sane.d/dll.d").c_str(), 0755);
        writeInFolder(m_dir, "sane.d/dll.d/ours", "tavsane\n");
        setenv("PATH", (m_dir.file("bin") + ":" + m_oldPath).c_str(), 1);
        setenv("SANE_CONFIG_DIR", m_dir.file("sane.d").c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", m_oldPath.c_str(), 1);
        setenv("SANE_CONFIG_DIR", m_oldConfig.c_str(), 1);
    }
    // Writes an executable shell script that prints the output with printf inside single quotes,
    // so a backslash-n in the output becomes a newline when the script runs.
    void answer(const char* command, const char* output)
    {
        writeInFolder(m_dir, std::string("bin/") + command,
                      std::string("#!/bin/sh\nprintf '") + output + "'\n", 0755);
    }
    // The path of the only discovered backend's library, as the manager
    // hands it to the backend-choice dialog: via the source name list.
    std::string onlyLibraryPath()
    {
        setenv("SANE_CONFIG_DIR", m_dir.file("sane.d").c_str(), 1);
        return discoverBackends(backendListFolder(), machineArchitecture(), distributionWord())
            .at(0)
            .libraryPath;
    }

    nytest::TempFolder m_dir;
    std::string m_oldPath;
    std::string m_oldConfig;
};

TEST_F(ManagerDiscovery, ArchitectureAndDistributionChooseThePath)
{
    // Only the first line of arch counts, and mips64 is reported as mips64el.
    answer("arch", "mips64\\nignored\\n");
    // The first word of the issue text is taken as the distribution.
    answer("cat", "NeoKylin V7\\n");
    EXPECT_EQ(machineArchitecture(), "mips64el");
    EXPECT_EQ(distributionWord(), "NeoKylin");
    EXPECT_EQ(onlyLibraryPath(), "/usr/lib64/sane/libsane-tavsane.so.1");

    answer("cat", "Debian GNU/Linux 12\\n");
    EXPECT_EQ(onlyLibraryPath(), "/usr/lib/mips64el-linux-gnu/sane/libsane-tavsane.so.1");

    NySaneManager manager = nullptr;
    // The manager lists the one backend named in the prepared dll.d as its only source.
    ASSERT_EQ(NySane_CreateManager(&manager), NYBASE_ERR_OK);
    NyUInt count = 0;
    EXPECT_EQ(NySane_GetSourceCount(manager, &count), NYBASE_ERR_OK);
    EXPECT_EQ(count, 1u);
    char name[8];
    EXPECT_EQ(NySane_GetSourceNameWithIndex(manager, 0, name, sizeof(name)), NYBASE_ERR_OK);
    EXPECT_STREQ(name, "tavsane");
    // Seven bytes cannot hold the seven-letter name with its terminator.
    EXPECT_EQ(NySane_GetSourceNameWithIndex(manager, 0, name, 7), NYBASE_ERR_FAIL);
    EXPECT_EQ(NySane_GetSourceNameWithIndex(manager, 1, name, sizeof(name)), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetSourceNameWithIndex(manager, 0, nullptr, 8), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_DestroyManager(manager), NYBASE_ERR_OK);
}

TEST_F(ManagerDiscovery, UnknownArchitectureOrDistributionFails)
{
    const struct
    {
        const char* arch;
        const char* issue;
    } rows[] = {{"", "Debian\\n"}, {"x86_64\\n", "\\n"}};
    for (const auto& row : rows) {
        answer("arch", row.arch);
        answer("cat", row.issue);
        NySaneManager manager = nullptr;
        EXPECT_EQ(NySane_CreateManager(&manager), NYBASE_ERR_FAIL) << row.arch << row.issue;
        EXPECT_EQ(manager, nullptr);
    }
}

TEST_F(ManagerDiscovery, NoListFolderGivesNoSource)
{
    // Without a list folder the manager is still created, only with no sources; asking for a
    // default source then has nothing to open and is an argument error.
    setenv("SANE_CONFIG_DIR", m_dir.file("missing").c_str(), 1);
    NySaneManager manager = nullptr;
    ASSERT_EQ(NySane_CreateManager(&manager), NYBASE_ERR_OK);
    NyUInt count = 7;
    EXPECT_EQ(NySane_GetSourceCount(manager, &count), NYBASE_ERR_OK);
    EXPECT_EQ(count, 0u);
    NySaneSource source = nullptr;
    EXPECT_EQ(NySane_OpenDefaultSource(manager, &source), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(NySane_DestroyManager(manager), NYBASE_ERR_OK);
}

} // namespace
