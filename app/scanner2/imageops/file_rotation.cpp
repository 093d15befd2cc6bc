/*
 * Turns one-page image files on disk. rotateFile opens a reader and checks the page count, then
 * loads the only page. It turns the page with turnImage and hands it to
 * in_place_save::saveOverOwnFile. A quarter turn goes through quarterTurn, which must build a new
 * image of swapped size, while a half turn works in place. filesFor picks the list items that a
 * page choice names.
 */
#include "file_rotation.h"

#include "NyImgFmt.h"
#include "export_plan.h"
#include "in_place_save.h"
#include "std_string.h"

namespace file_rotation {

namespace {

NyResult quarterTurn(NyImage* image, NyResult (*rotate)(NyImage, NyImage))
{
    // The target has width and height swapped, so a 200 x 100 pixel page becomes 100 x 200.
    NyImageInfo info{};
    NyBase_GetImageInfo(*image, &info);
    NyImage turned = nullptr;
    const NyResult created =
        NyBase_CreateImage(info.height, info.width, info.type, info.origin, &turned);
    if (created != NYBASE_ERR_OK) {
        return created;
    }
    const NyResult result = rotate(*image, turned);
    // On failure only the new image is freed, and the caller's image is left as it was.
    if (result != NYBASE_ERR_OK) {
        NyBase_DestroyImage(turned);
        return result;
    }
    // A page of 200 x 100 dpi lying on its side is 100 x 200 dpi.
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(*image, &xDpi, &yDpi);
    NyBase_SetImageDpi(turned, yDpi, xDpi);
    // The old image is freed and the handle is replaced, so the caller's pointer now names the
    // turned image.
    NyBase_DestroyImage(*image);
    *image = turned;
    return NYBASE_ERR_OK;
}

} // namespace

QStringList filesFor(int pageType, const QStringList& items, const std::vector<bool>& selected,
                     const QString& currentFile)
{
    QStringList files;
    switch (pageType) {
    case PageType_Current:
        if (!currentFile.isEmpty()) {
            files << currentFile;
        }
        break;
    case PageType_Selected:
        for (int i = 0; i < items.size(); ++i) {
            // Items beyond the end of selected count as unselected.
            if (static_cast<size_t>(i) < selected.size() && selected[i]) {
                files << items.at(i);
            }
        }
        break;
    case PageType_Odd:
    case PageType_Even:
        for (int i = pageType == PageType_Odd ? 0 : 1; i < items.size(); i += 2) {
            files << items.at(i);
        }
        break;
    case PageType_All:
        files = items;
        break;
    default:
        break;
    }
    return files;
}

NyResult turnImage(NyImage* image, int rotateType)
{
    switch (rotateType) {
    case RotateType_Clockwise:
        return quarterTurn(image, &NyBase_ImageRotateRight);
    case RotateType_180Degree:
        // A half turn keeps the size, so the library turns the image onto itself.
        return NyBase_ImageRotate180(*image, *image);
    case RotateType_Anticlockwise:
        return quarterTurn(image, &NyBase_ImageRotateLeft);
    default:
        return NYBASE_ERR_OK;
    }
}

bool flattensDocument(const QString& fileName)
{
    return in_place_save::isDocument(fileName) && export_plan::pageCountOf(fileName) == 1;
}

NyResult rotateFile(const QString& fileName, int rotateType, bool* rewritten)
{
    *rewritten = false;
    NyImgFmtReader reader = nullptr;
    const NyResult opened = NyImgFmt_OpenImageReader(getStdString(fileName).c_str(), 0, &reader);
    if (opened != NYBASE_ERR_OK) {
        return opened;
    }
    NyUInt count = 0;
    NyImgFmt_GetImagePageCount(reader, &count);
    // Zero pages or several is not an error: the result is OK and *rewritten stays false.
    if (count != 1) {
        NyImgFmt_CloseImageReader(reader);
        return NYBASE_ERR_OK;
    }
    NyImage image = nullptr;
    const NyResult loaded =
        NyImgFmt_LoadImageFromReader(reader, 0, nullptr, 0, NYBASE_IMGORIGIN_TOP, &image);
    // The reader is closed before the load result is checked, so it is released on both paths.
    NyImgFmt_CloseImageReader(reader);
    if (loaded != NYBASE_ERR_OK) {
        return loaded;
    }
    NyResult result = turnImage(&image, rotateType);
    if (result == NYBASE_ERR_OK) {
        result = in_place_save::saveOverOwnFile(image, fileName);
        *rewritten = result == NYBASE_ERR_OK;
    }
    NyBase_DestroyImage(image);
    return result;
}

} // namespace file_rotation
