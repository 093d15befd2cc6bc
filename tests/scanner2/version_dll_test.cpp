/*
 * Checks VersionDll, which loads the version service's library at run time and wraps its entry
 * points. The tests load an unfindable name, the installed library by its bare name, or the stub
 * libraries named by VERSION_STUB_LACKING and VERSION_STUB_COMPLETE. StubControls reaches the
 * complete stub's extra functions to choose how it creates its manager and to read the log of
 * calls it received. Without a valid binding every wrapper listed here answers 1; with one, calls
 * are forwarded, and Free ends the binding.
 */
#include "VersionDll.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The stub's test controls, reached through the same loaded copy that
// VersionDll binds (the loader hands out one copy per path).
class StubControls
{
public:
    explicit StubControls(const char* path) : m_handle(dlopen(path, RTLD_NOW))
    {
        EXPECT_NE(m_handle, nullptr) << dlerror();
    }
    ~StubControls()
    {
        if (m_handle != nullptr) {
            dlclose(m_handle);
        }
    }
    StubControls(const StubControls&) = delete;
    StubControls& operator=(const StubControls&) = delete;

    void setManagerMode(int mode) { call<void (*)(int)>("version_stub_set_manager_mode")(mode); }
    std::string calls() { return call<const char* (*)()>("version_stub_calls")(); }
    void clearCalls() { call<void (*)()>("version_stub_clear_calls")(); }

private:
    // Looks up an exported function by name and casts it to F; the caller must name the signature
    // the stub really exports.
    template <typename F> F call(const char* name)
    {
        return reinterpret_cast<F>(dlsym(m_handle, name));
    }

    void* m_handle;
};

struct Wrapper
{
    const char* name;
    std::function<NyResult(VersionDll&)> call;
};

// Every wrapper with harmless arguments.
std::vector<Wrapper> everyWrapper()
{
    // Static, so the capture-free lambdas can hand out their addresses; the values written into
    // them are never checked.
    static char buffer[64];
    static int32_t signedOut;
    static uint32_t countOut;
    static NyVersionInfo* listOut;
    return {
        {"GetServerConfig", [](VersionDll& v) { return v.GetServerConfig(nullptr); }},
        {"GetVersionList",
         [](VersionDll& v) { return v.GetVersionList("Scanner", "Pelmor", &listOut, &countOut); }},
        {"GetDriverVersionList",
         [](VersionDll& v) { return v.GetDriverVersionList("x", &listOut, &countOut); }},
        {"BlackListCheck", [](VersionDll& v) { return v.BlackListCheck("x", &signedOut); }},
        {"PostCrashInfo",
         [](VersionDll& v) { return v.PostCrashInfo("Scanner", "Pelmor", "crash", "d", "a"); }},
        {"PostUserFeedback",
         [](VersionDll& v) {
             return v.PostUserFeedback("Scanner", "Pelmor", "feedback", "t", "c");
         }},
        {"HttpDownload", [](VersionDll& v) { return v.HttpDownload("u", "p", nullptr, nullptr); }},
        {"ReleaseVersionList", [](VersionDll& v) { return v.ReleaseVersionList(nullptr, 0); }},
        {"GetCurrVersion",
         [](VersionDll& v) { return v.GetCurrVersion("Scanner", "Pelmor", buffer, 64); }},
        {"CompareVersion", [](VersionDll& v) { return v.CompareVersion("1", "2", &signedOut); }},
        {"PostDeviceOpenInfo",
         [](VersionDll& v) { return v.PostDeviceOpenInfo("a", "b", "c", "d"); }},
        {"PostDeviceCloseInfo",
         [](VersionDll& v) { return v.PostDeviceCloseInfo("a", "b", "c", "d"); }},
        {"PostDeviceScanCountInfo",
         [](VersionDll& v) { return v.PostDeviceScanCountInfo("a", "b", "c", "d", 1); }},
        {"PostDeviceClearRollerInfo",
         [](VersionDll& v) { return v.PostDeviceClearRollerInfo("a", "b", "c", "d"); }},
        {"PostDeviceHistroyCountInfo",
         [](VersionDll& v) { return v.PostDeviceHistroyCountInfo("a", "b", "c", "d", 1); }},
        {"PostDeviceRollerCountInfo",
         [](VersionDll& v) { return v.PostDeviceRollerCountInfo("a", "b", "c", "d", 1); }},
        {"PostUserOpenInfo", [](VersionDll& v) { return v.PostUserOpenInfo("Scanner", "Pelmor"); }},
        {"PostUserCloseInfo",
         [](VersionDll& v) { return v.PostUserCloseInfo("Scanner", "Pelmor"); }},
        {"PostUserLoginInfo",
         [](VersionDll& v) { return v.PostUserLoginInfo("Scanner", "Pelmor"); }},
        {"PostUserLogoutInfo",
         [](VersionDll& v) { return v.PostUserLogoutInfo("Scanner", "Pelmor"); }},
        {"PostDevicePaperJamInfo",
         [](VersionDll& v) { return v.PostDevicePaperJamInfo("a", "b", "c", "d"); }},
        {"PostDeviceLockInfo",
         [](VersionDll& v) { return v.PostDeviceLockInfo("a", "b", "c", "d", 1); }},
    };
}

// 1 is the result every wrapper gives when the binding has no usable library.
void expectEveryWrapperFails(VersionDll& binding)
{
    for (const Wrapper& wrapper : everyWrapper()) {
        EXPECT_EQ(wrapper.call(binding), 1u) << wrapper.name;
    }
}

