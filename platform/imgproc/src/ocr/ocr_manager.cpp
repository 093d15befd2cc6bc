/*
 * Writes a list of pages into one OCR document through the manager's engine, after settling the
 * format.
 */
#include "ocr_manager.h"

#include "NyImgFmt.h"
#include "ocr_documents.h"

namespace nyimgproc {

NyResult writeOcrDocument(NyOCRMgr__& manager, const std::vector<NyImage>& pages, NyUInt fmtType,
                          const std::string& fileName)
{
    NyUInt type = fmtType;
    // A format of 0 is taken from the file name's suffix. If that fails, the argument is invalid.
    if (type == 0 && NyImgFmt_GetImgFmtTypeFromFileName(fileName.c_str(), &type) != NYBASE_ERR_OK) {
        return NYBASE_ERR_INVALIDARG;
    }
    if (type != NYIMGFMT_TYPE_PDF && type != NYIMGFMT_TYPE_OFD) {
        return NYBASE_ERR_INVALIDARG;
    }
    // An empty list fails before the target is opened.
    if (pages.empty()) {
        return NYIMGPROC_ERR_OCR;
    }
    std::unique_ptr<OcrDocument> document;
    if (const NyResult opened = openOcrDocument(type, fileName, manager.engine, &document)) {
        return opened;
    }
    for (NyImage page : pages) {
        // The first failing page ends the write without finish(), so the target stays as it was.
        if (const NyResult added = document->addPage(manager.engine, page)) {
            return added;
        }
    }
    return document->finish();
}

} // namespace nyimgproc
