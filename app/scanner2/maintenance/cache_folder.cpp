/*
 * Measures a cache folder and clears from it only the entries the program created. size and
 * fileCount walk visible, non-link entries recursively. clear and holdsPages share ownEntries,
 * which picks the top-level run folders and page files named by a lowercase UUID. removeTree then
 * deletes each of those entries depth-first, collecting counts and failures into one ClearOutcome.
 * sizeText turns a byte count into the scaled number, unit index and grouped digits that the
 * dialog shows.
 */
#include "cache_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace cache_folder {

namespace {

// Index of the last unit sizeText scales to; larger sizes stay in that unit.
constexpr int kLargestUnit = 3;
constexpr double kUnitStep = 1024.0;

const QRegularExpression& uuidPattern()
{
    // Built once on first use. The pattern is anchored and lowercase only, so an uppercase UUID
    // does not match.
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return pattern;
}

QFileInfoList visibleEntries(const QString& path, QDir::Filters kind)
{
    // Without QDir::Hidden, hidden entries are left out of both size and count.
    return QDir(path).entryInfoList(kind | QDir::NoDotAndDotDot | QDir::NoSymLinks);
}

// Every entry, hidden ones and links included, so that a run folder goes
// whole; a link is removed, never followed.
void removeTree(const QFileInfo& entry, ClearOutcome& outcome)
{
    if (entry.isDir() && !entry.isSymLink()) {
        // Children go first so the folder is empty when rmdir is tried. A child that cannot be
        // removed keeps its parent in place too, and both paths end up in failed.
        const QFileInfoList children = QDir(entry.absoluteFilePath())
                                           .entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& child : children) {
            removeTree(child, outcome);
        }
        if (QDir().rmdir(entry.absoluteFilePath())) {
            ++outcome.removed;
        } else {
            outcome.failed << entry.absoluteFilePath();
        }
        return;
    }
    // Plain files and links, including links to folders, are removed here without touching what a
    // link points to.
    if (QFile::remove(entry.absoluteFilePath())) {
        ++outcome.removed;
    } else {
        outcome.failed << entry.absoluteFilePath();
    }
}

QFileInfoList ownEntries(const QString& path)
{
    QFileInfoList own;
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Only top-level entries are tested, and a link never counts, whatever its name.
        const bool runFolder =
            entry.isDir() && !entry.isSymLink() && isRunFolderName(entry.fileName());
        const bool pageFile =
            entry.isFile() && !entry.isSymLink() && isPageFileName(entry.fileName());
        if (runFolder || pageFile) {
            own << entry;
        }
    }
    return own;
}

} // namespace

qint64 size(const QString& path)
{
    qint64 total = 0;
    for (const QFileInfo& file : visibleEntries(path, QDir::Files)) {
        total += file.size();
    }
    for (const QFileInfo& folder : visibleEntries(path, QDir::Dirs)) {
        total += size(path + QDir::separator() + folder.fileName());
    }
    return total;
}

int fileCount(const QString& path)
{
    int count = visibleEntries(path, QDir::Files).size();
    for (const QFileInfo& folder : visibleEntries(path, QDir::Dirs)) {
        count += fileCount(path + QDir::separator() + folder.fileName());
    }
    return count;
}

SizeText sizeText(qint64 bytes)
{
    double x = static_cast<double>(bytes);
    int unit = 0;
    // Scaling happens only above 1024, so exactly 1024 bytes stays "1024.00" in unit 0. 1536000
    // bytes becomes 1500 KB, then 1.46 MB with unit 2.
    while (x > kUnitStep && unit < kLargestUnit) {
        x /= kUnitStep;
        ++unit;
    }
    QString digits = QString::number(bytes);
    // Commas go in every three digits from the right, stopping before the first digit or the minus
    // sign: 1536000 gives 1,536,000 and -123456 gives -123,456.
    for (int i = digits.size() - 3; i > (digits.startsWith(QLatin1Char('-')) ? 1 : 0); i -= 3) {
        digits.insert(i, QLatin1Char(','));
    }
    return SizeText{QString::number(x, 'f', 2), unit, digits};
}

QString withCacheFolder(const QString& chosen)
{
    QString folder = chosen;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    if (!folder.endsWith(QLatin1String("Cache/"), Qt::CaseInsensitive)) {
        folder += QLatin1String("Cache/");
    }
    return folder;
}

bool isCacheFolder(const QString& path)
{
    return path.endsWith(QLatin1String("Cache/")) || path.endsWith(QLatin1String("Cache\\"));
}

bool isRunFolderName(const QString& name)
{
    return uuidPattern().match(name).hasMatch();
}

bool isPageFileName(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = name.mid(dot + 1);
    // dot > 0 rejects names with no dot or only a leading one. The suffix is compared in lowercase
    // only, so ".JPG" does not match.
    return dot > 0 && (suffix == QLatin1String("jpg") || suffix == QLatin1String("bmp")) &&
           isRunFolderName(name.left(dot));
}

bool holdsPages(const QString& path)
{
    return !ownEntries(path).isEmpty();
}

ClearOutcome clear(const QString& path)
{
    ClearOutcome outcome;
    // Any other path yields zero removed and no failures.
    if (!isCacheFolder(path)) {
        return outcome;
    }
    for (const QFileInfo& entry : ownEntries(path)) {
        removeTree(entry, outcome);
    }
    return outcome;
}

} // namespace cache_folder