TEST(VersionDll, WithoutTheLibraryEveryFeatureAnswersOne)
{
    // Free on a binding that never loaded also answers 1.
    VersionDll binding("libTavVersionNowhere.so");
    EXPECT_FALSE(binding.IsValid());
    expectEveryWrapperFails(binding);
    EXPECT_EQ(binding.Free(), 1u);
}

// The program's own binding finds the service's library on the loader's
// path; without a server in the installation's settings, the service says
// so rather than failing plainly.
TEST(VersionDll, TheProgramBindsTheServiceLibraryByItsBareName)
{
    VersionDll binding;
    ASSERT_TRUE(binding.IsValid());
    NyVersionInfo* list = nullptr;
    uint32_t count = 0;
    // The installed settings name no server, so the list call answers
    // NYVERSION_ERR_NOT_CONFIGURED, releasing the untouched null list still succeeds, and the
    // current version is read without any server.
    EXPECT_EQ(binding.GetVersionList("Scanner", "Pelmor", &list, &count),
              NYVERSION_ERR_NOT_CONFIGURED);
    EXPECT_EQ(binding.ReleaseVersionList(list, count), 0u);
    char current[64] = {};
    EXPECT_EQ(binding.GetCurrVersion("Scanner", "Pelmor", current, sizeof current), 0u);
    EXPECT_STRNE(current, "");
}

TEST(VersionDll, ALibraryLackingOneEntryPointIsNotUsed)
{
    VersionDll binding(VERSION_STUB_LACKING);
    EXPECT_FALSE(binding.IsValid());
    expectEveryWrapperFails(binding);
}

TEST(VersionDll, EveryWrapperForwardsWithTheManagerWhereTheServiceTakesIt)
{
    StubControls stub(VERSION_STUB_COMPLETE);
    // The mode is set before the binding is built, since the binding's validity depends on the
    // manager it gets while loading.
    stub.setManagerMode(0);
    VersionDll binding(VERSION_STUB_COMPLETE);
    ASSERT_TRUE(binding.IsValid());
    // Drops the calls made while loading, so only the wrappers' own calls are looked for.
    stub.clearCalls();
    for (const Wrapper& wrapper : everyWrapper()) {
        EXPECT_EQ(wrapper.call(binding), 0u) << wrapper.name;
    }
    const std::string calls = stub.calls();
    for (const Wrapper& wrapper : everyWrapper()) {
        const std::string name = wrapper.name;
        // These three are logged by bare name, "Name;"; every other wrapper must have passed the
        // manager and is logged as "Name(mgr);".
        const bool withoutManager =
            name == "ReleaseVersionList" || name == "GetCurrVersion" || name == "CompareVersion";
        const std::string expected = withoutManager ? name + ";" : name + "(mgr);";
        EXPECT_NE(calls.find(expected), std::string::npos) << name << " in " << calls;
    }
}

TEST(VersionDll, VersionListComesBackAndIsReleasedAsGiven)
{
    StubControls stub(VERSION_STUB_COMPLETE);
    stub.setManagerMode(0);
    VersionDll binding(VERSION_STUB_COMPLETE);
    NyVersionInfo* list = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(binding.GetVersionList("Scanner", "Pelmor", &list, &count), 0u);
    ASSERT_EQ(count, 2u);
    EXPECT_STREQ(list[0].version, "2.1.0");
    EXPECT_STREQ(list[0].packageMd5, "0123456789abcdef0123456789abcdef");
    EXPECT_STREQ(list[1].packageUrl, "https://example.invalid/pkg/2.0.0.tar.gz");
    stub.clearCalls();
    EXPECT_EQ(binding.ReleaseVersionList(list, count), 0u);
    // The stub logs the count it received, so "ReleaseVersionList2;" shows the binding passed the
    // list's count of 2 unchanged.
    EXPECT_EQ(stub.calls(), "ReleaseVersionList2;");
}

TEST(VersionDll, LoadOnABoundInstanceKeepsTheBinding)
{
    StubControls stub(VERSION_STUB_COMPLETE);
    stub.setManagerMode(0);
    VersionDll binding(VERSION_STUB_COMPLETE);
    ASSERT_TRUE(binding.IsValid());
    // A second Load on a bound instance answers 1 but leaves the binding working.
    EXPECT_EQ(binding.Load(), 1u);
    EXPECT_TRUE(binding.IsValid());
    EXPECT_EQ(binding.PostUserLoginInfo("Scanner", "Pelmor"), 0u);

    stub.clearCalls();
    // Free destroys the manager once; afterwards every wrapper fails and another Free answers 1.
    EXPECT_EQ(binding.Free(), 0u);
    EXPECT_EQ(stub.calls(), "DestroyMgr(mgr);");
    EXPECT_FALSE(binding.IsValid());
    expectEveryWrapperFails(binding);
    EXPECT_EQ(binding.Free(), 1u);
}

TEST(VersionDll, OnlyAManagerDecidesTheBinding)
{
    struct Row
    {
        int mode;
        bool bound;
    };
    // Only the stub's manager mode changes between rows, so it alone decides IsValid: modes 0 and
    // 2 bind, mode 1 does not.
    const Row rows[] = {{0, true}, {1, false}, {2, true}};
    for (const Row& row : rows) {
        // Each row sets its mode before building its binding, so every row's binding loads under
        // that row's mode.
        StubControls stub(VERSION_STUB_COMPLETE);
        stub.setManagerMode(row.mode);
        VersionDll binding(VERSION_STUB_COMPLETE);
        EXPECT_EQ(binding.IsValid(), row.bound) << "manager mode " << row.mode;
    }
}

} // namespace
