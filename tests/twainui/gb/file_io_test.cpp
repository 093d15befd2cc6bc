// Whole-file reads and the atomic replacement of scheme files.
#include "gb/file_io.h"

#include "gb_test_support.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

// fsync is answered here, so that a disk refusing to flush can be played.
std::atomic<int> fsync_error{0};
std::atomic<int> fsync_calls{0};

} // namespace

extern "C" int fsync(int fd)
{
    ++fsync_calls;
    if (fsync_error != 0) {
        errno = fsync_error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

TEST(MiniFile, ReadsExactBytesAndReportsAMissingFile)
{
    nytest::TempFolder folder;
    const std::string bytes("a\0b\r\n", 5);
    gb_test::write_file(folder.file("data"), bytes);
    std::string content = "previous";
    EXPECT_EQ(gb::load_mini_file(folder.file("data").c_str(), content), 0);
    EXPECT_EQ(content, bytes);

    content = "previous";
    EXPECT_EQ(gb::load_mini_file(folder.file("missing").c_str(), content), ENOENT);
    EXPECT_EQ(content, "previous");
}

// A folder seeks to an end far past any memory, and a file of a gigabyte is no
// settings file: both are refused before anything is allocated.
TEST(MiniFile, RefusesAFolderAndAnOversizedFile)
{
    nytest::TempFolder folder;
    const std::string huge = folder.file("huge");
    gb_test::write_file(huge, "");
    ASSERT_EQ(::truncate(huge.c_str(), off_t{1} << 30), 0);
    struct row
    {
        std::string path;
        int error;
    };
    const row rows[] = {{folder.dir(), EISDIR}, {huge, EFBIG}};
    for (const row& r : rows) {
        std::string content = "previous";
        EXPECT_EQ(gb::load_mini_file(r.path.c_str(), content), r.error) << r.path;
        EXPECT_EQ(content, "previous") << r.path;
    }
}

TEST(AtomicWrite, NewContentIsOnDiskBeforeItTakesTheName)
{
    nytest::TempFolder folder;
    const std::string path = folder.file("scheme.cfg");
    gb_test::write_file(path, "old");
    fsync_calls = 0;
    EXPECT_EQ(gb::write_file_atomically(path, "new"), 0);
    EXPECT_GE(fsync_calls.load(), 1);
    EXPECT_EQ(gb_test::read_file(path), "new");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"scheme.cfg"});
}

TEST(AtomicWrite, AFlushTheDiskRefusesIsReportedAndTheOldFileStays)
{
    nytest::TempFolder folder;
    const std::string path = folder.file("scheme.cfg");
    gb_test::write_file(path, "old");
    fsync_error = EIO;
    const int error = gb::write_file_atomically(path, "new");
    fsync_error = 0;
    EXPECT_EQ(error, EIO);
    EXPECT_EQ(gb_test::read_file(path), "old");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"scheme.cfg"})
        << "no temporary file is left behind";
}

} // namespace
