/*
 * Reads and writes scan-into schemes in config.ini one key per call through getCfgValue and
 * saveCfgValue, and edits the comma-joined name list in [aquire]. A stored scheme goes through
 * shownAquireIntoScheme to become what the dialog's widgets would hold. saveParamOf then turns
 * that into a run's record together with the output quality, and currentAquireIntoSaveParam chains
 * read, show and convert. Renames and removals act on whole sections through the NyBase profile
 * calls, and their failures are written to the log.
 */
#include "aquireinto_store.h"

#include "aquireinto_save_param.h"
#include "cfg_value.h"
#include "output_formats.h"
#include "scheme_name_rules.h"
#include "std_string.h"

#include "NyBase.h"

#include <algorithm>
#include <string>

namespace {

// Capacity of the path buffers filled by the NyBase path calls.
constexpr NyUInt kPathCapacity = 512;

const char kAquireSection[] = "aquire";
const char kCfgNameList[] = "cfgNameList";
const char kCurrentKeyName[] = "currentKeyName";

const char kAquireIntoPath[] = "aquireIntoPath";
const char kNamePrefix[] = "namePrefix";
const char kSubFolderByTime[] = "subFolderByTime";
const char kSubFolderByBlank[] = "subFolderByBlank";
const char kSubFolderByColor[] = "subFolderByColor";
const char kStartIndex[] = "startIndex";
const char kDigit[] = "digit";
const char kEvenOdd[] = "evenOdd";
const char kFormat[] = "format";
const char kMultiFile[] = "multiFile";
const char kMultiAll[] = "multiAll";
const char kMultiPages[] = "multiPages";
const char kMultiCustom[] = "multiCustom";

const QChar kNameSeparator(',');

// aquireIntoSchemeStored probes these 13 keys; a section that holds any one of them counts as a
// stored scheme.
const char* const kSchemeKeys[] = {
    kAquireIntoPath, kNamePrefix, kSubFolderByTime, kSubFolderByBlank, kSubFolderByColor,
    kStartIndex,     kDigit,      kEvenOdd,         kFormat,           kMultiFile,
    kMultiAll,       kMultiPages, kMultiCustom,
};

// The ranges of the dialog's boxes and the lengths of its lists.
constexpr int kStartIndexMax = 99999;
// digit is a list index, where entry i stands for i + 1 digits, so five entries cover 1 to 5
// digits.
constexpr int kDigitEntries = 5;
constexpr int kEvenOddEntries = 3;
constexpr int kMultiPagesMin = 1;
constexpr int kMultiPagesMax = 1000;

// An index outside 0..count-1 becomes -1, which leaves a combo box with nothing selected. For
// example, evenOdd 3 gives -1.
int listEntry(int index, int count)
{
    return index >= 0 && index < count ? index : -1;
}

std::string configFile()
{
    char dir[kPathCapacity] = {};
    // When the config path cannot be read, the file name is empty, and every profile call made
    // with it gets an empty name.
    if (NyBase_GetConfigPath(dir, kPathCapacity) != NYBASE_ERR_OK) {
        return std::string();
    }
    // config.ini is appended with no separator added, so the config path is used as a folder that
    // ends in one.
    return std::string(dir) + "config.ini";
}

void reportSectionFailure(const char* what, const std::string& section, NyResult result)
{
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "cannot %s section [%s] of config.ini: %u", what,
                     section.c_str(), result);
}

} // namespace

QString defaultAquireIntoPath()
{
    char documents[kPathCapacity] = {};
    char processName[kPathCapacity] = {};
    NyBase_GetDocumentsPath(documents, kPathCapacity);
    NyBase_GetProcessName(processName, kPathCapacity);
    return getStdFileName(QString::fromUtf8(documents) + QString::fromUtf8(processName) +
                          QStringLiteral("/AquireInto/"));
}

