/*
 * Works out what an export will write before any file is touched. pageCountsOf counts the pages of
 * each source file, isNumbered and pageFileName decide each page's name, and targetFiles lists
 * every target in page order. firstListedTarget and existingTargets test that list against files
 * already listed or already on disk, and checkFolder tests the target folder. The functions share
 * no state.
 */
#include "export_plan.h"

#include "NyImgFmt.h"
#include "std_string.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace export_plan {

int pageCountOf(const QString& fileName)
{
    NyImgFmtReader reader = nullptr;
    // A file the library cannot open counts as 0 pages, so it adds no targets.
    if (NyImgFmt_OpenImageReader(getStdString(fileName).c_str(), 0, &reader) != NYBASE_ERR_OK) {
        return 0;
    }
    NyUInt count = 0;
    NyImgFmt_GetImagePageCount(reader, &count);
    NyImgFmt_CloseImageReader(reader);
    return static_cast<int>(count);
}

std::vector<int> pageCountsOf(const QStringList& fileNames)
{
    std::vector<int> counts;
    counts.reserve(static_cast<size_t>(fileNames.size()));
    for (const QString& name : fileNames) {
        counts.push_back(pageCountOf(name));
    }
    return counts;
}

bool isNumbered(int fileCount, int firstFilePages)
{
    // Example: one file of one page gives false, so the plain name is used. One file of 3 pages,
    // or two files of 1 page each, gives true.
    return !(fileCount == 1 && firstFilePages <= 1);
}

QString pageFileName(const Target& target, bool numbered, int n)
{
    if (!numbered) {
        return documentFileName(target);
    }
    // n is 0-based but the number in the name is 1-based and padded to three digits: n = 0 gives
    // name001 and n = 41 gives name042. From n = 999 on, the number has four digits.
    return target.folder + target.name + QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0')) +
           target.extension;
}

QString documentFileName(const Target& target)
{
    return target.folder + target.name + target.extension;
}

QStringList targetFiles(const Target& target, bool multiPage, const std::vector<int>& pageCounts)
{
    if (multiPage) {
        return {documentFileName(target)};
    }
    const int fileCount = static_cast<int>(pageCounts.size());
    // With no files, firstFilePages is 0 and numbering is on, but total is 0, so the list comes
    // back empty.
    const bool numbered = isNumbered(fileCount, fileCount > 0 ? pageCounts.front() : 0);
    int total = 0;
    for (const int count : pageCounts) {
        total += count;
    }
    QStringList targets;
    // Example: page counts {2, 3} give a total of 5 and the targets name001 to name005.
    for (int n = 0; n < total; ++n) {
        targets << pageFileName(target, numbered, n);
    }
    return targets;
}

QString firstListedTarget(const QStringList& targets, const QStringList& listed)
{
    QSet<QString> names;
    QSet<QString> files;
    for (const QString& name : listed) {
        // Builds two sets: the names as getStdFileName gives them, and the canonical paths of
        // listed files that exist. canonicalFilePath is empty for a missing file, which is why
        // empty paths are skipped.
        names.insert(getStdFileName(name));
        const QString canonical = QFileInfo(name).canonicalFilePath();
        if (!canonical.isEmpty()) {
            files.insert(canonical);
        }
    }
    for (const QString& target : targets) {
        const QString canonical = QFileInfo(target).canonicalFilePath();
        // A target matches by name, or, if it exists, as the same file on disk under another path.
        // The first match in target order wins.
        if (names.contains(getStdFileName(target)) ||
            (!canonical.isEmpty() && files.contains(canonical))) {
            return target;
        }
    }
    return QString();
}

QStringList existingTargets(const QStringList& targets)
{
    QStringList existing;
    for (const QString& target : targets) {
        if (QFileInfo::exists(target)) {
            existing << target;
        }
    }
    return existing;
}

NyResult checkFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // An empty, relative or non-directory path all give the same code.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !info.isDir()) {
        return NYBASE_ERR_FILENOTEXIST;
    }
    return info.isWritable() ? NYBASE_ERR_OK : NYBASE_ERR_ACCESSDENIED;
}

} // namespace export_plan
