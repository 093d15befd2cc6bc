/*
 * Gives encoders the pixels of an image in a type they accept. prepareSource hands back the
 * image's own rows when its ROI covers the whole image and its type is accepted; otherwise it
 * clones the image into an owned, top-down copy and hands back that copy's rows. imageType reads
 * an image's whole-image type.
 */
#include "source_pixels.h"

#include <algorithm>

namespace nyimgfmt {

NyUInt imageType(NyImage image)
{
    NyImageInfo info{};
    NyBase_GetImageInfo(image, &info);
    return info.type;
}

NyResult prepareSource(NyImage image, std::initializer_list<NyUInt> accepted, NyUInt fallback,
                       SourcePixels* source)
{
    NyImageInfo info{};
    NyImageRoi roi{};
    if (NyBase_GetImageInfo(image, &info) != NYBASE_ERR_OK ||
        NyBase_GetImageROI(image, &roi) != NYBASE_ERR_OK)
        return NYBASE_ERR_INVALIDARG;
    NyBase_GetImageDpi(image, &source->xDpi, &source->yDpi);
    const bool wholeImage =
        roi.left == 0 && roi.top == 0 && roi.right == info.width && roi.bottom == info.height;
    const bool typeAccepted =
        std::find(accepted.begin(), accepted.end(), info.type) != accepted.end();
    // Either a partial ROI or an unaccepted type forces a clone; the clone keeps the image's type
    // when that type is accepted, takes fallback otherwise, and is always top-down.
    if (wholeImage && typeAccepted) {
        source->rows = pixelRows(image);
        return NYBASE_ERR_OK;
    }
    NyImage clone = nullptr;
    const NyUInt type = typeAccepted ? info.type : fallback;
    if (const NyResult cloned = NyBase_CloneImage(image, type, NYBASE_IMGORIGIN_TOP, &clone))
        return cloned;
    // converted owns the clone, so the rows stay valid for as long as the SourcePixels lives.
    source->converted.reset(clone);
    source->rows = pixelRows(clone);
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt
