// Which names a new or renamed scan-into scheme may take. A scheme's name is
// the name of its section in config.ini and an entry of a comma-joined list
// that is read back through a 512-byte buffer, so a name must not be one of
// the program's own sections, must not break the list or the section header,
// and must leave the list within 511 bytes.
#ifndef NY_SCHEME_NAME_RULES_H
#define NY_SCHEME_NAME_RULES_H

#include <QString>
#include <QStringList>

constexpr int kCfgNameListMaxBytes = 511;

enum class SchemeNameProblem
{
    None,
    AlreadyExists,      // an entry of the scheme list has this text
    Reserved,           // a section the program owns, or the default scheme's name
    ForbiddenCharacter, // ",", "[", "]" or a line break
    ListTooLong,        // cfgNameList would exceed kCfgNameListMaxBytes
};

// The default scheme's name in the source text and in every language the
// program is translated to, and in the running language.
QStringList defaultSchemeNames();
bool isDefaultSchemeName(const QString& name);
// The default scheme's name in the running language: its section's name.
QString runningDefaultSchemeName();

// The sections of config.ini that the program keeps for itself.
const QStringList& ownedSectionNames();
// An owned section or a default scheme's name.
bool isReservedSchemeName(const QString& name);

// entries: the texts of the scheme list, the default entry included;
// cfgNameListAfter: the stored list as it would be with the name.
SchemeNameProblem schemeNameProblem(const QString& name, const QStringList& entries,
                                    const QString& cfgNameListAfter);

#endif
