/*
 * Tests gb::sane_config_schm, a scheme that keeps option values as hex text keyed by option name,
 * through gtest cases for hex conversion, storage that depends on defaults, editing sessions, text
 * and file round trips, copying, and the update of old schemes. Schemes come from two helpers:
 * scheme_from loads plain JSON with load_from_mem, and scheme_with_defaults registers driver
 * defaults with set_default_value. The change helper is the single path the tests use to edit
 * values, through config_changed. The editing cases depend on the order begin_setting, then edits,
 * then has_changed or end_setting. File cases write only inside a TempFolder.
 */
#include "gb/base64.h"
#include "gb/dev_que.h"
#include "gb/sane_config_schm.h"

#include "gb_test_support.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using gb::sane_config_schm;
using gb_test::base64;
using gb_test::counted;
using gb_test::word;

namespace {

// Passes false because the text is plain JSON, not base64. A parse failure is reported together
// with the offending text, but the scheme is still returned, so the test goes on.
counted<sane_config_schm> scheme_from(const std::string& json_text)
{
    counted<sane_config_schm> scheme(new sane_config_schm());
    EXPECT_TRUE(scheme->load_from_mem(json_text.c_str(), false)) << json_text;
    return scheme;
}

// A scheme whose driver default for "resolution" (option 3) is 300.
counted<sane_config_schm> scheme_with_defaults()
{
    counted<sane_config_schm> scheme(new sane_config_schm());
    // word(300) gives the four bytes that the tests later expect as the hex default "2C010000".
    const std::string dpi300 = word(300);
    scheme->set_default_value(3, "resolution", dpi300.data(), dpi300.size());
    const std::string gray = "gray";
    // Registers mode as option 5 with the text default "gray". The only option numbers known to
    // this scheme are therefore 3 and 5, and id_from_name answers from these pairs.
    scheme->set_default_value(5, "mode", gray.data(), gray.size());
    return scheme;
}

// Passes the string's own size, so empty values and values containing zero bytes reach the scheme
// unchanged. With extra true, the bytes go to the option's "_data" entry instead of its value.
void change(sane_config_schm& scheme, const char* name, const std::string& bytes,
            bool extra = false)
{
    scheme.config_changed(name, bytes.data(), bytes.size(), extra);
}

TEST(SchemeHex, DecodingStopsAtTheFirstBadPair)
{
    struct row
    {
        std::string text;
        std::string bytes;
    };
    // Each row pairs an input with the bytes decoded before the first bad pair. "c8G1" yields only
    // 0xC8 because G is not a hex digit, "ABC" drops the unpaired C, and "4.52" yields nothing
    // because the dot breaks the first pair.
    const row rows[] = {
        {"C8000000", word(200)},
        {"c8G1", "\xc8"},
        {"ABC", "\xab"},
        {"A", ""},
        {"", ""},
        {"4.52", ""},
        {"0a0B", "\x0a\x0b"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(sane_config_schm::from_hex_letter(r.text.data(), r.text.size()), r.bytes)
            << r.text;
    }
    // Bytes are written in memory order. word(200) is stored as C8 00 00 00 and gives "C8000000",
    // while 210*65536 = 0x00D20000 gives "0000D200".
    EXPECT_EQ(sane_config_schm::to_hex_letter(word(200).data(), 4), "C8000000");
    EXPECT_EQ(sane_config_schm::to_hex_letter(word(210 * 65536).data(), 4), "0000D200");
    EXPECT_EQ(sane_config_schm::to_hex_letter("", 0), "");

    // Starting from 0xA0, hex('5') is expected to give 0xA5, so the digit fills the low four bits.
    // A non-hex digit returns false.
    unsigned char out = 0xA0;
    EXPECT_TRUE(sane_config_schm::hex('5', &out));
    EXPECT_EQ(out, 0xA5);
    EXPECT_FALSE(sane_config_schm::hex('g', &out));
    // hex_char reads two characters as one byte, in either case: "fF" gives 0xFF. A space in the
    // second place fails.
    EXPECT_TRUE(sane_config_schm::hex_char("fF", &out));
    EXPECT_EQ(out, 0xFF);
    EXPECT_FALSE(sane_config_schm::hex_char("F ", &out));
}

TEST(SchemeHex, OptionDataKeys)
{
    struct row
    {
        std::string key;
        bool data;
        std::string after;
    };
    // is_option_data reports a key ending in "_data" and strips that suffix in place, so a bare
    // "_data" becomes empty. "a_data_data" is expected to be neither reported nor shortened.
    const row rows[] = {
        {"is-custom-area_data", true, "is-custom-area"},
        {"is-custom-gamma_data", true, "is-custom-gamma"},
        {"a_data_data", false, "a_data_data"},
        {"resolution", false, "resolution"},
        {"_data", true, ""},
    };
    for (const row& r : rows) {
        std::string key = r.key;
        EXPECT_EQ(sane_config_schm::is_option_data(key), r.data) << r.key;
        EXPECT_EQ(key, r.after) << r.key;
    }
}

TEST(SchemeValues, OnlyValuesThatDifferFromTheDefaultAreKept)
{
    const auto scheme = scheme_with_defaults();
    // 200 differs from the default of 300, so it is stored as "C8000000". With extra true, "tone"
    // is stored as "746F6E65" under resolution_data.
    change(*scheme, "resolution", word(200));
    change(*scheme, "resolution", "tone", true);
    EXPECT_EQ(scheme->to_text_stream(false, false),
              "{\"resolution\":\"C8000000\",\"resolution_data\":\"746F6E65\"}");

    // Back to the default: the value and its extra data go.
    change(*scheme, "resolution", word(300));
    EXPECT_EQ(scheme->to_text_stream(false, false), "{}");

    // Extra data is kept even when it equals a default.
    change(*scheme, "resolution", word(300), true);
    // The _data entry holds exactly the default's bytes yet stays, because only the value itself
    // is compared with the default.
    EXPECT_EQ(scheme->to_text_stream(false, false), "{\"resolution_data\":\"2C010000\"}");

    // An option without a default is always stored, even with no bytes.
    change(*scheme, "paper", "");
    // Seeds value with "x" so the test can tell that get_config overwrote it with the stored empty
    // value.
    std::string value = "x";
    EXPECT_TRUE(scheme->get_config("paper", value));
    EXPECT_EQ(value, "");
}

TEST(SchemeValues, OptionNumbersReachOnlyKnownOptions)
{
    const auto scheme = scheme_with_defaults();
    const std::string dpi = word(600);
    // Option 99 was never registered, so config_changed by number ignores it. Option 3 maps to
    // resolution, and 600 is stored as "58020000".
    scheme->config_changed(99, dpi.data(), dpi.size(), false);
    EXPECT_EQ(scheme->to_text_stream(false, false), "{}");
    scheme->config_changed(3, dpi.data(), dpi.size(), false);
    EXPECT_EQ(scheme->to_text_stream(false, false), "{\"resolution\":\"58020000\"}");
    // id_from_name returns -1 for a name that has no registered default.
    EXPECT_EQ(scheme->id_from_name("mode"), 5);
    EXPECT_EQ(scheme->id_from_name("missing"), -1);
}

TEST(SchemeValues, ReadsFallBackToDefaultsAndWalkDecodes)
{
    const auto scheme = scheme_with_defaults();
    change(*scheme, "mode", "color");
    std::string value;
    // resolution was never changed, so get_config falls back to the default bytes.
    EXPECT_TRUE(scheme->get_config("resolution", value));
    EXPECT_EQ(value, word(300));
    EXPECT_TRUE(scheme->get_config("mode", value));
    EXPECT_EQ(value, "color");
    // An unknown option returns false and leaves the output string as it was.
    value = "unchanged";
    EXPECT_FALSE(scheme->get_config("missing", value));
    EXPECT_EQ(value, "unchanged");
    // default_value returns the default as hex text, and an empty string when none is registered.
    EXPECT_EQ(scheme->default_value("resolution"), "2C010000");
    EXPECT_EQ(scheme->default_value("missing"), "");

    // Writing with the second flag true adds a "ver" member, which the walk below then lists. Its
    // decoded value is empty because "4.52" stops at the dot. The resolution entry, held only as a
    // default, is not listed.
    scheme->to_text_stream(false, true);
    std::vector<std::pair<std::string, std::string>> walked;
    std::string name;
    for (bool more = scheme->first_config(name, value); more;
         more = scheme->next_config(name, value)) {
        walked.emplace_back(name, value);
    }
    EXPECT_EQ(walked,
              (std::vector<std::pair<std::string, std::string>>{{"mode", "color"}, {"ver", ""}}));
}

TEST(SchemeEditing, CancelRestoresTheExactMembersAndCommitKeepsEdits)
{
    const auto scheme = scheme_from("{\"b\":\"01\",\"a\":\"02\"}");
    const std::string before = scheme->to_text_stream(false, false);

    // begin_setting(false) keeps the current members, so the text is unchanged when the session
    // opens.
    scheme->begin_setting(false);
    EXPECT_EQ(scheme->to_text_stream(false, false), before);
    change(*scheme, "c", "\x03");
    scheme->remove_config("b");
    // end_setting(true) cancels: the added c and the removal of b are both undone, and the
    // original order b, a comes back.
    scheme->end_setting(true);
    EXPECT_EQ(scheme->to_text_stream(false, false), before);

    scheme->begin_setting(false);
    change(*scheme, "c", "\x03");
    // end_setting(false) commits, appending c after the existing members. Once no session is open,
    // has_changed reports false.
    scheme->end_setting(false);
    EXPECT_EQ(scheme->to_text_stream(false, false), "{\"b\":\"01\",\"a\":\"02\",\"c\":\"03\"}");
    EXPECT_FALSE(scheme->has_changed(nullptr));

    // begin_setting(true) starts from an empty scheme, whose text is "" rather than "{}".
    // Cancelling restores all three members.
    scheme->begin_setting(true);
    EXPECT_EQ(scheme->to_text_stream(false, false), "");
    scheme->end_setting(true);
    EXPECT_EQ(scheme->to_text_stream(false, false), "{\"b\":\"01\",\"a\":\"02\",\"c\":\"03\"}");
}

TEST(SchemeEditing, HasChangedComparesWithTheStateAtTheBeginning)
{
    struct row
    {
        const char* what;
        void (*edit)(sane_config_schm&);
        bool changed;
        int count;
    };
    // Each row edits a scheme holding a=01 and b=02 inside a session, and count is the member
    // total that has_changed reports. Writing a=01 again counts 2 and is no change, because the
    // value is identical.
    const row rows[] = {
        {"nothing", [](sane_config_schm&) {}, false, 2},
        {"removal", [](sane_config_schm& s) { s.remove_config("a"); }, true, 1},
        {"new value", [](sane_config_schm& s) { change(s, "a", "\x09"); }, true, 2},
        {"addition", [](sane_config_schm& s) { change(s, "c", "\x01"); }, true, 3},
        {"same value again", [](sane_config_schm& s) { change(s, "a", "\x01"); }, false, 2},
    };
    for (const row& r : rows) {
        const auto scheme = scheme_from("{\"a\":\"01\",\"b\":\"02\"}");
        int count = -1;
        // Outside a session, has_changed reports false.
        EXPECT_FALSE(scheme->has_changed(&count)) << "not editing";
        scheme->begin_setting(false);
        r.edit(*scheme);
        EXPECT_EQ(scheme->has_changed(&count), r.changed) << r.what;
        EXPECT_EQ(count, r.count) << r.what;
    }
}

TEST(SchemeEditing, IsEqualIgnoresOrderButNotTexts)
{
    const auto first = scheme_from("{\"a\":\"01\",\"b\":\"02\"}");
    // Member order does not matter. A differing value, a missing member, or an extra member even
    // with an empty value each makes the schemes unequal.
    EXPECT_TRUE(first->is_equal(scheme_from("{\"b\":\"02\",\"a\":\"01\"}").get()));
    EXPECT_FALSE(first->is_equal(scheme_from("{\"a\":\"01\",\"b\":\"03\"}").get()));
    EXPECT_FALSE(first->is_equal(scheme_from("{\"a\":\"01\"}").get()));
    EXPECT_FALSE(first->is_equal(scheme_from("{\"a\":\"01\",\"b\":\"02\",\"c\":\"\"}").get()));
    EXPECT_TRUE(scheme_from("{}")->is_equal(scheme_from("{}").get()));
}

TEST(SchemeText, GoldenTextRoundTripsAndTheVersionStays)
{
    const std::string golden =
        "{\"resolution\":\"C8000000\",\"is-custom-gamma_data\":\"00FF10\",\"paper\":"
        "\"413400\",\"ver\":\"4.52\"}";
    counted<sane_config_schm> scheme(new sane_config_schm());
    // With true, load_from_mem expects base64 text. Writing with both flags true gives back the
    // same base64, so members, their order and the stored version all survive.
    ASSERT_TRUE(scheme->load_from_mem(base64(golden).c_str(), true));
    EXPECT_EQ(scheme->to_text_stream(true, true), base64(golden));
    EXPECT_EQ(scheme->get_version(), "4.52");

    const auto fresh = scheme_from("{\"a\":\"01\"}");
    // A scheme loaded without "ver" reports an empty version. The first write with the second flag
    // true adds "ver" to its members, so the later write with false still prints it.
    EXPECT_EQ(fresh->get_version(), "");
    EXPECT_EQ(fresh->to_text_stream(false, true), "{\"a\":\"01\",\"ver\":\"4.52\"}");
    EXPECT_EQ(fresh->to_text_stream(false, false), "{\"a\":\"01\",\"ver\":\"4.52\"}");
}

TEST(SchemeText, TextThatIsNotJsonLeavesNoValues)
{
    const auto scheme = scheme_with_defaults();
    // A truncated text fails to parse and leaves no values, so the text is empty, yet the
    // registered defaults still answer get_config.
    EXPECT_FALSE(scheme->load_from_mem("{\"a\":", false));
    EXPECT_EQ(scheme->to_text_stream(true, true), "");
    // A path inside a folder that does not exist cannot be written.
    EXPECT_FALSE(scheme->save_to("/nonexistent/never"));
    std::string name;
    std::string value;
    EXPECT_FALSE(scheme->first_config(name, value));
    EXPECT_TRUE(scheme->get_config("resolution", value));
    EXPECT_EQ(value, word(300));
    // Changing a value and removing with a null name are called after the failed load; the version
    // stays empty.
    change(*scheme, "mode", "x");
    scheme->remove_config(nullptr);
    EXPECT_EQ(scheme->get_version(), "");
}

TEST(SchemeFile, SavesToItsOwnFileAndLoadsBack)
{
    nytest::TempFolder folder;
    const std::string path = folder.file("scheme.cfg");
    const auto scheme = scheme_from("{}");
    change(*scheme, "mode", "color");
    ASSERT_TRUE(scheme->save_to(path.c_str()));
    // The saved file is the base64 of the JSON, with "ver" added on save.
    EXPECT_EQ(gb_test::read_file(path), base64("{\"mode\":\"636F6C6F72\",\"ver\":\"4.52\"}"));

    counted<sane_config_schm> loaded(new sane_config_schm());
    ASSERT_TRUE(loaded->load_from_file(path.c_str()));
    EXPECT_TRUE(loaded->is_equal(scheme.get()));
    change(*loaded, "mode", "gray");
    // save_to(nullptr) writes to the file the scheme was loaded from.
    ASSERT_TRUE(loaded->save_to(nullptr));
    EXPECT_EQ(gb_test::read_file(path), base64("{\"mode\":\"67726179\",\"ver\":\"4.52\"}"));

    // After the failed load of a missing file, the scheme has no file to fall back on, so
    // save_to(nullptr) fails.
    EXPECT_FALSE(scheme->save_to(folder.file("missing/dir.cfg").c_str()));
    EXPECT_FALSE(loaded->load_from_file(folder.file("missing.cfg").c_str()));
    EXPECT_FALSE(loaded->save_to(nullptr));
}

TEST(SchemeFile, AFailedWriteKeepsThePreviousFile)
{
    nytest::TempFolder folder;
    const std::string path = folder.file("scheme.cfg");
    const auto scheme = scheme_from("{\"a\":\"01\"}");
    ASSERT_TRUE(scheme->save_to(path.c_str()));
    const std::string saved = gb_test::read_file(path);

    // The 4096-byte value makes the text larger than the 1024-byte file size limit set next, so
    // the write cannot complete.
    change(*scheme, "large", std::string(4096, 'x'));
    {
        gb_test::file_size_limit disk_full(1024);
        EXPECT_FALSE(scheme->save_to(path.c_str()));
    }
    // The earlier file keeps its contents, and no other entry is left in the folder.
    EXPECT_EQ(gb_test::read_file(path), saved);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"scheme.cfg"});
}

