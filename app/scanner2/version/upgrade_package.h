// Where an upgrade package is kept and how it is checked before anything
// runs it: decisions of the update check, apart from its dialogs.
#ifndef NY_UPGRADE_PACKAGE_H
#define NY_UPGRADE_PACKAGE_H

#include "NyVersion.h"

#include <QString>
#include <QStringList>

namespace upgrade_package {

// The local name of a version's package: "<version>.<suffix>" with the
// suffix of its address (the text after the last '.' when no '/' follows),
// reduced to one file-name component of letters, digits, '.', '-' and '_'
// that does not start with '.'; at most 63 bytes each part.
QString fileName(const QString& version, const QString& url);

// The private folder that packages are downloaded into: "upgrade/" in the
// configuration folder, made with mode 0700. An existing one must be a real
// folder of the current user (not a link); its mode is set to 0700. Empty
// with a reason in error otherwise.
QString privateFolder(const QString& configFolder, QString* error);

// Removes what earlier upgrades left in the private folder of configFolder;
// a link in its place is left alone. Failures are ignored.
void removeLeftOvers(const QString& configFolder);

// Lower-case hexadecimal MD5 of a whole file; empty when it cannot be read.
QString fileMd5(const QString& path);
// The file exists and its MD5 is md5 exactly (case-sensitive).
bool matches(const QString& path, const QString& md5);

// The first entry whose version text is version exactly; null when none.
const NyVersionInfo* findVersion(const NyVersionInfo* list, uint32_t count, const QString& version);

// The upgrade program's arguments, in their fixed order.
QStringList programArguments(const QString& oemName, const QString& packagePath,
                             const QString& language);

} // namespace upgrade_package

#endif
