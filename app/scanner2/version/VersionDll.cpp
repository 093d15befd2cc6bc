/*
 * Binds the version-service library at run time. The constructor loads it, resolves all 24 entry
 * points and creates the manager that each manager-taking call is given. Binding is all or
 * nothing: if the library, any entry point or the manager is missing, every slot is cleared and
 * the library unloaded. Each wrapper then finds a null pointer and returns kUnbound instead of
 * calling. Free destroys the manager before unloading and is called by the destructor.
 */
#include "VersionDll.h"

namespace {

// Returned by a wrapper whose entry point is not bound. Load and Free also return it when they
// change nothing.
constexpr NyResult kUnbound = 1;

// On failure slot is left untouched. An address that is found but null also counts as missing.
template <typename Func> bool resolve(NyDll dll, const char* name, Func& slot)
{
    NyPointer address = nullptr;
    if (NyBase_GetDllProcAddress(dll, name, &address) != NYBASE_ERR_OK || address == nullptr) {
        return false;
    }
    slot = reinterpret_cast<Func>(address);
    return true;
}

} // namespace

// Delegation means both constructors load at once. A failed load leaves an object whose every
// wrapper returns kUnbound.
VersionDll::VersionDll() : VersionDll("libTavVersion.so") {}

VersionDll::VersionDll(const char* libraryName) : m_libraryName(libraryName)
{
    Load();
}

VersionDll::~VersionDll()
{
    Free();
}

NyResult VersionDll::Load()
{
    // Already bound: a second Load neither reloads the library nor creates another manager.
    if (m_dll != nullptr) {
        return kUnbound;
    }
    if (NyBase_CreateDll(m_libraryName, &m_dll) != NYBASE_ERR_OK) {
        // Reset so that Free and a later Load see nothing bound, whatever the failed call left in
        // it.
        m_dll = nullptr;
        return kUnbound;
    }
    // Starts null so that a skipped or failed CreateMgr is caught below. Only the returned manager
    // is checked, never CreateMgr's return code.
    NyVersionMgr manager = nullptr;
    if (resolveEntryPoints()) {
        m_createMgr(&manager);
    }
    if (manager == nullptr) {
        // Clears the slots a partial resolution filled, for example the first five when the sixth
        // name is missing. This happens before unloading, so no slot keeps an address into the
        // unloaded library.
        clearEntryPoints();
        NyBase_DestroyDll(m_dll);
        m_dll = nullptr;
        return kUnbound;
    }
    // m_manager is set only when every step succeeded, and Free relies on this when it calls
    // m_destroyMgr.
    m_manager = manager;
    return NYBASE_ERR_OK;
}

NyResult VersionDll::Free()
{
    // Nothing is bound, so m_destroyMgr is null and must not be called. The destructor takes this
    // path after a failed load.
    if (m_dll == nullptr) {
        return kUnbound;
    }
    // The manager is destroyed while its library is still loaded. Unloading first would leave
    // m_destroyMgr pointing into unmapped code.
    m_destroyMgr(m_manager);
    m_manager = nullptr;
    clearEntryPoints();
    NyBase_DestroyDll(m_dll);
    m_dll = nullptr;
    return NYBASE_ERR_OK;
}