TEST(SchemeCopy, CopyIsDeepAndKeepsNameFileAndDefaults)
{
    nytest::TempFolder folder;
    const auto scheme = scheme_with_defaults();
    // Loading a file that does not exist still records its path; the later save_to(nullptr)
    // creates it there.
    scheme->load_from_file(folder.file("x.cfg").c_str());
    scheme->set_scheme_name("night");
    const counted<sane_config_schm> twin(scheme->copy());
    EXPECT_EQ(twin->get_scheme_name(), "night");
    EXPECT_EQ(twin->to_text_stream(false, false), "{}");
    // The copy carries the defaults together with their option numbers.
    EXPECT_EQ(twin->default_value("resolution"), "2C010000");
    EXPECT_EQ(twin->id_from_name("resolution"), 3);
    change(*twin, "mode", "color");
    EXPECT_FALSE(twin->is_equal(scheme.get()));
    // The original still prints empty text after its failed load, so the twin's edit did not reach
    // it.
    EXPECT_EQ(scheme->to_text_stream(false, false), "");
    ASSERT_TRUE(twin->save_to(nullptr));
    EXPECT_TRUE(gb_test::exists(folder.file("x.cfg")));
}

// Maps an old title to an option name through dev_que::title_2_name, for update to rename keys
// with.
const char* title_to_name(const char* title)
{
    return dev_que::title_2_name(title, nullptr);
}

