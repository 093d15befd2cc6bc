/*
 * Tests the file log and console handles. A log opens in append mode on an existing file, and each
 * write adds one line that is on disk before the call returns. The size query reports the whole
 * file. Null handles and empty or null text get NYBASE_ERR_INVALIDARG, while disk and path
 * failures get their own codes.
 */
#include "NyBase.h"
#include "temp_folder.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(LogFile, AppendsLinesAndReportsItsSize)
{
    nytest::TempFolder dir;
    const std::string name = dir.file("a.log");
    // Existing content proves that opening appends rather than truncates.
    nytest::writeFile(name, "old\n");
    NyLog log = nullptr;
    ASSERT_EQ(NyBase_OpenLog(name.c_str(), &log), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_WriteLog(log, "first"), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_WriteLog(log, "second\n"), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_WriteLog(log, ""), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_WriteLog(log, nullptr), NYBASE_ERR_INVALIDARG);
    // A line feed is added only when the text lacks one, so second\n is not doubled.
    EXPECT_EQ(nytest::readFile(name), "old\nfirst\nsecond\n") << "flushed after every line";
    uint64_t size = 0;
    EXPECT_EQ(NyBase_GetLogFileSize(log, &size), NYBASE_ERR_OK);
    // The size counts the old content too: 4 bytes of old\n plus 6 of first\n plus 7 of second\n
    // gives 17.
    EXPECT_EQ(size, 17u);
    EXPECT_EQ(NyBase_GetLogFileSize(log, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CloseLog(log), NYBASE_ERR_OK);
}

// A line that never reaches the disk is reported, not taken for written.
TEST(LogFile, ReportsALineTheDiskRefuses)
{
    NyLog log = nullptr;
    ASSERT_EQ(NyBase_OpenLog("/dev/full", &log), NYBASE_ERR_OK);
    // Writes to /dev/full always fail, so the write is refused even though the open succeeded.
    EXPECT_EQ(NyBase_WriteLog(log, "lost"), NYBASE_ERR_FAIL);
    EXPECT_EQ(NyBase_CloseLog(log), NYBASE_ERR_OK);
}

TEST(LogFile, RefusesWhatCannotBeOpened)
{
    nytest::TempFolder dir;
    NyLog log = nullptr;
    // A missing parent directory fails the open with ACCESSDENIED and leaves the out-handle null.
    EXPECT_EQ(NyBase_OpenLog(dir.file("missing/a.log").c_str(), &log), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(log, nullptr);
    EXPECT_EQ(NyBase_OpenLog(nullptr, &log), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_OpenLog(dir.file("a.log").c_str(), nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CloseLog(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_WriteLog(nullptr, "x"), NYBASE_ERR_INVALIDARG);
}

TEST(Console, ChecksItsArguments)
{
    NyConsole console = nullptr;
    ASSERT_EQ(NyBase_OpenConsole(&console), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_WriteConsole(console, ""), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_WriteConsole(nullptr, "x"), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CloseConsole(console), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_OpenConsole(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CloseConsole(nullptr), NYBASE_ERR_INVALIDARG);
}

} // namespace
