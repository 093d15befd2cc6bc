/*
 * Carries out an export. run checks the target folder, then picks one of four writers by
 * multiPage, ocr and the extension. Each writer hands a callback to one PageWalk, which opens each
 * file in turn, loads each page and passes it with its running number, stopping on the flag or the
 * first failure. The document, GIF and text writers open their output before the walk and close or
 * finish it afterwards; for documents and GIFs, finishDocument decides whether the close result
 * counts. Readers and images are freed by unique_ptr deleters, so every early return releases
 * them.
 */
#include "export_run.h"

#include "NyImgFmt.h"
#include "NyImgProc.h"
#include "page_writer.h"
#include "scan_rules.h"
#include "std_string.h"

#include <algorithm>
#include <memory>

namespace export_run {

namespace {

// Destroys a loaded page when its holder leaves scope, including on an early return.
struct ImageDestroyer
{
    void operator()(NyImage image) const { NyBase_DestroyImage(image); }
};
using ImageHolder = std::unique_ptr<NyImage__, ImageDestroyer>;

// Closes the reader when its holder leaves scope.
struct ReaderCloser
{
    void operator()(NyImgFmtReader reader) const { NyImgFmt_CloseImageReader(reader); }
};
using ReaderHolder = std::unique_ptr<NyImgFmtReader__, ReaderCloser>;

// On failure the holder and pageCount are left untouched, so callers must check the result before
// using either.
NyResult openReader(const QString& fileName, ReaderHolder* holder, int* pageCount)
{
    NyImgFmtReader reader = nullptr;
    const NyResult opened = NyImgFmt_OpenImageReader(getStdString(fileName).c_str(), 0, &reader);
    if (opened != NYBASE_ERR_OK) {
        return opened;
    }
    // The holder takes the reader before the page count is read, so the reader is owned from the
    // moment it opens.
    holder->reset(reader);
    NyUInt count = 0;
    NyImgFmt_GetImagePageCount(reader, &count);
    *pageCount = static_cast<int>(count);
    return NYBASE_ERR_OK;
}

// Walks every page of every file in order, with the stop flag tested before
// each file and page and the progress around each page. The page writer's
// failure, or a file or page that cannot be read, ends the walk.
class PageWalk
{
public:
    using PageWriter = std::function<NyResult(NyImage image, int n)>;

    PageWalk(const Request& request, const std::atomic<bool>& stop, const Progress& progress)
        : m_request(request), m_stop(stop), m_progress(progress)
    {}