// In the library's own order; the first missing entry point ends the binding.
bool VersionDll::resolveEntryPoints()
{
    // The && chain stops at the first failure, so the order only decides which slots are already
    // filled when clearEntryPoints empties all of them.
    return resolve(m_dll, "NyVersion_CreateMgr", m_createMgr) &&
           resolve(m_dll, "NyVersion_DestroyMgr", m_destroyMgr) &&
           resolve(m_dll, "NyVersion_GetServerConfig", m_getServerConfig) &&
           resolve(m_dll, "NyVersion_PostCrashInfo", m_postCrashInfo) &&
           resolve(m_dll, "NyVersion_PostUserFeedback", m_postUserFeedback) &&
           resolve(m_dll, "NyVersion_GetVersionList", m_getVersionList) &&
           resolve(m_dll, "NyVersion_GetDriverVersionList", m_getDriverVersionList) &&
           resolve(m_dll, "NyVersion_BlackListCheck", m_blackListCheck) &&
           resolve(m_dll, "NyVersion_HttpDownload", m_httpDownload) &&
           resolve(m_dll, "NyVersion_ReleaseVersionList", m_releaseVersionList) &&
           resolve(m_dll, "NyVersion_GetCurrVersion", m_getCurrVersion) &&
           resolve(m_dll, "NyVersion_CompareVersion", m_compareVersion) &&
           resolve(m_dll, "NyVersion_PostDeviceOpenInfo", m_postDeviceOpenInfo) &&
           resolve(m_dll, "NyVersion_PostDeviceCloseInfo", m_postDeviceCloseInfo) &&
           resolve(m_dll, "NyVersion_PostDeviceScanCountInfo", m_postDeviceScanCountInfo) &&
           resolve(m_dll, "NyVersion_PostDeviceClearRollerInfo", m_postDeviceClearRollerInfo) &&
           resolve(m_dll, "NyVersion_PostDeviceHistroyCountInfo", m_postDeviceHistroyCountInfo) &&
           resolve(m_dll, "NyVersion_PostDeviceRollerCountInfo", m_postDeviceRollerCountInfo) &&
           resolve(m_dll, "NyVersion_PostUserOpenInfo", m_postUserOpenInfo) &&
           resolve(m_dll, "NyVersion_PostUserCloseInfo", m_postUserCloseInfo) &&
           resolve(m_dll, "NyVersion_PostUserLoginInfo", m_postUserLoginInfo) &&
           resolve(m_dll, "NyVersion_PostUserLogoutInfo", m_postUserLogoutInfo) &&
           resolve(m_dll, "NyVersion_PostDevicePaperJamInfo", m_postDevicePaperJamInfo) &&
           resolve(m_dll, "NyVersion_PostDeviceLockInfo", m_postDeviceLockInfo);
}

void VersionDll::clearEntryPoints()
{
    // Must name every slot that resolveEntryPoints fills. A slot left out here would keep a stale
    // address after unloading.
    m_createMgr = nullptr;
    m_destroyMgr = nullptr;
    m_getServerConfig = nullptr;
    m_getVersionList = nullptr;
    m_getDriverVersionList = nullptr;
    m_blackListCheck = nullptr;
    m_postCrashInfo = nullptr;
    m_postUserFeedback = nullptr;
    m_httpDownload = nullptr;
    m_releaseVersionList = nullptr;
    m_getCurrVersion = nullptr;
    m_compareVersion = nullptr;
    m_postDeviceOpenInfo = nullptr;
    m_postDeviceCloseInfo = nullptr;
    m_postDeviceScanCountInfo = nullptr;
    m_postDeviceClearRollerInfo = nullptr;
    m_postDeviceHistroyCountInfo = nullptr;
    m_postDeviceRollerCountInfo = nullptr;
    m_postUserOpenInfo = nullptr;
    m_postUserCloseInfo = nullptr;
    m_postUserLoginInfo = nullptr;
    m_postUserLogoutInfo = nullptr;
    m_postDevicePaperJamInfo = nullptr;
    m_postDeviceLockInfo = nullptr;
}

NyResult VersionDll::GetServerConfig(NyServerConfig* config)
{
    // Every wrapper follows this pattern. A null slot gives kUnbound without touching the
    // out-parameters, so callers must check the result before reading them.
    return m_getServerConfig ? m_getServerConfig(m_manager, config) : kUnbound;
}

NyResult VersionDll::GetVersionList(const char* appId, const char* oemId, NyVersionInfo** list,
                                    uint32_t* count)
{
    return m_getVersionList ? m_getVersionList(m_manager, appId, oemId, list, count) : kUnbound;
}

NyResult VersionDll::GetDriverVersionList(const char* text, NyVersionInfo** list, uint32_t* count)
{
    return m_getDriverVersionList ? m_getDriverVersionList(m_manager, text, list, count) : kUnbound;
}

NyResult VersionDll::BlackListCheck(const char* text, int32_t* result)
{
    return m_blackListCheck ? m_blackListCheck(m_manager, text, result) : kUnbound;
}

NyResult VersionDll::PostCrashInfo(const char* appId, const char* oemId, const char* kind,
                                   const char* dumpPath, const char* address)
{
    return m_postCrashInfo ? m_postCrashInfo(m_manager, appId, oemId, kind, dumpPath, address)
                           : kUnbound;
}

NyResult VersionDll::PostUserFeedback(const char* appId, const char* oemId, const char* kind,
                                      const char* text, const char* contact)
{
    return m_postUserFeedback ? m_postUserFeedback(m_manager, appId, oemId, kind, text, contact)
                              : kUnbound;
}

