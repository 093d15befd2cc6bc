// The service's C interface.
#include "NyVersion.h"

#include "c_api_guard.h"
#include "http_client.h"
#include "manifest.h"
#include "reports.h"
#include "service_config.h"
#include "version_compare.h"

#include <cstring>
#include <string>
#include <utility>

// The handle behind NyVersionMgr. Its configuration is read once at creation, and each request
// builds a fresh HttpClient from it.
struct NyVersionMgr__
{
    nyversion::ServiceConfig config;
};

namespace {

// A manifest or block list is small; more is not what the service sends.
constexpr size_t kMaxDocumentBytes = size_t{1024} * 1024;

// Every entry point answers failure for anything thrown but lack of memory.
template <typename Body> NyResult guarded(Body&& body) noexcept
{
    // Passes FAIL as the fallback. Per the guard's tests, bad_alloc and bad_array_new_length come
    // back as NYBASE_ERR_OUTOFMEMORY, and the body's own result passes unchanged.
    return nybase::guarded(NYBASE_ERR_FAIL, std::forward<Body>(body));
}

// Returns true at the first null, so each entry point can name every required pointer in one
// check.
bool anyNull(std::initializer_list<const void*> pointers)
{
    for (const void* pointer : pointers) {
        if (pointer == nullptr) {
            return true;
        }
    }
    return false;
}

// The service's address for a path below its base; empty when no server is
// named.
NyResult serviceUrl(NyVersionMgr manager, const std::string& path, std::string& url)
{
    const std::string& server = manager->config.server;
    if (server.empty()) {
        return NYVERSION_ERR_NOT_CONFIGURED;
    }
    if (!nyversion::isHttps(server)) {
        return NYVERSION_ERR_NOT_HTTPS;
    }
    url = server + path;
    return NYBASE_ERR_OK;
}

NyResult fetchList(NyVersionMgr manager, const std::string& path, NyVersionInfo** list,
                   uint32_t* count)
{
    std::string url;
    NyResult result = serviceUrl(manager, path, url);
    std::string body;
    if (result == NYBASE_ERR_OK) {
        // The size limit caps what get may return. The body is parsed only when both the address
        // and the request succeeded; otherwise their error is returned with the outputs untouched.
        result = nyversion::HttpClient(manager->config).get(url, kMaxDocumentBytes, body);
    }
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    return nyversion::parseVersionList(body, list, count);
}

NyResult post(NyVersionMgr manager, const char* path, const std::string& json)
{
    // reportJson returns an empty string only when cJSON could not build the document, so no
    // request is sent and the error is lack of memory.
    if (json.empty()) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    std::string url;
    const NyResult result = serviceUrl(manager, path, url);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    return nyversion::HttpClient(manager->config).postJson(url, json);
}

NyResult postReport(NyVersionMgr manager, const std::string& json)
{
    // Every event report goes to "/reports"; only user feedback uses "/feedback".
    return post(manager, "/reports", json);
}

NyResult postUserReport(NyVersionMgr manager, const char* event, const char* appId,
                        const char* oemId)
{
    // Only the manager is required here; reportJson posts a null appId or oemId as empty text.
    if (anyNull({manager})) {
        return NYBASE_ERR_INVALIDARG;
    }
    return guarded([&] {
        return postReport(manager, nyversion::reportJson(event, {{"app", appId}, {"oem", oemId}}));
    });
}

NyResult postDeviceReport(NyVersionMgr manager, const char* event, const char* appId,
                          const char* oemId, const char* model, const char* serial)
{
    if (anyNull({manager})) {
        return NYBASE_ERR_INVALIDARG;
    }
    return guarded([&] {
        return postReport(
            manager,
            nyversion::reportJson(
                event, {{"app", appId}, {"oem", oemId}, {"model", model}, {"serial", serial}}));
    });
}

// The number is posted as a double, and the uint32_t counts and int32_t lock flag passed here all
// convert to it exactly.
NyResult postDeviceNumber(NyVersionMgr manager, const char* event, const char* appId,
                          const char* oemId, const char* model, const char* serial,
                          const char* numberName, double number)
{
    if (anyNull({manager})) {
        return NYBASE_ERR_INVALIDARG;
    }
    return guarded([&] {
        return postReport(
            manager,
            nyversion::reportJson(
                event, {{"app", appId}, {"oem", oemId}, {"model", model}, {"serial", serial}},
                numberName, number));
    });
}

} // namespace

