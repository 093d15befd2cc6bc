/*
 * Tests how the documents folder is found. documentsSetting picks the value out of the text of a
 * user-dirs file, and documentsDirectory turns that setting into an absolute folder that ends in a
 * slash. NyBase_GetDocumentsPath reads the file below $HOME but resolves the folder against the
 * password-database home.
 */
#include "NyBase.h"
#include "documents_dir.h"
#include "temp_folder.h"
#include "test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>

namespace {

TEST(DocumentsDir, SettingIsTheLastDocumentsLine)
{
    // The last matching line wins, and the value stops at a second '='. A line without '=' is
    // returned whole, while no matching line or an empty file gives an empty setting.
    const struct
    {
        const char* name;
        const char* file;
        const char* setting;
    } cases[] = {
        {"usual file",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "$HOME/Dokumente"},
        {"last line wins", "XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n",
         "$HOME/B"},
        {"text up to the second equals", "XDG_DOCUMENTS_DIR=\"$HOME/a=b\"\n", "$HOME/a"},
        {"no equals keeps the line", "DOCUMENTS\n", "DOCUMENTS"},
        {"no such line", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"empty file", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nybase::documentsSetting(c.file), c.setting);
    }
}

TEST(DocumentsDir, FolderIsBelowHomeUnlessAbsolute)
{
    const struct
    {
        const char* setting;
        const char* expected;
    } cases[] = {
        {"$HOME/Dokumente", "/home/op/Dokumente/"},
        {"$HOME/a/b", "/home/op/a/b/"},
        {"sub/dir", "/home/op/dir/"},
        {"/srv/docs", "/srv/docs/"},
        {"$HOME/", "/home/op/Documents/"},
        {"$HOME", "/home/op/Documents/"},
        {"", "/home/op/Documents/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(nybase::documentsDirectory("/home/op/", c.setting), c.expected);
    }
}

// The user-dirs file is read where $HOME points, and no shell ever sees it;
// the result lies below the home directory of the password database.
TEST(DocumentsDir, ReadsTheUserDirsFileUnderHome)
{
    nytest::TempFolder dir;
    ::mkdir(dir.file(".config").c_str(), 0700);
    nytest::writeFile(dir.file(".config/user-dirs.dirs"),
                      "XDG_DOCUMENTS_DIR=\"$HOME/Papers$(touch pwned)\"\n");
    // HOME is restored right after the call, before any assertion can end the test early.
    const char* savedHome = std::getenv("HOME");
    const std::string saved = savedHome != nullptr ? savedHome : "";
    ::setenv("HOME", dir.dir().c_str(), 1);
    char path[4096] = "";
    const NyResult result = NyBase_GetDocumentsPath(path, sizeof path);
    ::setenv("HOME", saved.c_str(), 1);

    ASSERT_EQ(result, NYBASE_ERR_OK);
    const std::string home = ::getpwuid(::getuid())->pw_dir;
    // The folder lies below the password-database home, not the temporary $HOME, and the $(...)
    // text is kept as literal characters.
    EXPECT_EQ(std::string(path), home + "/Papers$(touch pwned)/");
    // No file of that name in the working directory shows the setting never reached a shell.
    EXPECT_FALSE(nytest::exists("pwned"));
    char small[4] = "";
    // A capacity of 4 cannot hold the path, so the call gives FAIL.
    EXPECT_EQ(NyBase_GetDocumentsPath(small, sizeof small), NYBASE_ERR_FAIL);
    EXPECT_EQ(NyBase_GetDocumentsPath(nullptr, 8), NYBASE_ERR_INVALIDARG);
}

} // namespace
