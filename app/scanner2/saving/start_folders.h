// Where the program's file choosers start: in the folder last used for the
// same command since the program started, else in the user's documents
// folder, never in whatever folder the program was started from.
#ifndef NY_START_FOLDERS_H
#define NY_START_FOLDERS_H

#include <QString>

namespace start_folders {

// The commands with a chooser of their own.
enum class Command
{
    Open,
    Insert,
    Save,
    SaveAs,
    Export,
    LogExport,
    LogCopy,
    CacheFolder,
    ScanIntoFolder,
};

QString folderFor(Command command);
// Remembers the folder of a chosen file, or a chosen folder itself; an
// empty choice (cancelled) changes nothing. GUI thread.
void remember(Command command, const QString& chosen);

} // namespace start_folders

#endif
