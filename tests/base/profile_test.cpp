/*
 * Exercises the NyBase profile store, a file of [section] header lines and key=value entries,
 * through its get, set, search, remove and rename calls. Each test writes a file into the
 * fixture's temporary folder with nytest::writeFile and calls one or more NyBase_ functions on it.
 * It then compares the returned NyResult and the file's exact bytes, read back with
 * nytest::readFile. Table-driven tests overwrite the same path for every row, so each row starts
 * from its own text and not from the previous row's result. Later tests use symbolic links, a
 * folder in the file's place, a missing parent folder and a forked child under a file-size limit
 * to check the failure codes and that the old file survives.
 */
#include "NyBase.h"
#include "temp_folder.h"
#include "test_support.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One row of the read table: a trace label, the whole file text, the section and key asked for,
// and the exact string the read should give, which is "dflt" when the lookup falls back to the
// default.
struct ReadCase
{
    const char* name;
    const char* fileText;
    const char* section;
    const char* key;
    const char* expected;
};

// Each test gets a fresh temporary folder, and profile is the path config.ini inside it; no file
// is there until a test writes one.
class ProfileTest : public ::testing::Test
{
protected:
    nytest::TempFolder dir;
    // Members are initialised in declaration order, so dir is already built when this line asks it
    // for a path.
    std::string profile = dir.file("config.ini");

    // Reads with the fixed default "dflt" into a 256-byte buffer pre-filled with "untouched", so a
    // call that leaves the buffer alone shows as that word and not as stale bytes; the NyResult is
    // passed out only when the caller asks for it.
    std::string read(const char* section, const char* key, NyResult* result = nullptr)
    {
        char value[256] = "untouched";
        const NyResult got =
            NyBase_GetProfileString(profile.c_str(), section, key, "dflt", value, sizeof value);
        if (result != nullptr) {
            *result = got;
        }
        // Returns whatever the buffer holds after the call, whether or not it succeeded; tests
        // check the result on its own.
        return value;
    }
};

// The expected strings set out the parser's rules. Only the first [s] header is searched, and a
// second [s] ends it. Names match case-sensitively and untrimmed. A header must start the line and
// end at its bracket. The first '=' splits key from value. ';' lines are skipped while '#' lines
// are entries. A trailing CR is dropped.
TEST_F(ProfileTest, ReadsTheFirstMatchingSectionAndKeyExactly)
{
    const ReadCase cases[] = {
        {"first duplicate key wins", "[s]\na=1\na=2\n", "s", "a", "1"},
        {"first duplicate section wins", "[s]\n[s]\na=3\n", "s", "a", "dflt"},
        {"case-sensitive section", "[S]\na=1\n", "s", "a", "dflt"},
        {"indented header is no header", " [s]\na=1\n", "s", "a", "dflt"},
        {"note after header", "[s] note\na=1\n", "s", "a", "dflt"},
        {"blanks stay in key", "[s]\nk = v\n", "s", "k ", " v"},
        {"blank key does not match", "[s]\nk = v\n", "s", "k", "dflt"},
        {"second equals stays in value", "[s]\nk==v\n", "s", "k", "=v"},
        {"leading equals gives empty key", "[s]\n=v\n", "s", "", "v"},
        {"line without equals", "[s]\nflag\n", "s", "flag", ""},
        {"windows line ends", "[s]\r\na=1\r\n", "s", "a", "1"},
        {"comment skipped", "[s]\n;a=1\na=2\n", "s", "a", "2"},
        {"hash line is an entry", "[s]\n#a=1\n", "s", "#a", "1"},
        {"lines before the first header", "a=0\n[s]\na=1\n", "s", "a", "1"},
        {"missing key", "[s]\nb=1\n", "s", "a", "dflt"},
        {"no final line feed", "[s]\na=7", "s", "a", "7"},
        {"utf-8 value", "[s]\nname=\xe6\x89\xab\xe6\x8f\x8f\n", "s", "name",
         "\xe6\x89\xab\xe6\x8f\x8f"},
    };
    // Every row overwrites the same profile file, so no text carries over between rows.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        nytest::writeFile(profile, c.fileText);
        // Starts from 99 so the check below shows that the call itself set the result to OK.
        NyResult result = 99;
        EXPECT_EQ(read(c.section, c.key, &result), c.expected);
        // A fall-back to the default still counts as success when the file exists and was read.
        EXPECT_EQ(result, NYBASE_ERR_OK);
    }
}

