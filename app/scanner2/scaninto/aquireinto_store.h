// The scan-into schemes in config.ini. Section "aquire" holds the names of
// the named schemes (key cfgNameList, joined with ",", in creation order) and
// the current scheme (key currentKeyName); every scheme has a section of its
// own name with 13 keys. The default scheme is not in the list: its section
// is named by its translated name. Nothing is cached: every call reads or
// writes the profile.
#ifndef NY_AQUIREINTO_STORE_H
#define NY_AQUIREINTO_STORE_H

#include "aquireinto_save_param.h"
#include "output_quality.h"

#include <QString>
#include <QStringList>

// The values of one scheme section, as stored (list indexes, not digit
// counts or extensions).
struct AquireIntoScheme
{
    QString aquireIntoPath;
    QString namePrefix = QStringLiteral("DOVozu");
    bool subFolderByTime = false;
    bool subFolderByBlank = false;
    bool subFolderByColor = false;
    int startIndex = 1;
    int digit = 2; // three digits
    int evenOdd = 0;
    int format = 0;
    bool multiFile = false;
    bool multiAll = true;
    int multiPages = 1;
    bool multiCustom = false;
};

bool operator==(const AquireIntoScheme& a, const AquireIntoScheme& b);
inline bool operator!=(const AquireIntoScheme& a, const AquireIntoScheme& b)
{
    return !(a == b);
}

// <documents>/<process name>/AquireInto/, standardised.
QString defaultAquireIntoPath();

// Whether config.ini holds a scheme section of this name, listed or not.
bool aquireIntoSchemeStored(const QString& name);

// Every missing key takes its default; an empty name reads the defaults.
// multiFile is read only for a format that can hold several pages.
AquireIntoScheme readAquireIntoScheme(const QString& name);
// The 13 keys in their fixed order, each as its own update.
void saveAquireIntoScheme(const QString& name, const AquireIntoScheme& scheme);
// Also what the scan finish uses to store the running file number.
void saveAquireIntoStartIndex(const QString& name, int startIndex);
// The program's own sections are never removed or renamed as a scheme's,
// even when an old profile lists one of their names.
void removeAquireIntoSection(const QString& name);

// What a missing currentKeyName reads as: the section's own name.
constexpr char kMissingCurrentSchemeName[] = "aquire";

// [aquire] currentKeyName, or kMissingCurrentSchemeName.
QString storedCurrentSchemeName();
void saveCurrentSchemeName(const QString& name);

QString storedCfgNameList();
void saveCfgNameList(const QString& list);

// The named schemes of a cfgNameList value; empty parts (a doubled or
// trailing comma) are skipped. The three edits below write the list without
// them.
QStringList listedSchemeNames(const QString& cfgNameList);
// The value with the name appended unless it is already there.
QString cfgNameListWith(const QString& cfgNameList, const QString& name);
// The value without the first entry equal to the name.
QString cfgNameListWithout(const QString& cfgNameList, const QString& name);
// The value with the first entry equal to oldName replaced.
QString cfgNameListRenamed(const QString& cfgNameList, const QString& oldName,
                           const QString& newName);

// The section of the current scheme. A missing currentKeyName, or the
// default scheme's name in any language, is the default scheme of the
// running language.
QString currentSchemeSection();

// What the scan-into dialog's widgets hold once they show a stored scheme:
// numbers clamped into their boxes' ranges, a list index outside its list as
// -1 (nothing selected), an old format as the entry it shows, and exactly one
// of multiAll and multiCustom set; where the stored scheme sets neither, the
// choice shown before (multiAllBefore) stays.
AquireIntoScheme shownAquireIntoScheme(const AquireIntoScheme& stored, bool multiAllBefore);
// The run's record of a shown scheme with the output quality.
AquireIntoSaveParam saveParamOf(const AquireIntoScheme& shown, const OutputQuality& quality);

// The current scheme as the scan-into dialog shows it when it opens: the
// default scheme first, then the current one.
AquireIntoScheme currentShownScheme();
// The record a scan-into run with the current scheme takes.
AquireIntoSaveParam currentAquireIntoSaveParam();
// Makes the default scheme or the listed scheme named exactly `name` current
// and writes its section back as the dialog shows it. Any other name
// changes nothing.
void switchAquireIntoScheme(const QString& name);

// A scheme takes a new name: the current scheme's name, its list entry and
// its section header follow; its keys keep their values. The section is
// renamed only when the list holds the old name.
void renameAquireIntoScheme(const QString& oldName, const QString& newName);

#endif
