/*
 * Tests the migration of a legacy base64-encoded JSON scheme file into one scheme file per device,
 * and the converters it uses: option titles to option names, value texts to stored option bytes,
 * device titles to model names, and titles to file names. Each LegacyMigration test writes the
 * legacy file into its own temporary folder, runs scanner_cfg::update with the converters a device
 * open uses, then checks the scheme files written, which extra data files were consumed and moved
 * aside, and whether the legacy file got the _bk suffix. A bad entry or a failed save leaves the
 * legacy file in place.
 */
#include "gb/base64.h"
#include "gb/dev_que.h"
#include "gb/file_io.h"
#include "gb/legacy_device_title.h"
#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include "gb_test_support.h"
#include "temp_folder.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

using gb::sane_config_schm;
using gb::scanner_cfg;
using gb_test::base64;
using gb_test::counted;
using gb_test::word;

namespace {

// Scheme files store each option value as hex letters of its bytes; expected texts are built the
// same way.
std::string hex(const std::string& bytes)
{
    return sane_config_schm::to_hex_letter(bytes.data(), bytes.size());
}

// The same value and title converters a device open passes to update.
scanner_cfg::_update_func device_open_converters()
{
    scanner_cfg::_update_func funcs;
    funcs.trans_value = dev_que::trans_number;
    funcs.title_to_name = dev_que::title_2_name;
    return funcs;
}

bool migrate(const std::string& legacy_path)
{
    scanner_cfg::_update_func funcs = device_open_converters();
    return scanner_cfg::update(legacy_path.c_str(), &funcs);
}

// The decoded JSON of a scheme file.
std::string scheme_file_text(const std::string& path)
{
    // Scheme files are base64 text; decoding gives the JSON compared below.
    const std::string file = gb_test::read_file(path);
    return gb::base64().decode(file.data(), file.size());
}

TEST(LegacyTitles, OptionTitlesBecomeOptionNames)
{
    struct row
    {
        const char* title;
        const char* name;
    };
    // Leading spaces are trimmed before lookup, trailing ones are not, and a title with no known
    // name comes back trimmed but otherwise as it is.
    const row rows[] = {
        {"分辨率", "resolution"},
        {"  分辨率", "resolution"},
        {"恢复默认设置", "restore"},
        {"扫描区域左侧（mm）", "tl-x"},
        {"穿孔移除—下侧", "is-rid-hole-b"},
        {"背面旋转180°", "is-rotate-bkg-180"},
        {"黑白图像反色输出（正常颜色为：0-黑色；1-白色）", "reverse-bw"},
        {"灰度或黑白图像 - 除色", "filter"},
        {"自动搓纸强度", "is-auto-strength"},
        {"搓纸阈值", "feed-strength-value"},
        {"  unknown title", "unknown title"},
        {"分辨率 ", "分辨率 "},
        {"", ""},
    };
    for (const row& r : rows) {
        EXPECT_STREQ(dev_que::title_2_name(r.title, nullptr), r.name) << r.title;
    }
}

TEST(LegacyTitles, ValueTextsBecomeOptionWords)
{
    struct row
    {
        const char* name;
        std::string value;
        std::string stored;
    };
    // For tl-x, br-y, tl-y, gamma and feed-strength-value the number is scaled by 65536 with the
    // fraction dropped, so 12.5 gives 819200 and 0.1 gives 6553. Other integers keep their value
    // after leading spaces and a sign, text that is no number gives 0, and anything past the int
    // range clamps to INT32_MAX. Only the exact words true and false become 1 and 0; other texts
    // stay as bytes.
    const row rows[] = {
        {"tl-x", "12.5", word(819200)},
        {"br-y", "0.1", word(6553)},
        {"gamma", "-1.5", word(-98304)},
        {"feed-strength-value", "x", word(0)},
        {"tl-y", "1e12", word(INT32_MAX)},
        {"resolution", "300", word(300)},
        {"brightness", " -5 units", word(-5)},
        {"contrast", "+7", word(7)},
        {"threshold", "", word(0)},
        {"margin", "99999999999", word(INT32_MAX)},
        {"is-split", "true", word(1)},
        {"is-exchange", "false", word(0)},
        {"mode", "彩色", "彩色"},
        {"paper", "A4", "A4"},
        {"is-split", "True", "True"},
    };
    for (const row& r : rows) {
        std::string value = r.value;
        dev_que::trans_number(r.name, value, nullptr);
        EXPECT_EQ(value, r.stored) << r.name << " " << r.value;
    }
}

TEST(LegacyTitles, DeviceTitlesBecomeModelNames)
{
    struct row
    {
        const char* title;
        const char* model;
    };
    // A title converts only with the dash separator and a G before the number; a missing dash,
    // another letter or an unknown vendor gives an empty text.
    const row rows[] = {
        {"岱衡扫描仪—G1234", "DUNVELSCAN G100 - 1234"},
        {"岱衡 高速扫描仪—G1234", "DUNVELSCAN G100 - 1234"},
        {"岱衡扫描仪—G7010", "DUNVELSCAN G7010"},
        {"岱衡扫描仪—G", "DUNVELSCAN G"},
        {"澄石川扫描仪—G1234", "PELMORSCAN G23S - 1234"},
        {"澄石川扫描仪—G139", "PELMORSCAN G139S - 139"},
        {"澄石川扫描仪—G12", "PELMORSCAN G2"},
        {"屿峦扫描仪—G1234", "Rostik KR-1234 - 1234"},
        {"屿峦扫描仪—G1201", "Rostik KR-1200 - 1201"},
        {"屿峦扫描仪—G1202", "Rostik KR-1200 - 1202"},
        {"岱衡扫描仪G1234", ""},
        {"岱衡扫描仪—H1234", ""},
        {"未知扫描仪—G1234", ""},
        {"", ""},
    };
    for (const row& r : rows) {
        EXPECT_EQ(updater::scanner_chinese_name_2_model(r.title), r.model) << r.title;
    }
}

// A device open finds the migrated file of its product id among these names,
// so every old title that carries the id in decimal must convert to one.
TEST(LegacyTitles, ModelsOfAProductIdCoverEveryVendorsTitle)
{
    for (const unsigned id : {139u, 313u, 1234u, 1536u, 7010u, 1201u, 2001u, 5u}) {
        const std::vector<std::string> models = updater::models_of_product_id(id);
        // One vendor is also tried with a trailing space, which must still yield a listed model.
        for (const char* vendor : {"岱衡", "屿峦", "澄石川", "澄石川 "}) {
            const std::string title = std::string(vendor) + "扫描仪—G" + std::to_string(id);
            const std::string model = updater::scanner_chinese_name_2_model(title.c_str());
            EXPECT_NE(std::find(models.begin(), models.end(), model), models.end())
                << title << " gives " << model;
        }
    }
}

TEST(SafeFileName, TitlesStayOneComponent)
{
    struct row
    {
        std::string name;
        std::string safe;
    };
    // Slashes, control bytes and DEL become underscores, '.', '..' and the empty name are replaced
    // so none can name a directory, and UTF-8 letters pass.
    const row rows[] = {
        {"Model 139", "Model 139"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"..", "__"},
        {".", "_"},
        {"", "_"},
        {"a\nb\x7f", "a_b_"},
        {"扫描仪", "扫描仪"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(gb::safe_file_name(r.name), r.safe) << r.name;
    }
    const std::string long_name = std::string(199, 'a') + "扫";
    // A multi-byte character that would cross the length cap is dropped whole, never cut into an
    // invalid sequence.
    EXPECT_EQ(gb::safe_file_name(long_name), std::string(199, 'a'));
}

// Builders of the old file's records, which may also be texts holding JSON.
cJSON* option(const char* title, const char* value, const std::string& extra = std::string())
{
    cJSON* record = cJSON_CreateObject();
    cJSON_AddStringToObject(record, "name", title);
    cJSON_AddStringToObject(record, "value", value);
    // An extra, when given, names a data file whose content may migrate as the option's _data
    // value.
    if (!extra.empty()) {
        cJSON_AddStringToObject(record, "extra", extra.c_str());
    }
    return record;
}

cJSON* records(std::initializer_list<cJSON*> items)
{
    cJSON* list = cJSON_CreateArray();
    for (cJSON* item : items) {
        cJSON_AddItemToArray(list, item);
    }
    return list;
}

cJSON* scheme_record(const char* name, std::initializer_list<cJSON*> options)
{
    cJSON* record = cJSON_CreateObject();
    cJSON_AddStringToObject(record, "scheme", name);
    cJSON_AddItemToObject(record, "opts", records(options));
    return record;
}

// Frees the node too, so each built record is used exactly once.
std::string printed(cJSON* node)
{
    char* text = cJSON_PrintUnformatted(node);
    std::string result(text);
    cJSON_free(text);
    cJSON_Delete(node);
    return result;
}

// Wraps a record as a JSON string, the form the legacy file may also use for entries and records.
cJSON* as_text(cJSON* node)
{
    return cJSON_CreateString(printed(node).c_str());
}

class LegacyMigration : public ::testing::Test
{
protected:
    // Scheme files and extras live beside the legacy file in m_config; m_elsewhere is a folder
    // outside it.
    std::string legacy() const { return m_config.file("scanner.schm"); }
    std::string file(const std::string& name) const { return m_config.file(name); }
    void write_legacy(const std::string& json_text) const
    {
        gb_test::write_file(legacy(), base64(json_text));
    }

    nytest::TempFolder m_config;
    nytest::TempFolder m_elsewhere;
};

TEST_F(LegacyMigration, GoodEntriesAreSavedAndABadOneKeepsTheLegacyFile)
{
    // The gamma extra holds 1312 bytes; big.dat holds two megabytes and is expected to stay in
    // place with no data migrated.
    const std::string gamma(1312, '\x11');
    gb_test::write_file(file("gamma.dat"), gamma);
    gb_test::write_file(file("big.dat"), std::string(2 << 20, 'b'));
    const std::string private_file = m_elsewhere.file("private.txt");
    gb_test::write_file(private_file, "user data");
    // dir() ends with a slash, so rfind from the second-last character finds the slash before the
    // last component; elsewhere_name is that component with its slash, and escaping_path climbs
    // out of m_config into m_elsewhere.
    const std::string elsewhere_name =
        m_elsewhere.dir().substr(m_elsewhere.dir().rfind('/', m_elsewhere.dir().size() - 2) + 1);
    const std::string escaping_path = m_config.dir() + "../" + elsewhere_name + "private.txt";

    // The record without a name and the plain text are skipped; the extras outside m_config and
    // big.dat bring no data to their options.
    cJSON* day = scheme_record(
        "day",
        {option("  分辨率", "300"), option("纸张尺寸", "A4"), cJSON_Parse(R"({"value":"no name"})"),
         cJSON_CreateString("not json"), option("扫描区域左侧（mm）", "12.5", private_file),
         option("颜色模式", "彩色", escaping_path), option("亮度值", "3", file("big.dat"))});
    cJSON* night =
        scheme_record("night", {as_text(option("启用色调曲线", "true", file("gamma.dat")))});
    cJSON* legacy_document = cJSON_CreateObject();
    // DEV-A holds a selection record, a scheme object and a scheme stored as text; BAD holds a
    // record with no scheme name, which fails that entry; the last entry is stored wholly as text
    // and titled like a device, so its file is named by model.
    cJSON_AddItemToObject(legacy_document, "DEV-A",
                          records({cJSON_Parse(R"({"cur_sel":1})"), day, as_text(night)}));
    cJSON_AddItemToObject(
        legacy_document, "BAD",
        records({cJSON_Parse(R"({"cur_sel":0})"), cJSON_Parse(R"({"opts":[]})")}));
    cJSON_AddItemToObject(
        legacy_document, "岱衡扫描仪—G1234",
        as_text(records({cJSON_Parse(R"({"cur_sel":0})"), scheme_record("A", {})})));
    write_legacy(printed(legacy_document));

    EXPECT_TRUE(migrate(legacy()));

    // cur 1 is night, the second scheme, as cur_sel counts scheme records from 0; each file ends
    // with an empty default section, and the gamma extra is stored as is-custom-gamma_data.
    EXPECT_EQ(scheme_file_text(file("DEV-A.cfg")),
              "{\"global\":{\"ver\":\"4.52\",\"cur\":1},\"646179\":{\"resolution\":\"" +
                  hex(word(300)) + "\",\"paper\":\"" + hex("A4") + "\",\"tl-x\":\"" +
                  hex(word(819200)) + "\",\"mode\":\"" + hex("彩色") + "\",\"brightness\":\"" +
                  hex(word(3)) + "\"},\"6E69676874\":{\"is-custom-gamma\":\"" + hex(word(1)) +
                  "\",\"is-custom-gamma_data\":\"" + hex(gamma) +
                  "\"},\"E9BB98E8AEA4E8AEBEE7BDAE\":{}}");
    EXPECT_TRUE(gb_test::exists(file("DUNVELSCAN G100 - 1234.cfg")));
    EXPECT_FALSE(gb_test::exists(file("BAD.cfg")));

    // The extra that was used moved aside; nothing outside was read or moved.
    EXPECT_FALSE(gb_test::exists(file("gamma.dat")));
    EXPECT_EQ(gb_test::read_file(file("gamma.dat_bk")), gamma);
    EXPECT_EQ(gb_test::read_file(private_file), "user data");
    EXPECT_TRUE(gb_test::exists(file("big.dat")));

    EXPECT_TRUE(gb_test::exists(legacy()));
    // BAD failed, so the legacy file stays and is not renamed.
    EXPECT_FALSE(gb_test::exists(legacy() + "_bk"));
}

TEST_F(LegacyMigration, ProfilesSchemeFilesAndTheOldFileAreNoExtraData)
{
    // Files of these kinds, and the legacy file itself, are named as extras here but must be
    // neither read nor moved.
    for (const char* name : {"config.ini", "Model 139.cfg", "old.dat_bk"}) {
        gb_test::write_file(file(name), "kept");
    }
    cJSON* scheme = scheme_record("A", {option("伽马值", "1", file("config.ini")),
                                        option("亮度值", "1", file("Model 139.cfg")),
                                        option("对比度", "1", file("old.dat_bk")),
                                        option("阈值", "1", legacy())});
    cJSON* legacy_document = cJSON_CreateObject();
    cJSON_AddItemToObject(legacy_document, "DEV",
                          records({cJSON_Parse(R"({"cur_sel":0})"), scheme}));
    write_legacy(printed(legacy_document));
    EXPECT_TRUE(migrate(legacy()));
    for (const char* name : {"config.ini", "Model 139.cfg", "old.dat_bk"}) {
        EXPECT_EQ(gb_test::read_file(file(name)), "kept") << name;
    }
    EXPECT_EQ(scheme_file_text(file("DEV.cfg")).find("_data"), std::string::npos);
    // Every entry succeeded, so the legacy file is renamed although no extra was used.
    EXPECT_TRUE(gb_test::exists(legacy() + "_bk"));
}

TEST_F(LegacyMigration, ARepeatedRunNeverOverwritesSchemeFiles)
{
    const std::string entries = R"("DEV-A":[{"cur_sel":0},{"scheme":"A","opts":[]}])";
    // BAD holds a record that is no usable scheme, so the first run keeps the legacy file and a
    // second run can happen.
    write_legacy("{" + entries + R"(,"BAD":["[1]"]})");
    EXPECT_TRUE(migrate(legacy()));
    ASSERT_TRUE(gb_test::exists(file("DEV-A.cfg")));
    gb_test::write_file(file("DEV-A.cfg"), "edited since");

    write_legacy("{" + entries + "}");
    // The existing DEV-A.cfg is not rewritten; with every entry done the legacy file is now
    // renamed.
    EXPECT_TRUE(migrate(legacy()));
    EXPECT_EQ(gb_test::read_file(file("DEV-A.cfg")), "edited since");
    EXPECT_FALSE(gb_test::exists(legacy()));
    EXPECT_TRUE(gb_test::exists(legacy() + "_bk"));
}

TEST_F(LegacyMigration, TitlesBecomeSafeFileNamesInsideTheDirectory)
{
    write_legacy(R"({"../escape":[{"cur_sel":-1},{"scheme":"A","opts":[]}],)"
                 R"("未知设备":[{"cur_sel":-1},{"scheme":"B","opts":[]}],)"
                 R"("岱衡设备":[{"cur_sel":-1},{"scheme":"C","opts":[]}]})");
    EXPECT_TRUE(migrate(legacy()));
    // Names come sorted from entries(); each file name is the safe form of its title.
    EXPECT_EQ(m_config.entries(), (std::vector<std::string>{".._escape.cfg", "scanner.schm_bk",
                                                            "岱衡设备.cfg", "未知设备.cfg"}));
}

TEST_F(LegacyMigration, SelectionRecordsAndDuplicateNames)
{
    // Rows: only a selection record; no records; a repeated A with the selection on the second A;
    // no selection record and a default-named scheme; a selection on the first of two
    // default-named schemes.
    write_legacy(
        R"({"ONLY-SEL":[{"cur_sel":0}],"EMPTY":[],)"
        R"("DUP":[{"cur_sel":2},{"scheme":"A","opts":[]},{"scheme":"B","opts":[]},)"
        R"({"scheme":"A","opts":[{"name":"分辨率","value":"1"}]}],)"
        R"("NO-SEL":["not json",{"scheme":"默认设置","opts":[{"name":"分辨率","value":"2"}]}],)"
        R"("SEL-DEF":[{"cur_sel":1},{"scheme":"A","opts":[]},)"
        R"({"scheme":"默认设置","opts":[{"name":"分辨率","value":"3"}]},)"
        R"({"scheme":"默认设置","opts":[{"name":"分辨率","value":"4"}]},{"scheme":"B","opts":[]}]})");
    // In SEL-DEF, cur_sel 1 picks the first default-named scheme, so the file stores cur -1 and
    // that scheme's resolution 3 in the default section, dropping the second one with 4.
    EXPECT_TRUE(migrate(legacy()));

    // A selection record with no schemes gives cur -1 and only the default section; an entry with
    // no records writes no file.
    EXPECT_EQ(scheme_file_text(file("ONLY-SEL.cfg")),
              "{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"E9BB98E8AEA4E8AEBEE7BDAE\":{}}");
    EXPECT_FALSE(gb_test::exists(file("EMPTY.cfg")));
    // cur_sel 2 points at the second A, which merges into the first, so cur is 0; the later A's
    // options are dropped, leaving A empty.
    EXPECT_EQ(scheme_file_text(file("DUP.cfg")),
              "{\"global\":{\"ver\":\"4.52\",\"cur\":0},\"41\":{},\"42\":{},"
              "\"E9BB98E8AEA4E8AEBEE7BDAE\":{}}");

    // A legacy scheme named like the default becomes the default when loaded.
    counted<scanner_cfg> store(new scanner_cfg());
    store->load_file(file("NO-SEL.cfg").c_str());
    const counted<sane_config_schm> fallback(store->get_scheme(nullptr));
    std::string value;
    ASSERT_TRUE(fallback->get_config("resolution", value));
    EXPECT_EQ(value, word(2));

    // Selected, it stays the current scheme: the file lists no scheme under
    // the default's name that a later load would take out of the list.
    EXPECT_EQ(scheme_file_text(file("SEL-DEF.cfg")),
              "{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"41\":{},\"42\":{},"
              "\"E9BB98E8AEA4E8AEBEE7BDAE\":{\"resolution\":\"" +
                  hex(word(3)) + "\"}}");
}

TEST_F(LegacyMigration, UnreadableOrDamagedLegacyFiles)
{
    // A missing legacy file fails.
    EXPECT_FALSE(migrate(legacy()));

    // An empty file succeeds but is left in place, not renamed.
    gb_test::write_file(legacy(), "");
    EXPECT_TRUE(migrate(legacy()));
    EXPECT_TRUE(gb_test::exists(legacy()));

    // Cut-off JSON fails before anything is written.
    gb_test::write_file(legacy(), base64("{\"DEV\":"));
    EXPECT_FALSE(migrate(legacy()));
    EXPECT_EQ(m_config.entries(), std::vector<std::string>{"scanner.schm"});

    write_legacy("{}");
    // Without converters the empty document still migrates and the legacy file is renamed.
    EXPECT_TRUE(scanner_cfg::update(legacy().c_str(), nullptr));
    EXPECT_TRUE(gb_test::exists(legacy() + "_bk"));
}

TEST_F(LegacyMigration, AFailedSaveKeepsTheLegacyFileAndTheExtras)
{
    gb_test::write_file(file("curve.dat"), "curve");
    // The 8192-byte paper value makes the scheme file larger than the 4096-byte limit below, so
    // its save fails.
    write_legacy(R"({"DEV":[{"cur_sel":0},{"scheme":"A","opts":[{"name":"启用色调曲线",)"
                 R"("value":"true","extra":")" +
                 file("curve.dat") + R"("},{"name":"纸张尺寸","value":")" + std::string(8192, 'p') +
                 R"("}]}]})");
    {
        // While the limit holds, writes past 4096 bytes fail as on a full disk; update still
        // returns true.
        gb_test::file_size_limit disk_full(4096);
        EXPECT_TRUE(migrate(legacy()));
    }
    // Nothing was saved, so the extra is not moved aside and the legacy file stays unrenamed.
    EXPECT_FALSE(gb_test::exists(file("DEV.cfg")));
    EXPECT_TRUE(gb_test::exists(file("curve.dat")));
    EXPECT_TRUE(gb_test::exists(legacy()));
    EXPECT_FALSE(gb_test::exists(legacy() + "_bk"));
}

TEST_F(LegacyMigration, PathWithoutDirectoryWritesBesideIt)
{
    write_legacy(R"({"DEV":[{"cur_sel":0},{"scheme":"A","opts":[]}]})");
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof(previous)), nullptr);
    // The bare file name is resolved from the working directory, and output goes beside it; the
    // previous directory is restored before the checks.
    ASSERT_EQ(::chdir(m_config.dir().c_str()), 0);
    const bool migrated = migrate("scanner.schm");
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_TRUE(migrated);
    EXPECT_TRUE(gb_test::exists(file("DEV.cfg")));
    EXPECT_TRUE(gb_test::exists(file("scanner.schm_bk")));
}

} // namespace
