// Files the operator brings into the page list: the ones whose first page
// cannot be read are kept out and named, instead of joining the list as
// empty items.
#ifndef NY_READABLE_FILES_H
#define NY_READABLE_FILES_H

#include <QStringList>

#include <functional>
#include <optional>

class QWidget;
class StoppableRead;

namespace readable_files {

struct Split
{
    QStringList kept;       // in the given order
    QStringList unreadable; // in the given order
};

// Told the number of files checked so far after each one; false stops the
// check.
using Progress = std::function<bool(int checked)>;

// A file counts as unreadable when it is a regular file of a format the list
// takes whose first page does not load. Everything else is kept: the list
// itself reports folders, missing files and foreign formats. The files are
// opened through stoppable, when given, whose stop also ends a page being
// drawn.
Split split(const QStringList& fileNames, const Progress& progress = {},
            StoppableRead* stoppable = nullptr);

// As split, on a thread of its own, so that the window stays painted; until
// it ends nothing but its dialog takes the operator's input. A check that
// takes longer than a moment shows that modal progress dialog with
// labelText, whose cancelText button ends the wait and the check at once,
// also inside a large file. Empty after a cancel.
std::optional<Split> splitShowingProgress(const QStringList& fileNames, QWidget* parent,
                                          const QString& labelText, const QString& cancelText);

} // namespace readable_files

#endif
