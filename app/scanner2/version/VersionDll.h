// Binding of the version service, loaded at run time. When the library,
// any of its 24 entry points or its manager is missing, the binding stays
// empty and every wrapper answers 1, so each version feature simply fails.
#ifndef NY_VERSIONDLL_H
#define NY_VERSIONDLL_H

#include "NyVersion.h"

class VersionDll
{
public:
    // Loads "libTavVersion.so" through the loader's search path.
    VersionDll();
    // Loads the named library instead.
    explicit VersionDll(const char* libraryName);
    ~VersionDll();
    VersionDll(const VersionDll&) = delete;
    VersionDll& operator=(const VersionDll&) = delete;

    // 1 when already loaded; else 0 bound, 1 not bound.
    NyResult Load();
    // 0 after unloading, 1 when nothing was loaded.
    NyResult Free();
    bool IsValid() const { return m_dll != nullptr; }

    NyResult GetServerConfig(NyServerConfig* config);
    NyResult GetVersionList(const char* appId, const char* oemId, NyVersionInfo** list,
                            uint32_t* count);
    NyResult GetDriverVersionList(const char* text, NyVersionInfo** list, uint32_t* count);
    NyResult BlackListCheck(const char* text, int32_t* result);
    NyResult PostCrashInfo(const char* appId, const char* oemId, const char* kind,
                           const char* dumpPath, const char* address);
    NyResult PostUserFeedback(const char* appId, const char* oemId, const char* kind,
                              const char* text, const char* contact);
    NyResult HttpDownload(const char* url, const char* path, NyVersion_DownloadCallback callback,
                          void* param);
    NyResult ReleaseVersionList(NyVersionInfo* list, uint32_t count);
    NyResult GetCurrVersion(const char* appId, const char* oemId, char* buffer, uint32_t size);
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
    bool resolveEntryPoints();
    void clearEntryPoints();

    const char* m_libraryName;
    NyDll m_dll = nullptr;
    NyVersion_CreateMgrFunc m_createMgr = nullptr;
    NyVersion_DestroyMgrFunc m_destroyMgr = nullptr;
    NyVersion_GetServerConfigFunc m_getServerConfig = nullptr;
    NyVersion_GetVersionListFunc m_getVersionList = nullptr;
    NyVersion_GetDriverVersionListFunc m_getDriverVersionList = nullptr;
    NyVersion_BlackListCheckFunc m_blackListCheck = nullptr;
    NyVersion_Text5Func m_postCrashInfo = nullptr;
    NyVersion_Text5Func m_postUserFeedback = nullptr;
    NyVersion_HttpDownloadFunc m_httpDownload = nullptr;
    NyVersion_ReleaseVersionListFunc m_releaseVersionList = nullptr;
    NyVersion_GetCurrVersionFunc m_getCurrVersion = nullptr;
    NyVersion_CompareVersionFunc m_compareVersion = nullptr;
    NyVersion_Text4Func m_postDeviceOpenInfo = nullptr;
    NyVersion_Text4Func m_postDeviceCloseInfo = nullptr;
    NyVersion_Text4UIntFunc m_postDeviceScanCountInfo = nullptr;
    NyVersion_Text4Func m_postDeviceClearRollerInfo = nullptr;
    NyVersion_Text4UIntFunc m_postDeviceHistroyCountInfo = nullptr;
    NyVersion_Text4UIntFunc m_postDeviceRollerCountInfo = nullptr;
    NyVersion_Text2Func m_postUserOpenInfo = nullptr;
    NyVersion_Text2Func m_postUserCloseInfo = nullptr;
    NyVersion_Text2Func m_postUserLoginInfo = nullptr;
    NyVersion_Text2Func m_postUserLogoutInfo = nullptr;
    NyVersion_Text4Func m_postDevicePaperJamInfo = nullptr;
    NyVersion_Text4IntFunc m_postDeviceLockInfo = nullptr;
    NyVersionMgr m_manager = nullptr;
};

#endif
