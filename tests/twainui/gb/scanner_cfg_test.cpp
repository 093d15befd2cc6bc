/*
 * Tests gb::scanner_cfg, a store of named schemes written as one JSON object. The object holds a
 * "global" member with "ver" and "cur", one member per listed scheme keyed by hex text such as
 * "41" for scheme A, and the default scheme under default_key. The tests load text or files,
 * manage schemes by name, and read the current index back by searching the text that to_text
 * writes. The store remembers the file it loaded, so save(nullptr) writes back there. Damaged
 * input is copied to err_cfg.txt. Schemes handed out by get_scheme carry a reference the caller
 * releases.
 */
#include "gb/base64.h"
#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include "gb_test_support.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

using gb::sane_config_schm;
using gb::scanner_cfg;
using gb_test::base64;
using gb_test::counted;

namespace {

// Key of the default scheme's object. get_all_schemes reports that scheme as "default_setting",
// while lookups use "默认设置".
constexpr char default_key[] = "E9BB98E8AEA4E8AEBEE7BDAE";
// One listed scheme A, holding resolution 2C010000 and selected by cur 0, plus an empty default.
const std::string example =
    "{\"global\":{\"ver\":\"4.52\",\"cur\":0},\"41\":{\"resolution\":\"2C010000\"},"
    "\"E9BB98E8AEA4E8AEBEE7BDAE\":{}}";

// Loads plain JSON. load_mem returns 0 on success and an errno value such as EINVAL on bad text.
counted<scanner_cfg> store_from(const std::string& json_text)
{
    counted<scanner_cfg> store(new scanner_cfg());
    EXPECT_EQ(store->load_mem(json_text.c_str(), false), 0) << json_text;
    return store;
}

// get_scheme hands over a reference, which counted adopts. A null result shows as "(none)".
std::string scheme_name(scanner_cfg& store, const char* name)
{
    const counted<sane_config_schm> scheme(store.get_scheme(name));
    return scheme ? scheme->get_scheme_name() : "(none)";
}

counted<sane_config_schm> named_scheme(const char* name)
{
    counted<sane_config_schm> scheme(new sane_config_schm());
    scheme->set_scheme_name(name);
    return scheme;
}

// Parses the number after "cur": in the written text; stoi stops at the following comma or brace.
// -99 marks a text without cur.
int cur_of(scanner_cfg& store)
{
    const std::string text = store.to_text(false);
    const size_t at = text.find("\"cur\":");
    return at == std::string::npos ? -99 : std::stoi(text.substr(at + 6));
}

TEST(SchemeStore, NewStoreText)
{
    const counted<scanner_cfg> store(new scanner_cfg());
    // A fresh store writes cur -1 and an empty default, and both lookup by null and the current
    // name give the default.
    EXPECT_EQ(store->to_text(false),
              "{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"E9BB98E8AEA4E8AEBEE7BDAE\":{}}");
    EXPECT_EQ(scanner_cfg::user_default_scheme_name(), "默认设置");
    EXPECT_EQ(scheme_name(*store, nullptr), "默认设置");
    EXPECT_EQ(store->get_current_scheme_name(), "默认设置");
}

// Texts that this release and earlier ones wrote come back byte for byte.
TEST(SchemeStore, GoldenFilesRoundTripByteForByte)
{
    // The goldens cover global members in reverse order, a scheme with its own ver, and an older
    // 4.30 version. Each must come back unchanged, so loading neither reorders global nor upgrades
    // the version.
    const std::string goldens[] = {
        example,
        "{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"E9BB98E8AEA4E8AEBEE7BDAE\":{}}",
        "{\"global\":{\"cur\":1,\"ver\":\"4.52\"},\"41\":{},\"E5A49CE997B4\":{\"mode\":"
        "\"E5BDA9E889B2\",\"is-custom-gamma_data\":\"000102\",\"ver\":\"4.52\"},"
        "\"E9BB98E8AEA4E8AEBEE7BDAE\":{\"resolution\":\"58020000\",\"ver\":\"4.52\"}}",
        "{\"global\":{\"ver\":\"4.30\",\"cur\":0},\"61\":{\"paper\":\"4134\"},"
        "\"E9BB98E8AEA4E8AEBEE7BDAE\":{}}",
    };
    for (const std::string& golden : goldens) {
        counted<scanner_cfg> store(new scanner_cfg());
        ASSERT_EQ(store->load_mem(base64(golden).c_str(), true), 0) << golden;
        EXPECT_EQ(store->to_text(true), base64(golden)) << golden;
    }
}

TEST(SchemeStore, ExampleFileGivesItsCurrentScheme)
{
    nytest::TempFolder folder;
    const std::string path = folder.file("Model 139.cfg");
    gb_test::write_file(path, base64(example));
    counted<scanner_cfg> store(new scanner_cfg());
    EXPECT_EQ(store->load_file(path.c_str()), 0);
    EXPECT_EQ(scheme_name(*store, nullptr), "A");
    EXPECT_EQ(store->get_current_scheme_name(), "A");

    const counted<sane_config_schm> scheme(store->get_scheme("A"));
    std::string value;
    ASSERT_TRUE(scheme->get_config("resolution", value));
    // The stored hex decodes to four bytes including two zeros, hence the explicit length.
    EXPECT_EQ(value, std::string("\x2c\x01\0\0", 4));
    const counted<sane_config_schm> fallback(store->get_scheme("默认设置"));
    EXPECT_EQ(fallback->to_text_stream(false, false), "{}");

    // The store remembers its file: a save without path writes it back.
    ASSERT_TRUE(store->remove_scheme("A"));
    EXPECT_EQ(store->save(nullptr), 0);
    // Removing the current scheme A resets cur to -1 in the rewritten file.
    EXPECT_EQ(gb_test::read_file(path), base64("{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"" +
                                               std::string(default_key) + "\":{}}"));
}

TEST(SchemeStore, CurrentIndexOutOfRangeReadsAsDefaultAndIsWrittenAsMinusOne)
{
    struct row
    {
        const char* global;
        int written;
    };
    // Index 5 is past the two listed schemes, -7 is negative, "1" is a string, and the fourth row
    // has no cur at all. All of these are written as -1 and select the default, while 1 selects B,
    // the second listed scheme.
    const row rows[] = {
        {"{\"ver\":\"4.52\",\"cur\":5}", -1},     {"{\"ver\":\"4.52\",\"cur\":-7}", -1},
        {"{\"ver\":\"4.52\",\"cur\":\"1\"}", -1}, {"{\"ver\":\"4.52\"}", -1},
        {"{\"ver\":\"4.52\",\"cur\":1}", 1},
    };
    for (const row& r : rows) {
        const auto store =
            store_from(std::string("{\"global\":") + r.global + ",\"41\":{},\"42\":{}}");
        EXPECT_EQ(cur_of(*store), r.written) << r.global;
        EXPECT_EQ(scheme_name(*store, ""), r.written < 0 ? "默认设置" : "B") << r.global;
    }
}

TEST(SchemeStore, DefaultSchemeIsFoundAnywhereAndWrittenLast)
{
    const auto store = store_from(std::string("{\"") + default_key +
                                  "\":{\"mode\":\"01\"},\"global\":{\"ver\":\"4.52\",\"cur\":-1},"
                                  "\"41\":{\"mode\":\"02\"}}");
    std::vector<std::string> names;
    store->get_all_schemes(names);
    // The default is listed first as "default_setting", then the listed schemes in file order.
    EXPECT_EQ(names, (std::vector<std::string>{"default_setting", "A"}));
    // On writing, global comes first and the default's object last, whatever order the input had.
    EXPECT_EQ(store->to_text(false),
              std::string("{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"41\":{\"mode\":\"02\"},\"") +
                  default_key + "\":{\"mode\":\"01\"}}");
}

TEST(SchemeStore, DuplicateKeysLoadAsTwoSchemesAndTheFirstIsFound)
{
    const auto store = store_from("{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"41\":{\"n\":\"01\"},"
                                  "\"41\":{\"n\":\"02\"}}");
    std::vector<std::string> names = {"kept"};
    store->get_all_schemes(names);
    // get_all_schemes appends to what the vector already holds, and both duplicate A entries are
    // kept. get_scheme and select_scheme take the first of them, index 0.
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "default_setting", "A", "A"}));
    const counted<sane_config_schm> scheme(store->get_scheme("A"));
    EXPECT_EQ(scheme->to_text_stream(false, false), "{\"n\":\"01\"}");
    store->select_scheme("A");
    EXPECT_EQ(cur_of(*store), 0);
}

