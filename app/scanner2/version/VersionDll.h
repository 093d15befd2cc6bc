// Binding of the version service, loaded at run time. When the library,
// any of its 24 entry points or its manager is missing, the binding stays
// empty and every wrapper answers 1, so each version feature simply fails.
#ifndef NY_VERSIONDLL_H
#define NY_VERSIONDLL_H

#include "NyVersion.h"

// Owns one library handle, the manager made through it and one typed pointer per entry point; each
// of the 22 public service methods corresponds to one of those pointers, and the two remaining
// pointers make and end the manager.
class VersionDll
{
public:
    // Loads "libTavVersion.so" through the loader's search path.
    VersionDll();
    // Loads the named library instead.
    explicit VersionDll(const char* libraryName);
    ~VersionDll();
    // Copying is deleted so that a single object holds the handle, the manager and the pointers
    // bound from them.
    VersionDll(const VersionDll&) = delete;
    VersionDll& operator=(const VersionDll&) = delete;

    // 1 when already loaded; else 0 bound, 1 not bound.
    NyResult Load();
    // 0 after unloading, 1 when nothing was loaded.
    NyResult Free();
    // Looks at the library handle alone, not at the pointers or m_manager.
    bool IsValid() const { return m_dll != nullptr; }

    NyResult GetServerConfig(NyServerConfig* config);
    // list and count are outputs; ReleaseVersionList takes the same list and count back.
    NyResult GetVersionList(const char* appId, const char* oemId, NyVersionInfo** list,
                            uint32_t* count);
    NyResult GetDriverVersionList(const char* text, NyVersionInfo** list, uint32_t* count);
    NyResult BlackListCheck(const char* text, int32_t* result);
    NyResult PostCrashInfo(const char* appId, const char* oemId, const char* kind,
                           const char* dumpPath, const char* address);
    NyResult PostUserFeedback(const char* appId, const char* oemId, const char* kind,
                              const char* text, const char* contact);
    // The callback gets the total and received counts together with param; Dialog_updateProgress
    // answers 1 from it to end the download early and 0 to go on.
    NyResult HttpDownload(const char* url, const char* path, NyVersion_DownloadCallback callback,
                          void* param);
    NyResult ReleaseVersionList(NyVersionInfo* list, uint32_t count);
    // Dialog_upgrade passes a 64-byte buffer and terminates it itself at size - 1 instead of
    // relying on what comes back.
    NyResult GetCurrVersion(const char* appId, const char* oemId, char* buffer, uint32_t size);
    // Dialog_upgrade sets result to 0 beforehand and reads a negative result as b being newer than
    // a, which is when it offers the upgrade button.
    NyResult CompareVersion(const char* a, const char* b, int32_t* result);
    NyResult PostDeviceOpenInfo(const char* a, const char* b, const char* c, const char* d);
    NyResult PostDeviceCloseInfo(const char* a, const char* b, const char* c, const char* d);
    NyResult PostDeviceScanCountInfo(const char* a, const char* b, const char* c, const char* d,
                                     uint32_t count);
    NyResult PostDeviceClearRollerInfo(const char* a, const char* b, const char* c, const char* d);
    NyResult PostDeviceHistroyCountInfo(const char* a, const char* b, const char* c, const char* d,
                                        uint32_t count);
    NyResult PostDeviceRollerCountInfo(const char* a, const char* b, const char* c, const char* d,
                                       uint32_t count);
    NyResult PostUserOpenInfo(const char* appId, const char* oemId);
    NyResult PostUserCloseInfo(const char* appId, const char* oemId);
    NyResult PostUserLoginInfo(const char* appId, const char* oemId);
    NyResult PostUserLogoutInfo(const char* appId, const char* oemId);
    NyResult PostDevicePaperJamInfo(const char* a, const char* b, const char* c, const char* d);
    NyResult PostDeviceLockInfo(const char* a, const char* b, const char* c, const char* d,
                                int32_t value);

private:
    // Looks up the 24 pointers below in m_dll; by the binding rule above, a single missing pointer
    // leaves the binding empty.
    bool resolveEntryPoints();
    // Sets the 24 pointers back to null, the unbound state in which the wrappers answer 1.
    void clearEntryPoints();

    // The name handed to the loader when Load opens the library.
    const char* m_libraryName;
    // Null while nothing is loaded; IsValid and Load's already-loaded case depend on it.
    NyDll m_dll = nullptr;
    // Typed by the library's own declarations; the program does not link it.
    decltype(&NyVersion_CreateMgr) m_createMgr = nullptr;
    // m_createMgr and m_destroyMgr make and end m_manager; the other 22 pointers match the public
    // service methods one to one.
    decltype(&NyVersion_DestroyMgr) m_destroyMgr = nullptr;
    decltype(&NyVersion_GetServerConfig) m_getServerConfig = nullptr;
    decltype(&NyVersion_GetVersionList) m_getVersionList = nullptr;
    decltype(&NyVersion_GetDriverVersionList) m_getDriverVersionList = nullptr;
    decltype(&NyVersion_BlackListCheck) m_blackListCheck = nullptr;
    decltype(&NyVersion_PostCrashInfo) m_postCrashInfo = nullptr;
    decltype(&NyVersion_PostUserFeedback) m_postUserFeedback = nullptr;
    decltype(&NyVersion_HttpDownload) m_httpDownload = nullptr;
    decltype(&NyVersion_ReleaseVersionList) m_releaseVersionList = nullptr;
    decltype(&NyVersion_GetCurrVersion) m_getCurrVersion = nullptr;
    decltype(&NyVersion_CompareVersion) m_compareVersion = nullptr;
    decltype(&NyVersion_PostDeviceOpenInfo) m_postDeviceOpenInfo = nullptr;
    decltype(&NyVersion_PostDeviceCloseInfo) m_postDeviceCloseInfo = nullptr;
    decltype(&NyVersion_PostDeviceScanCountInfo) m_postDeviceScanCountInfo = nullptr;
    decltype(&NyVersion_PostDeviceClearRollerInfo) m_postDeviceClearRollerInfo = nullptr;
    decltype(&NyVersion_PostDeviceHistroyCountInfo) m_postDeviceHistroyCountInfo = nullptr;
    decltype(&NyVersion_PostDeviceRollerCountInfo) m_postDeviceRollerCountInfo = nullptr;
    decltype(&NyVersion_PostUserOpenInfo) m_postUserOpenInfo = nullptr;
    decltype(&NyVersion_PostUserCloseInfo) m_postUserCloseInfo = nullptr;
    decltype(&NyVersion_PostUserLoginInfo) m_postUserLoginInfo = nullptr;
    decltype(&NyVersion_PostUserLogoutInfo) m_postUserLogoutInfo = nullptr;
    decltype(&NyVersion_PostDevicePaperJamInfo) m_postDevicePaperJamInfo = nullptr;
    decltype(&NyVersion_PostDeviceLockInfo) m_postDeviceLockInfo = nullptr;
    // The service's handle, made through m_createMgr; null while the binding is empty.
    NyVersionMgr m_manager = nullptr;
};

#endif
