/*
 * Size checks for pictures a reader is about to decode, creation of images that pass them, and a
 * row view of an image's pixels.
 */
#include "image_holder.h"

#include "NyImgFmt.h"

namespace nyimgfmt {

NyResult checkPictureSize(uint64_t width, uint64_t height)
{
    // A zero side can only come from a damaged header, so it is a file error rather than a size
    // error.
    if (width == 0 || height == 0)
        return NYBASE_ERR_FILEERROR;
    // Both sides are checked before the product and || stops at the first true test, so the
    // product is at most 2^40 and cannot overflow.
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        return NYIMGFMT_ERR_TOOLARGE;
    return NYBASE_ERR_OK;
}

NyResult checkDecodedSize(uint64_t width, uint64_t height, NyUInt type, uint64_t fileSize)
{
    if (const NyResult sized = checkPictureSize(width, height))
        return sized;
    const uint64_t bits = type == NYBASE_IMGTYPE_BINARY                              ? 1
                          : type == NYBASE_IMGTYPE_GRAY                              ? 8
                          : type == NYBASE_IMGTYPE_RGB || type == NYBASE_IMGTYPE_BGR ? 24
                                                                                     : 32;
    // Rows are rounded up to whole 4-byte words: a 1000-pixel binary row is (1000 + 31) / 32 * 4 =
    // 128 bytes.
    const uint64_t bytes = (width * bits + 31) / 32 * 4 * height;
    if (bytes > kFreeDecodedBytes + kDecodedBytesPerFileByte * fileSize)
        return NYIMGFMT_ERR_TOOLARGE;
    return NYBASE_ERR_OK;
}

NyResult createImage(NyUInt width, NyUInt height, NyUInt type, NyUInt origin, NyUInt xDpi,
                     NyUInt yDpi, ImageHolder* image)
{
    if (const NyResult sized = checkPictureSize(width, height))
        return sized;
    NyImage created = nullptr;
    if (const NyResult made = NyBase_CreateImage(width, height, type, origin, &created))
        return made;
    // The holder owns the image before its resolution is set.
    image->reset(created);
    NyBase_SetImageDpi(created, xDpi, yDpi);
    return NYBASE_ERR_OK;
}

PixelRows pixelRows(NyImage image)
{
    PixelRows rows;
    NyImageInfo info{};
    // Either call failing gives empty rows, with null data and zero size, so loops over them do
    // nothing.
    if (NyBase_GetImageInfo(image, &info) != NYBASE_ERR_OK ||
        NyBase_GetImageData(image, &rows.data) != NYBASE_ERR_OK)
        return PixelRows{};
    rows.stride = info.widthStep;
    rows.width = info.width;
    rows.height = info.height;
    rows.type = info.type;
    rows.bottomUp = info.origin == NYBASE_IMGORIGIN_BOTTOM;
    return rows;
}

} // namespace nyimgfmt
