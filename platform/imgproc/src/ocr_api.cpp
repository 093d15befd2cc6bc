/*
 * C entry points for the OCR manager handle. Create builds and starts the engine, and destroy
 * deletes the handle with its engine and queue. The other calls either write one image straight to
 * a document, or queue copies of images and later write a range of the queue. Each use of the
 * engine and each change to the queue happens under the manager's lock.
 */
#include "NyImgProc.h"
#include "c_api_guard.h"
#include "ocr/ocr_manager.h"

#include <algorithm>

using namespace nyimgproc;

extern "C" {

NYIMGPROC_API NyResult NyImgProc_CreateOCRMgr(NyUInt mode, NyOCRMgr* mgr)
{
    // Modes run from 0 up to NYIMGPROC_OCR_ORIENT, and only NYIMGPROC_OCR_ORIENT turns on
    // orientation detection.
    if (mgr == nullptr || mode > NYIMGPROC_OCR_ORIENT) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGPROC_ERR_PROCESS, [&] {
        auto manager = std::make_unique<NyOCRMgr__>();
        if (const NyResult started = manager->engine.init(mode == NYIMGPROC_OCR_ORIENT)) {
            return started;
        }
        *mgr = manager.release();
        return NyResult{NYBASE_ERR_OK};
    });
}

NYIMGPROC_API NyResult NyImgProc_DestroyOCRMgr(NyOCRMgr mgr)
{
    if (mgr == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    delete mgr;
    return NYBASE_ERR_OK;
}

NYIMGPROC_API NyResult NyImgProc_ImageOCRToFile(NyOCRMgr mgr, NyImage image, NyUInt fmtType,
                                                const NyChar* fileName)
{
    if (mgr == nullptr || image == nullptr || fileName == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGPROC_ERR_PROCESS, [&] {
        const std::lock_guard<std::mutex> hold(mgr->lock);
        return writeOcrDocument(*mgr, {image}, fmtType, fileName);
    });
}

NYIMGPROC_API NyResult NyImgProc_AddToImageOCRList(NyOCRMgr mgr, NyImage image)
{
    if (mgr == nullptr || image == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGPROC_ERR_PROCESS, [&] {
        NyImage copy = nullptr;
        // The copy is made top-origin, so every queued page has the same row order.
        if (const NyResult cloned = NyBase_CloneImage(image, 0, NYBASE_IMGORIGIN_TOP, &copy)) {
            return cloned;
        }
        nyimgfmt::ImageHolder held(copy);
        NyUInt xDpi = 0, yDpi = 0;
        NyBase_GetImageDpi(image, &xDpi, &yDpi);
        // The copy is given the source's resolution, which later sets word positions and page size
        // in the document.
        NyBase_SetImageDpi(copy, xDpi, yDpi);
        // Cloning happens outside the lock, which is held only for the push.
        const std::lock_guard<std::mutex> hold(mgr->lock);
        mgr->pages.push_back(std::move(held));
        return NyResult{NYBASE_ERR_OK};
    });
}

NYIMGPROC_API NyResult NyImgProc_ImageListOCRToFile(NyOCRMgr mgr, NyUInt fmtType,
                                                    const NyChar* fileName, NyUInt first,
                                                    NyUInt count)
{
    if (mgr == nullptr || fileName == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGPROC_ERR_PROCESS, [&] {
        const std::lock_guard<std::mutex> hold(mgr->lock);
        std::vector<NyImage> pages;
        const size_t queued = mgr->pages.size();
        // A count of 0 means all queued pages; otherwise the end is clamped to the queue. For
        // example, 5 queued, first 3 and count 4 give pages 3 and 4. When first is at or past the
        // end, the list is empty.
        const size_t end = count == 0 ? queued : std::min<size_t>(queued, size_t{first} + count);
        for (size_t i = first; i < end; ++i) {
            pages.push_back(mgr->pages[i].get());
        }
        // The queue keeps its pages after the write.
        return writeOcrDocument(*mgr, pages, fmtType, fileName);
    });
}

} // extern "C"
