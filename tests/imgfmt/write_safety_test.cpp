// Writes replace their target atomically and report every failure.
#include "commit_failures.h"
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include "file_access.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace imgfmt_test;

using nytest::commit_failures::fsyncError;
using nytest::commit_failures::renameError;

namespace {

// Files may not grow past a few bytes while it lives: writes fail as on a
// full disk.
class FileSizeLimit
{
public:
    // Ignores SIGXFSZ first, so a write past the limit fails with an error (EFBIG) instead of the
    // signal's default action ending the test process. Only the soft limit is lowered; every other
    // field keeps the values just read, so the destructor can put them back whole.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit before the signal handler, so no write can cross the small limit while
    // SIGXFSZ has its old disposition again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // Copying is deleted so each saved limit and handler is restored exactly once, by the one
    // object that saved them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limits in force on entry, put back by the destructor; value-initialised so the field
    // holds defined numbers even before getrlimit fills it.
    rlimit m_previous{};
    // The SIGXFSZ disposition that std::signal returned, put back by the destructor.
    void (*m_previousHandler)(int);
};

// Each format overwrites a three-byte file while files may hold at most 4096 bytes. The test
// expects every encoded 300 x 200 picture to outgrow that, so each save must fail with
// NYIMGFMT_ERR_WRITE and leave the three old bytes in place.
TEST(WriteSafety, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_RGB, 300, 200);
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    for (const char* name :
         {"page.bmp", "page.png", "page.jpg", "page.tif", "page.ppm", "page.gif"}) {
        const std::string path = dir.file(name);
        writeBytes(path, old);
        NyResult result = 0;
        {
            // The limit lives only for the save, so readBytes and the next writeBytes run without
            // it.
            FileSizeLimit limit(4096);
            result = NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str());
        }
        EXPECT_EQ(result, NYIMGFMT_ERR_WRITE) << name;
        EXPECT_EQ(readBytes(path), old) << name;
    }
    // Six entries are just the six targets: a temporary left by any failed save would raise the
    // count.
    EXPECT_EQ(dir.entries().size(), 6u) << "no temporary file is left behind";
}

// The new content is written whole, but the file cannot be made the target:
// the save fails, the target keeps its old bytes and no temporary is left.
TEST(WriteSafety, AReplacementThatCannotBeCommittedKeepsTheOldFile)
{
    // A variable from commit_failures.h, the errno value to store in it and the result the save
    // must then report. The variable holds errorNumber only for the call under test and is zeroed
    // right after, before any check or the next case runs.
    struct Step
    {
        const char* name;
        std::atomic<int>& error;
        int errorNumber;
        NyResult expected;
    };
    // The same failing rename gives different results by errno, as resultFromErrno below maps
    // them: EACCES gives access denied, while ENOSPC and an fsync EIO both give a write error.
    const Step steps[] = {
        {"rename refused", renameError, EACCES, NYBASE_ERR_ACCESSDENIED},
        {"rename on a full disk", renameError, ENOSPC, NYIMGFMT_ERR_WRITE},
        {"fsync fails", fsyncError, EIO, NYIMGFMT_ERR_WRITE},
    };
    Image picture = makePicture(NYBASE_IMGTYPE_RGB, 60, 40);
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    for (const Step& step : steps) {
        for (const char* name : {"page.bmp", "page.png", "page.jpg", "page.tif", "page.ppm",
                                 "page.gif", "page.pdf", "page.ofd"}) {
            SCOPED_TRACE(std::string(step.name) + ", saving " + name);
            // A fresh folder for each case, so the folder must list exactly the target: a
            // temporary left by a failed commit would show up as a second entry.
            nytest::TempFolder dir;
            const std::string path = dir.file(name);
            writeBytes(path, old);
            step.error = step.errorNumber;
            const NyResult result = NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str());
            step.error = 0;
            EXPECT_EQ(result, step.expected);
            EXPECT_EQ(readBytes(path), old);
            EXPECT_EQ(dir.entries(), std::vector<std::string>{name});
        }
        // A document of several pages, closed after its last page.
        for (const char* name : {"pages.tif", "pages.pdf", "pages.ofd"}) {
            SCOPED_TRACE(std::string(step.name) + ", closing " + name);
            nytest::TempFolder dir;
            const std::string path = dir.file(name);
            writeBytes(path, old);
            NyImgFmtWriter writer = nullptr;
            // The writer is opened and both pages saved with no error set, so only the close meets
            // the failure.
            ASSERT_EQ(NyImgFmt_OpenImageWriter(path.c_str(), 0, &writer), 0u);
            for (int page = 0; page < 2; ++page) {
                ASSERT_EQ(NyImgFmt_SaveImageToWriter(writer, picture.get(), nullptr), 0u);
            }
            step.error = step.errorNumber;
            const NyResult result = NyImgFmt_CloseImageWriter(writer);
            step.error = 0;
            EXPECT_EQ(result, step.expected);
            EXPECT_EQ(readBytes(path), old);
            EXPECT_EQ(dir.entries(), std::vector<std::string>{name});
        }
    }
}

