/*
 * Table-driven tests of the path-splitting functions, which share one shape: input path, output
 * buffer, capacity. Each buffer starts as "untouched", so a refused call can be shown to have
 * written nothing. The second test walks every function through a capacity one short, an exact
 * one, zero and null arguments. The third covers the fixed temporary path and the UUID text.
 */
#include "NyBase.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using NameQuery = NyResult (*)(const NyChar*, NyChar*, NyUInt);

// One row per call: the function's label, the call itself, its input, and the expected result.
struct SplitCase
{
    const char* function;
    NameQuery query;
    const char* path;
    NyResult result;
    // Null means the call must fail and leave the buffer as "untouched".
    const char* text; // expected on success
};

TEST(FileNames, SplitsPathsAtTheLastSlashAndDot)
{
    // The path keeps everything up to and including the last slash, and the name is what follows
    // it; both fail when the input has no slash. A suffix counts only after a dot that follows the
    // last slash, so "/a.b/c" has none. The prefix cuts that suffix off, or keeps the whole input
    // when there is none; "/x/.hidden" gives "/x/". Standardising only collapses repeated slashes,
    // leaving "." and ".." segments and backslashes as they are.
    const SplitCase cases[] = {
        {"path", NyBase_GetFilePath, "/a/b/c.jpg", NYBASE_ERR_OK, "/a/b/"},
        {"path", NyBase_GetFilePath, "/a/b/", NYBASE_ERR_OK, "/a/b/"},
        {"path", NyBase_GetFilePath, "/", NYBASE_ERR_OK, "/"},
        {"path", NyBase_GetFilePath, "photo.jpg", NYBASE_ERR_FAIL, nullptr},
        {"name", NyBase_GetFileName, "/a/b/c.jpg", NYBASE_ERR_OK, "c.jpg"},
        {"name", NyBase_GetFileName, "/a/b/", NYBASE_ERR_OK, ""},
        {"name", NyBase_GetFileName, "photo.jpg", NYBASE_ERR_FAIL, nullptr},
        {"suffix", NyBase_GetFileSuffix, "/x/archive.tar.gz", NYBASE_ERR_OK, "gz"},
        {"suffix", NyBase_GetFileSuffix, "photo.", NYBASE_ERR_OK, ""},
        {"suffix", NyBase_GetFileSuffix, "/a.b/c", NYBASE_ERR_FAIL, nullptr},
        {"suffix", NyBase_GetFileSuffix, "plain", NYBASE_ERR_FAIL, nullptr},
        {"prefix", NyBase_GetFilePrefix, "/x/archive.tar.gz", NYBASE_ERR_OK, "/x/archive.tar"},
        {"prefix", NyBase_GetFilePrefix, "/a.b/c", NYBASE_ERR_OK, "/a.b/c"},
        {"prefix", NyBase_GetFilePrefix, "plain", NYBASE_ERR_OK, "plain"},
        {"prefix", NyBase_GetFilePrefix, "/x/.hidden", NYBASE_ERR_OK, "/x/"},
        {"standardise", NyBase_StandardiseFileName, "//home///op//a.jpg", NYBASE_ERR_OK,
         "/home/op/a.jpg"},
        {"standardise", NyBase_StandardiseFileName, "", NYBASE_ERR_OK, ""},
        {"standardise", NyBase_StandardiseFileName, "a/./b/../c//", NYBASE_ERR_OK, "a/./b/../c/"},
        {"standardise", NyBase_StandardiseFileName, "a\\\\b", NYBASE_ERR_OK, "a\\\\b"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " of '" + c.path + "'");
        char buffer[64] = "untouched";
        EXPECT_EQ(c.query(c.path, buffer, sizeof buffer), c.result);
        EXPECT_STREQ(buffer, c.text != nullptr ? c.text : "untouched");
    }
}

TEST(FileNames, CapacityMustHoldTheTextAndItsNul)
{
    const struct
    {
        NameQuery query;
        const char* path;
        const char* text;
    } cases[] = {
        {NyBase_GetFilePath, "/ab/c", "/ab/"},          {NyBase_GetFileName, "/ab/cd", "cd"},
        {NyBase_GetFileSuffix, "/a.jpg", "jpg"},        {NyBase_GetFilePrefix, "/a.jpg", "/a"},
        {NyBase_StandardiseFileName, "//a//b", "/a/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The text plus its NUL: "/ab/" needs 5, so a capacity of 4 must fail.
        const auto needed = static_cast<NyUInt>(std::string(c.text).size() + 1);
        char buffer[32] = "untouched";
        EXPECT_EQ(c.query(c.path, buffer, needed - 1), NYBASE_ERR_FAIL);
        EXPECT_STREQ(buffer, "untouched");
        // A capacity of 0 is an argument error rather than a plain failure.
        EXPECT_EQ(c.query(c.path, buffer, 0), NYBASE_ERR_INVALIDARG);
        EXPECT_EQ(c.query(c.path, nullptr, 8), NYBASE_ERR_INVALIDARG);
        EXPECT_EQ(c.query(nullptr, buffer, 8), NYBASE_ERR_INVALIDARG);
        EXPECT_EQ(c.query(c.path, buffer, needed), NYBASE_ERR_OK);
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(FileNames, FixedPathsNeedRoomForTheirNul)
{
    char buffer[64] = "untouched";
    // "/tmp/" is five characters, so 6 is the least capacity that works; the 36-character UUID
    // likewise needs 37.
    EXPECT_EQ(NyBase_GetTmpPath(buffer, 5), NYBASE_ERR_FAIL);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(NyBase_GetTmpPath(buffer, 6), NYBASE_ERR_OK);
    EXPECT_STREQ(buffer, "/tmp/");
    EXPECT_EQ(NyBase_GetUuid(buffer, 36), NYBASE_ERR_FAIL);
    EXPECT_EQ(NyBase_GetUuid(buffer, 37), NYBASE_ERR_OK);
    EXPECT_EQ(std::string(buffer).size(), 36u);
}

} // namespace