bool operator==(const AquireIntoScheme& a, const AquireIntoScheme& b)
{
    return a.aquireIntoPath == b.aquireIntoPath && a.namePrefix == b.namePrefix &&
           a.subFolderByTime == b.subFolderByTime && a.subFolderByBlank == b.subFolderByBlank &&
           a.subFolderByColor == b.subFolderByColor && a.startIndex == b.startIndex &&
           a.digit == b.digit && a.evenOdd == b.evenOdd && a.format == b.format &&
           a.multiFile == b.multiFile && a.multiAll == b.multiAll && a.multiPages == b.multiPages &&
           a.multiCustom == b.multiCustom;
}

bool aquireIntoSchemeStored(const QString& name)
{
    // A listed name counts without reading its section, so a listed scheme whose section has no
    // keys is still stored.
    if (listedSchemeNames(storedCfgNameList()).contains(name)) {
        return true;
    }
    const std::string file = configFile();
    const std::string section = getStdString(name);
    // Each key is searched on its own, and the first one found ends the search.
    for (const char* key : kSchemeKeys) {
        if (NyBase_SearchProfileConfig(file.c_str(), section.c_str(), key) == NYBASE_ERR_OK) {
            return true;
        }
    }
    return false;
}

AquireIntoScheme readAquireIntoScheme(const QString& name)
{
    AquireIntoScheme scheme;
    // The default folder is set before the empty-name check, so both the defaults and a missing
    // aquireIntoPath key give it.
    scheme.aquireIntoPath = defaultAquireIntoPath();
    if (name.isEmpty()) {
        return scheme;
    }
    const std::string section = getStdString(name);
    const char* s = section.c_str();
    scheme.aquireIntoPath = getCfgValue(s, kAquireIntoPath, scheme.aquireIntoPath);
    scheme.namePrefix = getCfgValue(s, kNamePrefix, scheme.namePrefix);
    scheme.subFolderByTime = getCfgValue(s, kSubFolderByTime, scheme.subFolderByTime);
    scheme.subFolderByBlank = getCfgValue(s, kSubFolderByBlank, scheme.subFolderByBlank);
    scheme.subFolderByColor = getCfgValue(s, kSubFolderByColor, scheme.subFolderByColor);
    scheme.startIndex = getCfgValue(s, kStartIndex, scheme.startIndex);
    scheme.digit = getCfgValue(s, kDigit, scheme.digit);
    scheme.evenOdd = getCfgValue(s, kEvenOdd, scheme.evenOdd);
    scheme.format = getCfgValue(s, kFormat, scheme.format);
    // multiFile is read only when the format lists as TIF or later; otherwise the default false
    // stays even if the key holds true. An OCR format is tested as the GIF entry it lists as.
    if (listedFormatIndex(scheme.format) >= output_formats::kTif) {
        scheme.multiFile = getCfgValue(s, kMultiFile, scheme.multiFile);
    }
    scheme.multiAll = getCfgValue(s, kMultiAll, scheme.multiAll);
    scheme.multiPages = getCfgValue(s, kMultiPages, scheme.multiPages);
    scheme.multiCustom = getCfgValue(s, kMultiCustom, scheme.multiCustom);
    return scheme;
}

// Every key is written, multiFile included, even for a format that cannot hold several pages. A
// later read may therefore ignore a value written here.
void saveAquireIntoScheme(const QString& name, const AquireIntoScheme& scheme)
{
    const std::string section = getStdString(name);
    const char* s = section.c_str();
    saveCfgValue(s, kAquireIntoPath, scheme.aquireIntoPath);
    saveCfgValue(s, kNamePrefix, scheme.namePrefix);
    saveCfgValue(s, kSubFolderByTime, scheme.subFolderByTime);
    saveCfgValue(s, kSubFolderByBlank, scheme.subFolderByBlank);
    saveCfgValue(s, kSubFolderByColor, scheme.subFolderByColor);
    saveCfgValue(s, kStartIndex, scheme.startIndex);
    saveCfgValue(s, kDigit, scheme.digit);
    saveCfgValue(s, kEvenOdd, scheme.evenOdd);
    saveCfgValue(s, kFormat, scheme.format);
    saveCfgValue(s, kMultiFile, scheme.multiFile);
    saveCfgValue(s, kMultiAll, scheme.multiAll);
    saveCfgValue(s, kMultiPages, scheme.multiPages);
    saveCfgValue(s, kMultiCustom, scheme.multiCustom);
}

