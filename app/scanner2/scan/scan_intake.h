// The pages of a scan run between the device and the window: taken on the
// scan worker, written by the page write queue (to the page cache, to
// numbered files or into the open multi-page file), then announced to the
// window by queued signals in the order scanned. Pages that miss their file
// are kept for the page cache and counted.
//
// Threads: take() runs on the scan worker. The queue's threads encode pages
// side by side, then hand them on one at a time in scan order (the in-order
// steps), which name and write scan-into pages and announce every page. At
// the finish a thread of its own closes the open multi-page file. The rest
// is called on the GUI thread: takeLatestPage(), giveBack(), prepareCopies()
// and pagesReceived() at any time, everything else only between runs or once
// the queue has drained. The members say whose they are.
#ifndef NY_SCAN_INTAKE_H
#define NY_SCAN_INTAKE_H

#include "NyBase.h"
#include "NyImgFmt.h"
#include "aquireinto_save_param.h"
#include "page_stock.h"
#include "scan_rules.h"
#include "thread_opener.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class PageWriteQueue;

// What encodes a page for the open multi-page file beside others:
// NyImgFmt_EncodePage, or a test's stand-in that takes its time.
using PageEncoder = NyResult (*)(NyUInt, NyImage, const NyImgFmtSaveInfo*, NyImgFmtEncodedPage*);

// Every page's way through the intake and the window; off by default
// (QT_LOGGING_RULES="pelmorscan.scan.intake.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcScanIntake)

class ScanIntake : public QObject
{
    Q_OBJECT

public:
    // runId names the run's folder in the page cache.
    ScanIntake(const QString& runId, QObject* parent = nullptr);
    ~ScanIntake() override;

    // A new scan-into command: its scheme and running number; the page
    // counter, the blank batches and the open file start anew.
    void takeScheme(const AquireIntoSaveParam& param);
    // A run of this kind starts (also one continued from the last); an
    // insert scan writes temporary names, which the window renames after
    // the run.
    void beginRun(int scanType, bool insert);
    // The device took the run: copies for its pages are made ahead, the
    // size of the last run's pages.
    void prepareCopies() { m_stock.prepare(); }
    // What starts the closing thread of a multi-page file.
    void setThreadOpener(ThreadOpener opener) { m_openThread = opener; }
    // What encodes the pages of multi-page files, and on how many threads
    // beside each other (one fewer than the processors, at most three, by
    // default); called between runs.
    void setPageEncoder(PageEncoder encoder) { m_encodePage = encoder; }
    void setWriteThreads(int threads);

    // Scan worker: a page the device hands over and keeps.
    void take(NyImage devicePage);

    // The newest written page, which the caller then owns; null when none
    // came since the last call.
    NyImage takeLatestPage();
    // Any thread: a page the caller no longer needs, kept as a spare for the
    // run's next copies when it fits, else freed.
    void giveBack(NyImage page) { m_stock.giveBack(page); }
    // Pages the device handed over in the run.
    int pagesReceived() const { return m_received.load(); }
    // The folder of the page cache that holds this start's pages.
    QString runCacheFolder() const;

    // After the device ended the run: the pages still queued are written,
    // the open multi-page file is completed (on a thread of its own when
    // one starts), the pages that missed their files go to the page cache,
    // then runDrained().
    void finishRun();
    // The window goes: the same as finishRun(), at once; gives the files
    // completed meanwhile. The diagnostic log names every page that is on
    // disk nowhere.
    QStringList release();

signals:
    // A file of the run, written, in the order scanned.
    void pageWritten(const QString& fileName);
    // A page went into the open multi-page file.
    void pageToShow();
    // Every page of the run is in its file, in the page cache (keptInCache,
    // for scan-into runs not where they belong) or lost; startIndex is the
    // scheme's running number after the run.
    void runDrained(int startIndex, const QStringList& keptInCache, int lost);

private:
    // A page of the intake: a copy it owns, or (without memory for one) the
    // device's own page.
    struct Page
    {
        NyImage image = nullptr;
        // Its place among the pages the device handed over in the run.
        int number = 0;
        bool owned = false;
        // Set by the write, read by the in-order step after it.
        bool written = false;
        // The page for the open multi-page file, encoded beside others.
        NyImgFmtEncodedPage encoded = nullptr;
        // Where an owned copy goes back when the page is done with it.
        PageStock* stock = nullptr;
        Page() = default;
        ~Page();
        Page(const Page&) = delete;
        Page& operator=(const Page&) = delete;
    };
    struct UnwrittenPage
    {
        NyImage image = nullptr;
        int number = 0;
    };