// The 5000-byte value is longer than the read helper's 256 bytes, so a 6000-byte buffer is passed
// directly.
TEST_F(ProfileTest, LongLinesAreReadWhole)
{
    const std::string value(5000, 'x');
    nytest::writeFile(profile, "[s]\na=" + value + "\nb=2\n");
    std::vector<char> buffer(6000);
    ASSERT_EQ(NyBase_GetProfileString(profile.c_str(), "s", "a", "", buffer.data(),
                                      static_cast<NyUInt>(buffer.size())),
              NYBASE_ERR_OK);
    EXPECT_EQ(std::string(buffer.data()), value);
    // Changing the following key must copy the long line before it whole, without cutting or
    // splitting it.
    ASSERT_EQ(NyBase_SetProfileString(profile.c_str(), "s", "b", "3"), NYBASE_ERR_OK);
    EXPECT_EQ(nytest::readFile(profile), "[s]\na=" + value + "\nb=3\n");
}

// Without a file, the string read returns its default and NYBASE_ERR_FILENOTEXIST, the integer
// read copies out its default -5, and search fails. None of these creates the file.
TEST_F(ProfileTest, MissingFileGivesTheDefaultWithNine)
{
    NyResult result = 0;
    EXPECT_EQ(read("s", "a", &result), "dflt");
    EXPECT_EQ(result, NYBASE_ERR_FILENOTEXIST);
    int32_t number = 0;
    EXPECT_EQ(NyBase_GetProfileInt(profile.c_str(), "s", "a", -5, &number),
              NYBASE_ERR_FILENOTEXIST);
    EXPECT_EQ(number, -5);
    EXPECT_EQ(NyBase_SearchProfileConfig(profile.c_str(), "s", "a"), NYBASE_ERR_FAIL);
    EXPECT_FALSE(nytest::exists(profile));
}

// A 4-byte value needs 5 bytes with its terminator. Capacity 4 fails, capacity 5 succeeds, and
// capacity 0 is reported as an invalid argument, not as a buffer that is too small.
TEST_F(ProfileTest, CapacityIsCheckedBeforeCopying)
{
    nytest::writeFile(profile, "[s]\na=abcd\n");
    char value[8] = "xxxxxxx";
    EXPECT_EQ(NyBase_GetProfileString(profile.c_str(), "s", "a", "", value, 4), NYBASE_ERR_FAIL);
    // The buffer still holds its seven x's, so not even a cut-off prefix was copied when the call
    // failed.
    EXPECT_STREQ(value, "xxxxxxx");
    EXPECT_EQ(NyBase_GetProfileString(profile.c_str(), "s", "a", "", value, 5), NYBASE_ERR_OK);
    EXPECT_STREQ(value, "abcd");
    EXPECT_EQ(NyBase_GetProfileString(profile.c_str(), "s", "a", "", value, 0),
              NYBASE_ERR_INVALIDARG);
}

