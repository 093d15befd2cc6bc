#include "scan_intake.h"

#include "page_cache_path.h"
#include "page_write_queue.h"
#include "std_string.h"

#include <QThread>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcScanIntake, "pelmorscan.scan.intake", QtWarningMsg)

namespace {

// Pages a run encodes at once, and pages it holds: a page of A4 colour at
// 300 dpi takes about 26 MB. One processor is left to the window and the
// scan worker.
constexpr int kMostWriters = 3;
constexpr size_t kPagesHeld = 3;
// Copies made ahead for the worker's next pages.
constexpr size_t kSparePages = 3;

// Pages kept in memory for a later write: a full disk must not fill the
// memory as well.
constexpr size_t kMaxUnwrittenPages = 16;

// Pages of the page cache: JPEG at full quality, black-and-white as BMP.
constexpr NyImgFmtSaveInfo kCacheRecord{100, 5, 0};

double secondsSince(uint64_t start)
{
    uint64_t now = 0;
    double seconds = 0;
    NyBase_GetTickCount(&now);
    NyBase_GetIntervalSeconds(start, now, &seconds);
    return seconds;
}

} // namespace

ScanIntake::ScanIntake(const QString& runId, QObject* parent)
    : QObject(parent), m_runId(runId), m_stock(kSparePages),
      m_writes(std::make_unique<PageWriteQueue>(
          std::clamp(QThread::idealThreadCount() - 1, 1, kMostWriters), kPagesHeld))
{
    m_param.startIndex = -1;
}

ScanIntake::~ScanIntake()
{
    release();
}

void ScanIntake::setWriteThreads(int threads)
{
    m_writes = std::make_unique<PageWriteQueue>(threads, kPagesHeld);
}

ScanIntake::Page::~Page()
{
    if (owned) {
        stock->giveBack(image);
    }
    if (encoded != nullptr) {
        NyImgFmt_DestroyEncodedPage(encoded);
    }
}

void ScanIntake::takeScheme(const AquireIntoSaveParam& param)
{
    m_param = param;
    m_multiPageFormat = NYIMGFMT_TYPE_UNSUPPORTED;
    if (m_param.isOcr) {
        m_multiPageFormat = NYIMGFMT_TYPE_TIFF;
    } else {
        NyImgFmt_GetImgFmtTypeFromFileName(
            getStdString(QStringLiteral("page.") + m_param.extension).c_str(), &m_multiPageFormat);
    }
    m_batches = BlankBatches{};
    m_pageCounter = 0;
    m_multiPageNumbers.clear();
}

void ScanIntake::beginRun(int scanType, bool insert)
{
    m_scanType = scanType;
    m_insert = insert;
    m_received = 0;
}

void ScanIntake::take(NyImage devicePage)
{
    const int number = ++m_received;
    uint64_t start = 0;
    NyBase_GetTickCount(&start);
    qCDebug(lcScanIntake, "take start, page %d", number);
    auto page = std::make_shared<Page>();
    page->number = number;
    page->stock = &m_stock;
    page->image = m_stock.copyOf(devicePage);
    page->owned = page->image != nullptr;
    if (!page->owned) {
        page->image = devicePage;
    }
    queue(page);
    if (!page->owned) {
        // No memory for a copy: the device's own page is taken in before the
        // worker goes on, which frees it.
        m_writes->waitUntilIdle();
    }
    qCDebug(lcScanIntake, "take end, page %d, seconds=%f", number, secondsSince(start));
}

// Cache pages are encoded side by side; a scan-into page's name, number and
// file depend on the pages before it, so its intake runs in order, after the
// page for a multi-page file has been encoded beside others.
void ScanIntake::queue(const std::shared_ptr<Page>& page)
{
    if (isScanIntoRun(m_scanType) && m_param.isSaveAsMultiPage) {
        m_writes->submit([this, page] { encodeAhead(*page); },
                         [this, page] { takeIntoScanInto(*page); });
        return;
    }
    if (isScanIntoRun(m_scanType)) {
        m_writes->submit(nullptr, [this, page] { takeIntoScanInto(*page); });
        return;
    }
    const QString fileName = cacheFileName(page->image);
    m_writes->submit([page, fileName] { page->written = writeCachePage(page->image, fileName); },
                     [this, page, fileName] {
                         if (!page->written) {
                             keepUnwritten(*page);
                         }
                         showWrittenPage(*page);
                         if (page->written) {
                             emit pageWritten(fileName);
                         }
                     });
}

NyImage ScanIntake::takeLatestPage()
{
    std::lock_guard<std::mutex> guard(m_latestLock);
    return std::exchange(m_latestPage, nullptr);
}

// The page it replaces goes back outside the lock, which the GUI thread takes
// to show the latest page.
void ScanIntake::replaceLatestPage(NyImage page)
{
    {
        std::lock_guard<std::mutex> guard(m_latestLock);
        std::swap(page, m_latestPage);
    }
    m_stock.giveBack(page);
}

// A written copy goes on to the view instead of being copied once more; the
// device's own page, which goes with the worker, is copied.
void ScanIntake::showWrittenPage(Page& page)
{
    NyImage shown = nullptr;
    if (page.owned) {
        shown = std::exchange(page.image, nullptr);
    } else {
        NyBase_CloneImage(page.image, 0, 0, &shown);
    }
    replaceLatestPage(shown);
}

// Every scanned page is written here, to the page cache or its own file.
bool ScanIntake::writePage(NyImage image, NyUInt format, const NyImgFmtSaveInfo& record,
                           const QString& fileName)
{
    return NyImgFmt_SaveImage(image, format, &record, getStdString(fileName).c_str()) ==
           NYBASE_ERR_OK;
}

bool ScanIntake::writeCachePage(NyImage image, const QString& fileName)
{
    return writePage(image, 0, kCacheRecord, fileName);
}

QString ScanIntake::runCacheFolder() const
{
    return pageCachePath() + m_runId + QStringLiteral("/");
}

QString ScanIntake::cacheFileName(NyImage image) const
{
    const QString folder = runCacheFolder();
    NyBase_CreateDir(getStdString(folder).c_str());
    return unusedFileName(folder, imageTypeOf(image) == NYBASE_IMGTYPE_BINARY
                                      ? QStringLiteral("bmp")
                                      : QStringLiteral("jpg"));
}

// The run goes on; the finish writes the page to the page cache or tells
// the operator that it was lost.
void ScanIntake::keepUnwritten(const Page& page)
{
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "ScanIntake: page %d was not written", page.number);
    NyImage copy = nullptr;
    if (m_unwrittenPages.size() < kMaxUnwrittenPages &&
        NyBase_CloneImage(page.image, 0, 0, &copy) == NYBASE_ERR_OK) {
        m_unwrittenPages.push_back({copy, page.number});
    } else {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "ScanIntake: page %d is lost", page.number);
        ++m_lostPages;
    }
}
