// The shared library exports the 24 entry points that the program binds,
// under their exact names, and nothing else.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

// The test that lists exported symbols compares them with exactly this set, so adding an export
// means adding its name here.
const char* const kEntryPoints[] = {
    "NyVersion_CreateMgr",
    "NyVersion_DestroyMgr",
    "NyVersion_GetServerConfig",
    "NyVersion_GetVersionList",
    "NyVersion_GetDriverVersionList",
    "NyVersion_BlackListCheck",
    "NyVersion_PostCrashInfo",
    "NyVersion_PostUserFeedback",
    "NyVersion_HttpDownload",
    "NyVersion_ReleaseVersionList",
    "NyVersion_GetCurrVersion",
    "NyVersion_CompareVersion",
    "NyVersion_PostDeviceOpenInfo",
    "NyVersion_PostDeviceCloseInfo",
    "NyVersion_PostDeviceScanCountInfo",
    "NyVersion_PostDeviceClearRollerInfo",
    "NyVersion_PostDeviceHistroyCountInfo",
    "NyVersion_PostDeviceRollerCountInfo",
    "NyVersion_PostUserOpenInfo",
    "NyVersion_PostUserCloseInfo",
    "NyVersion_PostUserLoginInfo",
    "NyVersion_PostUserLogoutInfo",
    "NyVersion_PostDevicePaperJamInfo",
    "NyVersion_PostDeviceLockInfo",
};

TEST(VersionExports, EveryEntryPointResolvesByItsName)
{
    // TAVVERSION_LIBRARY is the library's path, given at build time. RTLD_NOW binds all of the
    // library's symbols at load time, so an unresolved dependency fails here with dlerror's
    // message. RTLD_LOCAL keeps the library's symbols out of the global scope.
    void* library = dlopen(TAVVERSION_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : kEntryPoints) {
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    }
    // The listed spelling "Histroy" is the one bound; the "History" spelling must not resolve.
    EXPECT_EQ(dlsym(library, "NyVersion_PostDeviceHistoryCountInfo"), nullptr);
    dlclose(library);
}

TEST(VersionExports, OnlyTheEntryPointsLeaveTheLibrary)
{
    // nm -D --defined-only prints the dynamic symbols the library defines, one per line, as
    // address, type letter and name.
    const std::string command = "nm -D --defined-only " + std::string(TAVVERSION_LIBRARY);
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
    ASSERT_TRUE(pipe);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        char type = 0;
        char name[400] = {};
        // %*s skips the address. Uppercase T, D and B are global code, data and zero-initialised
        // data, so weak, local and other kinds of symbols are not counted.
        if (std::sscanf(line, "%*s %c %399s", &type, name) == 2 &&
            (type == 'T' || type == 'D' || type == 'B')) {
            exported.insert(name);
        }
    }
    EXPECT_EQ(exported, std::set<std::string>(std::begin(kEntryPoints), std::end(kEntryPoints)));
}

} // namespace