    void queue(const std::shared_ptr<Page>& page);
    void replaceLatestPage(NyImage page);
    void showWrittenPage(Page& page);
    void keepUnwritten(const Page& page);
    QString cacheFileName(NyImage image) const;
    static bool writePage(NyImage image, NyUInt format, const NyImgFmtSaveInfo& record,
                          const QString& fileName);
    static bool writeCachePage(NyImage image, const QString& fileName);

    // Scan-into pages (scan_intake_files.cpp)
    NyImgFmtSaveInfo recordFor(NyUInt type) const;
    void encodeAhead(Page& page) const;
    void takeIntoScanInto(Page& page);
    QString scanIntoFileName(const QString& folder);
    void writePageFile(Page& page, NyUInt type, const NyImgFmtSaveInfo& record);
    void writeToMultiPageFile(Page& page, NyUInt type);
    void completeMultiPageFile();
    QString closeMultiPageFile();
    void reportLostMultiPageFile();

    // The end of a run (scan_intake_finish.cpp)
    bool closeMultiPageFileOnThread();
    static void closeWriterThreadFunc(NyThread thread, NyPointer param);
    void onMultiPageFileClosed();
    void reportDrained();
    QStringList cacheUnwrittenPages(int& lost);

    const QString m_runId;
    // Each locks for itself. The stock comes before the queue, whose pages
    // give their copies back to it.
    PageStock m_stock;
    std::unique_ptr<PageWriteQueue> m_writes;

    // Set by the GUI thread between runs; read during a run by the worker
    // and the queue's threads.
    int m_scanType = ScanType_None;
    bool m_insert = false;
    // The run's own copy of the scheme; during a run only its running
    // number changes, in the in-order steps.
    AquireIntoSaveParam m_param;
    // The format of the scheme's multi-page files.
    NyUInt m_multiPageFormat = NYIMGFMT_TYPE_UNSUPPORTED;
    // What encodes their pages on the queue's threads.
    PageEncoder m_encodePage = &NyImgFmt_EncodePage;

    // Counted by the worker, read by the GUI thread.
    std::atomic<int> m_received{0};

    // The in-order steps' during a run, the GUI thread's once the queue has
    // drained.
    BlankBatches m_batches;
    int m_pageCounter = 0;
    // The open multi-page file, its name and the numbers of its pages.
    NyImgFmtWriter m_writer = nullptr;
    QString m_fileName;
    std::vector<int> m_multiPageNumbers;
    // Pages that missed their file, for the page cache at the finish.
    std::vector<UnwrittenPage> m_unwrittenPages;
    int m_lostPages = 0;

    // Replaced by the in-order steps, taken by the GUI thread.
    std::mutex m_latestLock;
    NyImage m_latestPage = nullptr;

    // The finish's, on the GUI thread: what starts the closing thread, the
    // writer it hands to that thread and the thread, null while pages are
    // written; the thread's result is read after the thread has ended.
    ThreadOpener m_openThread = &NyBase_OpenThread;
    NyImgFmtWriter m_closingWriter = nullptr;
    NyThread m_closeWriterThread = nullptr;
    bool m_closedWriterWritten = false;
};

#endif
