// A stand-in for the version-service library: every entry point notes its
// call and whether it was handed the stub's own manager. Built once with all
// 24 entry points and once without NyVersion_PostDeviceLockInfo.
#include "NyVersion.h"

#include <cstring>
#include <string>

// Gives each exported entry point C linkage and default visibility, so a loader can find it by its
// plain name even when the library hides symbols by default.
#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Only the address of the one instance matters: it is the handle the stub gives out and then
// recognises.
struct StubManager
{
    int tag = 0;
};

StubManager g_manager;
// Set by version_stub_set_manager_mode and read only by NyVersion_CreateMgr.
int g_managerMode = 0;
// The call log: each entry is the entry point's name followed by "(mgr);", "(?);" or ";". For
// example, CreateMgr followed by DestroyMgr on the stub's handle gives
// "CreateMgr;DestroyMgr(mgr);". It grows until version_stub_clear_calls.
std::string g_calls;
// The two-entry list that NyVersion_GetVersionList hands out. It has static storage, and the stub
// never frees it; returning its count of 2 is what makes ReleaseVersionList log its distinct name.
NyVersionInfo g_list[2] = {{"2.1.0", "notes", "", "https://example.invalid/pkg/2.1.0.tar.gz", "",
                            "0123456789abcdef0123456789abcdef"},
                           {"2.0.0", "", "", "https://example.invalid/pkg/2.0.0.tar.gz", "",
                            "fedcba9876543210fedcba9876543210"}};

NyVersionMgr ownManager()
{
    // Every entry point that takes a manager compares against this value to tell its own handle
    // from any other.
    return reinterpret_cast<NyVersionMgr>(&g_manager);
}

// Returns 0 for the stub's own handle and 0x77 for any other, including null, so a caller that
// passes the wrong handle sees both a "(?)" entry and a failure.
NyResult note(const char* name, NyVersionMgr manager)
{
    g_calls += name;
    g_calls += manager == ownManager() ? "(mgr);" : "(?);";
    return manager == ownManager() ? 0 : 0x77;
}

// For entry points that take no manager; it always succeeds.
NyResult noteFree(const char* name)
{
    g_calls += name;
    g_calls += ";";
    return 0;
}

} // namespace

// Test controls. Mode 0: the manager comes with 0; 1: 0 without a manager;
// 2: a manager with a failure code.
STUB_EXPORT void version_stub_set_manager_mode(int mode)
{
    // Any mode other than 1 or 2 behaves like 0, because CreateMgr only tests for those two
    // values.
    g_managerMode = mode;
}

STUB_EXPORT const char* version_stub_calls()
{
    // The pointer stays usable only until the log next changes, whether through a logged call or a
    // clear.
    return g_calls.c_str();
}

STUB_EXPORT void version_stub_clear_calls()
{
    g_calls.clear();
}

STUB_EXPORT NyResult NyVersion_CreateMgr(NyVersionMgr* manager)
{
    // The call is logged before the mode is looked at, so a create that fails still shows up in
    // the log.
    noteFree("CreateMgr");
    // In mode 1 the output is left untouched, so the caller keeps whatever it put there before the
    // call.
    if (g_managerMode != 1) {
        *manager = ownManager();
    }
    // In mode 2 the handle is set but the result is 1.
    return g_managerMode == 2 ? 1 : 0;
}

STUB_EXPORT NyResult NyVersion_DestroyMgr(NyVersionMgr manager)
{
    return note("DestroyMgr", manager);
}

STUB_EXPORT NyResult NyVersion_GetServerConfig(NyVersionMgr manager, NyServerConfig*)
{
    return note("GetServerConfig", manager);
}

STUB_EXPORT NyResult NyVersion_GetVersionList(NyVersionMgr manager, const char* appId,
                                              const char* oemId, NyVersionInfo** list,
                                              uint32_t* count)
{
    // Only this one app id and OEM id pair fills the outputs. Any other pair leaves them as the
    // caller set them, yet the call still succeeds for the stub's handle.
    if (std::strcmp(appId, "Scanner") == 0 && std::strcmp(oemId, "Pelmor") == 0) {
        *list = g_list;
        *count = 2;
    }
    return note("GetVersionList", manager);
}

