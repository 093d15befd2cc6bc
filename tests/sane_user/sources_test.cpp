// Sources: loading backends by bare name or path, binding their entry
// points, init, and the order in which sources, devices and the manager
// may be closed.
#include "NySane.h"
#include "write_in_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A manager over a dll.d folder written by the test; the backends' libraries
// are found through the test's LD_LIBRARY_PATH.
class Sources : public ::testing::Test
{
protected:
    // Runs before each test: saves the old SANE_CONFIG_DIR, writes a dll.d folder holding one file
    // per backend, each containing that backend's name, points the variable at the temporary
    // folder and creates the manager.
    void SetUp() override
    {
        const char* config = std::getenv("SANE_CONFIG_DIR");
        m_oldConfig = config != nullptr ? config : "";
        mkdir(m_dir.file("dll.d").c_str(), 0755);
        const char* names[] = {"tavsanesim", "tavsanenoexit", "tavsanebadinit", "tavsanemissing"};
        for (const char* name : names) {
            // The simulated backend plus three that fail to open in different ways, as the rows of
            // OpenFailuresLeaveNothingOpen show.
            writeInFolder(m_dir, std::string("dll.d/") + name, std::string(name) + "\n");
        }
        setenv("SANE_CONFIG_DIR", m_dir.path().c_str(), 1);
        ASSERT_EQ(NySane_CreateManager(&m_manager), NYBASE_ERR_OK);
    }
    void TearDown() override
    {
        // An unset variable was saved as an empty string and is restored as an empty string.
        setenv("SANE_CONFIG_DIR", m_oldConfig.c_str(), 1);
        if (m_manager != nullptr) {
            // Destroying fails while a source is still open, as CloseOrderIsEnforced shows, so a
            // test that leaves a source open is reported here.
            EXPECT_EQ(NySane_DestroyManager(m_manager), NYBASE_ERR_OK);
        }
    }
    // Finds a discovered source's index by name; a miss records a test failure and returns count,
    // an index past the last source.
    NyUInt indexOf(const std::string& name)
    {
        NyUInt count = 0;
        NySane_GetSourceCount(m_manager, &count);
        for (NyUInt i = 0; i < count; ++i) {
            char found[64];
            // Only a call answering 0 counts, so the buffer is compared only after a successful
            // lookup.
            if (NySane_GetSourceNameWithIndex(m_manager, i, found, sizeof(found)) == 0 &&
                name == found) {
                return i;
            }
        }
        ADD_FAILURE() << name << " not discovered";
        return count;
    }

    nytest::TempFolder m_dir;
    std::string m_oldConfig;
    NySaneManager m_manager = nullptr;
};

TEST_F(Sources, OpenFailuresLeaveNothingOpen)
{
    const struct
    {
        const char* name;
        NyResult expected;
    } rows[] = {
        {"tavsanenoexit", NYBASE_ERR_FAIL},        // binds up to the missing exit
        {"tavsanebadinit", NYSANE_ERR_FAIL},       // init refuses
        {"tavsanemissing", NYBASE_ERR_LOADLIBRARY} // neither by name nor by path
    };
    // A failing open must leave the out handle null, so nothing is left to close afterwards.
    for (const auto& row : rows) {
        NySaneSource source = nullptr;
        EXPECT_EQ(NySane_OpenSource(m_manager, indexOf(row.name), &source), row.expected)
            << row.name;
        EXPECT_EQ(source, nullptr) << row.name;
    }
    NySaneSource source = nullptr;
    // Index 99 lies past the discovered sources; the next two calls pass a null out pointer and a
    // null manager.
    EXPECT_EQ(NySane_OpenSource(m_manager, 99, &source), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_OpenSource(m_manager, 0, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_OpenSource(nullptr, 0, &source), NYBASE_ERR_INVALIDARG);
}

TEST_F(Sources, BareNameOnTheLoaderPathIsUsed)
{
    // The discovered path names a system folder that holds no such library.
    NySaneSource source = nullptr;
    ASSERT_EQ(NySane_OpenSource(m_manager, indexOf("tavsanesim"), &source), NYBASE_ERR_OK);
    // "tavsanesim" needs 11 bytes with its terminator: 16 fits, while 10 is one short and the call
    // answers NYBASE_ERR_FAIL.
    char name[16];
    EXPECT_EQ(NySane_GetSourceName(source, name, sizeof(name)), NYBASE_ERR_OK);
    EXPECT_STREQ(name, "tavsanesim");
    EXPECT_EQ(NySane_GetSourceName(source, name, 10), NYBASE_ERR_FAIL);
    EXPECT_EQ(NySane_GetSourceName(source, nullptr, 10), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_CloseSource(source), NYBASE_ERR_OK);
}

TEST_F(Sources, CloseOrderIsEnforced)
{
    NySaneSource source = nullptr;
    ASSERT_EQ(NySane_OpenSource(m_manager, indexOf("tavsanesim"), &source), NYBASE_ERR_OK);
    NySaneDevice device = nullptr;
    ASSERT_EQ(NySane_OpenDevice(source, 0, &device, nullptr, 0), NYBASE_ERR_OK);

    // With a device open the source refuses to close, and the manager, still holding that source,
    // refuses to be destroyed.
    EXPECT_EQ(NySane_CloseSource(source), NYBASE_ERR_FAIL);
    EXPECT_EQ(NySane_DestroyManager(m_manager), NYBASE_ERR_FAIL);
    // Both stay usable.
    NyUInt count = 0;
    EXPECT_EQ(NySane_GetDeviceCount(source, &count), NYBASE_ERR_OK);
    // The simulated backend reports two devices here.
    EXPECT_EQ(count, 2u);

    // Closing the device and then the source lets TearDown destroy the manager.
    EXPECT_EQ(NySane_CloseDevice(device), NYBASE_ERR_OK);
    EXPECT_EQ(NySane_CloseSource(source), NYBASE_ERR_OK);
}

TEST_F(Sources, NullHandlesAnswerInvalidArgument)
{
    NyUInt count = 0;
    char name[8];
    // Each entry point given a null handle, or a null required pointer, answers
    // NYBASE_ERR_INVALIDARG.
    EXPECT_EQ(NySane_CreateManager(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_DestroyManager(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetSourceCount(nullptr, &count), NYBASE_ERR_INVALIDARG);
    // Here the manager is valid and only the out pointer is null.
    EXPECT_EQ(NySane_GetSourceCount(m_manager, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_CloseSource(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetSourceName(nullptr, name, 8), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetDeviceCount(nullptr, &count), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_OpenDevice(nullptr, 0, nullptr, nullptr, 0), NYBASE_ERR_INVALIDARG);
    // The manager is valid here too; only the out pointer is null.
    EXPECT_EQ(NySane_OpenSelectedSource(m_manager, nullptr, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_CloseDevice(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetDeviceName(nullptr, name, 8), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetDeviceCustomInfo(nullptr, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_ShowDeviceSettingDlg(nullptr, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_Login(nullptr, "a", "b"), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_Logout(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_ClearRollerCount(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetDeviceRollerLife(nullptr, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetDriverLog(nullptr, "x"), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_ClearDriverLog(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetDeviceLog(nullptr, "x"), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_ClearDeviceLog(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_StartDevice(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(
        NySane_StartDeviceWithSingleScan(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
        NYBASE_ERR_INVALIDARG);
}

} // namespace