// Each call passes null for exactly one pointer argument. Every one gives NYBASE_ERR_INVALIDARG,
// and none creates the file.
TEST_F(ProfileTest, NullArgumentsGiveThree)
{
    char value[8];
    int32_t number = 0;
    const char* f = profile.c_str();
    EXPECT_EQ(NyBase_GetProfileString(nullptr, "s", "a", "", value, 8), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetProfileString(f, "s", "a", nullptr, value, 8), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetProfileInt(f, "s", "a", 0, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetProfileInt(f, nullptr, "a", 0, &number), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_SetProfileString(f, "s", "a", nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_SetProfileInt(f, "s", nullptr, 1), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_SearchProfileConfig(f, "s", nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_RemoveProfileConfig(f, nullptr, "a"), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_RemoveProfileSection(nullptr, "s"), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_RenameProfileSection(f, "s", nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_FALSE(nytest::exists(profile));
}

// Leading blanks and a sign are accepted, and digits stop at the first non-digit. No digits,
// including an empty value or a lone '-', gives 0, not the default 5, because the key is present.
// Out-of-range values clamp to INT32_MAX or INT32_MIN, and leading zeros do not count toward
// overflow, so 23 characters ending in 42 still give 42.
TEST_F(ProfileTest, IntegersAreParsedWithOverflowChecks)
{
    const struct
    {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {" -7", -7},
        {"+15", 15},
        {"", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-99999999999999999999999", INT32_MIN},
        {"00000000000000000000042", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        nytest::writeFile(profile, std::string("[s]\nn=") + c.text + "\n");
        // 123 must be overwritten in every row, since the key n exists in each file.
        int32_t number = 123;
        EXPECT_EQ(NyBase_GetProfileInt(profile.c_str(), "s", "n", 5, &number), NYBASE_ERR_OK);
        EXPECT_EQ(number, c.expected);
    }
}

// The default is written as -2147483647 - 1, an int expression for INT32_MIN; a missing key in an
// existing file returns that default unchanged and reports OK.
TEST_F(ProfileTest, MissingIntegerKeyGivesTheDefault)
{
    nytest::writeFile(profile, "[s]\nother=1\n");
    int32_t number = 0;
    EXPECT_EQ(NyBase_GetProfileInt(profile.c_str(), "s", "n", -2147483647 - 1, &number),
              NYBASE_ERR_OK);
    EXPECT_EQ(number, INT32_MIN);
}

// Setting s/k=v rewrites the whole file. A line without '=' gains one, and CRLF endings on headers
// and entries become LF. An existing k changes in place, and only the first k under the first [s]
// changes. A missing section is appended at the end, and a header's trailing note is copied as it
// was.
TEST_F(ProfileTest, RewriteNormalisesTheEntries)
{
    const struct
    {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {

        {"flag gets an equals sign", "[s]\nflag\n", "[s]\nflag=\nk=v\n"},
        {"windows line ends become line feeds", "[s]\r\na=1\r\n", "[s]\na=1\nk=v\n"},
        {"existing key keeps its place", "[s]\nk=old\nz=1\n", "[s]\nk=v\nz=1\n"},
        {"only the first duplicate changes", "[s]\nk=1\nk=2\n[s]\nk=3\n",
         "[s]\nk=v\nk=2\n[s]\nk=3\n"},
        {"missing section is appended", "[t]\na=1\n", "[t]\na=1\n[s]\nk=v\n"},
        {"header note kept", "[t] note\n", "[t] note\n[s]\nk=v\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nytest::writeFile(profile, c.before);
        ASSERT_EQ(NyBase_SetProfileString(profile.c_str(), "s", "k", "v"), NYBASE_ERR_OK);
        EXPECT_EQ(nytest::readFile(profile), c.after);
    }
}

// A set on a missing file creates it with mode 0600. INT32_MIN is written in decimal and parses
// back to the same number.
TEST_F(ProfileTest, SetCreatesTheFilePrivateToTheUser)
{
    ASSERT_EQ(NyBase_SetProfileInt(profile.c_str(), "s", "n", INT32_MIN), NYBASE_ERR_OK);
    EXPECT_EQ(nytest::readFile(profile), "[s]\nn=-2147483648\n");
    EXPECT_EQ(nytest::permissions(profile), 0600u);
    int32_t number = 0;
    EXPECT_EQ(NyBase_GetProfileInt(profile.c_str(), "s", "n", 0, &number), NYBASE_ERR_OK);
    EXPECT_EQ(number, INT32_MIN);
}

// Only the first matching key or section is removed or renamed, and renaming onto an existing name
// does not merge the two. An edit that finds nothing still rewrites the file, which normalises
// CRLF endings and bare flags.
TEST_F(ProfileTest, RemoveAndRenameEditTheFirstMatch)
{
    const struct
    {
        const char* name;
        // The edit is held as a std::function so that rows can call different NyBase_ functions on
        // the same profile path.
        std::function<NyResult(const char*)> change;
        const char* before;
        const char* after;
    } cases[] = {
        {"remove first key only",
         [](const char* f) { return NyBase_RemoveProfileConfig(f, "s", "a"); },
         "[s]\na=1\nb=2\na=3\n", "[s]\nb=2\na=3\n"},
        {"remove missing key rewrites",
         [](const char* f) { return NyBase_RemoveProfileConfig(f, "s", "z"); }, "[s]\r\na=1\r\n",
         "[s]\na=1\n"},
        {"remove first section only",
         [](const char* f) { return NyBase_RemoveProfileSection(f, "s"); },
         "[s]\na=1\n[t]\nb=2\n[s]\nc=3\n", "[t]\nb=2\n[s]\nc=3\n"},
        {"rename keeps entries and place",
         [](const char* f) { return NyBase_RenameProfileSection(f, "a", "c"); },
         "[a]\nx=1\n[b]\ny=2\n", "[c]\nx=1\n[b]\ny=2\n"},
        {"rename onto an existing name leaves two headers",
         [](const char* f) { return NyBase_RenameProfileSection(f, "a", "b"); },
         "[a]\nx=1\n[b]\ny=2\n", "[b]\nx=1\n[b]\ny=2\n"},
        {"rename of a missing section rewrites",
         [](const char* f) { return NyBase_RenameProfileSection(f, "q", "r"); }, "[a]\r\nx\n",
         "[a]\nx=\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nytest::writeFile(profile, c.before);
        ASSERT_EQ(c.change(profile.c_str()), NYBASE_ERR_OK);
        EXPECT_EQ(nytest::readFile(profile), c.after);
    }
}

// After renaming a to b there are two [b] headers. Lookups use the first, so b/x reads old-a, and
// a no longer exists.
TEST_F(ProfileTest, RenamedDuplicateIsFoundFirst)
{
    nytest::writeFile(profile, "[a]\nx=old-a\n[b]\nx=old-b\n");
    ASSERT_EQ(NyBase_RenameProfileSection(profile.c_str(), "a", "b"), NYBASE_ERR_OK);
    EXPECT_EQ(read("b", "x"), "old-a");
    EXPECT_EQ(NyBase_SearchProfileConfig(profile.c_str(), "b", "x"), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_SearchProfileConfig(profile.c_str(), "a", "x"), NYBASE_ERR_FAIL);
}

// Lines the store does not own survive every kind of change byte for byte;
// only the entry or header that the change is about differs.
TEST_F(ProfileTest, RewriteKeepsCommentsBlankLinesAndLeadingText)
{
    // The text before the first header, the ';' and '#' comments and the blank lines must all be
    // copied unchanged. The CR on '; note' is kept, unlike the CRs on headers and entries.
    // 'lead=not an entry' sits before any header, so no lookup treats it as an entry.
    const std::string before = "# written by hand\nlead=not an entry\n; note\r\n\n"
                               "[a]\n; about x\nx=1\n\n; about the next section\n"
                               "[b]\ny=2\n";
    // A new key lands right after the section's last entry, ahead of its trailing blank line and
    // comment, and a new section goes after everything. Removing a section drops only its header
    // and entries, so its comments then sit under the section above.
    const struct
    {
        const char* name;
        std::function<NyResult(const char*)> change;
        // A std::string, so one row's expected text can be built from before.
        std::string after;
    } cases[] = {
        {"set an existing key",
         [](const char* f) { return NyBase_SetProfileString(f, "a", "x", "9"); },
         "# written by hand\nlead=not an entry\n; note\r\n\n"
         "[a]\n; about x\nx=9\n\n; about the next section\n[b]\ny=2\n"},
        {"new key goes after the last entry",
         [](const char* f) { return NyBase_SetProfileString(f, "a", "z", "3"); },
         "# written by hand\nlead=not an entry\n; note\r\n\n"
         "[a]\n; about x\nx=1\nz=3\n\n; about the next section\n[b]\ny=2\n"},
        {"new section goes last",
         [](const char* f) { return NyBase_SetProfileInt(f, "c", "n", 4); }, before + "[c]\nn=4\n"},
        {"remove a key", [](const char* f) { return NyBase_RemoveProfileConfig(f, "a", "x"); },
         "# written by hand\nlead=not an entry\n; note\r\n\n"
         "[a]\n; about x\n\n; about the next section\n[b]\ny=2\n"},
        {"rename a section", [](const char* f) { return NyBase_RenameProfileSection(f, "b", "B"); },
         "# written by hand\nlead=not an entry\n; note\r\n\n"
         "[a]\n; about x\nx=1\n\n; about the next section\n[B]\ny=2\n"},
        {"removed section leaves its comments behind",
         [](const char* f) { return NyBase_RemoveProfileSection(f, "a"); },
         "# written by hand\nlead=not an entry\n; note\r\n\n"
         "; about x\n\n; about the next section\n[b]\ny=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nytest::writeFile(profile, before);
        ASSERT_EQ(c.change(profile.c_str()), NYBASE_ERR_OK);
        EXPECT_EQ(nytest::readFile(profile), c.after);
    }
}

// A section further down, with comments before and inside it: only its
// header and entries go or change; every comment line stays where it was.
TEST_F(ProfileTest, LaterSectionChangesKeepTheCommentsAroundIt)
{
    // Section b has comments before it, inside it and between its entries, and c follows a blank
    // line and a comment. These are the lines each row must leave in place.
    const std::string before = "[a]\nx=1\n; before b\n[b]\n; inside b\ny=2\n; also inside\n"
                               "z=3\n\n; before c\n[c]\n; inside c\nw=4\n";
    // Removing c takes its header and w=4 but leaves '; inside c' as the file's last line.
    const struct
    {
        const char* name;
        std::function<NyResult(const char*)> change;
        std::string after;
    } cases[] = {
        {"remove the middle section",
         [](const char* f) { return NyBase_RemoveProfileSection(f, "b"); },
         "[a]\nx=1\n; before b\n; inside b\n; also inside\n\n; before c\n[c]\n; inside c\nw=4\n"},
        {"remove the last section",
         [](const char* f) { return NyBase_RemoveProfileSection(f, "c"); },
         "[a]\nx=1\n; before b\n[b]\n; inside b\ny=2\n; also inside\nz=3\n\n; before c\n"
         "; inside c\n"},
        {"rename the middle section",
         [](const char* f) { return NyBase_RenameProfileSection(f, "b", "B"); },
         "[a]\nx=1\n; before b\n[B]\n; inside b\ny=2\n; also inside\nz=3\n\n; before c\n"
         "[c]\n; inside c\nw=4\n"},
        {"rename the last section",
         [](const char* f) { return NyBase_RenameProfileSection(f, "c", "C"); },
         "[a]\nx=1\n; before b\n[b]\n; inside b\ny=2\n; also inside\nz=3\n\n; before c\n"
         "[C]\n; inside c\nw=4\n"},
        {"remove an entry of the middle section",
         [](const char* f) { return NyBase_RemoveProfileConfig(f, "b", "y"); },
         "[a]\nx=1\n; before b\n[b]\n; inside b\n; also inside\nz=3\n\n; before c\n[c]\n"
         "; inside c\nw=4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nytest::writeFile(profile, before);
        ASSERT_EQ(c.change(profile.c_str()), NYBASE_ERR_OK);
        EXPECT_EQ(nytest::readFile(profile), c.after);
    }
}

// The 2000 comment lines sit between [info] and [app]. lang=en is the last entry of [app] and ends
// the file, so the new key is simply appended.
TEST_F(ProfileTest, LargeCommentedFileGrowsOnlyByTheNewEntry)
{
    std::string before = "[info]\nlevel=1\n";
    for (int line = 0; line < 2000; ++line) {
        before += "; explanation number " + std::to_string(line) + " of the settings below\n";
        before += line % 10 == 0 ? "\n" : "";
    }
    before += "[app]\nlang=en\n";
    nytest::writeFile(profile, before);
    ASSERT_EQ(NyBase_SetProfileString(profile.c_str(), "app", "theme", "dark"), NYBASE_ERR_OK);
    EXPECT_EQ(nytest::readFile(profile), before + "theme=dark\n");
}

// A text that would end its line or start a line of another kind is refused
// before anything is read or written, so no caller can plant entries.
TEST_F(ProfileTest, TextsThatWouldWriteOtherEntriesAreRefused)
{
    // The file holds a [login] section, so an entry planted there would show. Each row must return
    // NYBASE_ERR_INVALIDARG, leave the file byte-identical and leave no other file in the folder.
    const std::string before = "; admin\n[login]\npassword=digest\n[s]\nk=1\n";
    const struct
    {
        const char* name;
        std::function<NyResult(const char*)> change;
    } cases[] = {
        {"value with a section",
         [](const char* f) {
             // The embedded line feeds would end the value, open a [login] header and add a
             // password entry under it.
             return NyBase_SetProfileString(f, "s", "k", "v\n[login]\npassword=x");
         }},
        {"value with a carriage return",
         [](const char* f) { return NyBase_SetProfileString(f, "s", "k", "v\rpassword=x"); }},
        {"key with a line break",
         [](const char* f) { return NyBase_SetProfileString(f, "s", "k\npassword", "x"); }},
        {"key with an equals sign",
         [](const char* f) { return NyBase_SetProfileString(f, "s", "password=x;k", "v"); }},
        {"key opening a section",
         [](const char* f) { return NyBase_SetProfileString(f, "s", "[login]", "v"); }},
        {"key starting a comment",
         [](const char* f) { return NyBase_SetProfileInt(f, "s", ";k", 1); }},
        {"section with a line break",
         [](const char* f) { return NyBase_SetProfileInt(f, "s]\n[login", "password", 0); }},
        {"removed key with a line break",
         [](const char* f) { return NyBase_RemoveProfileConfig(f, "s", "k\n"); }},
        {"removed section with a line break",
         [](const char* f) { return NyBase_RemoveProfileSection(f, "login\r"); }},
        {"new section name with a line break",
         [](const char* f) {
             // This new name would close its own header, write a whole [login] section and open a
             // header starting with t.
             return NyBase_RenameProfileSection(f, "s", "s]\n[login]\npassword=x\n[t");
         }},
        {"old section name with a line break",
         [](const char* f) { return NyBase_RenameProfileSection(f, "s\n", "t"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nytest::writeFile(profile, before);
        EXPECT_EQ(c.change(profile.c_str()), NYBASE_ERR_INVALIDARG);
        EXPECT_EQ(nytest::readFile(profile), before);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"config.ini"});
    }
}

// Characters that only matter at a line's start, or as the first '=', are allowed elsewhere. These
// include brackets inside a key, a leading '#' or blank in a key, ';' after a key's start, '=' and
// brackets in a value, a trailing tab and an empty key. Each is written as key=value and reads
// back exactly.
TEST_F(ProfileTest, NearlyForbiddenTextsAreStoredAndReadBack)
{
    const struct
    {
        const char* key;
        const char* value;
    } cases[] = {
        {"k[1]", "a=b"}, {"#k", "[x]"}, {"k;", ";v"}, {" [k", "v\t"}, {"", "empty key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        nytest::writeFile(profile, "[s]\n");
        ASSERT_EQ(NyBase_SetProfileString(profile.c_str(), "s", c.key, c.value), NYBASE_ERR_OK);
        EXPECT_EQ(read("s", c.key), c.value);
        EXPECT_EQ(nytest::readFile(profile), std::string("[s]\n") + c.key + "=" + c.value + "\n");
    }
}

// Remove and rename on a missing file report OK and leave the folder empty.
TEST_F(ProfileTest, ChangesThatFindNothingCreateNoFile)
{
    EXPECT_EQ(NyBase_RemoveProfileConfig(profile.c_str(), "s", "a"), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_RemoveProfileSection(profile.c_str(), "s"), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_RenameProfileSection(profile.c_str(), "s", "t"), NYBASE_ERR_OK);
    EXPECT_TRUE(dir.entries().empty());
}

// A profile kept elsewhere and linked in stays linked: the change lands in
// the link's target, written beside it through a temporary file.
TEST_F(ProfileTest, SymbolicLinkIsWrittenThroughToItsTarget)
{
    // A second temporary folder holds the target, so the relative link must climb out of dir and
    // into it.
    nytest::TempFolder elsewhere;
    const std::string target = elsewhere.file("shared.ini");
    const struct
    {
        const char* name;
        std::string link;
        // With targetExists false the link dangles, and the set then creates the target holding
        // only the new entry.
        bool targetExists;
    } cases[] = {
        {"absolute link", target, true},
        {"relative link",
         "../" + elsewhere.path().substr(elsewhere.path().rfind('/') + 1) + "/shared.ini", true},
        {"link to a missing file", target, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(profile.c_str());
        ::unlink(target.c_str());
        if (c.targetExists) {
            nytest::writeFile(target, "; kept\n[s]\na=1\n");
        }
        // profile becomes a link to c.link; a relative link resolves against dir, the folder the
        // link is in.
        ASSERT_EQ(::symlink(c.link.c_str(), profile.c_str()), 0);
        ASSERT_EQ(NyBase_SetProfileString(profile.c_str(), "s", "b", "2"), NYBASE_ERR_OK);

        struct stat info = {};
        // lstat examines the link itself, so this shows the link was not replaced by a regular
        // file.
        ASSERT_EQ(::lstat(profile.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        EXPECT_EQ(nytest::readFile(target),
                  c.targetExists ? "; kept\n[s]\na=1\nb=2\n" : "[s]\nb=2\n");
        // Only shared.ini remains beside the target, and dir holds only the link, so no temporary
        // file is left in either folder.
        EXPECT_EQ(elsewhere.entries(), std::vector<std::string>{"shared.ini"});
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"config.ini"});
    }
}

// config.ini and other.ini point at each other, so no target can be resolved. The set reports
// NYBASE_ERR_ACCESSDENIED and leaves both links in place, with nothing new in the folder.
TEST_F(ProfileTest, LinkLoopGivesFourAndWritesNothing)
{
    const std::string other = dir.file("other.ini");
    ASSERT_EQ(::symlink(other.c_str(), profile.c_str()), 0);
    ASSERT_EQ(::symlink(profile.c_str(), other.c_str()), 0);
    EXPECT_EQ(NyBase_SetProfileString(profile.c_str(), "s", "a", "1"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"config.ini", "other.ini"}));
    struct stat info = {};
    ASSERT_EQ(::lstat(profile.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// Both reads give their defaults with NYBASE_ERR_ACCESSDENIED, and every change reports access
// denied. This differs from the missing-file case, where remove and rename return OK.
TEST_F(ProfileTest, UnreadableFileIsNeverReplaced)
{
    // A folder under the profile's name exists but cannot be read as a file.
    ASSERT_EQ(::mkdir(profile.c_str(), 0700), 0);
    NyResult result = 0;
    EXPECT_EQ(read("s", "a", &result), "dflt");
    EXPECT_EQ(result, NYBASE_ERR_ACCESSDENIED);
    int32_t number = 0;
    EXPECT_EQ(NyBase_GetProfileInt(profile.c_str(), "s", "a", 8, &number), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(number, 8);
    EXPECT_EQ(NyBase_SetProfileString(profile.c_str(), "s", "a", "1"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_RemoveProfileSection(profile.c_str(), "s"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_RenameProfileSection(profile.c_str(), "s", "t"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_RemoveProfileConfig(profile.c_str(), "s", "a"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_SearchProfileConfig(profile.c_str(), "s", "a"), NYBASE_ERR_FAIL);
    // rmdir succeeds only on a folder that is still there and still empty.
    EXPECT_EQ(::rmdir(profile.c_str()), 0) << "nothing was written into or over the folder";
}

// A missing parent folder is not created: both setters report access denied, and no file appears.
TEST_F(ProfileTest, WriteIntoAMissingFolderGivesFour)
{
    const std::string lost = dir.file("missing/config.ini");
    EXPECT_EQ(NyBase_SetProfileString(lost.c_str(), "s", "a", "1"), NYBASE_ERR_ACCESSDENIED);
    EXPECT_EQ(NyBase_SetProfileInt(lost.c_str(), "s", "n", 1), NYBASE_ERR_ACCESSDENIED);
    EXPECT_FALSE(nytest::exists(lost));
}

// A write that fails half-way (here: the file-size limit, as a full disk
// would) leaves the old profile whole and no temporary file behind.
TEST_F(ProfileTest, FailedWriteKeepsTheOldFile)
{
    // The write runs in a forked child, so the size limit and the ignored signal never touch the
    // test process; the child's exit status carries the NyResult back.
    const std::string original = "[s]\na=1\n";
    nytest::writeFile(profile, original);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes hold the 8-byte original but not a file with a 1000-byte value.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(1000, 'v');
        ::_exit(static_cast<int>(NyBase_SetProfileString(profile.c_str(), "s", "b", big.c_str())));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFEXITED rules out death by a signal, so the exit status really is the returned code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(NYBASE_ERR_ACCESSDENIED));
    // The old contents remain, and the listing shows no temporary file left behind.
    EXPECT_EQ(nytest::readFile(profile), original);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"config.ini"});
}

} // namespace
