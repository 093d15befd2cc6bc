#include "NyBase.h"
#include "temp_folder.h"
#include "test_support.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

struct ReadCase
{
    const char* name;
    const char* fileText;
    const char* section;
    const char* key;
    const char* expected;
};

class ProfileTest : public ::testing::Test
{
protected:
    nytest::TempFolder dir;
    std::string profile = dir.file("config.ini");

    std::string read(const char* section, const char* key, NyResult* result = nullptr)
    {
        char value[256] = "untouched";
        const NyResult got =
            NyBase_GetProfileString(profile.c_str(), section, key, "dflt", value, sizeof value);
        if (result != nullptr) {
            *result = got;
        }
        return value;
    }
};

TEST_F(ProfileTest, ReadsTheFirstMatchingSectionAndKeyExactly)
{
    const ReadCase cases[] = {
        {"first duplicate key wins", "[s]\na=1\na=2\n", "s", "a", "1"},
        {"first duplicate section wins", "[s]\n[s]\na=3\n", "s", "a", "dflt"},
        {"case-sensitive section", "[S]\na=1\n", "s", "a", "dflt"},
        {"indented header is no header", " [s]\na=1\n", "s", "a", "dflt"},
        {"note after header", "[s] note\na=1\n", "s", "a", "dflt"},
        {"blanks stay in key", "[s]\nk = v\n", "s", "k ", " v"},
        {"blank key does not match", "[s]\nk = v\n", "s", "k", "dflt"},
        {"second equals stays in value", "[s]\nk==v\n", "s", "k", "=v"},
        {"leading equals gives empty key", "[s]\n=v\n", "s", "", "v"},
        {"line without equals", "[s]\nflag\n", "s", "flag", ""},
        {"windows line ends", "[s]\r\na=1\r\n", "s", "a", "1"},
        {"comment skipped", "[s]\n;a=1\na=2\n", "s", "a", "2"},
        {"hash line is an entry", "[s]\n#a=1\n", "s", "#a", "1"},
        {"lines before the first header", "a=0\n[s]\na=1\n", "s", "a", "1"},
        {"missing key", "[s]\nb=1\n", "s", "a", "dflt"},
        {"no final line feed", "[s]\na=7", "s", "a", "7"},
        {"utf-8 value", "[s]\nname=\xe6\x89\xab\xe6\x8f\x8f\n", "s", "name",
         "\xe6\x89\xab\xe6\x8f\x8f"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        nytest::writeFile(profile, c.fileText);
        NyResult result = 99;
        EXPECT_EQ(read(c.section, c.key, &result), c.expected);
        EXPECT_EQ(result, NYBASE_ERR_OK);
    }
}

TEST_F(ProfileTest, LongLinesAreReadWhole)
{
    const std::string value(5000, 'x');
    nytest::writeFile(profile, "[s]\na=" + value + "\nb=2\n");
    std::vector<char> buffer(6000);
    ASSERT_EQ(NyBase_GetProfileString(profile.c_str(), "s", "a", "", buffer.data(),
                                      static_cast<NyUInt>(buffer.size())),
              NYBASE_ERR_OK);
    EXPECT_EQ(std::string(buffer.data()), value);
    ASSERT_EQ(NyBase_SetProfileString(profile.c_str(), "s", "b", "3"), NYBASE_ERR_OK);
    EXPECT_EQ(nytest::readFile(profile), "[s]\na=" + value + "\nb=3\n");
}

TEST_F(ProfileTest, MissingFileGivesTheDefaultWithNine)
{
    NyResult result = 0;
    EXPECT_EQ(read("s", "a", &result), "dflt");
    EXPECT_EQ(result, NYBASE_ERR_FILENOTEXIST);
    int32_t number = 0;
    EXPECT_EQ(NyBase_GetProfileInt(profile.c_str(), "s", "a", -5, &number),
              NYBASE_ERR_FILENOTEXIST);
    EXPECT_EQ(number, -5);
    EXPECT_EQ(NyBase_SearchProfileConfig(profile.c_str(), "s", "a"), NYBASE_ERR_FAIL);
    EXPECT_FALSE(nytest::exists(profile));
}

TEST_F(ProfileTest, CapacityIsCheckedBeforeCopying)
{
    nytest::writeFile(profile, "[s]\na=abcd\n");
    char value[8] = "xxxxxxx";
    EXPECT_EQ(NyBase_GetProfileString(profile.c_str(), "s", "a", "", value, 4), NYBASE_ERR_FAIL);
    EXPECT_STREQ(value, "xxxxxxx");
    EXPECT_EQ(NyBase_GetProfileString(profile.c_str(), "s", "a", "", value, 5), NYBASE_ERR_OK);
    EXPECT_STREQ(value, "abcd");
    EXPECT_EQ(NyBase_GetProfileString(profile.c_str(), "s", "a", "", value, 0),
              NYBASE_ERR_INVALIDARG);
}

TEST_F(ProfileTest, NullArgumentsGiveThree)
{
    char value[8];
    int32_t number = 0;
    const char* f = profile.c_str();
    EXPECT_EQ(NyBase_GetProfileString(nullptr, "s", "a", "", value, 8), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetProfileString(f, "s", "a", nullptr, value, 8), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetProfileInt(f, "s", "a", 0, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetProfileInt(f, nullptr, "a", 0, &number), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_SetProfileString(f, "s", "a", nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_SetProfileInt(f, "s", nullptr, 1), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_SearchProfileConfig(f, "s", nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_RemoveProfileConfig(f, nullptr, "a"), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_RemoveProfileSection(nullptr, "s"), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_RenameProfileSection(f, "s", nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_FALSE(nytest::exists(profile));
}

TEST_F(ProfileTest, IntegersAreParsedWithOverflowChecks)
{
    const struct
    {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {" -7", -7},
        {"+15", 15},
        {"", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-99999999999999999999999", INT32_MIN},
        {"00000000000000000000042", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        nytest::writeFile(profile, std::string("[s]\nn=") + c.text + "\n");
        int32_t number = 123;
        EXPECT_EQ(NyBase_GetProfileInt(profile.c_str(), "s", "n", 5, &number), NYBASE_ERR_OK);
        EXPECT_EQ(number, c.expected);
    }
}

TEST_F(ProfileTest, MissingIntegerKeyGivesTheDefault)
{
    nytest::writeFile(profile, "[s]\nother=1\n");
    int32_t number = 0;
    EXPECT_EQ(NyBase_GetProfileInt(profile.c_str(), "s", "n", -2147483647 - 1, &number),
              NYBASE_ERR_OK);
    EXPECT_EQ(number, INT32_MIN);
}

TEST_F(ProfileTest, RewriteNormalisesTheFile)
{
    const struct
    {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"comments, blanks and leading lines go", "x=0\n; note\n\n[s]\n\na=1\n#h=2\n",
         "[s]\na=1\n#h=2\nk=v\n"},
        {"flag gets an equals sign", "[s]\nflag\n", "[s]\nflag=\nk=v\n"},
        {"windows line ends become line feeds", "[s]\r\na=1\r\n", "[s]\na=1\nk=v\n"},
        {"existing key keeps its place", "[s]\nk=old\nz=1\n", "[s]\nk=v\nz=1\n"},
        {"only the first duplicate changes", "[s]\nk=1\nk=2\n[s]\nk=3\n",
         "[s]\nk=v\nk=2\n[s]\nk=3\n"},
        {"missing section is appended", "[t]\na=1\n", "[t]\na=1\n[s]\nk=v\n"},
        {"header note kept", "[t] note\n", "[t] note\n[s]\nk=v\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nytest::writeFile(profile, c.before);
        ASSERT_EQ(NyBase_SetProfileString(profile.c_str(), "s", "k", "v"), NYBASE_ERR_OK);
        EXPECT_EQ(nytest::readFile(profile), c.after);
    }
}

TEST_F(ProfileTest, SetCreatesTheFilePrivateToTheUser)
{
    ASSERT_EQ(NyBase_SetProfileInt(profile.c_str(), "s", "n", INT32_MIN), NYBASE_ERR_OK);
    EXPECT_EQ(nytest::readFile(profile), "[s]\nn=-2147483648\n");
    EXPECT_EQ(nytest::permissions(profile), 0600u);
    int32_t number = 0;
    EXPECT_EQ(NyBase_GetProfileInt(profile.c_str(), "s", "n", 0, &number), NYBASE_ERR_OK);
    EXPECT_EQ(number, INT32_MIN);
}

TEST_F(ProfileTest, RemoveAndRenameEditTheFirstMatch)
{
    const struct
    {
        const char* name;
        std::function<NyResult(const char*)> change;
        const char* before;
        const char* after;
    } cases[] = {
        {"remove first key only",
         [](const char* f) { return NyBase_RemoveProfileConfig(f, "s", "a"); },
         "[s]\na=1\nb=2\na=3\n", "[s]\nb=2\na=3\n"},
        {"remove missing key rewrites",
         [](const char* f) { return NyBase_RemoveProfileConfig(f, "s", "z"); }, "[s]\r\na=1\r\n",
         "[s]\na=1\n"},
        {"remove first section only",
         [](const char* f) { return NyBase_RemoveProfileSection(f, "s"); },
         "[s]\na=1\n[t]\nb=2\n[s]\nc=3\n", "[t]\nb=2\n[s]\nc=3\n"},
        {"rename keeps entries and place",
         [](const char* f) { return NyBase_RenameProfileSection(f, "a", "c"); },
         "[a]\nx=1\n[b]\ny=2\n", "[c]\nx=1\n[b]\ny=2\n"},
        {"rename onto an existing name leaves two headers",
         [](const char* f) { return NyBase_RenameProfileSection(f, "a", "b"); },
         "[a]\nx=1\n[b]\ny=2\n", "[b]\nx=1\n[b]\ny=2\n"},
        {"rename of a missing section rewrites",
         [](const char* f) { return NyBase_RenameProfileSection(f, "q", "r"); }, ";c\n[a]\n",
         "[a]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nytest::writeFile(profile, c.before);
        ASSERT_EQ(c.change(profile.c_str()), NYBASE_ERR_OK);
        EXPECT_EQ(nytest::readFile(profile), c.after);
    }
}

TEST_F(ProfileTest, RenamedDuplicateIsFoundFirst)
{
    nytest::writeFile(profile, "[a]\nx=old-a\n[b]\nx=old-b\n");
    ASSERT_EQ(NyBase_RenameProfileSection(profile.c_str(), "a", "b"), NYBASE_ERR_OK);
    EXPECT_EQ(read("b", "x"), "old-a");
    EXPECT_EQ(NyBase_SearchProfileConfig(profile.c_str(), "b", "x"), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_SearchProfileConfig(profile.c_str(), "a", "x"), NYBASE_ERR_FAIL);
}

TEST_F(ProfileTest, RemoveOnAMissingFileCreatesItEmpty)
{
    ASSERT_EQ(NyBase_RemoveProfileConfig(profile.c_str(), "s", "a"), NYBASE_ERR_OK);
    EXPECT_TRUE(nytest::exists(profile));
    EXPECT_EQ(nytest::readFile(profile), "");
}

TEST_F(ProfileTest, UnreadableFileIsNeverReplaced)
{
    // A folder under the profile's name exists but cannot be read as a file.
    ASSERT_EQ(::mkdir(profile.c_str(), 0700), 0);
    NyResult result = 0;
    EXPECT_EQ(read("s", "a", &result), "dflt");
    EXPECT_EQ(result, NYBASE_ERR_ACCESSDENIED);
    int32_t number = 0;
    EXPECT_EQ(NyBase_GetProfileInt(profile.c_str(), "s", "a", 8, &number), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(number, 8);
    EXPECT_EQ(NyBase_SetProfileString(profile.c_str(), "s", "a", "1"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_RemoveProfileSection(profile.c_str(), "s"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_RenameProfileSection(profile.c_str(), "s", "t"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_RemoveProfileConfig(profile.c_str(), "s", "a"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_SearchProfileConfig(profile.c_str(), "s", "a"), NYBASE_ERR_FAIL);
    EXPECT_EQ(::rmdir(profile.c_str()), 0) << "nothing was written into or over the folder";
}

TEST_F(ProfileTest, WriteIntoAMissingFolderGivesFour)
{
    const std::string lost = dir.file("missing/config.ini");
    EXPECT_EQ(NyBase_SetProfileString(lost.c_str(), "s", "a", "1"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_RemoveProfileSection(lost.c_str(), "s"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_FALSE(nytest::exists(lost));
}

// A write that fails half-way (here: the file-size limit, as a full disk
// would) leaves the old profile whole and no temporary file behind.
TEST_F(ProfileTest, FailedWriteKeepsTheOldFile)
{
    const std::string original = "[s]\na=1\n";
    nytest::writeFile(profile, original);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(1000, 'v');
        ::_exit(static_cast<int>(NyBase_SetProfileString(profile.c_str(), "s", "b", big.c_str())));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(NYBASE_ERR_ACCESSDENIED));
    EXPECT_EQ(nytest::readFile(profile), original);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"config.ini"});
}

} // namespace