NyResult VersionDll::HttpDownload(const char* url, const char* path,
                                  NyVersion_DownloadCallback callback, void* param)
{
    // callback and param are handed to the library unchanged.
    return m_httpDownload ? m_httpDownload(m_manager, url, path, callback, param) : kUnbound;
}

NyResult VersionDll::ReleaseVersionList(NyVersionInfo* list, uint32_t count)
{
    // Like GetCurrVersion and CompareVersion, this passes no manager, but it still needs the
    // library bound.
    return m_releaseVersionList ? m_releaseVersionList(list, count) : kUnbound;
}

NyResult VersionDll::GetCurrVersion(const char* appId, const char* oemId, char* buffer,
                                    uint32_t size)
{
    return m_getCurrVersion ? m_getCurrVersion(appId, oemId, buffer, size) : kUnbound;
}

NyResult VersionDll::CompareVersion(const char* a, const char* b, int32_t* result)
{
    return m_compareVersion ? m_compareVersion(a, b, result) : kUnbound;
}

NyResult VersionDll::PostDeviceOpenInfo(const char* a, const char* b, const char* c, const char* d)
{
    return m_postDeviceOpenInfo ? m_postDeviceOpenInfo(m_manager, a, b, c, d) : kUnbound;
}

NyResult VersionDll::PostDeviceCloseInfo(const char* a, const char* b, const char* c, const char* d)
{
    return m_postDeviceCloseInfo ? m_postDeviceCloseInfo(m_manager, a, b, c, d) : kUnbound;
}

NyResult VersionDll::PostDeviceScanCountInfo(const char* a, const char* b, const char* c,
                                             const char* d, uint32_t count)
{
    return m_postDeviceScanCountInfo ? m_postDeviceScanCountInfo(m_manager, a, b, c, d, count)
                                     : kUnbound;
}

NyResult VersionDll::PostDeviceClearRollerInfo(const char* a, const char* b, const char* c,
                                               const char* d)
{
    return m_postDeviceClearRollerInfo ? m_postDeviceClearRollerInfo(m_manager, a, b, c, d)
                                       : kUnbound;
}

NyResult VersionDll::PostDeviceHistroyCountInfo(const char* a, const char* b, const char* c,
                                                const char* d, uint32_t count)
{
    return m_postDeviceHistroyCountInfo ? m_postDeviceHistroyCountInfo(m_manager, a, b, c, d, count)
                                        : kUnbound;
}

NyResult VersionDll::PostDeviceRollerCountInfo(const char* a, const char* b, const char* c,
                                               const char* d, uint32_t count)
{
    return m_postDeviceRollerCountInfo ? m_postDeviceRollerCountInfo(m_manager, a, b, c, d, count)
                                       : kUnbound;
}

NyResult VersionDll::PostUserOpenInfo(const char* appId, const char* oemId)
{
    return m_postUserOpenInfo ? m_postUserOpenInfo(m_manager, appId, oemId) : kUnbound;
}

NyResult VersionDll::PostUserCloseInfo(const char* appId, const char* oemId)
{
    return m_postUserCloseInfo ? m_postUserCloseInfo(m_manager, appId, oemId) : kUnbound;
}

NyResult VersionDll::PostUserLoginInfo(const char* appId, const char* oemId)
{
    return m_postUserLoginInfo ? m_postUserLoginInfo(m_manager, appId, oemId) : kUnbound;
}

NyResult VersionDll::PostUserLogoutInfo(const char* appId, const char* oemId)
{
    return m_postUserLogoutInfo ? m_postUserLogoutInfo(m_manager, appId, oemId) : kUnbound;
}

NyResult VersionDll::PostDevicePaperJamInfo(const char* a, const char* b, const char* c,
                                            const char* d)
{
    return m_postDevicePaperJamInfo ? m_postDevicePaperJamInfo(m_manager, a, b, c, d) : kUnbound;
}

NyResult VersionDll::PostDeviceLockInfo(const char* a, const char* b, const char* c, const char* d,
                                        int32_t value)
{
    // value is the only signed trailing argument among the wrappers.
    return m_postDeviceLockInfo ? m_postDeviceLockInfo(m_manager, a, b, c, d, value) : kUnbound;
}
