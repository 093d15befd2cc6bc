// Where scanned pages are cached. The cache dialog of the program offers it
// as Dialog_ClrCache::getCachePath(); the thumbnail list and the main window
// read it here.
#ifndef NY_PAGE_CACHE_PATH_H
#define NY_PAGE_CACHE_PATH_H

#include <QString>

// The folder below which scanned pages are cached: key cachePath of section
// "save", by default <documents>/<process name>/Cache/. Not created here.
QString pageCachePath();

#endif