TEST(SchemeStore, FileWithoutGlobalGetsVersionOnWrite)
{
    // Without a global member, the store writes one with version 4.52 and cur -1 ahead of the
    // schemes.
    const auto store = store_from("{\"41\":{}}");
    EXPECT_EQ(store->to_text(false),
              std::string("{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"41\":{},\"") + default_key +
                  "\":{}}");
}

TEST(SchemeStore, RemovingAdjustsTheCurrentIndex)
{
    struct row
    {
        int cur;
        const char* removed;
        int after;
    };
    // A, B and C sit at indexes 0, 1 and 2. Removing one before the current shifts cur down (cur
    // 2, remove A, gives 1). Removing the current resets cur to -1, and removing one after it
    // keeps cur (cur 0, remove B, stays 0).
    const row rows[] = {
        {2, "A", 1}, {2, "C", -1}, {0, "B", 0}, {1, "B", -1}, {-1, "A", -1},
    };
    for (const row& r : rows) {
        const auto store =
            store_from("{\"global\":{\"ver\":\"4.52\",\"cur\":" + std::to_string(r.cur) +
                       "},\"41\":{},\"42\":{},\"43\":{}}");
        ASSERT_TRUE(store->remove_scheme(r.removed));
        EXPECT_EQ(cur_of(*store), r.after) << "cur " << r.cur << " removing " << r.removed;
    }
    const auto store = store_from("{\"41\":{}}");
    // The default cannot be removed, and neither can an unknown or null name.
    EXPECT_FALSE(store->remove_scheme("默认设置"));
    EXPECT_FALSE(store->remove_scheme("Z"));
    EXPECT_FALSE(store->remove_scheme(nullptr));
}

