// Files the operator brings into the page list: the ones whose first page
// cannot be read are kept out and named, instead of joining the list as
// empty items.
#ifndef NY_READABLE_FILES_H
#define NY_READABLE_FILES_H

#include <QStringList>

namespace readable_files {

struct Split
{
    QStringList kept;       // in the given order
    QStringList unreadable; // in the given order
};

// A file counts as unreadable when it is a regular file of a format the list
// takes whose first page does not load. Everything else is kept: the list
// itself reports folders, missing files and foreign formats.
Split split(const QStringList& fileNames);

} // namespace readable_files

#endif
