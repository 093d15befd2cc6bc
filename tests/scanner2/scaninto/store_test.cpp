// The scan-into schemes and the output quality as config.ini files: defaults
// of a fresh profile, the text that a save writes, reads of hand-edited
// values, renames that keep order and place, and the program's own sections
// left alone.
#include "aquireinto_store.h"
#include "output_quality.h"
#include "profile_fixture.h"

#include "NyBase.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

std::string text(const QString& value)
{
    return value.toStdString();
}

// The expected paths are appended to this directly, so it is taken to end with a separator.
QString documentsFolder()
{
    char documents[512] = {};
    NyBase_GetDocumentsPath(documents, sizeof documents);
    return QString::fromUtf8(documents);
}

// Compares all 13 fields that a save writes, so one call checks a full round trip.
void expectScheme(const AquireIntoScheme& actual, const AquireIntoScheme& expected)
{
    EXPECT_EQ(text(actual.aquireIntoPath), text(expected.aquireIntoPath));
    EXPECT_EQ(text(actual.namePrefix), text(expected.namePrefix));
    EXPECT_EQ(actual.subFolderByTime, expected.subFolderByTime);
    EXPECT_EQ(actual.subFolderByBlank, expected.subFolderByBlank);
    EXPECT_EQ(actual.subFolderByColor, expected.subFolderByColor);
    EXPECT_EQ(actual.startIndex, expected.startIndex);
    EXPECT_EQ(actual.digit, expected.digit);
    EXPECT_EQ(actual.evenOdd, expected.evenOdd);
    EXPECT_EQ(actual.format, expected.format);
    EXPECT_EQ(actual.multiFile, expected.multiFile);
    EXPECT_EQ(actual.multiAll, expected.multiAll);
    EXPECT_EQ(actual.multiPages, expected.multiPages);
    EXPECT_EQ(actual.multiCustom, expected.multiCustom);
}

class SchemeStore : public ::testing::Test
{
protected:
    // Each case starts with the config folder deleted, so no case sees another's file.
    void SetUp() override { profile_fixture::reset(); }
};

TEST_F(SchemeStore, FreshProfileReadsEveryDefaultAndStaysUnwritten)
{
    const AquireIntoScheme scheme = readAquireIntoScheme(QStringLiteral("Default scheme"));
    EXPECT_EQ(text(storedCurrentSchemeName()), "aquire");
    EXPECT_EQ(text(storedCfgNameList()), "");
    const OutputQuality quality = readOutputQuality();
    // This is checked after all three reads, so none of them creates config.ini.
    EXPECT_FALSE(QFile::exists(profile_fixture::configFile()));

    // Written back, the defaults read as the profile would hold them.
    saveAquireIntoScheme("s", scheme);
    // Section text comes without its header and without a trailing newline, as
    // profile_fixture::section returns it.
    EXPECT_EQ(text(profile_fixture::section("s")),
              text("aquireIntoPath=" + documentsFolder() +
                   "scaninto_store_test/AquireInto/\n"
                   "namePrefix=DOVozu\nsubFolderByTime=0\nsubFolderByBlank=0\n"
                   "subFolderByColor=0\nstartIndex=1\ndigit=2\nevenOdd=0\nformat=0\n"
                   "multiFile=0\nmultiAll=1\nmultiPages=1\nmultiCustom=0"));
    saveOutputQuality(quality);
    EXPECT_EQ(text(profile_fixture::section("saveParam")),
              "jpegQuality=80\ntiffCompBW=1\ntiffCompClr=1\ntiffQuality=80");
}

TEST_F(SchemeStore, SaveWritesThirteenKeysInOrderAndReadsBack)
{
    AquireIntoScheme scheme;
    scheme.aquireIntoPath = "/srv/scans/办公/";
    scheme.namePrefix = "发票";
    scheme.subFolderByTime = true;
    scheme.subFolderByColor = true;
    scheme.startIndex = 57;
    scheme.digit = 4;
    scheme.evenOdd = 2;
    scheme.format = 7;
    scheme.multiFile = true;
    scheme.multiAll = false;
    scheme.multiPages = 12;
    scheme.multiCustom = true;
    saveAquireIntoScheme("office", scheme);

    EXPECT_EQ(text(profile_fixture::section("office")),
              "aquireIntoPath=/srv/scans/办公/\nnamePrefix=发票\nsubFolderByTime=1\n"
              "subFolderByBlank=0\nsubFolderByColor=1\nstartIndex=57\ndigit=4\nevenOdd=2\n"
              "format=7\nmultiFile=1\nmultiAll=0\nmultiPages=12\nmultiCustom=1");
    // Every value just written reads back, the non-ASCII path and prefix included.
    expectScheme(readAquireIntoScheme("office"), scheme);

    // The empty name is the "Restore Defaults" section: never stored.
    EXPECT_EQ(readAquireIntoScheme(QString()).startIndex, 1);
}

TEST_F(SchemeStore, MultiPageSwitchIsReadOnlyForFormatsThatHoldPages)
{
    struct Row
    {
        const char* format;
        bool multiFile;
    };
    // multiFile=1 survives for formats 6, 9, 10 and 11, and reads as false for 0, 5, 12 and -1.
    const Row rows[] = {{"0", false}, {"5", false}, {"6", true},   {"9", true},
                        {"10", true}, {"11", true}, {"12", false}, {"-1", false}};
    for (const Row& row : rows) {
        // Each write replaces the whole file, so every row reads only its own section.
        profile_fixture::write(QStringLiteral("[s]\nformat=%1\nmultiFile=1\n").arg(row.format));
        EXPECT_EQ(readAquireIntoScheme("s").multiFile, row.multiFile) << "format " << row.format;
    }
}

