// Opening a device applies its current stored scheme, written here with the
// settings library's own scheme classes into the private configuration
// folder.
#include "NySaneImpl.h"
#include "sim_session.h"

#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The settings library keeps its scheme files here, in the test's private
// home.
std::string configFolder()
{
    const char* home = std::getenv("HOME");
    std::string path = std::string(home != nullptr ? home : "") + "/.PelmorScan/Cfg";
    NyBase_CreateDir(path.c_str());
    return path;
}

void storeCurrentScheme(const std::string& file, const char* option, const std::string& value)
{
    auto* store = new gb::scanner_cfg;
    auto* scheme = new gb::sane_config_schm;
    scheme->set_value(option, value.c_str(), value.size(), false);
    ASSERT_TRUE(store->add_scheme(scheme, "gray pages"));
    ASSERT_TRUE(store->select_scheme("gray pages"));
    ASSERT_EQ(store->save(file.c_str()), 0);
    scheme->release();
    store->release();
}

TEST(StoredScheme, CurrentSchemeIsAppliedOnOpen)
{
    SimScenario scenario;
    const std::string file = configFolder() + "/TavScan-S600 600.cfg";
    storeCurrentScheme(file, "mode", "256级灰度");

    SimSession session;
    ASSERT_EQ(NySane_CreateManager(&session.manager), NYBASE_ERR_OK);
    ASSERT_EQ(NySane_OpenDefaultSource(session.manager, &session.source), NYBASE_ERR_OK);
    ASSERT_EQ(session.openDevice(1), NYBASE_ERR_OK);
    std::string mode;
    ASSERT_TRUE(session.options().getNamedText("mode", mode));
    EXPECT_EQ(mode, "256级灰度");

    // Without a stored scheme the device keeps a fresh device's values.
    session.closeDevice();
    std::remove(file.c_str());
    ASSERT_EQ(session.openDevice(0), NYBASE_ERR_OK);
    ASSERT_TRUE(session.options().getNamedText("mode", mode));
    EXPECT_EQ(mode, "24位彩色");
}

} // namespace
