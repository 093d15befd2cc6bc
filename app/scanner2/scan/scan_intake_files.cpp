// Pages of a scan-into run, in scan order on a thread of the page write
// queue: the odd/even filter, the destination file (numbered, or temporary
// for an insert scan) in the scheme's folder (dated by the window) and its
// blank-batch and colour folders, or the open multi-page file, for which
// the page was encoded beforehand, beside others.
#include "scan_intake.h"

#include "std_string.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

// OCR runs write TIFF, which the OCR thread reads back. Read beside the
// in-order steps, which change only the running number.
NyImgFmtSaveInfo ScanIntake::recordFor(NyUInt type) const
{
    if (m_param.isOcr) {
        return {100, 1, 100};
    }
    return {static_cast<NyUInt>(m_param.jpegQuality),
            tiffCompressionFor(type, m_param.tiffCompressionBW, m_param.tiffCompression),
            static_cast<NyUInt>(m_param.tiffQuality)};
}

// A format whose writer encodes its pages itself leaves the page as it is.
void ScanIntake::encodeAhead(Page& page) const
{
    const NyImgFmtSaveInfo record = recordFor(imageTypeOf(page.image));
    if (m_encodePage(m_multiPageFormat, page.image, &record, &page.encoded) != NYBASE_ERR_OK) {
        page.encoded = nullptr;
    }
}

void ScanIntake::takeIntoScanInto(Page& page)
{
    ++m_pageCounter;
    if (!evenOddKeeps(m_param.evenOdd, m_pageCounter)) {
        return;
    }
    const NyUInt type = imageTypeOf(page.image);
    if (m_param.isSaveAsMultiPage) {
        writeToMultiPageFile(page, type);
    } else {
        writePageFile(page, type, recordFor(type));
    }
}

// A numbered name that no file has yet, or a temporary one for an insert
// scan, which gets its final name when the scanning ends.
QString ScanIntake::scanIntoFileName(const QString& folder)
{
    if (m_insert) {
        return unusedFileName(m_param.savePath, m_param.extension);
    }
    for (;;) {
        QString name = getStdFileName(numberedFileName(
            folder, m_param.namePrefix, m_param.startIndex, m_param.digits, m_param.extension));
        if (!QFileInfo(name).isFile()) {
            return name;
        }
        ++m_param.startIndex;
    }
}

// A written page goes on to the view before the GUI thread hears of it.
void ScanIntake::writePageFile(Page& page, NyUInt type, const NyImgFmtSaveInfo& record)
{
    QString folder = m_param.savePath;
    if (m_param.subFolderByBlank) {
        folder = getStdFileName(
            folder + QStringLiteral("batch%1/").arg(m_batches.batchOf(pageIsBlank(page.image))));
    }
    if (m_param.subFolderByColor) {
        // The folder's name is the window's text, in the operator's language.
        folder = getStdFileName(
            folder + QCoreApplication::translate("MainWindow", colourFolderSource(type)) +
            QStringLiteral("/"));
    }
    NyBase_CreateDir(getStdString(folder).c_str());
    const QString fileName = scanIntoFileName(folder);
    const NyUInt format = m_param.isOcr ? NYIMGFMT_TYPE_TIFF : 0;
    if (!writePage(page.image, format, record, fileName)) {
        keepUnwritten(page);
        return;
    }
    showWrittenPage(page);
    emit pageWritten(fileName);
    if (!m_insert) {
        ++m_param.startIndex;
    }
}

void ScanIntake::writeToMultiPageFile(Page& page, NyUInt type)
{
    if (m_writer == nullptr) {
        NyBase_CreateDir(getStdString(m_param.savePath).c_str());
        const QString name = scanIntoFileName(m_param.savePath);
        if (NyImgFmt_OpenImageWriter(getStdString(name).c_str(), m_multiPageFormat, &m_writer) !=
            NYBASE_ERR_OK) {
            m_writer = nullptr;
            keepUnwritten(page);
            return;
        }
        m_fileName = name;
    }
    const NyImgFmtSaveInfo record = recordFor(type);
    const NyResult added = page.encoded != nullptr
                               ? NyImgFmt_SaveEncodedPageToWriter(m_writer, page.encoded)
                               : NyImgFmt_SaveImageToWriter(m_writer, page.image, &record);
    if (added != NYBASE_ERR_OK) {
        keepUnwritten(page);
        return;
    }
    m_multiPageNumbers.push_back(page.number);
    showWrittenPage(page);
    if (m_param.multiPagesType == 1 &&
        m_multiPageNumbers.size() == static_cast<size_t>(m_param.multiPages)) {
        completeMultiPageFile();
    } else {
        emit pageToShow();
    }
}

// On the queue after the file's last page, or at the finish.
void ScanIntake::completeMultiPageFile()
{
    const QString completed = closeMultiPageFile();
    if (!completed.isEmpty()) {
        emit pageWritten(completed);
    }
}

// The open multi-page file, closed here or by the finish's thread, which
// this joins: gives the file's name when it was written; a file that cannot
// be completed loses its pages, which the finish reports.
QString ScanIntake::closeMultiPageFile()
{
    bool written = false;
    if (m_closeWriterThread != nullptr) {
        NyBase_CloseThread(std::exchange(m_closeWriterThread, nullptr));
        m_closingWriter = nullptr;
        written = m_closedWriterWritten;
    } else {
        written = NyImgFmt_CloseImageWriter(std::exchange(m_writer, nullptr)) == NYBASE_ERR_OK;
    }
    QString completed;
    if (written) {
        completed = m_fileName;
        if (!m_insert) {
            ++m_param.startIndex;
        }
    } else {
        reportLostMultiPageFile();
    }
    m_fileName.clear();
    m_multiPageNumbers.clear();
    return completed;
}

void ScanIntake::reportLostMultiPageFile()
{
    QString numbers;
    for (const int number : m_multiPageNumbers) {
        numbers += QLatin1Char(' ') + QString::number(number);
    }
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "ScanIntake: %s was not written; its pages are lost:%s",
                     getStdString(m_fileName).c_str(), numbers.toUtf8().constData());
    m_lostPages += static_cast<int>(m_multiPageNumbers.size());
}
