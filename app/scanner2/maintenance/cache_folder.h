// The page cache as the cache dialog measures and clears it. Clearing
// removes only what the program put there: its run folders (named by a
// UUID) and page files named by a UUID; other files and the cache folder
// itself stay, whatever the folder is called.
#ifndef NY_CACHE_FOLDER_H
#define NY_CACHE_FOLDER_H

#include <QString>
#include <QStringList>

namespace cache_folder {

// Sum of the sizes, and number, of the visible plain files below path,
// through visible sub-folders; symbolic links are not followed. A missing
// folder gives 0.
qint64 size(const QString& path);
int fileCount(const QString& path);

struct SizeText
{
    QString number; // two decimals
    int unitIndex;  // 0 B, 1 KB, 2 MB, 3 GB (the largest)
    QString bytes;  // digits grouped by three with ","
};
SizeText sizeText(qint64 bytes);

// The folder chosen for the cache with "/" and "Cache/" appended unless
// it already ends with them (the latter compared without letter case).
QString withCacheFolder(const QString& chosen);

// Only a folder ending in "Cache/" or "Cache\\" (letter case counts) is
// cleared at all.
bool isCacheFolder(const QString& path);

bool isRunFolderName(const QString& name);
bool isPageFileName(const QString& name);

// Whether the folder holds anything that clearing would remove.
bool holdsPages(const QString& path);

struct ClearOutcome
{
    int removed = 0;    // files and folders removed
    QStringList failed; // what could not be removed, by full path
};
// Removes the run folders and page files of a cache folder; nothing for
// any other path.
ClearOutcome clear(const QString& path);

} // namespace cache_folder

#endif
