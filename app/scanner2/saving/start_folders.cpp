/*
 * Keeps the last folder used for each chooser command in a process-wide hash. It falls back to the
 * documents location, or to the home folder when that location is not an existing directory.
 */
#include "start_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace start_folders {

namespace {

QHash<int, QString>& lastFolders()
{
    // Function-local static: created on first use and kept only for the life of this process,
    // never written to disk.
    static QHash<int, QString> folders;
    return folders;
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

QString folderFor(Command command)
{
    const QString last = lastFolders().value(static_cast<int>(command));
    // A remembered folder that has since been deleted is skipped in favour of the documents
    // folder.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : documentsFolder();
}

void remember(Command command, const QString& chosen)
{
    if (chosen.isEmpty()) {
        return;
    }
    const QFileInfo info(chosen);
    // A chosen file stores its containing folder, while a chosen folder stores itself.
    lastFolders().insert(static_cast<int>(command),
                         info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

} // namespace start_folders
