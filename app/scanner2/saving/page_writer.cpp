/*
 * Saves an image directly through the image-file library or, for OCR output, through an OCR
 * manager created for this one call that writes the recognised document.
 */
#include "page_writer.h"

#include "NyImgProc.h"

NyResult writeImageFile(NyImage image, const NyImgFmtSaveInfo* info, bool isOcr,
                        const char* fileName)
{
    if (!isOcr) {
        return NyImgFmt_SaveImage(image, 0, info, fileName);
    }
    NyOCRMgr manager = nullptr;
    const NyResult created = NyImgProc_CreateOCRMgr(NYIMGPROC_OCR_UPRIGHT, &manager);
    if (created != NYBASE_ERR_OK) {
        return created;
    }
    const NyResult written = NyImgProc_ImageOCRToFile(manager, image, 0, fileName);
    // The manager is destroyed whatever the write returned, and the write's result is what the
    // caller sees.
    NyImgProc_DestroyOCRMgr(manager);
    return written;
}
