// What an OCR manager handle stands for: one engine and the pages queued for
// a document. Calls on one manager are serialised.
#ifndef NYIMGPROC_OCR_OCR_MANAGER_H
#define NYIMGPROC_OCR_OCR_MANAGER_H

#include "ocr_engine.h"

#include "image_holder.h"

#include <memory>
#include <mutex>
#include <vector>

struct NyOCRMgr__
{
    std::mutex lock;
    nyimgproc::OcrEngine engine;
    std::vector<nyimgfmt::ImageHolder> pages;
};

namespace nyimgproc {

// The pages into one document of fmtType (0: by the name's suffix).
NyResult writeOcrDocument(NyOCRMgr__& manager, const std::vector<NyImage>& pages, NyUInt fmtType,
                          const std::string& fileName);

} // namespace nyimgproc

#endif // NYIMGPROC_OCR_OCR_MANAGER_H
