// The scheme chosen and applied when a device is opened, the configuration
// directory and the legacy default store.
#include "NyTwainUI.h"

#include "scheme/config_dir.h"
#include "scheme/default_store.h"
#include "scheme/scheme_apply.h"

#include "gb/base64.h"
#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include "fake_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using namespace nytwainui;

namespace fs = std::filesystem;
using fake_device::Set;
using fake_device::word;

namespace {

// Copies the string and then frees it through twain_ui_free, so each string the library returns is
// released once; a null result becomes "<null>", so it fails a comparison instead of crashing it.
std::string takeText(char* text)
{
    std::string copy = text != nullptr ? text : "<null>";
    twain_ui_free(text);
    return copy;
}

// Ends with a slash, so file names can be appended directly.
std::string expectedConfigDir()
{
    return std::string(std::getenv("HOME")) + "/.PelmorScan/Cfg/";
}

struct SchemeValue
{
    const char* key;
    std::string bytes;
    // Passed through as the last argument of set_value.
    bool extra;
};

// A store with the given schemes, the last of them current, as file text.
std::string storeText(const std::vector<std::pair<const char*, std::vector<SchemeValue>>>& schemes)
{
    // The store and the scheme objects are ended with release rather than delete; each scheme is
    // released right after add_scheme and the store after to_text.
    auto* store = new gb::scanner_cfg;
    for (const auto& [name, values] : schemes) {
        auto* scheme = new gb::sane_config_schm;
        for (const SchemeValue& value : values)
            scheme->set_value(value.key, value.bytes.data(), value.bytes.size(), value.extra);
        store->add_scheme(scheme, name);
        scheme->release();
        // Selecting each scheme just after adding it leaves the last one current, which is how
        // "Night" becomes the scheme that is applied.
        store->select_scheme(name);
    }
    std::string text = store->to_text(true);
    store->release();
    return text;
}

void writeFile(const std::string& path, const std::string& text)
{
    // Creates the parent directories first, because SetUp deletes the configuration directory.
    // Inside this void helper, ASSERT_NE returns only from the helper.
    fs::create_directories(fs::path(path).parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// A tone-curve block of exactly GAMMA_TABLE_SIZE bytes, the length that is sent to the device; the
// 100-byte block in a later test is not sent.
const std::string kGammaBlock(GAMMA_TABLE_SIZE, '\x42');

// Of these five values, brightness is not sent because the device lacks it, and is-custom-area
// ends up in m_customCutAreaUnit instead of becoming a set.
const std::vector<SchemeValue> kNightValues = {
    {"resolution", word(300), false},
    {"brightness", word(7), false}, // no such option on the device
    {"mode", "Gray", false},
    {"is-custom-gamma", kGammaBlock, true},
    {"is-custom-area", word(2), true},
};

} // namespace

// With a non-zero id the name is the device name's first word plus the id in hex: "Model X 200"
// with 0x139 gives "Model 139.cfg". With 0 it is the whole name. Slashes become underscores, so
// the result never names another directory.
TEST(SchemeFileName, FollowsDeviceNameAndProductId)
{
    const struct
    {
        const char* device;
        int id;
        const char* file;
    } rows[] = {
        {"Model X 200", 0x139, "Model 139.cfg"},
        {"Model X 200", 0, "Model X 200.cfg"},
        {"Model", 0x2a, "Model 2a.cfg"},
        {"net:host/../../etc", 0, "net:host_.._.._etc.cfg"},
        {"../x y", 0x10, ".._x 10.cfg"},
        {"", 0, ".cfg"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(schemeFileName(row.device, row.id), row.file) << row.device;
}

// Expects 3 for a null buffer or a zero capacity, 1 when the capacity has no room for the
// terminator (with the buffer left untouched), and 0 on success. For a directory of length n,
// capacity n gives 1 and n+1 gives 0.
TEST(ConfigPath, AnswersByCapacity)
{
    const std::string dir = expectedConfigDir();
    char buffer[512];
    EXPECT_EQ(GetConfigPath(nullptr, sizeof(buffer)), 3u);
    EXPECT_EQ(GetConfigPath(buffer, 0), 3u);

    // Filling with 'k' shows whether a refused call wrote anything.
    std::memset(buffer, 'k', sizeof(buffer));
    EXPECT_EQ(GetConfigPath(buffer, static_cast<unsigned>(dir.size())), 1u);
    EXPECT_EQ(buffer[0], 'k');

    ASSERT_EQ(GetConfigPath(buffer, static_cast<unsigned>(dir.size() + 1)), 0u);
    EXPECT_EQ(std::string(buffer), dir);
}

class DeviceOpenTest : public ::testing::Test
{
protected:
    // Resets the fake device and deletes the configuration directory; table tests call it again
    // before each row.
    void SetUp() override
    {
        fake_device::state() = fake_device::State();
        fs::remove_all(expectedConfigDir());
    }

    std::string open(const char* device)
    {
        SANEAPI api = fake_device::api();
        // Passes the test object as the context and returns the name of the scheme that was
        // applied.
        return takeText(apply_current_config(device, this, &api));
    }

    static std::vector<Set>& sets() { return fake_device::state().sets; }
};

TEST_F(DeviceOpenTest, ContentIsEmptyObjectBeforeAnyDevice)
{
    EXPECT_EQ(takeText(get_config_content()), "{}");
}

TEST_F(DeviceOpenTest, WithoutSchemeFileOnlyRestores)
{
    fake_device::state().productId = 0x139;
    // With no scheme file, this fixed name comes back and the restore is the only set.
    EXPECT_EQ(open("Model X 200"), "默认设置");
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0].option, fake_device::kRestore);
    EXPECT_TRUE(fs::is_directory(expectedConfigDir()));
    EXPECT_NE(takeText(get_config_content()), "{}");
}

// When the device answers with a product id, the hex-id file is read. When it does not answer, the
// full-name file is read even though the id is 0x139.
TEST_F(DeviceOpenTest, CurrentSchemeOfTheDeviceFileIsApplied)
{
    const struct
    {
        int id;
        bool answers;
        const char* file;
    } rows[] = {
        {0x139, true, "Model 139.cfg"},
        {0, true, "Model X 200.cfg"},
        {0x139, false, "Model X 200.cfg"},
    };
    for (const auto& row : rows) {
        SetUp();
        fake_device::state().productId = row.id;
        fake_device::state().answersProductId = row.answers;
        writeFile(
            expectedConfigDir() + row.file,
            storeText({{"Day", {{"resolution", word(150), false}}}, {"Night", kNightValues}}));
        // Cleared so that the 2 checked below can only have come from is-custom-area.
        m_customCutAreaUnit = 0;

        EXPECT_EQ(open("Model X 200"), "Night") << row.file;
        // Four sets: restore, resolution, mode, and the tone curve; brightness is dropped.
        ASSERT_EQ(sets().size(), 4u) << row.file;
        EXPECT_EQ(sets()[0].option, fake_device::kRestore);
        EXPECT_EQ(sets()[1].option, fake_device::kResolution);
        EXPECT_EQ(sets()[1].value, word(300));
        EXPECT_TRUE(sets()[1].withInfo);
        EXPECT_EQ(sets()[2].option, fake_device::kMode);
        EXPECT_EQ(sets()[2].value, "Gray");
        EXPECT_EQ(sets()[3].option, OPT_ID_GAMMA_TABLE);
        EXPECT_EQ(sets()[3].value, kGammaBlock);
        EXPECT_EQ(m_customCutAreaUnit, 2);
    }
}

TEST_F(DeviceOpenTest, DeviceNameCannotLeaveTheConfigDirectory)
{
    const std::string escaped = expectedConfigDir() + "../x.cfg";
    writeFile(escaped, storeText({{"Escaped", {{"resolution", word(600), false}}}}));
    // "../x" maps to ".._x.cfg" inside the directory, so the file written one level above it is
    // never read.
    EXPECT_EQ(open("../x"), "默认设置");
    EXPECT_EQ(sets().size(), 1u);
}

TEST_F(DeviceOpenTest, DamagedSchemeFileIsKeptInTheConfigDirectory)
{
    // Moving the working directory shows whether the error dump is written relative to it or
    // inside the configuration directory.
    const fs::path workDir = fs::path(std::getenv("TMPDIR")) / "work";
    fs::create_directories(workDir);
    fs::current_path(workDir);
    writeFile(expectedConfigDir() + "Model X 200.cfg", "not a scheme file");

    EXPECT_EQ(open("Model X 200"), "默认设置");
    EXPECT_TRUE(fs::exists(expectedConfigDir() + "err_cfg.txt"));
    EXPECT_FALSE(fs::exists(workDir / "err_cfg.txt"));
}

TEST_F(DeviceOpenTest, GivenSchemeTextLeavesTheDeviceStoreAlone)
{
    fake_device::state().productId = 0x139;
    open("Model X 200");
    const std::string content = takeText(get_config_content());
    sets().clear();

    const std::string shortBlock(100, 'x');
    const std::string text =
        storeText({{"Given", {{"mode", "Colour", false}, {"is-custom-gamma", shortBlock, true}}}});
    SANEAPI api = fake_device::api();
    // The call reports 0 even though the short tone-curve block was dropped.
    EXPECT_EQ(apply_given_config(text.c_str(), this, &api), 0);

    ASSERT_EQ(sets().size(), 2u);
    EXPECT_EQ(sets()[0].option, fake_device::kRestore);
    // A tone-curve block of another length than the device's is not sent.
    EXPECT_EQ(sets()[1].value, "Colour");
    // Given text changes neither the stored content nor the files on disk.
    EXPECT_EQ(takeText(get_config_content()), content);
    EXPECT_FALSE(fs::exists(expectedConfigDir() + "Given.cfg"));
}

TEST_F(DeviceOpenTest, DamagedGivenTextIsDumpedIntoTheConfigurationDirectory)
{
    const fs::path workDir = fs::path(std::getenv("TMPDIR")) / "given";
    fs::create_directories(workDir);
    fs::current_path(workDir);
    fs::create_directories(expectedConfigDir());
    SANEAPI api = fake_device::api();

    apply_given_config("not a scheme text", this, &api);

    EXPECT_TRUE(fs::exists(expectedConfigDir() + "err_cfg.txt"));
    EXPECT_FALSE(fs::exists(workDir / "err_cfg.txt"));
}

TEST_F(DeviceOpenTest, DeviceWithoutRestoreGetsOnlyTheStoredValues)
{
    // Without a restore option there is no restore set; only the stored value is sent.
    fake_device::state().hasRestore = false;
    const std::string text = storeText({{"Only", {{"resolution", word(200), false}}}});
    SANEAPI api = fake_device::api();
    apply_given_config(text.c_str(), this, &api);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0].option, fake_device::kResolution);
}

