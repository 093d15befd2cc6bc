/*
 * Tests the gb::json wrapper around cJSON: slash-separated paths for reading and writing, typed
 * reads that fail on a kind mismatch, child walks that survive removals, key renames, attaching
 * text or cJSON nodes, reference counting, and number text under a decimal-comma locale. Documents
 * start with a count of one and are released by counted when a test scope ends.
 */
#include "gb/json.h"

#include "gb_test_support.h"
#include "temp_folder.h"

#include <cjson/cJSON.h>
#include <clocale>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using gb::json;
using gb_test::counted;

namespace {

// Takes over the initial count of one, so release runs at scope end; a null or unparsable text
// gives an empty document.
counted<json> parse(const char* text)
{
    return counted<json>(new json(text));
}

// Collects names in walk order; a repeated name appears once per child.
std::vector<std::string> walk_keys(json& document)
{
    std::vector<std::string> keys;
    std::string value;
    std::string key;
    for (bool more = document.first_child(value, &key); more;
         more = document.next_child(value, &key)) {
        keys.push_back(key);
    }
    return keys;
}

TEST(JsonPaths, SegmentsSkipEmptyPartsAndNamePathsOnlyWithSegments)
{
    struct row
    {
        const char* path;
        bool found;
    };
    // Empty segments from repeated, leading or trailing slashes are skipped; a path must name at
    // least one segment, and only a then b reaches the number 5.
    const row rows[] = {
        {"a/b", true}, {"a//b", true}, {"/a/b/", true},  {"//a///b//", true},
        {"a", false},  {"b", false},   {"a/b/c", false}, {"", false},
        {"/", false},  {"///", false}, {nullptr, false},
    };
    const auto document = parse("{\"a\":{\"b\":5},\"x\":1}");
    for (const row& r : rows) {
        int value = 0;
        EXPECT_EQ(document->get_value(r.path, value), r.found)
            << "path " << (r.path != nullptr ? r.path : "(null)");
        if (r.found) {
            EXPECT_EQ(value, 5) << r.path;
        }
    }
    // Writing also needs at least one segment.
    EXPECT_FALSE(document->set_value("", 1));
    EXPECT_FALSE(document->set_value("/", 1));
}

TEST(JsonPaths, SetCreatesMissingObjectsAndTypedReadsCheckTheType)
{
    // A null text gives an empty document; the first set_value creates the root object and the
    // missing object a.
    const auto document = parse(nullptr);
    ASSERT_TRUE(document->set_value("a/b", 5));
    EXPECT_EQ(document->to_string(false), "{\"a\":{\"b\":5}}");

    int number = 0;
    EXPECT_TRUE(document->get_value("a/b", number));
    EXPECT_EQ(number, 5);
    // Typed reads fail on a kind mismatch: the object at a is no int, the number at a/b is neither
    // text nor a flag, and a failed read leaves its output unchanged.
    EXPECT_FALSE(document->get_value("a", number));

    std::string text = "unchanged";
    bool flag = false;
    EXPECT_FALSE(document->get_value("a/b", text));
    EXPECT_FALSE(document->get_value("a/b", flag));
    EXPECT_EQ(text, "unchanged");

    ASSERT_TRUE(document->set_value("a/t", "text"));
    ASSERT_TRUE(document->set_value("a/f", true));
    ASSERT_TRUE(document->set_value("a/d", 2.5));
    double real = 0;
    EXPECT_TRUE(document->get_value("a/t", text));
    EXPECT_EQ(text, "text");
    EXPECT_TRUE(document->get_value("a/f", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(document->get_value("a/d", real));
    EXPECT_DOUBLE_EQ(real, 2.5);
}

TEST(JsonPaths, NamesMatchByteForByteAndTheFirstOfEqualNamesWins)
{
    // Lookup is case sensitive, and among repeated names the earliest wins: key gives 2, not 3.
    const auto document = parse("{\"Key\":1,\"key\":2,\"key\":3}");
    int value = 0;
    ASSERT_TRUE(document->get_value("key", value));
    EXPECT_EQ(value, 2);
    ASSERT_TRUE(document->get_value("Key", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(document->get_value("KEY", value));
}

TEST(JsonPaths, ArrayElementsHaveNoNameAndNeverMatch)
{
    const auto document = parse("{\"list\":[{\"a\":1}]}");
    int value = 0;
    // Names are looked up only among object members, so the object inside the array is never
    // reached.
    EXPECT_FALSE(document->get_value("list/a", value));
}

TEST(JsonSetters, ReplacingAValueKeepsItsPlaceAndReleasesItsChildren)
{
    // Replacing middle drops its nested objects and keeps its place between first and last; a new
    // name is appended at the end.
    const auto document = parse("{\"first\":1,\"middle\":{\"x\":{\"y\":2}},\"last\":3}");
    ASSERT_TRUE(document->set_value("middle", "now text"));
    EXPECT_EQ(document->to_string(false), "{\"first\":1,\"middle\":\"now text\",\"last\":3}");
    ASSERT_TRUE(document->set_value("last", false));
    ASSERT_TRUE(document->set_value("added", 7));
    EXPECT_EQ(document->to_string(false),
              "{\"first\":1,\"middle\":\"now text\",\"last\":false,\"added\":7}");
}

TEST(JsonSetters, PathBelowAPlainValueTurnsItIntoAnObject)
{
    const auto document = parse("{\"a\":\"text\",\"b\":1}");
    // The text at a is replaced by an object to hold c, and sibling b keeps its place.
    ASSERT_TRUE(document->set_value("a/c", 4));
    EXPECT_EQ(document->to_string(false), "{\"a\":{\"c\":4},\"b\":1}");
}

TEST(JsonSetters, NullPathAppendsOnlyToArrays)
{
    const auto list = parse("[1]");
    EXPECT_TRUE(list->set_value(nullptr, "two"));
    EXPECT_TRUE(list->set_value(nullptr, 3));
    EXPECT_EQ(list->to_string(false), "[1,\"two\",3]");

    const auto object = parse("{}");
    // An object needs a name, so a null path fails and leaves it unchanged; a null text value is
    // refused as well.
    EXPECT_FALSE(object->set_value(nullptr, 1));
    EXPECT_EQ(object->to_string(false), "{}");
    const char* none = nullptr;
    EXPECT_FALSE(object->set_value("a", none));
}

TEST(JsonSetters, DocumentValueReplacesTheNodeAndLeavesTheGiverEmpty)
{
    const auto document = parse("{\"a\":1,\"b\":2,\"c\":3}");
    const auto given = parse("{\"inner\":[1,2]}");
    // The given document's tree is moved in, not copied, so the giver prints empty and counts zero
    // afterwards.
    ASSERT_TRUE(document->set_value("c", given.get()));
    EXPECT_EQ(given->to_string(false), "");
    EXPECT_EQ(given->count(), 0);
    // The last child was replaced: appending after it must still work.
    ASSERT_TRUE(document->set_value("d", 4));
    EXPECT_EQ(document->to_string(false), "{\"a\":1,\"b\":2,\"c\":{\"inner\":[1,2]},\"d\":4}");

    const auto list = parse("[]");
    const auto element = parse("{\"k\":true}");
    ASSERT_TRUE(list->set_value(nullptr, element.get()));
    EXPECT_EQ(list->to_string(false), "[{\"k\":true}]");
    // The element was emptied by the first move, so moving it again fails; a document cannot be
    // set into itself either.
    EXPECT_FALSE(list->set_value(nullptr, element.get()));
    EXPECT_FALSE(document->set_value("a", document.get()));
}

TEST(JsonReads, ValueAsStringForEveryKind)
{
    const auto document =
        parse("{\"n\":3,\"f\":2.25,\"t\":true,\"no\":false,\"z\":null,\"s\":\"txt\","
              "\"o\":{\"k\":[1, 2]}}");
    struct row
    {
        const char* path;
        bool integer;
        const char* expected;
    };
    // With integer set a number prints without fraction, 2.25 giving 2; without it numbers take
    // six decimals, booleans and null print their words, text prints bare and objects print
    // unformatted.
    const row rows[] = {
        {"n", true, "3"},         {"n", false, "3.000000"}, {"f", true, "2"},
        {"f", false, "2.250000"}, {"t", false, "true"},     {"no", false, "false"},
        {"z", false, "null"},     {"s", false, "txt"},      {"o", false, "{\"k\":[1,2]}"},
    };
    for (const row& r : rows) {
        std::string text;
        ASSERT_TRUE(document->get_value_as_string(r.path, text, r.integer)) << r.path;
        EXPECT_EQ(text, r.expected) << r.path << " integer " << r.integer;
    }
    std::string text = "kept";
    // A missing path fails and leaves the text as it was.
    EXPECT_FALSE(document->get_value_as_string("missing", text, false));
    EXPECT_EQ(text, "kept");
}

TEST(JsonReads, ArrayAsTextsAndSubDocumentCopies)
{
    const auto document = parse("{\"list\":[7,\"s\",{\"a\":1}],\"o\":{\"b\":2}}");
    std::vector<std::string> texts = {"old"};
    // Array elements come back as texts: numbers in short form (7, not 7.000000), strings bare,
    // objects formatted with newlines and tabs.
    ASSERT_TRUE(document->get_as_array("list", texts));
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_EQ(texts[0], "7");
    EXPECT_EQ(texts[1], "s");
    EXPECT_EQ(texts[2], "{\n\t\"a\":\t1\n}");
    // On a non-array the vector is emptied before the failure is reported.
    EXPECT_FALSE(document->get_as_array("o", texts));
    EXPECT_TRUE(texts.empty());

    json* copy = nullptr;
    // Reading into a json pointer hands back a new document with its own count, which the caller
    // releases; changing it leaves the source untouched.
    ASSERT_TRUE(document->get_value("o", copy));
    const counted<json> held(copy);
    EXPECT_EQ(held->to_string(false), "{\"b\":2}");
    ASSERT_TRUE(held->set_value("b", 3));
    int original = 0;
    EXPECT_TRUE(document->get_value("o/b", original));
    EXPECT_EQ(original, 2);
    json* none = nullptr;
    EXPECT_FALSE(document->get_value("missing", none));
    EXPECT_EQ(none, nullptr);
}

TEST(JsonWalk, RemovingTheCurrentChildContinuesWithTheNextOne)
{
    struct row
    {
        const char* remove_at;
        std::vector<std::string> visited;
    };
    const row rows[] = {
        {"a", {"a", "b", "c"}},
        {"b", {"a", "b", "c"}},
        {"c", {"a", "b", "c"}},
    };
    for (const row& r : rows) {
        const auto document = parse("{\"a\":1,\"b\":2,\"c\":3}");
        std::vector<std::string> visited;
        std::string value;
        std::string key;
        // Removing the child just visited must not make next_child skip or repeat one: each row
        // removes a different position and still visits all three.
        for (bool more = document->first_child(value, &key); more;
             more = document->next_child(value, &key)) {
            visited.push_back(key);
            if (key == r.remove_at) {
                ASSERT_TRUE(document->remove(key.c_str()));
            }
        }
        EXPECT_EQ(visited, r.visited) << "removing " << r.remove_at;
        EXPECT_EQ(document->count(), 2);
    }
}

TEST(JsonWalk, RemovingEveryChildDuringTheWalkEmptiesTheDocument)
{
    const auto document = parse("{\"a\":1,\"b\":2,\"c\":3}");
    std::string value;
    std::string key;
    int visits = 0;
    // Each removal takes the current child, so the walk ends after three visits with nothing left,
    // and the emptied object still accepts new members.
    for (bool more = document->first_child(value, &key); more;
         more = document->next_child(value, &key)) {
        ++visits;
        document->remove(key.c_str());
    }
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(document->to_string(false), "{}");
    ASSERT_TRUE(document->set_value("fresh", 1));
    EXPECT_EQ(document->to_string(false), "{\"fresh\":1}");
}

TEST(JsonWalk, ValuesAreTextsAndTheEndIsReported)
{
    const auto document = parse("{\"n\":4,\"s\":\"x\"}");
    std::string value = "stale";
    std::string key;
    ASSERT_TRUE(document->first_child(value, &key));
    // Walk values are texts, numbers in six-decimal form, unlike the short form get_as_array
    // gives.
    EXPECT_EQ(value, "4.000000");
    ASSERT_TRUE(document->next_child(value, &key));
    EXPECT_EQ(key, "s");
    EXPECT_EQ(value, "x");
    EXPECT_FALSE(document->next_child(value, &key));
    // An empty document has no first child, and a null key pointer is accepted.
    EXPECT_FALSE(parse(nullptr)->first_child(value, nullptr));
}

TEST(JsonKeys, ChangeKeyRenamesInPlaceAndMayDuplicate)
{
    const auto document = parse("{\"old\":1,\"new\":2}");
    // Renaming fails for a missing source or an empty name on either side; the new name may
    // already exist, leaving two children named new, and lookup then finds the renamed one because
    // it comes first.
    EXPECT_FALSE(document->change_key("missing", "x"));
    EXPECT_FALSE(document->change_key("old", ""));
    EXPECT_FALSE(document->change_key("", "x"));
    ASSERT_TRUE(document->change_key("old", "new"));
    EXPECT_EQ(walk_keys(*document), (std::vector<std::string>{"new", "new"}));
    int value = 0;
    ASSERT_TRUE(document->get_value("new", value));
    EXPECT_EQ(value, 1);
}

TEST(JsonDocument, AttachCreateAndClear)
{
    // Unparsable text gives an empty document that counts zero and removes nothing; attach_text
    // then replaces its content.
    const auto document = parse("not json");
    EXPECT_EQ(document->to_string(false), "");
    EXPECT_EQ(document->count(), 0);
    EXPECT_FALSE(document->remove("a"));
    EXPECT_TRUE(document->attach_text("[1,2,3]"));
    EXPECT_EQ(document->count(), 3);
    EXPECT_TRUE(document->set_value(nullptr, 4));
    // create_empty(false) makes an empty object, which refuses an unnamed append.
    EXPECT_TRUE(document->create_empty(false));
    EXPECT_EQ(document->to_string(false), "{}");
    EXPECT_FALSE(document->set_value(nullptr, 1));

    cJSON* node = cJSON_Parse("{\"n\":{\"deep\":1}}");
    // The source tree is deleted right after, so the document must hold its own copy of the
    // attached node for the print below.
    EXPECT_TRUE(document->attach_cjson(cJSON_GetObjectItemCaseSensitive(node, "n")));
    cJSON_Delete(node);
    EXPECT_EQ(document->to_string(false), "{\"deep\":1}");
    EXPECT_FALSE(document->attach_cjson(nullptr));
    // After clear the document prints empty even when formatted output is asked for.
    document->clear();
    EXPECT_EQ(document->to_string(true), "");
}

TEST(JsonDocument, CountStartsAtOneAndReleaseFrees)
{
    // A new document starts at one reference; release returns the count left and frees at zero, so
    // the pointer is not used after the last call.
    auto* document = new json("{}");
    EXPECT_EQ(document->add_ref(), 2);
    EXPECT_EQ(document->release(), 1);
    EXPECT_EQ(document->release(), 0);
}

// Numbers stay in C notation when the host runs in a locale with a decimal
// comma.
TEST(JsonLocale, NumbersIgnoreTheProcessLocale)
{
    nytest::TempFolder locales;
    // Builds a de_DE locale into a temporary folder so the test needs no installed locales;
    // LOCPATH points setlocale there.
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + locales.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "no locale definitions to build de_DE from";
    }
    ::setenv("LOCPATH", locales.dir().c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        ::unsetenv("LOCPATH");
        GTEST_SKIP() << "de_DE locale not loadable";
    }
    const auto document = parse("{\"d\":12.5,\"e\":-0.25}");
    double value = 0;
    EXPECT_TRUE(document->get_value("d", value));
    EXPECT_DOUBLE_EQ(value, 12.5);
    std::string text;
    EXPECT_TRUE(document->get_value_as_string("e", text, false));
    EXPECT_EQ(text, "-0.250000");
    ASSERT_TRUE(document->set_value("f", 1.75));
    EXPECT_EQ(document->to_string(false), "{\"d\":12.5,\"e\":-0.25,\"f\":1.75}");
    // Restores the C locale so later tests in the process read and print numbers as before.
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
}

} // namespace