// Passed to update as its first callback; returning true for id 7 removes that option.
bool drop_option_7(int id, void*)
{
    return id == 7;
}

TEST(SchemeUpdate, OldSchemesGetOptionNamesAndLoseUnknownOptions)
{
    nytest::TempFolder folder;
    const std::string path = folder.file("old.cfg");
    // Old schemes use the hex text of a title's UTF-8 bytes as the key: 9 bytes here, 6 and 12
    // below.
    const std::string resolution = sane_config_schm::to_hex_letter("分辨率", 9);
    const std::string unknown = sane_config_schm::to_hex_letter("未知", 6);
    const std::string paper = sane_config_schm::to_hex_letter("纸张尺寸", 12);
    gb_test::write_file(path, base64("{\"" + resolution + "\":\"2C010000\",\"" + unknown +
                                     "\":\"01\",\"" + paper + "\":\"4134\"}"));

    const auto scheme = scheme_with_defaults();
    const std::string none;
    // Registers paper as option 7 with no default bytes, so drop_option_7 can reach it by number.
    scheme->set_default_value(7, "paper", none.data(), 0);
    ASSERT_TRUE(scheme->load_from_file(path.c_str()));
    std::string removed;
    // update renames each title key through title_to_name and drops the options the callback
    // selects. It lists unmapped keys and dropped options in removed, each followed by CRLF, and
    // writes the result back to the file with version 4.52.
    scheme->update(drop_option_7, nullptr, title_to_name, &removed);

    EXPECT_EQ(removed, "未知\r\npaper\r\n");
    const std::string expected = "{\"resolution\":\"2C010000\",\"ver\":\"4.52\"}";
    EXPECT_EQ(scheme->to_text_stream(false, false), expected);
    EXPECT_EQ(gb_test::read_file(path), base64(expected));
}