// The old single-file store as the previous release wrote it: devices whose
// titles carry the product id in decimal, each with one current scheme.
std::string legacyStoreText(const std::vector<std::string>& titles)
{
    // Builds one JSON object with a key per title and base64-encodes it as a whole. One title T
    // gives {"T":[{"cur_sel":0},{"scheme":"Night","opts":[…]}]}.
    std::string json;
    for (const std::string& title : titles) {
        json += (json.empty() ? "{\"" : ",\"") + title +
                "\":[{\"cur_sel\":0},{\"scheme\":\"Night\",\"opts\":[{\"name\":\"分辨率\","
                "\"value\":\"300\"}]}]";
    }
    json += "}";
    return gb::base64().encode(json.data(), json.size());
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> configFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(expectedConfigDir()))
        files.push_back(entry.path().filename().string());
    // Sorted so the comparison does not depend on directory order.
    std::sort(files.begin(), files.end());
    return files;
}

// Id 0x139 is 313 in the old titles; the migration names its file after the
// vendor's model, the device open after the device name and the hex id.
TEST_F(DeviceOpenTest, MigratedSchemesAreTakenOverByTheDevice)
{
    // Rows show that the migrated file is taken over only when exactly one legacy title has the
    // device's id and the device has no file of its own. Shared ids, other ids and id 0 leave the
    // defaults in place, while the migrated files stay on disk.
    const std::string own = "Model 139.cfg";
    const std::string migrated = "PELMORSCAN G13S - 313.cfg";
    const std::string ownText = storeText({{"Own", {{"resolution", word(150), false}}}});
    const struct
    {
        const char* name;
        std::vector<std::string> legacyTitles;
        int productId;
        bool ownFileExists;
        const char* applied;
        std::vector<std::string> files;
    } rows[] = {
        {"one migrated file", {"澄石川扫描仪—G313"}, 0x139, false, "Night", {own}},
        {"own file is kept", {"澄石川扫描仪—G313"}, 0x139, true, "Own", {own, migrated}},
        {"two vendors share the id",
         {"澄石川扫描仪—G313", "岱衡扫描仪—G313"},
         0x139,
         false,
         "默认设置",
         {"DUNVELSCAN G300 - 313.cfg", migrated}},
        {"other product id",
         {"澄石川扫描仪—G314"},
         0x139,
         false,
         "默认设置",
         {"PELMORSCAN G14S - 314.cfg"}},
        {"device without product id",
         {"澄石川扫描仪—G0"},
         0,
         false,
         "默认设置",
         {"PELMORSCAN G.cfg"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        fake_device::state().productId = row.productId;
        writeFile(expectedConfigDir() + "scanner.schm", legacyStoreText(row.legacyTitles));
        if (row.ownFileExists)
            writeFile(expectedConfigDir() + own, ownText);

        EXPECT_EQ(open("Model X 200"), row.applied);
        std::vector<std::string> expected = row.files;
        // Every row expects the legacy store to be gone and a scanner.schm_bk to exist in its
        // place.
        expected.push_back("scanner.schm_bk");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(configFiles(), expected);
        if (row.ownFileExists) {
            // A file the device already had is not rewritten by the migration.
            EXPECT_EQ(readFile(expectedConfigDir() + own), ownText);
        }
    }
}

TEST(DefaultStore, ValuesRoundTripThroughDefaultIni)
{
    fs::remove_all(expectedConfigDir());
    // Values are written to default.ini in the configuration directory.
    saveDefaultCfgValue("default", "up", 2.9f);
    saveDefaultCfgValue("default", "down", -2.9f);
    saveDefaultCfgValue("default", "flag", true);
    saveDefaultCfgValue("default", "name", QString::fromUtf8("灰度 mode"));
    EXPECT_TRUE(fs::exists(expectedConfigDir() + "default.ini"));

    // Stored floats read back as ints with truncation toward zero: 2.9 gives 2 and -2.9 gives -2.
    EXPECT_EQ(getDefaultCfgValue("default", "up", 0), 2);
    EXPECT_EQ(getDefaultCfgValue("default", "down", 0), -2);
    EXPECT_TRUE(getDefaultCfgValue("default", "flag", false));
    // A missing key yields the default that was passed in.
    EXPECT_FALSE(getDefaultCfgValue("default", "missing", false));
    EXPECT_EQ(getDefaultCfgValue("default", "name", QString("x")), QString::fromUtf8("灰度 mode"));
    EXPECT_EQ(getDefaultCfgValue("default", "missing", QString("x")), QString("x"));

    EXPECT_TRUE(searchKeyName("default", "flag"));
    // Removing the section also removes its keys.
    EXPECT_TRUE(removeSection("default"));
    EXPECT_FALSE(searchKeyName("default", "flag"));
}