// Only startIndex is written; the section's other keys stay as they are, or stay absent.
void saveAquireIntoStartIndex(const QString& name, int startIndex)
{
    const std::string section = getStdString(name);
    saveCfgValue(section.c_str(), kStartIndex, startIndex);
}

void removeAquireIntoSection(const QString& name)
{
    if (isReservedSchemeName(name)) {
        return;
    }
    const std::string section = getStdString(name);
    const NyResult result = NyBase_RemoveProfileSection(configFile().c_str(), section.c_str());
    // A missing config.ini has no section to remove, so it is not reported.
    if (result != NYBASE_ERR_OK && result != NYBASE_ERR_FILENOTEXIST) {
        reportSectionFailure("remove", section, result);
    }
}

QString storedCurrentSchemeName()
{
    // A missing key reads as "aquire", and currentSchemeSection turns that into the running
    // default scheme.
    return getCfgValue(kAquireSection, kCurrentKeyName,
                       QString::fromLatin1(kMissingCurrentSchemeName));
}

void saveCurrentSchemeName(const QString& name)
{
    saveCfgValue(kAquireSection, kCurrentKeyName, name);
}

QString storedCfgNameList()
{
    return getCfgValue(kAquireSection, kCfgNameList, QString());
}

void saveCfgNameList(const QString& list)
{
    saveCfgValue(kAquireSection, kCfgNameList, list);
}

QStringList listedSchemeNames(const QString& cfgNameList)
{
    // For example, "A,,B," gives A and B.
    return cfgNameList.split(kNameSeparator, Qt::SkipEmptyParts);
}

QString cfgNameListWith(const QString& cfgNameList, const QString& name)
{
    QStringList names = listedSchemeNames(cfgNameList);
    if (!names.contains(name)) {
        // Appending only a missing name keeps each name once: "A,B" with B stays "A,B".
        names.append(name);
    }
    return names.join(kNameSeparator);
}

QString cfgNameListWithout(const QString& cfgNameList, const QString& name)
{
    QStringList names = listedSchemeNames(cfgNameList);
    // removeOne drops only the first match, so a name listed twice is still listed once.
    names.removeOne(name);
    return names.join(kNameSeparator);
}

QString cfgNameListRenamed(const QString& cfgNameList, const QString& oldName,
                           const QString& newName)
{
    QStringList names = listedSchemeNames(cfgNameList);
    // indexOf finds only the first match. A missing oldName leaves the names as they were, but
    // empty parts are still dropped from the value.
    const int found = names.indexOf(oldName);
    if (found >= 0) {
        names[found] = newName;
    }
    return names.join(kNameSeparator);
}

void renameAquireIntoScheme(const QString& oldName, const QString& newName)
{
    // The current name follows the rename even when the list has no entry for the old name.
    if (storedCurrentSchemeName() == oldName) {
        saveCurrentSchemeName(newName);
    }
    const QString list = storedCfgNameList();
    // A reserved old name keeps its section; only the list entry below changes.
    if (listedSchemeNames(list).contains(oldName) && !isReservedSchemeName(oldName)) {
        // A section left under the new name by an earlier scheme would come
        // first and hide the renamed one.
        removeAquireIntoSection(newName);
        const std::string oldSection = getStdString(oldName);
        // On failure the old section stays and is only logged, while the list is still written
        // with the new name.
        const NyResult result = NyBase_RenameProfileSection(
            configFile().c_str(), oldSection.c_str(), getStdString(newName).c_str());
        if (result != NYBASE_ERR_OK) {
            reportSectionFailure("rename", oldSection, result);
        }
    }
    saveCfgNameList(cfgNameListRenamed(list, oldName, newName));
}