TEST(SchemeStore, AddingRefusesEmptyGlobalAndTakenNames)
{
    const counted<scanner_cfg> store(new scanner_cfg());
    const auto own_name = named_scheme("own");
    // With a null name, the scheme's own name is used.
    EXPECT_TRUE(store->add_scheme(own_name.get(), nullptr));
    // add_ref returning 3 shows the store holds its own reference besides counted's; the reference
    // just taken is dropped at once.
    EXPECT_EQ(own_name->add_ref(), 3);
    own_name->release();

    const auto other = named_scheme("other");
    // A name passed to add_scheme also renames the scheme itself.
    EXPECT_TRUE(store->add_scheme(other.get(), "renamed"));
    EXPECT_EQ(other->get_scheme_name(), "renamed");
    // Empty, reserved and already used names are refused, and so is a scheme whose own name is
    // empty. Adding never changes cur.
    for (const char* refused : {"", "global", "默认设置", "own", "renamed"}) {
        const auto scheme = named_scheme("x");
        EXPECT_FALSE(store->add_scheme(scheme.get(), refused)) << refused;
    }
    EXPECT_FALSE(store->add_scheme(named_scheme("").get(), nullptr));
    std::vector<std::string> names;
    store->get_all_schemes(names);
    EXPECT_EQ(names, (std::vector<std::string>{"default_setting", "own", "renamed"}));
    EXPECT_EQ(cur_of(*store), -1);
}

