/*
 * Exercises directory creation, deletion and the working directory through the public C functions,
 * each test inside its own fresh nytest::TempFolder. Creation must make every missing ancestor,
 * accept an existing directory or a trailing slash, and report a plain file in the way as access
 * denied. The configuration directory and its parent get mode 0700, while other directories follow
 * the umask.
 */
#include "NyBase.h"
#include "temp_folder.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

class DirectoriesTest : public ::testing::Test
{
protected:
    // A new folder for each test; every path in the tests is built with dir.file.
    nytest::TempFolder dir;
};

TEST_F(DirectoriesTest, CreatesEveryMissingAncestor)
{
    const std::string deep = dir.file("a/b/c");
    ASSERT_EQ(NyBase_CreateDir(deep.c_str()), NYBASE_ERR_OK);
    EXPECT_TRUE(nytest::exists(dir.file("a/b/c")));
    EXPECT_EQ(NyBase_CreateDir((deep + "/").c_str()), NYBASE_ERR_OK) << "existing directory";
    // An empty path counts as success, while null is an argument error.
    EXPECT_EQ(NyBase_CreateDir(""), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_CreateDir(nullptr), NYBASE_ERR_INVALIDARG);
}

TEST_F(DirectoriesTest, RelativePathsStartAtTheWorkingDirectory)
{
    // The working directory belongs to the whole process, so it is saved here and restored before
    // the test ends, or later tests would run from the temporary folder.
    char saved[4096];
    ASSERT_EQ(NyBase_GetCurrentDir(saved, sizeof saved), NYBASE_ERR_OK);
    ASSERT_EQ(NyBase_SetCurrentDir(dir.dir().c_str()), NYBASE_ERR_OK);
    char current[4096];
    ASSERT_EQ(NyBase_GetCurrentDir(current, sizeof current), NYBASE_ERR_OK);
    // The reported working directory ends in a slash.
    EXPECT_EQ(std::string(current).back(), '/');
    EXPECT_EQ(NyBase_CreateDir("r/s/t"), NYBASE_ERR_OK);
    EXPECT_TRUE(nytest::exists(dir.file("r/s/t")));
    EXPECT_EQ(NyBase_SetCurrentDir(saved), NYBASE_ERR_OK);
    // Changing to a directory that does not exist gives FAIL rather than an argument error.
    EXPECT_EQ(NyBase_SetCurrentDir(dir.file("nowhere").c_str()), NYBASE_ERR_FAIL);
}

TEST_F(DirectoriesTest, PlainFileInThePathGivesFour)
{
    nytest::writeFile(dir.file("plain"), "x");
    // A plain file at the path itself, or a plain file as an ancestor, both give ACCESSDENIED, and
    // the file's content must survive.
    EXPECT_EQ(NyBase_CreateDir(dir.file("plain").c_str()), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_CreateDir(dir.file("plain/sub").c_str()), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(nytest::readFile(dir.file("plain")), "x");
}

TEST_F(DirectoriesTest, ConfigurationDirectoryIsPrivate)
{
    char config[4096];
    ASSERT_EQ(NyBase_GetConfigPath(config, sizeof config), NYBASE_ERR_OK);
    ASSERT_EQ(NyBase_CreateDir(config), NYBASE_ERR_OK);
    EXPECT_EQ(nytest::permissions(config), 0700u);
    // The configuration path ends in the four characters "Cfg/", so cutting them off leaves the
    // data root: "/home/u/.x/Cfg/" gives "/home/u/.x/".
    const std::string root = std::string(config).substr(0, std::string(config).size() - 4);
    EXPECT_EQ(nytest::permissions(root), 0700u) << root;
    ASSERT_EQ(NyBase_CreateDir(dir.file("shared").c_str()), NYBASE_ERR_OK);
    // The umask can only be read by setting it, so it is set to 0 and restored at once; a mask of
    // 022 makes the expected mode 0755.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(nytest::permissions(dir.file("shared")), 0777u & ~mask);
}

TEST_F(DirectoriesTest, DeleteRemovesEmptyDirectoriesAndFiles)
{
    nytest::writeFile(dir.file("f"), "x");
    ASSERT_EQ(NyBase_CreateDir(dir.file("d/e").c_str()), NYBASE_ERR_OK);
    // Only empty directories are deleted, so the nested one must go first.
    EXPECT_EQ(NyBase_DeleteDir(dir.file("d").c_str()), NYBASE_ERR_FAIL) << "not empty";
    EXPECT_EQ(NyBase_DeleteDir(dir.file("d/e").c_str()), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_DeleteDir(dir.file("d").c_str()), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_DeleteFile(dir.file("f").c_str()), NYBASE_ERR_OK);
    // Deleting the same file a second time fails.
    EXPECT_EQ(NyBase_DeleteFile(dir.file("f").c_str()), NYBASE_ERR_FAIL);
    EXPECT_EQ(NyBase_DeleteDir(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_DeleteFile(nullptr), NYBASE_ERR_INVALIDARG);
}

} // namespace