extern "C" {

// Reads the settings file at creation, so later edits reach only managers created afterwards.
// *manager is written only when new succeeds, and lack of memory comes back through the guard.
NyResult NyVersion_CreateMgr(NyVersionMgr* manager)
{
    if (manager == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return guarded([&] {
        *manager =
            new NyVersionMgr__{nyversion::readServiceConfig(nyversion::installationSettingsFile())};
        return NYBASE_ERR_OK;
    });
}

// Releases a handle from NyVersion_CreateMgr; it must not be used or destroyed again afterwards.
NyResult NyVersion_DestroyMgr(NyVersionMgr manager)
{
    if (manager == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    delete manager;
    return NYBASE_ERR_OK;
}

NyResult NyVersion_GetServerConfig(NyVersionMgr manager, NyServerConfig* config)
{
    if (anyNull({manager, config})) {
        return NYBASE_ERR_INVALIDARG;
    }
    const nyversion::ServiceConfig& own = manager->config;
    // The >= keeps one byte for the terminator, so a server text as long as the field fails with
    // NYBASE_ERR_FAIL. *config is then left unchanged.
    if (own.server.size() >= sizeof(config->server) ||
        own.caFile.size() >= sizeof(config->caFile)) {
        return NYBASE_ERR_FAIL;
    }
    // Zeroing first supplies the terminators that the memcpy calls leave out, and clears any bytes
    // past the texts.
    std::memset(config, 0, sizeof(*config));
    std::memcpy(config->server, own.server.c_str(), own.server.size());
    std::memcpy(config->caFile, own.caFile.c_str(), own.caFile.size());
    config->timeoutSeconds = static_cast<uint32_t>(own.timeoutSeconds);
    return NYBASE_ERR_OK;
}

// Fetches "/versions/<app>/<oem>.json", with each id passed through pathSegment. On success the
// caller frees the list with NyVersion_ReleaseVersionList and the same count.
NyResult NyVersion_GetVersionList(NyVersionMgr manager, const char* appId, const char* oemId,
                                  NyVersionInfo** list, uint32_t* count)
{
    if (anyNull({manager, appId, oemId, list, count})) {
        return NYBASE_ERR_INVALIDARG;
    }
    return guarded([&] {
        return fetchList(manager,
                         "/versions/" + nyversion::pathSegment(appId) + "/" +
                             nyversion::pathSegment(oemId) + ".json",
                         list, count);
    });
}

// Works like the version list, but fetches "/drivers/<model>.json".
NyResult NyVersion_GetDriverVersionList(NyVersionMgr manager, const char* model,
                                        NyVersionInfo** list, uint32_t* count)
{
    if (anyNull({manager, model, list, count})) {
        return NYBASE_ERR_INVALIDARG;
    }
    return guarded([&] {
        return fetchList(manager, "/drivers/" + nyversion::pathSegment(model) + ".json", list,
                         count);
    });
}

// *listed becomes 1 or 0 only after both the download and the parse succeed; on any error it is
// left as it was.
NyResult NyVersion_BlackListCheck(NyVersionMgr manager, const char* serial, int32_t* listed)
{
    if (anyNull({manager, serial, listed})) {
        return NYBASE_ERR_INVALIDARG;
    }
    return guarded([&] {
        std::string url;
        NyResult result = serviceUrl(manager, "/blocklist.json", url);
        std::string body;
        if (result == NYBASE_ERR_OK) {
            result = nyversion::HttpClient(manager->config).get(url, kMaxDocumentBytes, body);
        }
        bool found = false;
        if (result == NYBASE_ERR_OK) {
            result = nyversion::parseBlockList(body, serial, found);
        }
        if (result == NYBASE_ERR_OK) {
            *listed = found ? 1 : 0;
        }
        return result;
    });
}

NyResult NyVersion_ReleaseVersionList(NyVersionInfo* list, uint32_t count)
{
    // A null list with count 0 is what an empty version list hands out, so it is accepted. A null
    // list with a nonzero count is refused.
    if (list == nullptr && count != 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    nyversion::releaseVersionList(list, count);
    return NYBASE_ERR_OK;
}

NyResult NyVersion_HttpDownload(NyVersionMgr manager, const char* url, const char* path,
                                NyVersion_DownloadCallback callback, void* param)
{
    // The destination path must be non-empty. The configured check comes before the guard, so no
    // client is built for an unconfigured manager.
    if (anyNull({manager, url, path}) || path[0] == '\0') {
        return NYBASE_ERR_INVALIDARG;
    }
    // Packages may lie elsewhere, but only a configured service offers them.
    if (manager->config.server.empty()) {
        return NYVERSION_ERR_NOT_CONFIGURED;
    }
    return guarded([&] {
        return nyversion::HttpClient(manager->config).download(url, path, callback, param);
    });
}

NyResult NyVersion_GetCurrVersion(const char* appId, const char* oemId, char* buffer, uint32_t size)
{
    if (anyNull({appId, oemId, buffer}) || size == 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    static constexpr char kRelease[] = NYVERSION_RELEASE;
    // sizeof counts the terminator, so a five-character release needs a size of at least 6.
    if (sizeof(kRelease) > size) {
        return NYBASE_ERR_FAIL;
    }
    std::memcpy(buffer, kRelease, sizeof(kRelease));
    return NYBASE_ERR_OK;
}

NyResult NyVersion_CompareVersion(const char* a, const char* b, int32_t* result)
{
    if (anyNull({a, b, result})) {
        return NYBASE_ERR_INVALIDARG;
    }
    // Guarded because turning a and b into std::string can throw bad_alloc. *result is -1, 0 or 1
    // from compareVersions.
    return guarded([&] {
        *result = nyversion::compareVersions(a, b);
        return NYBASE_ERR_OK;
    });
}

// Posts event "crash" to "/reports". Only the manager is required, and null texts go out empty.
NyResult NyVersion_PostCrashInfo(NyVersionMgr manager, const char* appId, const char* oemId,
                                 const char* kind, const char* dumpPath, const char* address)
{
    if (anyNull({manager})) {
        return NYBASE_ERR_INVALIDARG;
    }
    return guarded([&] {
        return postReport(manager, nyversion::reportJson("crash", {{"app", appId},
                                                                   {"oem", oemId},
                                                                   {"kind", kind},
                                                                   {"dump", dumpPath},
                                                                   {"address", address}}));
    });
}

NyResult NyVersion_PostUserFeedback(NyVersionMgr manager, const char* appId, const char* oemId,
                                    const char* kind, const char* text, const char* contact)
{
    // Unlike the event reports, feedback requires text and contact, and it goes to "/feedback"
    // under event "feedback".
    if (anyNull({manager, text, contact})) {
        return NYBASE_ERR_INVALIDARG;
    }
    return guarded([&] {
        return post(manager, "/feedback",
                    nyversion::reportJson("feedback", {{"app", appId},
                                                       {"oem", oemId},
                                                       {"kind", kind},
                                                       {"text", text},
                                                       {"contact", contact}}));
    });
}

// Each device and user wrapper below only names its event; the shared helper checks the manager
// and builds the report.
NyResult NyVersion_PostDeviceOpenInfo(NyVersionMgr manager, const char* appId, const char* oemId,
                                      const char* model, const char* serial)
{
    return postDeviceReport(manager, "device-open", appId, oemId, model, serial);
}

NyResult NyVersion_PostDeviceCloseInfo(NyVersionMgr manager, const char* appId, const char* oemId,
                                       const char* model, const char* serial)
{
    return postDeviceReport(manager, "device-close", appId, oemId, model, serial);
}

NyResult NyVersion_PostDeviceScanCountInfo(NyVersionMgr manager, const char* appId,
                                           const char* oemId, const char* model, const char* serial,
                                           uint32_t count)
{
    // Posted as a number named "count"; for example, 120 gives "count":120 beside the device
    // texts.
    return postDeviceNumber(manager, "device-scan-count", appId, oemId, model, serial, "count",
                            count);
}

NyResult NyVersion_PostDeviceClearRollerInfo(NyVersionMgr manager, const char* appId,
                                             const char* oemId, const char* model,
                                             const char* serial)
{
    return postDeviceReport(manager, "device-clear-roller", appId, oemId, model, serial);
}

NyResult NyVersion_PostDeviceHistroyCountInfo(NyVersionMgr manager, const char* appId,
                                              const char* oemId, const char* model,
                                              const char* serial, uint32_t count)
{
    return postDeviceNumber(manager, "device-history-count", appId, oemId, model, serial, "count",
                            count);
}

NyResult NyVersion_PostDeviceRollerCountInfo(NyVersionMgr manager, const char* appId,
                                             const char* oemId, const char* model,
                                             const char* serial, uint32_t count)
{
    return postDeviceNumber(manager, "device-roller-count", appId, oemId, model, serial, "count",
                            count);
}

NyResult NyVersion_PostUserOpenInfo(NyVersionMgr manager, const char* appId, const char* oemId)
{
    return postUserReport(manager, "user-open", appId, oemId);
}

NyResult NyVersion_PostUserCloseInfo(NyVersionMgr manager, const char* appId, const char* oemId)
{
    return postUserReport(manager, "user-close", appId, oemId);
}

NyResult NyVersion_PostUserLoginInfo(NyVersionMgr manager, const char* appId, const char* oemId)
{
    return postUserReport(manager, "user-login", appId, oemId);
}

NyResult NyVersion_PostUserLogoutInfo(NyVersionMgr manager, const char* appId, const char* oemId)
{
    return postUserReport(manager, "user-logout", appId, oemId);
}

NyResult NyVersion_PostDevicePaperJamInfo(NyVersionMgr manager, const char* appId,
                                          const char* oemId, const char* model, const char* serial)
{
    return postDeviceReport(manager, "device-paper-jam", appId, oemId, model, serial);
}

NyResult NyVersion_PostDeviceLockInfo(NyVersionMgr manager, const char* appId, const char* oemId,
                                      const char* model, const char* serial, int32_t locked)
{
    // The lock state is posted as a number named "locked" rather than as text.
    return postDeviceNumber(manager, "device-lock", appId, oemId, model, serial, "locked", locked);
}

} // extern "C"