    // n runs across all files, so the first page of the second file continues the numbering of the
    // first.
    Outcome walk(const PageWriter& write)
    {
        Outcome outcome;
        int n = 0;
        for (const QString& fileName : m_request.fileNames) {
            // The stop flag is tested before each file is opened as well as before each page.
            if (m_stop) {
                outcome.stopped = true;
                return outcome;
            }
            ReaderHolder reader;
            int pageCount = 0;
            outcome.code = openReader(fileName, &reader, &pageCount);
            if (outcome.code != NYBASE_ERR_OK) {
                return outcome;
            }
            for (int page = 0; page < pageCount; ++page) {
                if (m_stop) {
                    outcome.stopped = true;
                    return outcome;
                }
                // Progress gets n before each page and n + 1 after it, even for a failing page.
                // Example: the third page overall reports 2, then 3.
                m_progress(n);
                NyImage loaded = nullptr;
                outcome.code =
                    NyImgFmt_LoadImageFromReader(reader.get(), static_cast<NyUInt>(page), nullptr,
                                                 0, NYBASE_IMGORIGIN_TOP, &loaded);
                // A page that fails to load skips the writer but still advances n and reports
                // progress, then ends the walk with the load code.
                if (outcome.code == NYBASE_ERR_OK) {
                    // The image is destroyed at the end of this block, after write returns, so a
                    // writer must not keep it.
                    const ImageHolder image(loaded);
                    outcome.code = write(image.get(), n);
                }
                ++n;
                m_progress(n);
                if (outcome.code != NYBASE_ERR_OK) {
                    return outcome;
                }
                // written counts only pages whose write succeeded, and after a failure it is
                // returned as it stands.
                ++outcome.written;
            }
        }
        return outcome;
    }

private:
    const Request& m_request;
    const std::atomic<bool>& m_stop;
    const Progress& m_progress;
};

Outcome writeSingleFiles(const Request& request, PageWalk& walk)
{
    const int firstPages = request.pageCounts.empty() ? 0 : request.pageCounts.front();
    // Numbering comes from the counts made beforehand, as in targetFiles, so the names written
    // match the planned list.
    const bool numbered = export_plan::isNumbered(request.fileNames.size(), firstPages);
    return walk.walk([&](NyImage image, int n) {
        // Save info is chosen per page from its image type, since pages of one export can differ
        // in type.
        const NyImgFmtSaveInfo info = pageSaveInfo(request.settings, imageTypeOf(image));
        const QString target = export_plan::pageFileName(request.target, numbered, n);
        return writeImageFile(image, &info, request.ocr, getStdString(target).c_str());
    });
}

// A closed document is complete; its close result counts when the pages
// went in without a failure, since that is where the file is committed.
Outcome finishDocument(Outcome outcome, NyResult closed)
{
    // If the walk failed or wrote nothing, the close result is dropped and the walk's outcome
    // stands. A stop leaves the code at OK, so the close then counts. Example: 3 pages written and
    // then a failing close give the close code and written 0.
    if (outcome.code == NYBASE_ERR_OK && outcome.written > 0) {
        outcome.code = closed;
        if (closed != NYBASE_ERR_OK) {
            outcome.written = 0;
        }
    }
    return outcome;
}

Outcome writeDocument(const Request& request, PageWalk& walk)
{
    const std::string target = getStdString(export_plan::documentFileName(request.target));
    NyImgFmtWriter writer = nullptr;
    Outcome outcome;
    // If the writer cannot open, no walk runs and written stays 0.
    outcome.code = NyImgFmt_OpenImageWriter(target.c_str(), 0, &writer);
    if (outcome.code != NYBASE_ERR_OK) {
        return outcome;
    }
    outcome = walk.walk([&](NyImage image, int) {
        const NyImgFmtSaveInfo info = pageSaveInfo(request.settings, imageTypeOf(image));
        return NyImgFmt_SaveImageToWriter(writer, image, &info);
    });
    // The writer is closed on every path after it opened, and its result is passed in.
    return finishDocument(outcome, NyImgFmt_CloseImageWriter(writer));
}

// The canvas of an animated GIF: the largest width and the largest height
// of all pages. Files that do not open are left out here; the frame pass
// reports them.
NyImgFmtGifSaveInfo gifCanvas(const QStringList& fileNames)
{
    // The canvas starts at zero, so it stays 0 by 0 if no page loads.
    NyImgFmtGifSaveInfo canvas{};
    for (const QString& fileName : fileNames) {
        ReaderHolder reader;
        int pageCount = 0;
        if (openReader(fileName, &reader, &pageCount) != NYBASE_ERR_OK) {
            continue;
        }
        for (int page = 0; page < pageCount; ++page) {
            NyImgFmtLoadInfo info{};
            // No image out-parameter is passed; only the page size in info is used.
            if (NyImgFmt_LoadImageFromReader(reader.get(), static_cast<NyUInt>(page), &info, 0, 0,
                                             nullptr) == NYBASE_ERR_OK) {
                canvas.width = std::max(canvas.width, info.width);
                canvas.height = std::max(canvas.height, info.height);
            }
        }
    }
    return canvas;
}

Outcome writeGif(const Request& request, PageWalk& walk)
{
    // Each frame is shown for 200 ms.
    constexpr NyUInt kFrameDelayMs = 200;
    const std::string target = getStdString(export_plan::documentFileName(request.target));
    // The canvas is worked out in a separate pass before the writer opens, so every file is opened
    // twice.
    const NyImgFmtGifSaveInfo canvas = gifCanvas(request.fileNames);
    NyImgFmtGifWriter writer = nullptr;
    Outcome outcome;
    outcome.code = NyImgFmt_OpenGifWriter(target.c_str(), &canvas, &writer);
    if (outcome.code != NYBASE_ERR_OK) {
        return outcome;
    }
    outcome = walk.walk([&](NyImage image, int) {
        return NyImgFmt_SaveImageToGifWriter(writer, kFrameDelayMs, NYIMGFMT_GIF_NO_TRANSPARENCY,
                                             image);
    });
    return finishDocument(outcome, NyImgFmt_CloseGifWriter(writer));
}

// Every page is queued for recognition, and the queue (the pages so far,
// after a stop) goes into one document; a page that cannot be read or
// queued leaves no document.
Outcome writeTextDocument(const Request& request, PageWalk& walk)
{
    NyOCRMgr manager = nullptr;
    Outcome outcome;
    outcome.code = NyImgProc_CreateOCRMgr(NYIMGPROC_OCR_ORIENT, &manager);
    if (outcome.code != NYBASE_ERR_OK) {
        return outcome;
    }
    outcome =
        walk.walk([&](NyImage image, int) { return NyImgProc_AddToImageOCRList(manager, image); });
    // The text document is produced only when no failure occurred and at least one page was
    // queued. A stop leaves the code at OK, so the pages queued so far are written.
    if (outcome.code == NYBASE_ERR_OK && outcome.written > 0) {
        const std::string target = getStdString(export_plan::documentFileName(request.target));
        outcome.code = NyImgProc_ImageListOCRToFile(manager, 0, target.c_str(), 0, 0);
        if (outcome.code != NYBASE_ERR_OK) {
            // written is reset so that a failed document reports no pages.
            outcome.written = 0;
        }
    }
    // The manager is destroyed on every path after it was created.
    NyImgProc_DestroyOCRMgr(manager);
    return outcome;
}

} // namespace

Outcome run(const Request& request, const std::atomic<bool>& stop, const Progress& progress)
{
    Outcome refused;
    refused.code = export_plan::checkFolder(request.target.folder);
    if (refused.code != NYBASE_ERR_OK) {
        return refused;
    }
    PageWalk walk(request, stop, progress);
    // Single files are chosen before ocr is looked at, so ocr only affects multi-page exports, and
    // it takes precedence over the GIF extension.
    if (!request.multiPage) {
        return writeSingleFiles(request, walk);
    }
    if (request.ocr) {
        return writeTextDocument(request, walk);
    }
    if (request.target.extension == QLatin1String(".gif")) {
        return writeGif(request, walk);
    }
    return writeDocument(request, walk);
}

} // namespace export_run
