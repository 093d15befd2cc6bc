// The process-wide logger of this test program: configured through the
// config.ini of its private home and re-read by disabling and enabling.
#include "NyBase.h"
#include "temp_folder.h"
#include "test_support.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string configPath()
{
    // Buffers of 4096 bytes are taken to be large enough for the library's paths. File names are
    // appended directly, so each returned directory must end with a separator.
    char path[4096];
    EXPECT_EQ(NyBase_GetConfigPath(path, sizeof path), NYBASE_ERR_OK);
    return path;
}

std::string logFile()
{
    char dir[4096];
    EXPECT_EQ(NyBase_GetLogFilePath(dir, sizeof dir), NYBASE_ERR_OK);
    NyTimeInfo now{};
    NyBase_GetLocalTime(&now);
    char name[32];
    // The current log file is named after the local date: a zero-padded four-digit year, then
    // two-digit month and day, then .log.
    std::snprintf(name, sizeof name, "%04d%02d%02d.log", now.year, now.month, now.day);
    return std::string(dir) + name;
}

// Captures what is printed on standard output while it lives.
class StdoutCapture
{
public:
    // Redirects descriptor 1 to a file in its own temporary folder, so output through stdio or
    // straight to the descriptor is captured until text() restores it.
    StdoutCapture()
    {
        // Flushing first keeps text buffered before the capture from landing in the capture file.
        std::fflush(stdout);
        // The duplicate keeps the real stdout open so text() can put it back; the temporary
        // descriptor is closed once dup2 has copied it.
        m_saved = ::dup(STDOUT_FILENO);
        const int file = ::open(m_dir.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDOUT_FILENO);
        ::close(file);
    }
    // Restores stdout even when a test never calls text().
    ~StdoutCapture() { text(); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    std::string text()
    {
        // Restoring happens only once, because m_saved is then set to -1; later calls only reread
        // the file.
        if (m_saved >= 0) {
            // Flush before swapping back, or buffered output would reach the real stdout instead
            // of the capture.
            std::fflush(stdout);
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
        return nytest::readFile(m_dir.file("out"));
    }

private:
    nytest::TempFolder m_dir;
    // -1 means stdout is not redirected by this object.
    int m_saved = -1;
};

class LoggerTest : public ::testing::Test
{
protected:
    // Writes section "info" (none for an empty text) and re-reads it.
    void configure(const std::string& info)
    {
        NyBase_CreateDir(configPath().c_str());
        const std::string profile = configPath() + "config.ini";
        if (info.empty()) {
            ::unlink(profile.c_str());
        } else {
            nytest::writeFile(profile, "[info]\n" + info);
        }
        // The logger reads config.ini when it is enabled, so disabling first forces a re-read. The
        // result of disabling is ignored because it fails when the logger is already off.
        NyBase_DisableInfo();
        ASSERT_EQ(NyBase_EnableInfo(), NYBASE_ERR_OK);
        // The current log length is where written() starts, so lines logged before or during the
        // re-enable are excluded.
        m_start = nytest::readFile(logFile()).size();
    }

    // What the log file gained since the last configure().
    std::string written() const { return nytest::readFile(logFile()).substr(m_start); }

    // The logger is process-wide, so each test ends by removing config.ini and re-reading, which
    // leaves the defaults for the next test.
    void TearDown() override { configure(""); }

private:
    size_t m_start = 0;
};

TEST_F(LoggerTest, StartsWithTheLibraryAndDefaultSettings)
{
    configure("");
    StdoutCapture out;
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "x=%d", 5), NYBASE_ERR_OK);
    // By default nothing reaches the console, and the file line carries a millisecond timestamp
    // and a three-letter type tag.
    EXPECT_EQ(out.text(), "");
    const std::regex line(R"(\[\d{4}/\d{2}/\d{2}-\d{2}:\d{2}:\d{2}\.\d{3}\]\[ERR\]x=5\n)");
    EXPECT_TRUE(std::regex_match(written(), line)) << written();
}

TEST_F(LoggerTest, PrefixesFollowTheShowFlags)
{
    const std::string time = R"(\[\d{4}/\d{2}/\d{2}-\d{2}:\d{2}:\d{2}\.\d{3}\])";
    const std::string ids = R"(\[0x[0-9A-F]{8}/0x[0-9A-F]{8}\])";
    const struct
    {
        const char* flags;
        NyUInt type;
        std::string pattern;
    } cases[] = {
        {"showTime=0\nshowId=0\nshowType=0\n", NYBASE_INFOTYPE_DESC, "msg\n"},
        {"showTime=0\nshowId=0\nshowType=1\n", NYBASE_INFOTYPE_FATAL, R"(\[FAT\]msg\n)"},
        {"showTime=0\nshowId=0\nshowType=1\n", NYBASE_INFOTYPE_WARNING, R"(\[WAR\]msg\n)"},
        {"showTime=0\nshowId=0\nshowType=1\n", NYBASE_INFOTYPE_DEBUG, R"(\[DEB\]msg\n)"},
        {"showTime=0\nshowId=1\nshowType=0\n", NYBASE_INFOTYPE_DESC, ids + "msg\n"},
        {"showTime=1\nshowId=1\nshowType=1\n", NYBASE_INFOTYPE_DESC,
         time + ids + R"(\[DES\]msg\n)"},
    };
    // Prefixes come in a fixed order: time, then the id pair, then the type tag. Setting a flag to
    // 0 removes only its own part.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        configure(c.flags);
        EXPECT_EQ(NyBase_WriteInfo(c.type, "msg"), NYBASE_ERR_OK);
        EXPECT_TRUE(std::regex_match(written(), std::regex(c.pattern))) << written();
    }
    configure("showTime=0\nshowId=1\nshowType=0\n");
    NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "msg");
    char pid[16];
    std::snprintf(pid, sizeof pid, "[0x%08X/", static_cast<unsigned>(::getpid()));
    // rfind at position 0 is a prefix test: the first id must be the process id in eight
    // upper-case hex digits, e.g. process 4660 gives [0x00001234/.
    EXPECT_EQ(written().rfind(pid, 0), 0u) << written();
}

