/*
 * Builds the save-as target path from the chooser's selection, and the starting folder from a
 * previous path, each split at its last '/'.
 */
#include "save_target.h"

#include "output_formats.h"
#include "std_string.h"

namespace save_target {

QString dateSubFolder(const QString& dir, const QDateTime& now)
{
    return dir + now.toString(QStringLiteral("yy-MM-dd hh.mm.ss")) + QLatin1Char('/');
}

QString savePath(const QString& selected, const QString& extension, bool dateFolder,
                 const QDateTime& now)
{
    // With no '/', slash is -1, so dir is empty and the whole selection is the name.
    const int slash = selected.lastIndexOf(QLatin1Char('/'));
    QString dir = selected.left(slash + 1);
    const QString name = selected.mid(slash + 1);
    if (dateFolder) {
        dir = dateSubFolder(dir, now);
    }
    return getStdFileName(dir + output_formats::withExtension(name, extension));
}

QString startFolderOf(const QString& lastPath)
{
    const int slash = lastPath.lastIndexOf(QLatin1Char('/'));
    // slash > 0 excludes a path such as "/scan.jpg", whose folder part would be empty.
    return slash > 0 ? lastPath.left(slash) : QString();
}

} // namespace save_target
