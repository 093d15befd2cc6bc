// Pages of a scan-into run, in scan order on a thread of the page write
// queue: the odd/even filter, the destination file (numbered, or temporary
// for an insert scan) in its date, blank-page and colour folders, or the
// open multi-page file.
#include "mainwindow.h"

#include "scan_rules.h"
#include "std_string.h"

#include <QFileInfo>

void MainWindow::takeIntoScanInto(IntakePage& page)
{
    ++m_scanPageCounter;
    if (!evenOddKeeps(m_saveParam.evenOdd, m_scanPageCounter)) {
        return;
    }
    const NyUInt type = imageTypeOf(page.image);
    // OCR runs write TIFF, which the OCR thread reads back.
    const NyImgFmtSaveInfo record =
        m_saveParam.isOcr ? NyImgFmtSaveInfo{100, 1, 100}
                          : NyImgFmtSaveInfo{static_cast<NyUInt>(m_saveParam.jpegQuality),
                                             tiffCompressionFor(type, m_saveParam.tiffCompressionBW,
                                                                m_saveParam.tiffCompression),
                                             static_cast<NyUInt>(m_saveParam.tiffQuality)};
    if (m_saveParam.isSaveAsMultiPage) {
        writeToMultiPageFile(page, record);
    } else {
        writePageFile(page, type, record);
    }
}

// A numbered name that no file has yet, or a temporary one for an insert
// scan, which gets its final name when the scanning ends.
QString MainWindow::scanIntoFileName(const QString& folder)
{
    if (m_scanInsertPos != -1) {
        return getStdFileName(m_saveParam.savePath + newUuidText() + QStringLiteral(".") +
                              m_saveParam.extension);
    }
    for (;;) {
        QString name =
            getStdFileName(numberedFileName(folder, m_saveParam.namePrefix, m_saveParam.startIndex,
                                            m_saveParam.digits, m_saveParam.extension));
        if (!QFileInfo(name).isFile()) {
            return name;
        }
        ++m_saveParam.startIndex;
    }
}

// A written page goes on to the view before the GUI thread hears of it.
void MainWindow::writePageFile(IntakePage& page, NyUInt type, const NyImgFmtSaveInfo& record)
{
    QString folder = m_saveParam.savePath;
    if (m_saveParam.subFolderByBlank) {
        folder = getStdFileName(
            folder +
            QStringLiteral("batch%1/").arg(m_scanBatches.batchOf(pageIsBlank(page.image))));
    }
    if (m_saveParam.subFolderByColor) {
        folder = getStdFileName(folder + tr(colourFolderSource(type)) + QStringLiteral("/"));
    }
    NyBase_CreateDir(getStdString(folder).c_str());
    m_scanFileName = scanIntoFileName(folder);
    const NyUInt format = m_saveParam.isOcr ? NYIMGFMT_TYPE_TIFF : 0;
    if (NyImgFmt_SaveImage(page.image, format, &record, getStdString(m_scanFileName).c_str()) ==
        NYBASE_ERR_OK) {
        showWrittenPage(page);
        emit post_new_image(m_scanFileName);
        if (m_scanInsertPos == -1) {
            ++m_saveParam.startIndex;
        }
    } else {
        keepUnwritten(page);
    }
    m_scanFileName.clear();
}

void MainWindow::writeToMultiPageFile(IntakePage& page, const NyImgFmtSaveInfo& record)
{
    if (m_scanImgFmtWriter == nullptr) {
        NyBase_CreateDir(getStdString(m_saveParam.savePath).c_str());
        const QString name = scanIntoFileName(m_saveParam.savePath);
        const NyUInt format = m_saveParam.isOcr ? NYIMGFMT_TYPE_TIFF : 0;
        if (NyImgFmt_OpenImageWriter(getStdString(name).c_str(), format, &m_scanImgFmtWriter) !=
            NYBASE_ERR_OK) {
            m_scanImgFmtWriter = nullptr;
            keepUnwritten(page);
            return;
        }
        m_scanFileName = name;
    }
    if (NyImgFmt_SaveImageToWriter(m_scanImgFmtWriter, page.image, &record) != NYBASE_ERR_OK) {
        keepUnwritten(page);
        return;
    }
    m_scanMultiPageNumbers.push_back(page.number);
    showWrittenPage(page);
    if (m_saveParam.multiPagesType == 1 &&
        m_scanMultiPageNumbers.size() == static_cast<size_t>(m_saveParam.multiPages)) {
        completeMultiPageFile();
    } else {
        emit preview_image();
    }
}

// On the worker after the file's last page, or at the finish when no thread
// could close it, where the file joins the list at once.
void MainWindow::completeMultiPageFile()
{
    const bool written = NyImgFmt_CloseImageWriter(m_scanImgFmtWriter) == NYBASE_ERR_OK;
    m_scanImgFmtWriter = nullptr;
    takeCompletedMultiPageFile(written);
}

// A file that cannot be completed loses its pages, which the finish
// reports.
void MainWindow::takeCompletedMultiPageFile(bool written)
{
    if (written) {
        emit post_new_image(m_scanFileName);
        if (m_scanInsertPos == -1) {
            ++m_saveParam.startIndex;
        }
    } else {
        reportLostMultiPageFile();
    }
    m_scanFileName.clear();
    m_scanMultiPageNumbers.clear();
}

void MainWindow::reportLostMultiPageFile()
{
    QString numbers;
    for (const int number : m_scanMultiPageNumbers) {
        numbers += QLatin1Char(' ') + QString::number(number);
    }
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR,
                     "MainWindow::reportLostMultiPageFile: %s was not written; its pages are "
                     "lost:%s",
                     getStdString(m_scanFileName).c_str(), numbers.toUtf8().constData());
    m_lostPages += static_cast<int>(m_scanMultiPageNumbers.size());
}
