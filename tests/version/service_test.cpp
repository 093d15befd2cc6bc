// The version service's client against a local https server that the test
// starts: lists, downloads and posts, and a server that is not configured,
// down, slow, untrusted, refusing or unreadable.
#include "NyVersion.h"

#include "https_test_server.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nytest::HttpsTestServer;

// The client asks for this path for app "Scanner" and the OEM id that versionList passes. The test
// server answers it with whatever serve() last stored.
const std::string kManifestPath = "versions/Scanner/Pelmor.json";

// Lets unique_ptr destroy a manager through NyVersion_DestroyMgr, so a manager is destroyed even
// when an ASSERT ends a test early.
struct ManagerDeleter
{
    void operator()(NyVersionMgr__* manager) const { NyVersion_DestroyMgr(manager); }
};
using Manager = std::unique_ptr<NyVersionMgr__, ManagerDeleter>;

// A manager made while TAVVERSION_CONFIG names settingsFile.
Manager managerFor(const std::string& settingsFile)
{
    // The variable is set only while the manager is created, since a manager reads its settings at
    // creation (TheServerSettingsAreReadOnce). Unsetting it keeps managers made later from picking
    // up this file. If creation fails, the EXPECT records it and a null Manager is returned.
    setenv("TAVVERSION_CONFIG", settingsFile.c_str(), 1);
    NyVersionMgr manager = nullptr;
    EXPECT_EQ(NyVersion_CreateMgr(&manager), 0u);
    unsetenv("TAVVERSION_CONFIG");
    return Manager(manager);
}

class VersionService : public ::testing::Test
{
protected:
    // One server for the whole suite: certificates and python take a while.
    static void SetUpTestSuite() { s_server = new HttpsTestServer(5.0); }
    // The shared server is deleted after the last test of the suite.
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    HttpsTestServer& server() { return *s_server; }
    // Writes a settings file for the test server with basePath appended and the given timeout.
    // Paths such as "/slow" or "/status/503" select the server behaviour that the expected results
    // show.
    Manager managerAt(const std::string& basePath, int timeoutSeconds = 10)
    {
        return managerFor(server().writeSettings(basePath, timeoutSeconds));
    }

    NyResult versionList(NyVersionMgr manager, NyVersionInfo*& list, uint32_t& count)
    {
        // The outputs are reset first, so a test never sees a list or count left over from an
        // earlier call.
        list = nullptr;
        count = 0;
        return NyVersion_GetVersionList(manager, "Scanner", "Pelmor", &list, &count);
    }

    // A new temporary folder for each test holds settings files and download targets. entries()
    // then shows exactly what a call left behind.
    nytest::TempFolder m_folder;
    static HttpsTestServer* s_server;
};

HttpsTestServer* VersionService::s_server = nullptr;

// The list keeps the manifest's order, not version order. Absent optional fields come back as
// empty strings, so EXPECT_STREQ can compare them. The list is freed with the count that was
// returned.
TEST_F(VersionService, ListsTheVersionsOnOfferInTheServersOrder)
{
    server().serve(kManifestPath,
                   R"({"versions":[{"version":"2.1.0","contents":"faster scans","url":"https://)"
                   R"(h/p/PelmorScan-2.1.0.run","md5":"0123456789abcdef0123456789abcdef"},)"
                   R"({"version":"2.0.0","url":"https://h/p/2.0.0.run"}]})");
    Manager manager = managerAt("");
    NyVersionInfo* list = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(versionList(manager.get(), list, count), 0u);
    ASSERT_EQ(count, 2u);
    EXPECT_STREQ(list[0].version, "2.1.0");
    EXPECT_STREQ(list[0].contents, "faster scans");
    EXPECT_STREQ(list[0].packageUrl, "https://h/p/PelmorScan-2.1.0.run");
    EXPECT_STREQ(list[0].packageMd5, "0123456789abcdef0123456789abcdef");
    EXPECT_STREQ(list[1].version, "2.0.0");
    EXPECT_STREQ(list[1].contents, "");
    EXPECT_STREQ(list[1].packageMd5, "");
    EXPECT_STREQ(list[1].reserved2, "");
    EXPECT_EQ(NyVersion_ReleaseVersionList(list, count), 0u);
}