TEST_F(LoggerTest, TypesAreFilteredAndChecked)
{
    configure("type=2\nshowTime=0\nshowType=0\n");
    // With type=2 a DESC message is filtered and answered with FAIL, while the ERROR message below
    // still passes.
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "filtered"), NYBASE_ERR_FAIL);
    // A type with two bits set, or one outside the known types, is an argument error rather than a
    // filtered message.
    EXPECT_EQ(NyBase_WriteInfo(3, "two bits"), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_WriteInfo(32, "unknown"), NYBASE_ERR_INVALIDARG);
    // A format that expands to nothing is refused just like empty text.
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "%s", ""), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "kept"), NYBASE_ERR_OK);
    EXPECT_EQ(written(), "kept\n");
}

TEST_F(LoggerTest, MessagesAreCutAt1023BytesAndEndInOneLineFeed)
{
    configure("showTime=0\nshowType=0\n");
    const std::string longText(2000, 'a');
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "%s", longText.c_str()), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "ends\n"), NYBASE_ERR_OK);
    // The 2000-byte argument keeps its first 1023 bytes plus one line feed; a message already
    // ending in a line feed gets no second one.
    EXPECT_EQ(written(), std::string(1023, 'a') + "\nends\n");
}

TEST_F(LoggerTest, PercentSignsInArgumentsPassThroughToFileAndConsole)
{
    configure("writeConsole=1\nshowTime=0\nshowType=0\n");
    StdoutCapture out;
    // The path is printed through %s, so its percent sequences must appear literally on both
    // outputs and never be read as a format.
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "open %s", "/scans/100%d%s%n.jpg"),
              NYBASE_ERR_OK);
    EXPECT_EQ(out.text(), "open /scans/100%d%s%n.jpg\n");
    EXPECT_EQ(written(), "open /scans/100%d%s%n.jpg\n");
}

TEST_F(LoggerTest, WriteLogOffKeepsTheFileClosed)
{
    configure("writeLog=0\nshowTime=0\nshowType=0\n");
    // The call still reports success even though the file gains nothing.
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "nowhere"), NYBASE_ERR_OK);
    EXPECT_EQ(written(), "");
}

TEST_F(LoggerTest, EnableAndDisableToggleOnce)
{
    configure("showTime=0\nshowType=0\n");
    // Enabling an enabled logger and disabling a disabled one both give FAIL, and a disabled
    // logger refuses writes.
    EXPECT_EQ(NyBase_EnableInfo(), NYBASE_ERR_FAIL);
    EXPECT_EQ(NyBase_DisableInfo(), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_DisableInfo(), NYBASE_ERR_FAIL);
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "dropped"), NYBASE_ERR_FAIL);
    EXPECT_EQ(NyBase_EnableInfo(), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "back"), NYBASE_ERR_OK);
    EXPECT_EQ(written(), "back\n");
}

TEST_F(LoggerTest, LogDirectoryIsPrivate)
{
    configure("");
    char dir[4096];
    ASSERT_EQ(NyBase_GetLogFilePath(dir, sizeof dir), NYBASE_ERR_OK);
    // Only the owner may read, write or enter the log directory.
    EXPECT_EQ(nytest::permissions(dir), 0700u);
}

TEST_F(LoggerTest, FailedDirectoryCreationLeavesOneErrorLine)
{
    configure("showTime=0\n");
    nytest::TempFolder dir;
    const std::string plain = dir.file("plain");
    nytest::writeFile(plain, "x");
    // A plain file where the directory should be makes creation fail. showType keeps its default,
    // so the logged line has the [ERR] tag but no time, followed by the function name, the path
    // and the errno.
    EXPECT_EQ(NyBase_CreateDir(plain.c_str()), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(written(), "[ERR]NyBase_CreateDir: mkdir fail, " + plain + " errno=20\n");
}

// Lines of writer threads stay whole while another thread disables and
// enables the logger, and none goes to a closed file.
TEST_F(LoggerTest, WritersRaceWithEnableAndDisable)
{
    configure("showTime=0\nshowType=0\n");
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    writers.reserve(4);
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&stop, t] {
            while (!stop.load()) {
                // Results are ignored: writes that land while the logger is disabled return FAIL
                // and are lost.
                NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "writer %d says %s", t, "hello");
            }
        });
    }
    // 200 disable and enable cycles make the writers' calls overlap with the logger closing and
    // reopening.
    for (int i = 0; i < 200; ++i) {
        NyBase_DisableInfo();
        NyBase_EnableInfo();
    }
    stop = true;
    for (auto& writer : writers) {
        writer.join();
    }
    const std::string text = written();
    const std::regex line(R"(writer \d says hello)");
    size_t begin = 0;
    // The text is split on line feeds, and each piece must be one whole writer line, so
    // interleaved or torn output fails here.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
        ASSERT_TRUE(std::regex_match(text.substr(begin, end - begin), line))
            << text.substr(begin, end - begin);
        begin = end + 1;
    }
    // Ending exactly at the text size means no partial line follows the last line feed.
    EXPECT_EQ(begin, text.size());
}

} // namespace