// The target is set to 0640 before it is replaced. The low twelve mode bits (permissions plus
// setuid, setgid and sticky) must still read 0640 afterwards, so the new file has to take the old
// file's mode, not the mode it was created with. Loading it back checks the replacement is a
// readable picture.
TEST(WriteSafety, ReplacingKeepsTheTargetsPermissions)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_GRAY, 20, 10);
    const std::string path = dir.file("page.png");
    writeBytes(path, {'x'});
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
    struct stat status
    {
    };
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    Image loaded = loadFirstPage(path);
    EXPECT_TRUE(loaded);
}

TEST(WriteSafety, TargetsThatCannotBeWritten)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_GRAY, 20, 10);
    // A missing parent folder gives FILENOTEXIST. An unknown suffix and no suffix at all both give
    // UNSUPPORTED.
    EXPECT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, dir.file("no/such/page.png").c_str()),
              NYBASE_ERR_FILENOTEXIST);
    EXPECT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, dir.file("page.xyz").c_str()),
              NYIMGFMT_ERR_UNSUPPORTED);
    EXPECT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, dir.file("page").c_str()),
              NYIMGFMT_ERR_UNSUPPORTED);
    // A folder whose name ends in .png: the suffix is supported, but the target cannot be replaced
    // by a file.
    const std::string folder = dir.file("folder.png");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    EXPECT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, folder.c_str()), NYIMGFMT_ERR_WRITE);
    struct stat status
    {
    };
    EXPECT_TRUE(stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
    // Only the folder remains: the failed save left no temporary beside it.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"folder.png"});
    // A null image or a null path is refused before any file is touched.
    EXPECT_EQ(NyImgFmt_SaveImage(nullptr, 0, nullptr, dir.file("a.png").c_str()),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, nullptr), NYBASE_ERR_INVALIDARG);
}

// An explicit format overrides the suffix. The file is named .pdf, so a TIFF answer from
// GetImgFmtType can only come from the bytes written, not from the name.
TEST(WriteSafety, FormatFourWritesTiffWhateverTheSuffix)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_BINARY, 20, 10);
    const std::string path = dir.file("scan.pdf");
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), NYIMGFMT_TYPE_TIFF, nullptr, path.c_str()), 0u);
    NyUInt type = 0;
    EXPECT_EQ(NyImgFmt_GetImgFmtType(path.c_str(), &type), 0u);
    EXPECT_EQ(type, NYIMGFMT_TYPE_TIFF);
}

// The write flag picks the result for one errno. EIO gives NYIMGFMT_ERR_READ when reading and
// NYIMGFMT_ERR_WRITE when writing. EISDIR on a read is a read error, not FILENOTEXIST. ENOTDIR on
// a write counts as a missing file.
TEST(ErrnoResults, FileSystemErrorsMapToResults)
{
    const struct
    {
        int error;
        bool write;
        NyResult result;
    } cases[] = {
        {ENOENT, false, NYBASE_ERR_FILENOTEXIST}, {ENOTDIR, true, NYBASE_ERR_FILENOTEXIST},
        {EACCES, false, NYBASE_ERR_ACCESSDENIED}, {EPERM, true, NYBASE_ERR_ACCESSDENIED},
        {EROFS, true, NYBASE_ERR_ACCESSDENIED},   {ENOMEM, false, NYBASE_ERR_OUTOFMEMORY},
        {ENOSPC, true, NYIMGFMT_ERR_WRITE},       {EIO, true, NYIMGFMT_ERR_WRITE},
        {EIO, false, NYIMGFMT_ERR_READ},          {EISDIR, false, NYIMGFMT_ERR_READ},
    };
    // The errno number is streamed so a failing row can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(nyimgfmt::resultFromErrno(c.error, c.write), c.result) << c.error;
}

} // namespace