TEST(SchemeStore, SelectRenameAndCopy)
{
    const auto store =
        store_from("{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"41\":{\"k\":\"01\"},\"42\":{}}");
    EXPECT_TRUE(store->select_scheme("B"));
    EXPECT_EQ(cur_of(*store), 1);
    EXPECT_TRUE(store->select_scheme("默认设置"));
    EXPECT_EQ(cur_of(*store), -1);
    store->select_scheme("B");
    // An unknown name still returns true, but selection falls back to the default, cur -1.
    EXPECT_TRUE(store->select_scheme("missing"));
    EXPECT_EQ(cur_of(*store), -1);

    // Renaming onto a taken name, renaming an unknown scheme, or renaming to null all fail.
    EXPECT_FALSE(store->rename_scheme("A", "B"));
    EXPECT_FALSE(store->rename_scheme("Z", "Y"));
    EXPECT_FALSE(store->rename_scheme("A", nullptr));
    EXPECT_TRUE(store->rename_scheme("A", "Alpha"));
    EXPECT_EQ(scheme_name(*store, "Alpha"), "Alpha");
    EXPECT_EQ(scheme_name(*store, "A"), "(none)");

    // copy_scheme returns an unnamed copy whose text includes the version. Unknown and null names
    // give null, while the default's name gives a copy.
    const counted<sane_config_schm> copy(store->copy_scheme("Alpha"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->get_scheme_name(), "");
    EXPECT_EQ(copy->to_text_stream(false, false), "{\"k\":\"01\",\"ver\":\"4.52\"}");
    EXPECT_EQ(store->copy_scheme("Z"), nullptr);
    EXPECT_EQ(store->copy_scheme(nullptr), nullptr);
    const counted<sane_config_schm> default_copy(store->copy_scheme("默认设置"));
    EXPECT_TRUE(default_copy);
}

// A listed scheme under the default's name would become the default at the
// next load, and the old default a listed scheme; "global" is the key of the
// global object.
TEST(SchemeStore, RenamingRefusesReservedAndTakenNames)
{
    const std::string text = std::string("{\"global\":{\"ver\":\"4.52\",\"cur\":0},") +
                             "\"41\":{\"k\":\"01\"},\"42\":{},\"" + default_key +
                             "\":{\"k\":\"02\"}}";
    // Each refused rename must leave the written text identical.
    for (const char* refused : {"", "global", "默认设置", "B"}) {
        const auto store = store_from(text);
        EXPECT_FALSE(store->rename_scheme("A", refused)) << refused;
        EXPECT_EQ(store->to_text(false), text) << refused;
    }
    const auto store = store_from(text);
    // Only the exact lower-case "global" is reserved, so "Global" survives a reload as a listed
    // scheme and the default keeps its own value 02.
    ASSERT_TRUE(store->rename_scheme("A", "Global"));
    const auto reloaded = store_from(store->to_text(false));
    std::vector<std::string> names;
    reloaded->get_all_schemes(names);
    EXPECT_EQ(names, (std::vector<std::string>{"default_setting", "Global", "B"}));
    const counted<sane_config_schm> fallback(reloaded->get_scheme("默认设置"));
    std::string value;
    ASSERT_TRUE(fallback->get_config("k", value));
    EXPECT_EQ(value, "\x02");
}

// A "global" that is no object is replaced by a fresh one: writing the store
// again and again gives one and the same text.
TEST(SchemeStore, GlobalThatIsNoObjectIsRepairedOnLoad)
{
    const std::string repaired = std::string("{\"global\":{\"ver\":\"4.52\",\"cur\":-1},") +
                                 "\"41\":{},\"" + default_key + "\":{}}";
    // Arrays, numbers, strings, null and booleans are each tried as the global member.
    for (const char* global : {"[]", "[{\"cur\":0}]", "5", "\"text\"", "null", "true"}) {
        const auto store = store_from(std::string("{\"global\":") + global + ",\"41\":{}}");
        EXPECT_EQ(store->to_text(false), repaired) << global;
        const auto again = store_from(store->to_text(false));
        EXPECT_EQ(again->to_text(false), repaired) << global;
        EXPECT_EQ(scheme_name(*again, nullptr), "默认设置") << global;
    }
}

TEST(SchemeStore, RemoveAllAndClear)
{
    const auto store = store_from(std::string("{\"global\":{\"ver\":\"4.52\",\"cur\":1},") +
                                  "\"41\":{},\"42\":{},\"" + default_key + "\":{\"m\":\"01\"}}");
    // remove_all_schemes drops every listed scheme, empties the default and resets cur. clear then
    // gives the same text.
    store->remove_all_schemes();
    EXPECT_EQ(store->to_text(false),
              std::string("{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"") + default_key + "\":{}}");

    store->clear();
    EXPECT_EQ(store->to_text(false),
              std::string("{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"") + default_key + "\":{}}");
}

TEST(SchemeStore, SaveNeedsATargetAndReportsErrors)
{
    nytest::TempFolder folder;
    const counted<scanner_cfg> store(new scanner_cfg());
    // With no path and no remembered file, save returns EINVAL. An empty path or a missing folder
    // gives ENOENT.
    EXPECT_EQ(store->save(nullptr), EINVAL);
    EXPECT_EQ(store->save(""), ENOENT);
    EXPECT_EQ(store->save(folder.file("missing/x.cfg").c_str()), ENOENT);

    // A file that does not exist yet still names the file to save to.
    const std::string path = folder.file("Model 2a.cfg");
    // load_file returns 0 for a missing file without creating it. The saved file is the base64 of
    // what to_text(false) gives.
    EXPECT_EQ(store->load_file(path.c_str()), 0);
    EXPECT_FALSE(gb_test::exists(path));
    EXPECT_EQ(store->save(nullptr), 0);
    EXPECT_EQ(gb_test::read_file(path), base64(store->to_text(false)));
}

TEST(SchemeStore, FullDiskLeavesThePreviousFileWhole)
{
    nytest::TempFolder folder;
    const std::string path = folder.file("device.cfg");
    const auto store = store_from(example);
    ASSERT_EQ(store->save(path.c_str()), 0);
    const std::string saved = gb_test::read_file(path);

    const counted<sane_config_schm> scheme(store->get_scheme("A"));
    const std::string block(8192, '\x5a');
    // The 8192-byte gamma data pushes the text past the 4096-byte limit set next, so save returns
    // EFBIG.
    scheme->config_changed("is-custom-gamma", block.data(), block.size(), true);
    {
        gb_test::file_size_limit disk_full(4096);
        EXPECT_EQ(store->save(path.c_str()), EFBIG);
    }
    // The earlier file is untouched, and the folder holds no other entry.
    EXPECT_EQ(gb_test::read_file(path), saved);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"device.cfg"});
}

TEST(SchemeStore, DamagedTextIsKeptInErrCfgBesideTheFile)
{
    nytest::TempFolder folder;
    const std::string path = folder.file("device.cfg");
    const std::string damaged = "{\"global\":{\"ver\":";
    gb_test::write_file(path, base64(damaged));
    counted<scanner_cfg> store(new scanner_cfg());
    // A damaged file still loads with 0 and leaves only the default. Its decoded text is written
    // to err_cfg.txt in the file's folder.
    EXPECT_EQ(store->load_file(path.c_str()), 0);
    EXPECT_EQ(gb_test::read_file(folder.file("err_cfg.txt")), damaged);
    EXPECT_EQ(scheme_name(*store, nullptr), "默认设置");
    EXPECT_EQ(store->save(nullptr), 0) << "the store still knows its file";

    const auto loaded = store_from(example);
    // Given a directory, load_mem writes the damaged text there and returns EINVAL. The schemes
    // already loaded stay, so A is still current.
    EXPECT_EQ(loaded->load_mem(base64("[1,").c_str(), true, folder.dir().c_str()), EINVAL);
    EXPECT_EQ(loaded->get_current_scheme_name(), "A");
}

TEST(SchemeStore, DamagedTextWithoutDirectoryGoesToTheWorkingDirectory)
{
    nytest::TempFolder folder;
    // Keeps the working directory so it can be restored. With no directory passed, err_cfg.txt
    // lands in the directory that is current at the time.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(::chdir(folder.dir().c_str()), 0);
    const counted<scanner_cfg> store(new scanner_cfg());
    EXPECT_EQ(store->load_mem("not json", false), EINVAL);
    // Restores the directory before reading, so that later tests run where they started.
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_EQ(gb_test::read_file(folder.file("err_cfg.txt")), "not json");
}

// The default scheme points back at its store without a counted reference,
// so releasing the creator's reference frees both.
TEST(SchemeStore, DefaultSchemeDoesNotKeepItsStoreAlive)
{
    // A new store starts with one reference, and add_ref and release return the new count.
    auto* store = new scanner_cfg();
    EXPECT_EQ(store->add_ref(), 2);
    EXPECT_EQ(store->release(), 1);

    // get_scheme(nullptr) returns the default with a reference for the caller.
    sane_config_schm* fallback = store->get_scheme(nullptr);
    EXPECT_EQ(store->release(), 0);
    // The default outlives the store for whoever still holds it.
    EXPECT_EQ(fallback->get_scheme_name(), "默认设置");
    const counted<sane_config_schm> twin(fallback->copy());
    // copy still works after the store is freed, and the last release of the default returns 0.
    EXPECT_EQ(fallback->release(), 0);
}

} // namespace