TEST_F(SchemeStore, RenameKeepsTheListOrderAndTheSectionsPlace)
{
    profile_fixture::write("[aquire]\ncfgNameList=a,b,c\ncurrentKeyName=b\n"
                           "[a]\nstartIndex=1\n[b]\nstartIndex=2\n[c]\nstartIndex=3\n");
    // The list entry, currentKeyName and the section header all change, and [z] keeps the place
    // [b] had between [a] and [c].
    renameAquireIntoScheme("b", "z");
    EXPECT_EQ(text(profile_fixture::text()),
              "[aquire]\ncfgNameList=a,z,c\ncurrentKeyName=z\n"
              "[a]\nstartIndex=1\n[z]\nstartIndex=2\n[c]\nstartIndex=3\n");
}

TEST_F(SchemeStore, RenameOfAnUnlistedNameMovesNoSection)
{
    profile_fixture::write("[aquire]\ncfgNameList=a\ncurrentKeyName=x\n[x]\nstartIndex=4\n");
    // x is not in the list, so only currentKeyName follows the rename and [x] keeps its name.
    renameAquireIntoScheme("x", "y");
    EXPECT_EQ(text(profile_fixture::text()),
              "[aquire]\ncfgNameList=a\ncurrentKeyName=y\n[x]\nstartIndex=4\n");
}

TEST_F(SchemeStore, RenameDropsAStaleSectionOfTheNewName)
{
    profile_fixture::write("[y]\nstartIndex=99\n[aquire]\ncfgNameList=x\n[x]\nstartIndex=4\n");
    renameAquireIntoScheme("x", "y");
    // The stale [y] with startIndex 99 is dropped, so the read gets 4 from the renamed section,
    // which stays after [aquire].
    EXPECT_EQ(readAquireIntoScheme("y").startIndex, 4);
    EXPECT_EQ(text(profile_fixture::text()), "[aquire]\ncfgNameList=y\n[y]\nstartIndex=4\n");
}

// An old profile may list a scheme under the name of one of the program's
// sections: deleting or renaming the scheme must not take the section along.
TEST_F(SchemeStore, TheProgramsOwnSectionsAreNeverRemovedOrRenamed)
{
    const QString profile = "[login]\npassword=$y$digest\n[Default scheme]\nstartIndex=8\n"
                            "[office]\nstartIndex=3\n";
    // Each name gets a fresh file and must leave its text unchanged. 'global' and 'saveParam' have
    // no section here, so removing an absent protected section is checked too.
    for (const char* name : {"login", "global", "saveParam", "Default scheme", "默认方案"}) {
        profile_fixture::write(profile);
        removeAquireIntoSection(name);
        EXPECT_EQ(text(profile_fixture::text()), text(profile)) << name;
    }
    // The section of an ordinary scheme is still removed.
    removeAquireIntoSection("office");
    EXPECT_EQ(text(profile_fixture::text()),
              "[login]\npassword=$y$digest\n[Default scheme]\nstartIndex=8\n");

    profile_fixture::write("[aquire]\ncfgNameList=login\n[login]\npassword=$y$digest\n");
    // The list entry is renamed while [login] keeps its name and its lines.
    renameAquireIntoScheme("login", "mine");
    EXPECT_EQ(text(profile_fixture::section("login")), "password=$y$digest");
    EXPECT_EQ(text(storedCfgNameList()), "mine");
}

// A new scheme must not take the name of one that config.ini holds, whether
// the list shows it or not.
TEST_F(SchemeStore, StoredSchemesAreFoundByListOrSection)
{
    profile_fixture::write("[aquire]\ncfgNameList=listed,\n[unlisted]\nformat=7\n"
                           "[saveParam]\njpegQuality=80\n[finished]\nstartIndex=4\n");
    struct Row
    {
        const char* name;
        bool stored;
    };
    // The empty part after 'listed,' adds nothing. 'unlisted' and 'finished' count by their
    // section alone, while the program's own 'saveParam' and 'aquire' sections do not count as
    // schemes.
    const Row rows[] = {
        {"listed", true},     {"unlisted", true}, {"finished", true},
        {"saveParam", false}, {"aquire", false},  {"absent", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(aquireIntoSchemeStored(QString::fromUtf8(row.name)), row.stored) << row.name;
    }
}

TEST_F(SchemeStore, StartIndexOfTheScanFinish)
{
    saveAquireIntoStartIndex("默认方案", 12);
    // A fresh profile gets a section holding only this one key, and no [aquire] section.
    EXPECT_EQ(text(profile_fixture::text()), "[默认方案]\nstartIndex=12\n");
    EXPECT_EQ(readAquireIntoScheme("默认方案").startIndex, 12);
}

TEST_F(SchemeStore, QualityIsWrittenAsFourKeysAndHandEditsAreNormalised)
{
    // The four keys are written in this order under [saveParam], the only section of the fresh
    // file.
    saveOutputQuality({55, 2, 0, 90});
    EXPECT_EQ(text(profile_fixture::text()),
              "[saveParam]\njpegQuality=55\ntiffCompBW=2\ntiffCompClr=0\ntiffQuality=90\n");
    // In this hand-edited file, 150 clamps to 100 and the compressions 5 and -1 fall to 0.
    profile_fixture::write(
        "[saveParam]\njpegQuality=150\ntiffCompBW=5\ntiffCompClr=-1\ntiffQuality=abc\n");
    const OutputQuality quality = readOutputQuality();
    EXPECT_EQ(quality.jpegQuality, 100);
    EXPECT_EQ(quality.tiffCompressionBW, 0);
    EXPECT_EQ(quality.tiffCompressionColor, 0);
    EXPECT_EQ(quality.tiffQuality, 0); // text that is no number reads as 0
}

} // namespace