STUB_EXPORT NyResult NyVersion_GetDriverVersionList(NyVersionMgr manager, const char*,
                                                    NyVersionInfo**, uint32_t*)
{
    return note("GetDriverVersionList", manager);
}

STUB_EXPORT NyResult NyVersion_BlackListCheck(NyVersionMgr manager, const char*, int32_t*)
{
    return note("BlackListCheck", manager);
}

STUB_EXPORT NyResult NyVersion_PostCrashInfo(NyVersionMgr manager, const char*, const char*,
                                             const char*, const char*, const char*)
{
    return note("PostCrashInfo", manager);
}

STUB_EXPORT NyResult NyVersion_PostUserFeedback(NyVersionMgr manager, const char*, const char*,
                                                const char*, const char*, const char*)
{
    return note("PostUserFeedback", manager);
}

STUB_EXPORT NyResult NyVersion_HttpDownload(NyVersionMgr manager, const char*, const char*,
                                            NyVersion_DownloadCallback callback, void* param)
{
    // The callback runs once, reporting the download as complete (100 of 100). A non-zero reply
    // returns 1 before anything is logged, so a cancelled download leaves no HttpDownload entry.
    if (callback != nullptr && callback(100, 100, param) != 0) {
        return 1;
    }
    return note("HttpDownload", manager);
}

STUB_EXPORT NyResult NyVersion_ReleaseVersionList(NyVersionInfo*, uint32_t count)
{
    // Logging a separate name for a count of 2 lets a test check that the list came back with the
    // count GetVersionList gave.
    return noteFree(count == 2 ? "ReleaseVersionList2" : "ReleaseVersionList");
}

STUB_EXPORT NyResult NyVersion_GetCurrVersion(const char*, const char*, char* buffer, uint32_t size)
{
    // Copies at most size-1 characters of the five-character text. Because strncpy zero-fills the
    // rest, a size of 6 or more leaves a terminated string.
    std::strncpy(buffer, "2.0.0", size - 1);
    return noteFree("GetCurrVersion");
}

// The result is the raw strcmp sign, compared byte by byte: "2.10.0" against "2.9.0" gives a
// negative value.
STUB_EXPORT NyResult NyVersion_CompareVersion(const char* a, const char* b, int32_t* result)
{
    *result = std::strcmp(a, b);
    return noteFree("CompareVersion");
}

// Each of these macros defines one manager-taking entry point whose only effect is a note call;
// they differ only in their parameter lists.
#define STUB_TEXT4(name)                                                                           \
    STUB_EXPORT NyResult NyVersion_##name(NyVersionMgr manager, const char*, const char*,          \
                                          const char*, const char*)                                \
    {                                                                                              \
        return note(#name, manager);                                                               \
    }
#define STUB_TEXT4_VALUE(name, type)                                                               \
    STUB_EXPORT NyResult NyVersion_##name(NyVersionMgr manager, const char*, const char*,          \
                                          const char*, const char*, type)                          \
    {                                                                                              \
        return note(#name, manager);                                                               \
    }
#define STUB_TEXT2(name)                                                                           \
    STUB_EXPORT NyResult NyVersion_##name(NyVersionMgr manager, const char*, const char*)          \
    {                                                                                              \
        return note(#name, manager);                                                               \
    }

// Defining VERSION_STUB_LACKS_LOCK_INFO leaves the last entry point out of the library, so looking
// up that symbol by name fails.
STUB_TEXT4(PostDeviceOpenInfo)
STUB_TEXT4(PostDeviceCloseInfo)
STUB_TEXT4_VALUE(PostDeviceScanCountInfo, uint32_t)
STUB_TEXT4(PostDeviceClearRollerInfo)
STUB_TEXT4_VALUE(PostDeviceHistroyCountInfo, uint32_t)
STUB_TEXT4_VALUE(PostDeviceRollerCountInfo, uint32_t)
STUB_TEXT2(PostUserOpenInfo)
STUB_TEXT2(PostUserCloseInfo)
STUB_TEXT2(PostUserLoginInfo)
STUB_TEXT2(PostUserLogoutInfo)
STUB_TEXT4(PostDevicePaperJamInfo)
#ifndef VERSION_STUB_LACKS_LOCK_INFO
STUB_TEXT4_VALUE(PostDeviceLockInfo, int32_t)
#endif
