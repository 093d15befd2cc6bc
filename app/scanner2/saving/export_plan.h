// What an export will write, worked out before the first byte is written:
// its targets, in page order, and the checks made on them.
#ifndef NY_EXPORT_PLAN_H
#define NY_EXPORT_PLAN_H

#include "NyBase.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace export_plan {

// Where and under which name an export writes.
struct Target
{
    QString folder; // ends in '/'
    QString name;   // base name without the extension
    QString extension;
};

// Pages of each file as the image-file library counts them (0 for a file
// that does not open).
int pageCountOf(const QString& fileName);
std::vector<int> pageCountsOf(const QStringList& fileNames);

// One file per page is numbered (name001, name002, ...) unless the export
// is a single file of at most one page, which takes the name itself.
bool isNumbered(int fileCount, int firstFilePages);
// The file of the page with the 0-based running number n.
QString pageFileName(const Target& target, bool numbered, int n);
// The whole file of a multi-page export.
QString documentFileName(const Target& target);

// Every file the export writes, in order.
QStringList targetFiles(const Target& target, bool multiPage, const std::vector<int>& pageCounts);

// The first target that names a listed file (by name, or the same file on
// disk through another name); empty when none does.
QString firstListedTarget(const QStringList& targets, const QStringList& listed);
QStringList existingTargets(const QStringList& targets);

// Whether files can be written into the folder: 0, 9 when the name is
// empty, relative or no existing folder, 4 when it may not be written.
NyResult checkFolder(const QString& folder);

} // namespace export_plan

#endif
