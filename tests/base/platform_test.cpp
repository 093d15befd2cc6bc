/*
 * Tests the platform layer: UUID and temporary file names, the nanosecond tick clock and local
 * time, loading a shared library and resolving its symbols, module and process names, and the
 * crash and named pipe functions. Most tests pair a normal call with null or too-small buffers,
 * which must be refused. The crash and pipe functions check their arguments, then return
 * NYBASE_ERR_NOTIMPL and leave outputs and handles untouched.
 */
#include "NyBase.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>
#include <thread>

namespace {

TEST(Uuid, FreshLowerCaseTexts)
{
    std::set<std::string> seen;
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (int i = 0; i < 4; ++i) {
        // 37 bytes hold the 36-character text and its terminator.
        char uuid[37];
        ASSERT_EQ(NyBase_GetUuid(uuid, sizeof uuid), NYBASE_ERR_OK);
        EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    // Four distinct entries show that each call yields a fresh value.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(NyBase_GetUuid(nullptr, 37), NYBASE_ERR_INVALIDARG);
}

TEST(TmpFileName, UuidUnderTmpWithOptionalSuffix)
{
    const struct
    {
        const char* suffix;
        const char* pattern;
    } cases[] = {
        {"jpg", "/tmp/[0-9a-f-]{36}\\.jpg"},
        {"", "/tmp/[0-9a-f-]{36}"},
        {nullptr, "/tmp/[0-9a-f-]{36}"},
    };
    // With a null or empty suffix the name is just /tmp/ and the UUID, with no dot.
    for (const auto& c : cases) {
        char name[64];
        ASSERT_EQ(NyBase_GetTmpFileName(c.suffix, name, sizeof name), NYBASE_ERR_OK);
        EXPECT_TRUE(std::regex_match(name, std::regex(c.pattern))) << name;
    }
    char small[41];
    // With the jpg suffix the name needs 5 + 36 + 4 = 45 characters plus a terminator, 46 bytes,
    // so a 41-byte buffer gives FAIL.
    EXPECT_EQ(NyBase_GetTmpFileName("jpg", small, sizeof small), NYBASE_ERR_FAIL);
    EXPECT_EQ(NyBase_GetTmpFileName("jpg", nullptr, 64), NYBASE_ERR_INVALIDARG);
}

TEST(Clock, TicksAreMonotonicNanoseconds)
{
    uint64_t begin = 0;
    uint64_t end = 0;
    ASSERT_EQ(NyBase_GetTickCount(&begin), NYBASE_ERR_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(NyBase_GetTickCount(&end), NYBASE_ERR_OK);
    double seconds = 0;
    ASSERT_EQ(NyBase_GetIntervalSeconds(begin, end, &seconds), NYBASE_ERR_OK);
    // A 20 ms sleep must measure at least 0.02 s, which ties the tick unit to what
    // NyBase_GetIntervalSeconds assumes.
    EXPECT_GE(seconds, 0.02);
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(NyBase_GetTickCount(nullptr), NYBASE_ERR_INVALIDARG);
}

TEST(Clock, IntervalSeconds)
{
    double seconds = 0;
    // Ticks are nanoseconds, so ends 2,500,000,000 ticks apart give 2.5 s whatever the start
    // value.
    EXPECT_EQ(NyBase_GetIntervalSeconds(1000, 1000 + 2500000000ull, &seconds), NYBASE_ERR_OK);
    EXPECT_DOUBLE_EQ(seconds, 2.5);
    seconds = 7;
    // An end before the begin is refused and leaves the output untouched at 7.
    EXPECT_EQ(NyBase_GetIntervalSeconds(5, 4, &seconds), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(seconds, 7);
    EXPECT_EQ(NyBase_GetIntervalSeconds(0, 1, nullptr), NYBASE_ERR_INVALIDARG);
}

TEST(Clock, LocalTimeFieldsAreInRange)
{
    NyTimeInfo now{};
    ASSERT_EQ(NyBase_GetLocalTime(&now), NYBASE_ERR_OK);
    EXPECT_GE(now.year, 2000);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.day >= 1 && now.day <= 31);
    // dayOfWeek counts from 0, so 6 is the highest value.
    EXPECT_LE(now.dayOfWeek, 6);
    EXPECT_LE(now.hour, 23);
    EXPECT_LE(now.minute, 59);
    // 60 allows for a leap second.
    EXPECT_LE(now.second, 60);
    EXPECT_LE(now.milliseconds, 999);
    EXPECT_EQ(NyBase_GetLocalTime(nullptr), NYBASE_ERR_INVALIDARG);
}

TEST(DynamicLibrary, LoadsResolvesAndNamesItsFile)
{
    NyDll dll = nullptr;
    ASSERT_EQ(NyBase_CreateDll(NY_DLL_FIXTURE, &dll), NYBASE_ERR_OK);
    NyPointer address = nullptr;
    ASSERT_EQ(NyBase_GetDllProcAddress(dll, "nytest_fixture_answer", &address), NYBASE_ERR_OK);
    const auto answer = reinterpret_cast<int (*)()>(address);
    // The fixture's exported function returns 42, which shows the resolved address is callable
    // code from that library.
    EXPECT_EQ(answer(), 42);

    char module[4096];
    ASSERT_EQ(NyBase_GetModuleName(address, module, sizeof module), NYBASE_ERR_OK);
    // The name reported for a resolved symbol must equal the path the library was loaded from.
    EXPECT_EQ(std::string(module), NY_DLL_FIXTURE);

    // Setting address to something non-null first makes the reset to nullptr on a failed lookup
    // observable.
    address = &module;
    EXPECT_EQ(NyBase_GetDllProcAddress(dll, "no_such_symbol", &address), NYBASE_ERR_FAIL);
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(NyBase_DestroyDll(dll), NYBASE_ERR_OK);
}

TEST(DynamicLibrary, RefusesWhatTheLoaderRefuses)
{
    NyDll dll = nullptr;
    // Loader failure has its own code, distinct from the argument error below.
    EXPECT_EQ(NyBase_CreateDll("/nonexistent/libnothing.so", &dll), NYBASE_ERR_LOADLIBRARY);
    EXPECT_EQ(dll, nullptr);
    EXPECT_EQ(NyBase_CreateDll(nullptr, &dll), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_DestroyDll(nullptr), NYBASE_ERR_INVALIDARG);
}

TEST(ModuleName, ExecutableForNullAndForItsOwnCode)
{
    char byNull[4096];
    char byCode[4096];
    // A null address names the executable. The test expects the same name for the address of
    // NyBase_GetModuleName, so that function must be part of the executable, not a separate shared
    // library.
    ASSERT_EQ(NyBase_GetModuleName(nullptr, byNull, sizeof byNull), NYBASE_ERR_OK);
    const auto* code = reinterpret_cast<const void*>(&NyBase_GetModuleName);
    ASSERT_EQ(NyBase_GetModuleName(code, byCode, sizeof byCode), NYBASE_ERR_OK);
    EXPECT_STREQ(byNull, byCode);
    EXPECT_NE(std::string(byNull).find("/base_platform_test"), std::string::npos);
    char process[64];
    ASSERT_EQ(NyBase_GetProcessName(process, sizeof process), NYBASE_ERR_OK);
    EXPECT_STREQ(process, "base_platform_test");
    // The process name needs 19 bytes with its terminator, so a 5-byte buffer fails.
    EXPECT_EQ(NyBase_GetProcessName(process, 5), NYBASE_ERR_FAIL);
    int local = 0;
    EXPECT_EQ(NyBase_GetModuleName(&local, byCode, sizeof byCode), NYBASE_ERR_FAIL)
        << "a stack address is in no loaded file";
}

TEST(PlatformStubs, GiveNotImplementedAndLeaveHandlesAlone)
{
    int marker = 0;
    auto* server = reinterpret_cast<NyNamedPipeServer>(&marker);
    auto* client = reinterpret_cast<NyNamedPipeClient>(&marker);
    NyByte data[4] = {};
    // Crash and pipe calls check their arguments first: a null callback, name or handle, or a zero
    // length, gives INVALIDARG, while valid arguments reach the NOTIMPL result.
    EXPECT_EQ(NyBase_RegisterCrashFunc([](NyPointer, NyPointer) {}, nullptr), NYBASE_ERR_NOTIMPL);
    EXPECT_EQ(NyBase_RegisterCrashFunc(nullptr, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_MakeCrashFile("crash.dmp"), NYBASE_ERR_NOTIMPL);

    NyNamedPipeServer openedServer = server;
    EXPECT_EQ(NyBase_OpenNamedPipeServer("pipe", &openedServer), NYBASE_ERR_NOTIMPL);
    // The call must not write its out-param, so the preset fake handle survives.
    EXPECT_EQ(openedServer, server);
    NyNamedPipeClient openedClient = client;
    EXPECT_EQ(NyBase_OpenNamedPipeClient("pipe", &openedClient), NYBASE_ERR_NOTIMPL);
    EXPECT_EQ(openedClient, client);
    EXPECT_EQ(NyBase_OpenNamedPipeServer(nullptr, &openedServer), NYBASE_ERR_INVALIDARG);

    // The handle points at a stack object: freeing it would crash here.
    EXPECT_EQ(NyBase_CloseNamedPipeServer(server), NYBASE_ERR_NOTIMPL);
    EXPECT_EQ(NyBase_CloseNamedPipeClient(client), NYBASE_ERR_NOTIMPL);
    EXPECT_EQ(NyBase_NamedPipeServerRead(server, data, sizeof data), NYBASE_ERR_NOTIMPL);
    EXPECT_EQ(NyBase_NamedPipeServerWrite(server, data, 0), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_NamedPipeClientWrite(client, data, sizeof data), NYBASE_ERR_NOTIMPL);
    EXPECT_EQ(NyBase_NamedPipeClientRead(nullptr, data, sizeof data), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_NamedPipeServerStop(server), NYBASE_ERR_NOTIMPL);
    EXPECT_EQ(NyBase_NamedPipeClientStop(nullptr), NYBASE_ERR_INVALIDARG);
    // The marker is unchanged, so no call wrote through the fake handles.
    EXPECT_EQ(marker, 0);
}

} // namespace
