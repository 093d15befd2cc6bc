/*
 * Loads the scanner simulator's backend library and binds its sane_tavsanesim_ entry points into
 * the slots of a SANEAPI table, one symbol per named slot. The test then drives a full session
 * through the table: init, list devices, open, read options, start, read and close. It also checks
 * that a copy of the table works just as well as the original.
 */
#include "sane_ui_types.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Pairs the address of one function-pointer field of the table with the name suffix of its backend
// symbol.
struct SlotName
{
    void** slot;
    const char* name;
};

class SaneApiBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves every symbol at load time, so a library with unresolved dependencies
        // fails here rather than partway through a call.
        m_library = dlopen(SANESIM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
        const SlotName slots[] = {
            {reinterpret_cast<void**>(&m_api.init), "init"},
            {reinterpret_cast<void**>(&m_api.exit), "exit"},
            {reinterpret_cast<void**>(&m_api.get_devices), "get_devices"},
            {reinterpret_cast<void**>(&m_api.open), "open"},
            {reinterpret_cast<void**>(&m_api.close), "close"},
            {reinterpret_cast<void**>(&m_api.start), "start"},
            {reinterpret_cast<void**>(&m_api.read), "read"},
            {reinterpret_cast<void**>(&m_api.cancel), "cancel"},
            {reinterpret_cast<void**>(&m_api.set_io_mode), "set_io_mode"},
            {reinterpret_cast<void**>(&m_api.strstatus), "strstatus"},
            {reinterpret_cast<void**>(&m_api.get_parameters), "get_parameters"},
            {reinterpret_cast<void**>(&m_api.get_option_descriptor), "get_option_descriptor"},
            {reinterpret_cast<void**>(&m_api.control_option), "control_option"},
        };
        for (const SlotName& slot : slots) {
            char symbol[256];
            // For example, "init" becomes "sane_tavsanesim_init".
            std::snprintf(symbol, sizeof(symbol), "sane_%s_%s", "tavsanesim", slot.name);
            *slot.slot = dlsym(m_library, symbol);
            ASSERT_NE(*slot.slot, nullptr) << symbol;
        }
    }

    // TearDown runs even when SetUp stopped early, so the handle may still be null.
    void TearDown() override
    {
        if (m_library != nullptr) {
            dlclose(m_library);
        }
    }

    void* m_library = nullptr;
    // Value-initialised, so the slots no entry binds start out null.
    SANEAPI m_api{};
};

TEST_F(SaneApiBinding, ThirteenNamedSlotsReachTheBackendAndTheReservedOnesStayEmpty)
{
    // The reserved slots are not in the binding list, so they must still be null.
    EXPECT_EQ(m_api.reserved10, nullptr);
    EXPECT_EQ(m_api.reserved12, nullptr);
    ASSERT_EQ(m_api.init(nullptr, nullptr), SANE_STATUS_GOOD);
    const SANE_Device** devices = nullptr;
    ASSERT_EQ(m_api.get_devices(&devices, SANE_TRUE), SANE_STATUS_GOOD);
    ASSERT_NE(devices[0], nullptr);
    SANE_Handle handle = nullptr;
    ASSERT_EQ(m_api.open(devices[0]->name, &handle), SANE_STATUS_GOOD);
    m_api.set_io_mode(handle, SANE_FALSE);

    SANE_Int count = 0;
    // Under SANE, option 0 holds the number of options, so the real options are numbered 1 to
    // count - 1.
    ASSERT_EQ(m_api.control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr),
              SANE_STATUS_GOOD);
    int resolution = -1;
    // The whole list is scanned and the last option named "resolution" wins.
    for (int n = 1; n < count; ++n) {
        const SANE_Option_Descriptor* desc = m_api.get_option_descriptor(handle, n);
        if (desc != nullptr && desc->name != nullptr && std::string(desc->name) == "resolution") {
            resolution = n;
        }
    }
    ASSERT_GT(resolution, 0);
    SANE_Word dpi = 0;
    EXPECT_EQ(
        m_api.control_option(handle, resolution, SANE_ACTION_GET_DEFAULT_VALUE, &dpi, nullptr),
        SANE_STATUS_GOOD);
    EXPECT_GT(dpi, 0);
    SANE_Int product = 0;
    EXPECT_EQ(
        m_api.control_option(handle, OPT_ID_PRODUCT_ID, SANE_ACTION_GET_VALUE, &product, nullptr),
        SANE_STATUS_GOOD);
    // A status code beyond the standard ones, whose text the backend must supply itself.
    EXPECT_STREQ(m_api.strstatus(DOUBLE_FEED_STATUS), "Double feed detected");

    // A table copied whole keeps working.
    const SANEAPI copy = m_api;
    EXPECT_EQ(copy.start(handle), SANE_STATUS_GOOD);
    SANE_Parameters params{};
    EXPECT_EQ(copy.get_parameters(handle, &params), SANE_STATUS_GOOD);
    std::vector<SANE_Byte> buffer(1024);
    SANE_Int length = 0;
    // A started page holds more than 1024 bytes, so the read must fill the buffer completely.
    EXPECT_EQ(copy.read(handle, buffer.data(), 1024, &length), SANE_STATUS_GOOD);
    EXPECT_EQ(length, 1024);
    copy.cancel(handle);
    copy.close(handle);
    copy.exit();
}

} // namespace