TEST_F(VersionService, AnEmptyListIsNoListAtAll)
{
    // An empty versions array succeeds with count 0 and a null list. Releasing null with 0
    // succeeds, unlike null with a nonzero count (NullPointersAreRefusedFirst).
    server().serve(kManifestPath, R"({"versions":[]})");
    Manager manager = managerAt("");
    NyVersionInfo* list = nullptr;
    uint32_t count = 7;
    ASSERT_EQ(versionList(manager.get(), list, count), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(NyVersion_ReleaseVersionList(nullptr, 0), 0u);
}

// The server reads paths as sent, so a served name shows what was asked.
TEST_F(VersionService, IdsStayOnePathSegment)
{
    // The served name shows that "a/b" is sent percent-encoded as one segment and "..." is sent
    // unchanged. An id of exactly ".." is refused.
    server().serve("versions/a%2Fb/....json", R"({"versions":[]})");
    Manager manager = managerAt("");
    NyVersionInfo* list = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(NyVersion_GetVersionList(manager.get(), "a/b", "...", &list, &count), 0u);
    EXPECT_EQ(NyVersion_GetVersionList(manager.get(), "..", "Pelmor", &list, &count),
              NYVERSION_ERR_REFUSED);
}

// Whatever the server sends that is no version list leaves the caller's
// list and count as they were.
TEST_F(VersionService, AnswersThatAreNoVersionListAreInvalidData)
{
    // The rows cover a body that is not JSON, wrong shapes, missing or empty required fields, a
    // number where text belongs, and a text entry. The last row is valid JSON padded with spaces
    // to one byte over 1 MiB, so it fails on size alone.
    const std::pair<const char*, std::string> rows[] = {
        {"not json", "<html>gateway</html>"},
        {"no versions", R"({"items":[]})"},
        {"versions not a list", R"({"versions":{}})"},
        {"entry without url", R"({"versions":[{"version":"2.0"}]})"},
        {"entry with an empty version", R"({"versions":[{"version":"","url":"https://h/x"}]})"},
        {"entry with a number for md5",
         R"({"versions":[{"version":"2.0","url":"https://h/x","md5":5}]})"},
        {"entry that is text", R"({"versions":["2.0"]})"},
        {"larger than a mebibyte", std::string(1024 * 1024 + 1, ' ') + R"({"versions":[]})"},
    };
    Manager manager = managerAt("");
    for (const auto& [name, body] : rows) {
        server().serve(kManifestPath, body);
        NyVersionInfo* list = reinterpret_cast<NyVersionInfo*>(0x1);
        uint32_t count = 9;
        EXPECT_EQ(NyVersion_GetVersionList(manager.get(), "Scanner", "Pelmor", &list, &count),
                  NYBASE_ERR_INVALIDDATA)
            << name;
        // Only count is checked: it must keep the 9 set before the call.
        EXPECT_EQ(count, 9u) << name;
    }
}

struct FailingServer
{
    const char* name;
    // Given the server and the fixture's folder, returns the path of the settings file to use.
    std::function<std::string(HttpsTestServer&, const std::string& folder)> settings;
    NyResult expected;
};

// Every failure is a result of its own, and none takes longer than the
// timeout.
TEST_F(VersionService, ServerFailuresAreToldApart)
{
    server().serve(kManifestPath, R"({"versions":[]})");
    // The temporary ofstream is flushed and closed at the end of the statement, so the file is
    // complete before its path is returned.
    const auto written = [](const std::string& folder, const std::string& text) {
        const std::string file = folder + "/settings.cfg";
        std::ofstream(file) << text;
        return file;
    };
    const FailingServer rows[] = {
        {"down",
         [&](HttpsTestServer& s, const std::string& f) {
             return written(f, "[version]\nserver=" + HttpsTestServer::downUrl() +
                                   "\nca_file=" + s.certificate() + "\ntimeout=2\n");
         },
         NYVERSION_ERR_CONNECT},
        {"slow", [](HttpsTestServer& s, const std::string&) { return s.writeSettings("/slow", 1); },
         NYBASE_ERR_TIMEOUT},
        {"refusing",
         [](HttpsTestServer& s, const std::string&) { return s.writeSettings("/status/503", 2); },
         NYVERSION_ERR_REFUSED},
        {"no http at all",
         [](HttpsTestServer& s, const std::string&) { return s.writeSettings("/rawgarbage", 2); },
         NYBASE_ERR_INVALIDDATA},
        {"certificate not trusted",
         [&](HttpsTestServer& s, const std::string& f) {
             // Without a ca_file line, the test server's certificate is not trusted.
             return written(f, "[version]\nserver=" + s.url() + "\ntimeout=2\n");
         },
         NYVERSION_ERR_CERTIFICATE},
        {"certificate for another name",
         [&](HttpsTestServer& s, const std::string& f) {
             // The same port under the name localhost: the certificate is trusted through ca_file,
             // but this row expects a certificate error for the name.
             return written(f, "[version]\nserver=https://localhost:" + std::to_string(s.port()) +
                                   "\nca_file=" + s.certificate() + "\ntimeout=2\n");
         },
         NYVERSION_ERR_CERTIFICATE},
        {"redirect to plain http",
         [](HttpsTestServer& s, const std::string&) { return s.writeSettings("/toplain", 2); },
         NYVERSION_ERR_NOT_HTTPS},
        {"plain http server",
         [&](HttpsTestServer& s, const std::string& f) {
             // A plain http server address is refused as not https, with no ca_file needed.
             return written(f, "[version]\nserver=http://127.0.0.1:" + std::to_string(s.port()) +
                                   "\n");
         },
         NYVERSION_ERR_NOT_HTTPS},
        {"no server",
         [&](HttpsTestServer&, const std::string& f) { return written(f, "[login]\n"); },
         NYVERSION_ERR_NOT_CONFIGURED},
        {"no settings file",
         [&](HttpsTestServer&, const std::string& f) { return f + "/missing.cfg"; },
         NYVERSION_ERR_NOT_CONFIGURED},
    };
    for (const FailingServer& row : rows) {
        Manager manager = managerFor(row.settings(server(), m_folder.path()));
        const auto began = std::chrono::steady_clock::now();
        NyVersionInfo* list = nullptr;
        uint32_t count = 0;
        EXPECT_EQ(versionList(manager.get(), list, count), row.expected) << row.name;
        // Each row must fail within 4 seconds, while the settings give timeouts of 1 or 2 seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(4)) << row.name;
    }
}

// Without a server every call that needs one says so at once; the local
// ones still answer.
TEST_F(VersionService, WithoutAServerEveryServiceCallIsNotConfigured)
{
    // With no settings file there is no server. Every call that needs one returns not configured,
    // while GetCurrVersion and GetServerConfig still answer, with an empty server and a 30-second
    // timeout.
    Manager manager = managerFor(m_folder.file("missing.cfg"));
    NyVersionMgr m = manager.get();
    NyVersionInfo* list = nullptr;
    uint32_t count = 0;
    int32_t flag = 0;
    const std::pair<const char*, std::function<NyResult()>> calls[] = {
        {"GetVersionList", [&] { return NyVersion_GetVersionList(m, "S", "P", &list, &count); }},
        {"GetDriverVersionList",
         [&] { return NyVersion_GetDriverVersionList(m, "x", &list, &count); }},
        {"BlackListCheck", [&] { return NyVersion_BlackListCheck(m, "x", &flag); }},
        {"HttpDownload",
         [&] {
             return NyVersion_HttpDownload(m, "https://127.0.0.1:1/x", m_folder.file("p").c_str(),
                                           nullptr, nullptr);
         }},
        {"PostCrashInfo", [&] { return NyVersion_PostCrashInfo(m, "S", "P", "crash", "d", "a"); }},
        {"PostUserFeedback",
         [&] { return NyVersion_PostUserFeedback(m, "S", "P", "feedback", "t", "c"); }},
        {"PostDeviceOpenInfo", [&] { return NyVersion_PostDeviceOpenInfo(m, "a", "b", "c", "d"); }},
        {"PostDeviceCloseInfo",
         [&] { return NyVersion_PostDeviceCloseInfo(m, "a", "b", "c", "d"); }},
        {"PostDeviceScanCountInfo",
         [&] { return NyVersion_PostDeviceScanCountInfo(m, "a", "b", "c", "d", 1); }},
        {"PostDeviceClearRollerInfo",
         [&] { return NyVersion_PostDeviceClearRollerInfo(m, "a", "b", "c", "d"); }},
        {"PostDeviceHistroyCountInfo",
         [&] { return NyVersion_PostDeviceHistroyCountInfo(m, "a", "b", "c", "d", 1); }},
        {"PostDeviceRollerCountInfo",
         [&] { return NyVersion_PostDeviceRollerCountInfo(m, "a", "b", "c", "d", 1); }},
        {"PostUserOpenInfo", [&] { return NyVersion_PostUserOpenInfo(m, "S", "P"); }},
        {"PostUserCloseInfo", [&] { return NyVersion_PostUserCloseInfo(m, "S", "P"); }},
        {"PostUserLoginInfo", [&] { return NyVersion_PostUserLoginInfo(m, "S", "P"); }},
        {"PostUserLogoutInfo", [&] { return NyVersion_PostUserLogoutInfo(m, "S", "P"); }},
        {"PostDevicePaperJamInfo",
         [&] { return NyVersion_PostDevicePaperJamInfo(m, "a", "b", "c", "d"); }},
        {"PostDeviceLockInfo",
         [&] { return NyVersion_PostDeviceLockInfo(m, "a", "b", "c", "d", 1); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(), NYVERSION_ERR_NOT_CONFIGURED) << name;
    }
    char current[64] = {};
    EXPECT_EQ(NyVersion_GetCurrVersion("Scanner", "Pelmor", current, sizeof current), 0u);
    NyServerConfig config{};
    ASSERT_EQ(NyVersion_GetServerConfig(m, &config), 0u);
    EXPECT_STREQ(config.server, "");
    EXPECT_EQ(config.timeoutSeconds, 30u);
}

// What the download's progress callback saw.
struct ProgressLog
{
    std::vector<std::pair<uint64_t, uint64_t>> reports;
    uint64_t stopAfter = UINT64_MAX; // bytes received before asking to stop

    // Returns 1, asking the download to stop, once received reaches stopAfter. The default
    // UINT64_MAX never stops it, and a stopAfter of 1 stops after the first reported bytes.
    static int32_t callback(uint64_t total, uint64_t received, void* param)
    {
        auto* log = static_cast<ProgressLog*>(param);
        log->reports.emplace_back(total, received);
        return received >= log->stopAfter ? 1 : 0;
    }
};

TEST_F(VersionService, DownloadsThePackageWithItsProgress)
{
    // For this 200000-byte package, the last report must give total and received both equal to
    // 200000. The folder must then hold only the target, with no leftover part file.
    const std::string package = nytest::packageBytes(200000);
    server().serve("pkg/PelmorScan-2.1.0.run", package);
    Manager manager = managerAt("");
    const std::string target = m_folder.file("2.1.0.run");
    ProgressLog log;
    ASSERT_EQ(NyVersion_HttpDownload(manager.get(),
                                     server().url("/pkg/PelmorScan-2.1.0.run").c_str(),
                                     target.c_str(), &ProgressLog::callback, &log),
              0u);
    EXPECT_EQ(nytest::readWholeFile(target), package);
    EXPECT_EQ(m_folder.entries(), std::vector<std::string>{"2.1.0.run"});
    ASSERT_FALSE(log.reports.empty());
    EXPECT_EQ(log.reports.back(),
              std::make_pair(uint64_t(package.size()), uint64_t(package.size())));
}

TEST_F(VersionService, ADownloadWithoutLengthReportsNoTotal)
{
    // Under the /nolength prefix, every progress report must give a total of 0, and the body must
    // still arrive whole.
    server().serve("pkg/nolength.run", "abc");
    Manager manager = managerAt("");
    const std::string target = m_folder.file("nolength.run");
    ProgressLog log;
    ASSERT_EQ(NyVersion_HttpDownload(manager.get(),
                                     server().url("/nolength/pkg/nolength.run").c_str(),
                                     target.c_str(), &ProgressLog::callback, &log),
              0u);
    EXPECT_EQ(nytest::readWholeFile(target), "abc");
    for (const auto& report : log.reports) {
        EXPECT_EQ(report.first, 0u);
    }
}

struct FailedDownload
{
    const char* name;
    // Appended to the server's URL, for example "/slow/pkg/big.run" to stall.
    std::string path;   // on the server, after its base
    uint64_t stopAfter; // the callback asks to stop after these many bytes
    int timeoutSeconds;
    NyResult expected;
};

// A download that does not complete leaves the file that was there before
// as it was, and no part of the new one.
TEST_F(VersionService, AnIncompleteDownloadLeavesNothingBehind)
{
    // The rows are stopped after 1 byte on a trickling path, a missing file, a stall under a
    // 1-second timeout, and a redirect to plain http. Each has its own result.
    server().serve("pkg/big.run", nytest::packageBytes(200000));
    const FailedDownload rows[] = {
        {"stopped by the callback", "/trickle/pkg/big.run", 1, 10, NYVERSION_ERR_ABORTED},
        {"missing on the server", "/pkg/none.run", UINT64_MAX, 10, NYVERSION_ERR_REFUSED},
        {"stalled", "/slow/pkg/big.run", UINT64_MAX, 1, NYBASE_ERR_TIMEOUT},
        {"over plain http", "/toplain/pkg/big.run", UINT64_MAX, 10, NYVERSION_ERR_NOT_HTTPS},
    };
    for (const FailedDownload& row : rows) {
        Manager manager = managerAt("", row.timeoutSeconds);
        const std::string target = m_folder.file("big.run");
        // An earlier file is written first. After each failure the folder holds only that file,
        // unchanged, so a failed download must neither overwrite the target nor leave part of the
        // new file beside it.
        std::ofstream(target) << "earlier";
        ProgressLog log;
        log.stopAfter = row.stopAfter;
        EXPECT_EQ(NyVersion_HttpDownload(manager.get(), server().url(row.path).c_str(),
                                         target.c_str(), &ProgressLog::callback, &log),
                  row.expected)
            << row.name;
        EXPECT_EQ(m_folder.entries(), std::vector<std::string>{"big.run"}) << row.name;
        EXPECT_EQ(nytest::readWholeFile(target), "earlier") << row.name;
    }
}

// The package comes only from a server whose certificate is trusted and made
// out for the name asked: otherwise nothing is written, not even a part.
TEST_F(VersionService, ADownloadFromAnUntrustedOrMisnamedServerLeavesNoFile)
{
    // One row omits ca_file against the server's own URL. The other trusts the certificate but
    // asks for the package under the name localhost.
    server().serve("pkg/big.run", nytest::packageBytes(200000));
    const std::string settings = m_folder.file("settings.cfg");
    const struct
    {
        const char* name;
        std::string settingsText;
        std::string url;
    } rows[] = {
        {"certificate not trusted", "[version]\nserver=" + server().url() + "\ntimeout=2\n",
         server().url("/pkg/big.run")},
        {"certificate for another name",
         "[version]\nserver=" + server().url() + "\nca_file=" + server().certificate() +
             "\ntimeout=2\n",
         "https://localhost:" + std::to_string(server().port()) + "/pkg/big.run"},
    };
    // A separate folder, so entries() sees only what the downloads wrote and not the settings file
    // in m_folder.
    nytest::TempFolder downloads;
    for (const auto& row : rows) {
        // The settings are rewritten for each row and read once, when the next manager is created.
        std::ofstream(settings) << row.settingsText;
        Manager manager = managerFor(settings);
        const std::string fresh = downloads.file("fresh.run");
        EXPECT_EQ(
            NyVersion_HttpDownload(manager.get(), row.url.c_str(), fresh.c_str(), nullptr, nullptr),
            NYVERSION_ERR_CERTIFICATE)
            << row.name;
        // A new target must not be created at all. An existing target must be left as it was and
        // is then removed, so the next row starts with an empty folder.
        EXPECT_TRUE(downloads.entries().empty()) << row.name;

        const std::string earlier = downloads.file("earlier.run");
        std::ofstream(earlier) << "earlier";
        EXPECT_EQ(NyVersion_HttpDownload(manager.get(), row.url.c_str(), earlier.c_str(), nullptr,
                                         nullptr),
                  NYVERSION_ERR_CERTIFICATE)
            << row.name;
        EXPECT_EQ(downloads.entries(), std::vector<std::string>{"earlier.run"}) << row.name;
        EXPECT_EQ(nytest::readWholeFile(earlier), "earlier") << row.name;
        fs::remove(earlier);
    }
}

// http and file addresses are refused as not https, and nothing is written to the folder.
TEST_F(VersionService, APackageAddressMustBeHttps)
{
    Manager manager = managerAt("");
    EXPECT_EQ(NyVersion_HttpDownload(manager.get(), "http://127.0.0.1:1/pkg.run",
                                     m_folder.file("pkg.run").c_str(), nullptr, nullptr),
              NYVERSION_ERR_NOT_HTTPS);
    EXPECT_EQ(NyVersion_HttpDownload(manager.get(), "file:///etc/passwd",
                                     m_folder.file("pkg.run").c_str(), nullptr, nullptr),
              NYVERSION_ERR_NOT_HTTPS);
    EXPECT_TRUE(m_folder.entries().empty());
}

TEST_F(VersionService, ADownloadIntoAMissingFolderIsAFileError)
{
    // A missing parent folder is not created, and the download fails as a file error.
    server().serve("pkg/small.run", "abc");
    Manager manager = managerAt("");
    EXPECT_EQ(NyVersion_HttpDownload(manager.get(), server().url("/pkg/small.run").c_str(),
                                     m_folder.file("no/such/folder/small.run").c_str(), nullptr,
                                     nullptr),
              NYBASE_ERR_FILEERROR);
}

// Feedback and reports are JSON documents; quotes and line breaks in the
// operator's text stay text.
TEST_F(VersionService, FeedbackAndReportsArePostedAsJson)
{
    // The server records each post as a name and a body. The name joins the base with the
    // endpoint, as in "inbox_feedback".
    Manager manager = managerAt("/inbox");
    // posts() grows across tests on the shared server, so this test counts from the size before
    // its own posts.
    const size_t before = server().posts().size();
    ASSERT_EQ(NyVersion_PostUserFeedback(manager.get(), "Scanner", "Pelmor", "feedback",
                                         "Scans are \"slow\"\nsometimes", "ops@example.org"),
              0u);
    ASSERT_EQ(NyVersion_PostUserLoginInfo(manager.get(), "Scanner", "Pelmor"), 0u);
    ASSERT_EQ(
        NyVersion_PostDeviceScanCountInfo(manager.get(), "Scanner", "Pelmor", "S600", "SN1", 42),
        0u);
    const auto posts = server().posts();
    ASSERT_EQ(posts.size(), before + 3);
    EXPECT_EQ(posts[before].first, "inbox_feedback");
    // The key order is fixed, the quotes and line break are escaped as \" and \n, and a count such
    // as 42 is a JSON number.
    EXPECT_EQ(posts[before].second,
              R"({"event":"feedback","app":"Scanner","oem":"Pelmor","kind":"feedback",)"
              R"("text":"Scans are \"slow\"\nsometimes","contact":"ops@example.org"})");
    EXPECT_EQ(posts[before + 1].first, "inbox_reports");
    EXPECT_EQ(posts[before + 1].second, R"({"event":"user-login","app":"Scanner","oem":"Pelmor"})");
    EXPECT_EQ(posts[before + 2].second,
              R"({"event":"device-scan-count","app":"Scanner","oem":"Pelmor","model":"S600",)"
              R"("serial":"SN1","count":42})");
}

TEST_F(VersionService, ARefusedPostIsNoSuccess)
{
    // A 500 status counts as refused, and a slow server under a 1-second timeout gives a timeout.
    Manager refusing = managerAt("/status/500");
    EXPECT_EQ(NyVersion_PostUserFeedback(refusing.get(), "Scanner", "Pelmor", "feedback", "t", "c"),
              NYVERSION_ERR_REFUSED);
    Manager slow = managerAt("/slow", 1);
    EXPECT_EQ(NyVersion_PostUserFeedback(slow.get(), "Scanner", "Pelmor", "feedback", "t", "c"),
              NYBASE_ERR_TIMEOUT);
}

TEST_F(VersionService, TheBlockListNamesSerials)
{
    server().serve("blocklist.json", R"({"serials":["SN-BAD","SN-WORSE"]})");
    Manager manager = managerAt("");
    int32_t listed = -1;
    ASSERT_EQ(NyVersion_BlackListCheck(manager.get(), "SN-WORSE", &listed), 0u);
    EXPECT_EQ(listed, 1);
    ASSERT_EQ(NyVersion_BlackListCheck(manager.get(), "SN-GOOD", &listed), 0u);
    EXPECT_EQ(listed, 0);
    // The new document replaces the list. A number among the serials is invalid data, and listed
    // keeps its -1.
    server().serve("blocklist.json", R"({"serials":[1]})");
    listed = -1;
    EXPECT_EQ(NyVersion_BlackListCheck(manager.get(), "SN-GOOD", &listed), NYBASE_ERR_INVALIDDATA);
    EXPECT_EQ(listed, -1);
}

TEST_F(VersionService, TheServerSettingsAreReadOnce)
{
    // The trailing slash of "/base/" is dropped in config.server, and caFile and the timeout of 7
    // come from the settings file.
    Manager manager = managerAt("/base/", 7);
    NyServerConfig config{};
    ASSERT_EQ(NyVersion_GetServerConfig(manager.get(), &config), 0u);
    EXPECT_EQ(std::string(config.server), server().url("/base"));
    EXPECT_EQ(std::string(config.caFile), server().certificate());
    EXPECT_EQ(config.timeoutSeconds, 7u);
}

// This test is outside the fixture and needs no server. A manager is still created when
// TAVVERSION_CONFIG is not set.
TEST(VersionServiceArguments, NullPointersAreRefusedFirst)
{
    EXPECT_EQ(NyVersion_CreateMgr(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyVersion_DestroyMgr(nullptr), NYBASE_ERR_INVALIDARG);
    NyVersionInfo* list = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(NyVersion_GetVersionList(nullptr, "S", "P", &list, &count), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyVersion_ReleaseVersionList(nullptr, 3), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyVersion_PostUserLoginInfo(nullptr, "S", "P"), NYBASE_ERR_INVALIDARG);
    NyVersionMgr manager = nullptr;
    ASSERT_EQ(NyVersion_CreateMgr(&manager), 0u);
    EXPECT_EQ(NyVersion_GetVersionList(manager, nullptr, "P", &list, &count),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyVersion_GetVersionList(manager, "S", "P", nullptr, &count), NYBASE_ERR_INVALIDARG);
    // An empty target path counts as an invalid argument, like a null pointer.
    EXPECT_EQ(NyVersion_HttpDownload(manager, "https://h/x", "", nullptr, nullptr),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyVersion_PostUserFeedback(manager, "S", "P", "feedback", nullptr, "c"),
              NYBASE_ERR_INVALIDARG);
    NyVersion_DestroyMgr(manager);
}

} // namespace
