// The list of files that the log and cache dialogs could not remove or
// copy, as their message boxes show it.
#ifndef NY_REMOVAL_REPORT_H
#define NY_REMOVAL_REPORT_H

#include <QStringList>

// "These files could not be removed:" and the paths, at most ten of them,
// then how many more there are.
QString notRemovedText(const QStringList& paths);
QString notCopiedText(const QStringList& paths);

#endif
