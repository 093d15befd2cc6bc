// The end of a run's intake: the queue drains, the open multi-page file is
// completed, and the pages that missed their files go to the page cache.
#include "scan_intake.h"

#include "page_write_queue.h"
#include "std_string.h"

#include <malloc.h>

#include <utility>

void ScanIntake::finishRun()
{
    // Pages still being written come first; the queue's last thread hands
    // the finish back to this one.
    if (m_writes->whenIdle([this] {
            QMetaObject::invokeMethod(this, &ScanIntake::finishRun, Qt::QueuedConnection);
        })) {
        return;
    }
    NyBase_DestroyImage(takeLatestPage());
    m_stock.clear();
    if (m_writer != nullptr && closeMultiPageFileOnThread()) {
        return;
    }
    if (m_writer != nullptr) {
        completeMultiPageFile();
    }
    reportDrained();
}

// A multi-page file is written out when its writer closes, which for a long
// run takes seconds: a thread of its own closes it, and the finish goes on
// when the thread reports.
bool ScanIntake::closeMultiPageFileOnThread()
{
    m_closingWriter = std::exchange(m_writer, nullptr);
    if (m_openThread(&ScanIntake::closeWriterThreadFunc, this, &m_closeWriterThread) ==
        NYBASE_ERR_OK) {
        return true;
    }
    m_writer = std::exchange(m_closingWriter, nullptr);
    m_closeWriterThread = nullptr;
    return false;
}

// The memory a long run's pages and document held goes back to the system
// once the file is complete, instead of staying with the process.
void ScanIntake::closeWriterThreadFunc(NyThread, NyPointer param)
{
    auto* intake = static_cast<ScanIntake*>(param);
    intake->m_closedWriterWritten =
        NyImgFmt_CloseImageWriter(intake->m_closingWriter) == NYBASE_ERR_OK;
    malloc_trim(0);
    QMetaObject::invokeMethod(intake, &ScanIntake::onMultiPageFileClosed, Qt::QueuedConnection);
}

void ScanIntake::onMultiPageFileClosed()
{
    completeMultiPageFile();
    reportDrained();
}

void ScanIntake::reportDrained()
{
    int lost = std::exchange(m_lostPages, 0);
    const QStringList kept = cacheUnwrittenPages(lost);
    emit runDrained(m_param.startIndex, kept, lost);
}

// The pages kept for a later write go to the page cache; gives their files
// and counts those that could not be written there either.
QStringList ScanIntake::cacheUnwrittenPages(int& lost)
{
    QStringList kept;
    for (const UnwrittenPage& page : m_unwrittenPages) {
        const QString fileName = cacheFileName(page.image);
        if (writeCachePage(page.image, fileName)) {
            kept << fileName;
            NyBase_WriteInfo(NYBASE_INFOTYPE_WARNING, "ScanIntake: page %d is kept as %s",
                             page.number, getStdString(fileName).c_str());
        } else {
            ++lost;
            NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "ScanIntake: page %d is lost", page.number);
        }
        NyBase_DestroyImage(page.image);
    }
    m_unwrittenPages.clear();
    return kept;
}

// The device is already closed, so the worker has ended: the pages given to
// the queue are written, the open file is completed, and the pages that
// missed their files go to the page cache.
QStringList ScanIntake::release()
{
    m_writes->waitUntilIdle();
    QStringList completed;
    if (m_writer != nullptr || m_closeWriterThread != nullptr) {
        const QString completedFile = closeMultiPageFile();
        if (!completedFile.isEmpty()) {
            completed << completedFile;
        }
    }
    NyBase_DestroyImage(takeLatestPage());
    m_stock.clear();
    int lost = 0;
    cacheUnwrittenPages(lost);
    return completed;
}
