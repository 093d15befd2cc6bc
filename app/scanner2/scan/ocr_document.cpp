#include "ocr_document.h"

#include "NyImgFmt.h"
#include "NyImgProc.h"
#include "scan_rules.h"
#include "std_string.h"

#include <cstdio>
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

// A name in the file's folder with its suffix, which picks the format.
std::string temporaryNameBeside(const QString& fileName)
{
    const int slash = fileName.lastIndexOf(QLatin1Char('/'));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot > slash ? fileName.mid(dot) : QString();
    return getStdString(fileName.left(slash + 1) + newUuidText() + suffix);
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
        const std::string temporary = temporaryNameBeside(fileName);
        result = NyImgProc_ImageListOCRToFile(manager, 0, temporary.c_str(), 0, 0);
        if (result == NYBASE_ERR_OK && std::rename(temporary.c_str(), name.c_str()) != 0) {
            result = NYBASE_ERR_FILEERROR;
        }
        if (result != NYBASE_ERR_OK) {
            std::remove(temporary.c_str());
        }
    }
    NyImgProc_DestroyOCRMgr(manager);
    return result;
}