TEST(SchemeUpdate, CurrentSchemesOnlyGetTheVersion)
{
    nytest::TempFolder folder;
    const std::string path = folder.file("new.cfg");
    const std::string current = base64("{\"mode\":\"01\",\"ver\":\"4.52\"}");
    gb_test::write_file(path, current);
    const auto scheme = scheme_with_defaults();
    ASSERT_TRUE(scheme->load_from_file(path.c_str()));
    std::string removed;
    // A scheme already at 4.52 is left as it is: nothing is listed, and the file bytes stay
    // identical.
    scheme->update(drop_option_7, nullptr, title_to_name, &removed);
    EXPECT_EQ(removed, "");
    EXPECT_EQ(gb_test::read_file(path), current);

    // 4.29 still has hexadecimal titles as keys, but keeps options it cannot map.
    const std::string title = sane_config_schm::to_hex_letter("分辨率", 9);
    const auto older = scheme_from("{\"" + title + "\":\"01\",\"ver\":\"4.29\"}");
    // With both callbacks and the removal list null, the title key is still mapped to resolution,
    // and the version is raised to 4.52.
    older->update(nullptr, nullptr, title_to_name, nullptr);
    EXPECT_EQ(older->to_text_stream(false, false), "{\"resolution\":\"01\",\"ver\":\"4.52\"}");
}

} // namespace
