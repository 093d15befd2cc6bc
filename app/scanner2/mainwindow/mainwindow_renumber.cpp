// Names of scan-into files that follow the list: an insert scan's pages get
// their final names when the scanning ends, and files moved in the list
// take the names in list order. A rename that fails leaves that file under
// its old name in both the list and the scan-into names.
#include "mainwindow.h"

#include "aquireinto_store.h"
#include "nyimgthumb.h"
#include "scan_rules.h"
#include "std_string.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr NyUInt kNameCapacity = 256;

struct NameParts
{
    QString folder; // ends in "/"
    QString base;   // without folder and suffix
    QString suffix; // without the dot
};

NameParts partsOf(const QString& fileName)
{
    const std::string name = getStdString(fileName);
    char folder[kNameCapacity] = {};
    char file[kNameCapacity] = {};
    char base[kNameCapacity] = {};
    char suffix[kNameCapacity] = {};
    NyBase_GetFilePath(name.c_str(), folder, kNameCapacity);
    NyBase_GetFileName(name.c_str(), file, kNameCapacity);
    NyBase_GetFilePrefix(file, base, kNameCapacity);
    NyBase_GetFileSuffix(name.c_str(), suffix, kNameCapacity);
    return {QString::fromUtf8(folder), QString::fromUtf8(base), QString::fromUtf8(suffix)};
}

QString temporaryNameFor(const QString& fileName)
{
    const NameParts parts = partsOf(fileName);
    return unusedFileName(parts.folder, parts.suffix);
}

} // namespace

// The number is kept for the scheme of scan-into runs only: a cache run has
// no number of its own to store.
void MainWindow::storeStartIndex()
{
    if (m_saveParam.startIndex >= 0) {
        saveAquireIntoStartIndex(m_acquireIntoCfg->currentText(), m_saveParam.startIndex);
    }
}

// The list follows only a file that was really renamed.
bool MainWindow::renameListed(const QString& from, const QString& to)
{
    if (!QFile::rename(from, to)) {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "MainWindow::renameListed: %s was not renamed",
                         getStdString(from).c_str());
        return false;
    }
    if (m_thumb->updateItem(from, to, false) != NYBASE_ERR_OK) {
        QFile::rename(to, from);
        return false;
    }
    return true;
}

// Renames the scan-into files at and after `first` in list order to
// temporary names and gives back their base names, which are free now.
QStringList MainWindow::setAsideScanIntoFiles(int first, QStringList& temporaries)
{
    QStringList freed;
    int count = 0;
    m_thumb->getItemCount(&count);
    for (int i = first; i < count; ++i) {
        QString name;
        m_thumb->getItemFileName(i, name);
        if (!m_scanIntoFiles.contains(name)) {
            continue;
        }
        const QString temporary = temporaryNameFor(name);
        if (!renameListed(name, temporary)) {
            continue;
        }
        m_scanIntoFiles.removeOne(name);
        freed.append(partsOf(name).base);
        temporaries.append(getStdFileName(temporary));
    }
    return freed;
}

// Each temporary file takes the first free name of `names` in its own
// folder with its own suffix, then numbered names from the running number.
void MainWindow::giveFinalNames(const QStringList& temporaries, QStringList names,
                                bool storeEveryRaise)
{
    for (const QString& temporary : temporaries) {
        const NameParts parts = partsOf(temporary);
        QString target;
        while (!names.isEmpty() && target.isEmpty()) {
            const QString candidate =
                parts.folder + names.takeFirst() + QStringLiteral(".") + parts.suffix;
            if (!QFileInfo(candidate).isFile()) {
                target = candidate;
            }
        }
        if (target.isEmpty()) {
            const auto numbered = [&] {
                return numberedFileName(parts.folder, m_saveParam.namePrefix,
                                        m_saveParam.startIndex, m_saveParam.digits, parts.suffix);
            };
            while (QFileInfo(numbered()).isFile()) {
                ++m_saveParam.startIndex;
                if (storeEveryRaise) {
                    storeStartIndex();
                }
            }
            target = numbered();
            ++m_saveParam.startIndex;
        }
        target = getStdFileName(target);
        m_scanIntoFiles.append(renameListed(temporary, target) ? target : temporary);
    }
}

void MainWindow::renumberInsertedFiles()
{
    QStringList temporaries = m_insertFiles;
    const QStringList freed = setAsideScanIntoFiles(m_scanInsertPos, temporaries);
    m_insertFiles.clear();
    giveFinalNames(temporaries, freed, false);
    storeStartIndex();
}

void MainWindow::updateLocalFileName()
{
    if (m_isScanning || m_scanIntoFiles.isEmpty()) {
        return;
    }
    QStringList bases;
    int count = 0;
    m_thumb->getItemCount(&count);
    for (int i = 0; i < count; ++i) {
        QString name;
        m_thumb->getItemFileName(i, name);
        if (m_scanIntoFiles.contains(name)) {
            bases.append(partsOf(name).base);
        }
    }
    QStringList sorted = bases;
    std::sort(sorted.begin(), sorted.end(), Greater);
    if (sorted == bases) {
        return;
    }
    QStringList temporaries;
    setAsideScanIntoFiles(0, temporaries);
    giveFinalNames(temporaries, sorted, true);
    storeStartIndex();
}