QString currentSchemeSection()
{
    QString stored = storedCurrentSchemeName();
    // A profile written under another language stores that language's default name.
    // isDefaultSchemeName matches it, and the section read is the running language's default
    // instead.
    if (stored == QLatin1String(kMissingCurrentSchemeName) || isDefaultSchemeName(stored)) {
        return runningDefaultSchemeName();
    }
    return stored;
}

AquireIntoScheme shownAquireIntoScheme(const AquireIntoScheme& stored, bool multiAllBefore)
{
    AquireIntoScheme shown = stored;
    // A hand-edited 123456 shows as 99999, and -5 shows as 0.
    shown.startIndex = std::clamp(stored.startIndex, 0, kStartIndexMax);
    shown.digit = listEntry(stored.digit, kDigitEntries);
    shown.evenOdd = listEntry(stored.evenOdd, kEvenOddEntries);
    shown.format = listedFormatIndex(stored.format);
    shown.multiPages = std::clamp(stored.multiPages, kMultiPagesMin, kMultiPagesMax);
    // Two exclusive radio buttons: the one checked last wins, and the
    // checked one cannot be unchecked on its own.
    shown.multiAll = !stored.multiCustom && (stored.multiAll || multiAllBefore);
    // If both are set, multiCustom wins. If neither is set, multiAllBefore decides, so false,
    // false and true give multiAll.
    shown.multiCustom = !shown.multiAll;
    return shown;
}

AquireIntoSaveParam saveParamOf(const AquireIntoScheme& shown, const OutputQuality& quality)
{
    AquireIntoSaveParam param;
    param.savePath = shown.aquireIntoPath;
    param.subFolderByTime = shown.subFolderByTime;
    param.subFolderByBlank = shown.subFolderByBlank;
    param.subFolderByColor = shown.subFolderByColor;
    param.jpegQuality = quality.jpegQuality;
    param.tiffCompressionBW = quality.tiffCompressionBW;
    param.tiffCompression = quality.tiffCompressionColor;
    param.tiffQuality = quality.tiffQuality;
    param.namePrefix = shown.namePrefix;
    param.startIndex = shown.startIndex;
    // Index 2 gives three digits. An unselected -1 gives 0, which pads nothing.
    param.digits = shown.digit + 1;
    param.evenOdd = shown.evenOdd;
    // An unselected format (-1) gives "jpg" and no OCR.
    param.extension = formatExtension(shown.format);
    param.isOcr = formatIsOcr(shown.format);
    param.isSaveAsMultiPage = shown.multiFile;
    // 0 keeps the whole run in one file; 1 starts a new file every multiPages pages.
    param.multiPagesType = shown.multiAll ? 0 : 1;
    param.multiPages = shown.multiPages;
    return param;
}

AquireIntoScheme currentShownScheme()
{
    // The default scheme is shown first so that its radio choice carries into a current scheme
    // that sets neither radio. For example, a default with multiAll true and a current scheme with
    // neither set gives true.
    const AquireIntoScheme first =
        shownAquireIntoScheme(readAquireIntoScheme(runningDefaultSchemeName()), true);
    // When the current scheme is the default one, the same section is read twice.
    return shownAquireIntoScheme(readAquireIntoScheme(currentSchemeSection()), first.multiAll);
}

AquireIntoSaveParam currentAquireIntoSaveParam()
{
    return saveParamOf(currentShownScheme(), readOutputQuality());
}

void switchAquireIntoScheme(const QString& name)
{
    // The default entry is matched only by the running language's name. A section that exists but
    // is not listed is refused.
    if (name != runningDefaultSchemeName() &&
        !listedSchemeNames(storedCfgNameList()).contains(name)) {
        return;
    }
    const AquireIntoScheme shown =
        shownAquireIntoScheme(readAquireIntoScheme(name), currentShownScheme().multiAll);
    saveCurrentSchemeName(name);
    saveAquireIntoScheme(name, shown);
}
