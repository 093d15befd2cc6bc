#include "ocr_document.h"

#include "NyImgFmt.h"
#include "NyImgProc.h"
#include "std_string.h"

#include <string>

namespace {

// Queues every page of `fileName` for recognition; false when the file has
// no page or any page does not load, since the document would replace the
// file without it.
bool queuePages(NyOCRMgr manager, const std::string& fileName)
{
    NyImgFmtReader reader = nullptr;
    if (NyImgFmt_OpenImageReader(fileName.c_str(), 0, &reader) != NYBASE_ERR_OK) {
        return false;
    }
    NyUInt count = 0;
    NyImgFmt_GetImagePageCount(reader, &count);
    int queued = 0;
    for (NyUInt i = 0; i < count; ++i) {
        NyImage page = nullptr;
        if (NyImgFmt_LoadImageFromReader(reader, i, nullptr, 0, 0, &page) == NYBASE_ERR_OK) {
            queued += NyImgProc_AddToImageOCRList(manager, page) == NYBASE_ERR_OK ? 1 : 0;
            NyBase_DestroyImage(page);
        }
    }
    NyImgFmt_CloseImageReader(reader);
    return count > 0 && queued == static_cast<int>(count);
}

} // namespace

NyResult recogniseIntoDocument(const QString& fileName)
{
    NyOCRMgr manager = nullptr;
    const NyResult created = NyImgProc_CreateOCRMgr(NYIMGPROC_OCR_UPRIGHT, &manager);
    if (created != NYBASE_ERR_OK) {
        return created;
    }
    const std::string name = getStdString(fileName);
    NyResult result = NYBASE_ERR_FILEERROR;
    if (queuePages(manager, name)) {
        // The pages are read: the document writer streams into a file of its
        // own beside this one and puts it in place once it is on disk.
        result = NyImgProc_ImageListOCRToFile(manager, 0, name.c_str(), 0, 0);
    }
    NyImgProc_DestroyOCRMgr(manager);
    return result;
}
