// The shared temporary folder: where it is made, how its names are spelt,
// what it lists, that it leaves nothing behind and that it refuses to start
// without a usable $TMPDIR.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool exists(const std::string& path)
{
    struct stat status
    {
    };
    return ::lstat(path.c_str(), &status) == 0;
}

// Points $TMPDIR elsewhere while it lives.
class TmpdirOverride
{
public:
    explicit TmpdirOverride(const std::string& value)
    {
        const char* saved = std::getenv("TMPDIR");
        // Recording whether TMPDIR was set lets the destructor unset it, rather than set it to an
        // empty value.
        m_hadValue = saved != nullptr;
        m_saved = m_hadValue ? saved : "";
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~TmpdirOverride()
    {
        if (m_hadValue) {
            ::setenv("TMPDIR", m_saved.c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    TmpdirOverride(const TmpdirOverride&) = delete;
    TmpdirOverride& operator=(const TmpdirOverride&) = delete;

private:
    bool m_hadValue = false;
    std::string m_saved;
};

TEST(TempFolder, IsAFreshFolderUnderTmpdir)
{
    // outer is made before the override, so it lies under the real TMPDIR. Destruction runs in
    // reverse order, so outer is removed after the two folders made inside it.
    nytest::TempFolder outer;
    const TmpdirOverride tmpdir(outer.path());
    const nytest::TempFolder first;
    const nytest::TempFolder second;

    EXPECT_NE(first.path(), second.path());
    // rfind with position 0 is a prefix test: 0 means the path starts with outer's folder and '/'.
    EXPECT_EQ(first.path().rfind(outer.dir(), 0), 0u) << first.path();
    struct stat status
    {
    };
    ASSERT_EQ(::stat(first.path().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // mkdtemp creates the folder with mode 0700.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "private to the user";
    EXPECT_TRUE(first.entries().empty());
}

TEST(TempFolder, PathDirAndFileDifferOnlyInTheTrailingSeparator)
{
    const nytest::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    EXPECT_NE(folder.path().back(), '/');
    EXPECT_EQ(folder.dir(), folder.path() + "/");
    EXPECT_EQ(folder.file("a.txt"), folder.path() + "/a.txt");
    EXPECT_EQ(folder.file("sub/b"), folder.dir() + "sub/b");
}

TEST(TempFolder, EntriesAreTheSortedNamesOfTheTopLevelOnly)
{
    const nytest::TempFolder folder;
    std::ofstream(folder.file("b.txt")) << "b";
    std::ofstream(folder.file(".hidden")) << "h";
    ASSERT_EQ(::mkdir(folder.file("a").c_str(), 0700), 0);
    std::ofstream(folder.file("a/inner")) << "i";
    // The sort is by byte value, so ".hidden" comes first. a/inner is absent because only the top
    // level is listed.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{".hidden", "a", "b.txt"}));
}

TEST(TempFolder, RemovesItsWholeContentButNotWhatLinksPointAt)
{
    const nytest::TempFolder outside;
    std::ofstream(outside.file("kept")) << "kept";
    std::string path;
    {
        const nytest::TempFolder folder;
        path = folder.path();
        ASSERT_EQ(::mkdir(folder.file("a").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(folder.file("a/b").c_str(), 0700), 0);
        std::ofstream(folder.file("a/b/deep")) << "deep";
        // A link to another folder: removal must delete the link itself, not what it points at.
        ASSERT_EQ(::symlink(outside.path().c_str(), folder.file("link").c_str()), 0);
    }
    EXPECT_FALSE(exists(path));
    // The file in outside survives, which shows the link was not followed.
    EXPECT_EQ(outside.entries(), std::vector<std::string>{"kept"});
}

TEST(TempFolder, ThrowsWhenTmpdirCannotHoldIt)
{
    const nytest::TempFolder outer;
    std::ofstream(outer.file("plain")) << "not a folder";
    const struct
    {
        const char* name;
        std::string tmpdir;
    } rows[] = {
        {"missing folder", outer.file("missing")},
        {"plain file", outer.file("plain")},
    };
    for (const auto& row : rows) {
        const TmpdirOverride tmpdir(row.tmpdir);
        // The braces build and destroy the folder inside the macro, so the throw comes from its
        // constructor.
        EXPECT_THROW({ const nytest::TempFolder folder; }, std::runtime_error) << row.name;
    }
    // The failed attempts leave nothing in outer besides the plain file.
    EXPECT_EQ(outer.entries(), std::vector<std::string>{"plain"});
}

} // namespace
