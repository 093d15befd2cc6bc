// The diagnostic log files as the log manager lists, copies and removes
// them.
#ifndef NY_LOG_FILES_H
#define NY_LOG_FILES_H

#include <QString>
#include <QStringList>

namespace log_files {

// Names of the visible plain files of folder ending in "." + suffix
// (letter case counts), in name order without regard to letter case.
QStringList list(const QString& folder, const QString& suffix);

// Copies each named file of folder into target, never over an existing
// file; gives the names that were not copied.
QStringList copy(const QString& folder, const QStringList& names, const QString& target);

// Removes each named file of folder; gives the full paths that stayed.
QStringList remove(const QString& folder, const QStringList& names);

} // namespace log_files

#endif
