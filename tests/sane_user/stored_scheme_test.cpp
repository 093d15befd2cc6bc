// Opening a device applies its current stored scheme, written here with the
// settings library's own scheme classes into the private configuration
// folder.
#include "NySaneImpl.h"
#include "sim_session.h"

#include "gb/base64.h"
#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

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

// Opens device index of the default source and reads its colour mode.
std::string modeAfterOpen(SimSession& session, NyUInt index)
{
    std::string mode;
    if (session.manager == nullptr &&
        (NySane_CreateManager(&session.manager) != NYBASE_ERR_OK ||
         NySane_OpenDefaultSource(session.manager, &session.source) != NYBASE_ERR_OK)) {
        return "<no source>";
    }
    if (session.openDevice(index) != NYBASE_ERR_OK)
        return "<not opened>";
    if (!session.options().getNamedText("mode", mode))
        return "<no mode>";
    return mode;
}

TEST(StoredScheme, CurrentSchemeIsAppliedOnOpen)
{
    SimScenario scenario;
    const std::string file = configFolder() + "/TavScan-S600 600.cfg";
    storeCurrentScheme(file, "mode", "256级灰度");

    SimSession session;
    EXPECT_EQ(modeAfterOpen(session, 1), "256级灰度");

    // Without a stored scheme the device keeps a fresh device's values.
    session.closeDevice();
    std::remove(file.c_str());
    EXPECT_EQ(modeAfterOpen(session, 0), "24位彩色");
}

// The previous release kept every device's schemes in "scanner.schm" under
// the device's old title, which carries the product id (0x600) in decimal.
TEST(StoredScheme, LegacySchemesAreAppliedAfterMigration)
{
    SimScenario scenario;
    const std::string folder = configFolder();
    const std::string json =
        R"({"澄石川扫描仪—G1536":[{"cur_sel":0},)"
        R"({"scheme":"gray pages","opts":[{"name":"颜色模式","value":"256级灰度"}]}]})";
    const std::string legacy = folder + "/scanner.schm";
    {
        FILE* file = std::fopen(legacy.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string text = gb::base64().encode(json.data(), json.size());
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    SimSession session;
    EXPECT_EQ(modeAfterOpen(session, 0), "256级灰度");

    // The device's own file holds the schemes now, also for the next open.
    const std::string own = folder + "/TavScan-S600 600.cfg";
    EXPECT_EQ(::access(own.c_str(), F_OK), 0);
    EXPECT_NE(::access((folder + "/PELMORSCAN G53S - 1536.cfg").c_str(), F_OK), 0);
    EXPECT_EQ(::access((legacy + "_bk").c_str(), F_OK), 0);
    session.closeDevice();
    EXPECT_EQ(modeAfterOpen(session, 1), "256级灰度");

    session.closeDevice();
    std::remove(own.c_str());
    std::remove((legacy + "_bk").c_str());
}

} // namespace
