// The cache dialog's class. For now it holds only the page-cache location,
// which the thumbnail list and the main window read without the dialog.
#ifndef NY_DIALOG_CLRCACHE_H
#define NY_DIALOG_CLRCACHE_H

#include <QString>

class Dialog_ClrCache
{
public:
    // The folder below which scanned pages are cached: key cachePath of
    // section "save", by default <documents>/<process name>/Cache/. Not
    // created here.
    static QString getCachePath();
};

#endif
