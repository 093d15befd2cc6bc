/*
 * C entry point for automatic cropping and deskewing. It checks the source's pixel rows against
 * the caller's stated width, height and type, then converts them into a leptonica picture plus a
 * separate alpha picture. autoCrop works on those holders, and newImageFrom writes whatever
 * results into a new image that keeps the source's resolution.
 */
#include "NyImgProc.h"
#include "c_api_guard.h"
#include "crop/auto_crop.h"

using namespace nyimgproc;

namespace {

NyResult newImageFrom(PIX* picture, PIX* alpha, NyImage src, NyUInt type, NyUInt origin,
                      NyImage* dst)
{
    NyImageInfo info{};
    NyBase_GetImageInfo(src, &info);
    NyUInt xDpi = 0, yDpi = 0;
    NyBase_GetImageDpi(src, &xDpi, &yDpi);
    nyimgfmt::ImageHolder image;
    // The size comes from the picture after autoCrop, which may differ from the source's size.
    if (const NyResult created = nyimgfmt::createImage(
            static_cast<NyUInt>(pixGetWidth(picture)), static_cast<NyUInt>(pixGetHeight(picture)),
            type, origin == 0 ? info.origin : origin, xDpi, yDpi, &image)) {
        return created;
    }
    // alpha may be null; storePix then writes 255 into any alpha channel the type has.
    storePix(picture, alpha, nyimgfmt::pixelRows(image.get()));
    *dst = image.release();
    return NYBASE_ERR_OK;
}

} // namespace

extern "C" {

NYIMGPROC_API NyResult NyImgProc_ImageAutoCrop(NyImage src, NyUInt crop, NyUInt deskew,
                                               NyUInt fillBlank,
                                               const NyImgProcAutoCropParam* param, NyUInt width,
                                               NyUInt height, NyUInt type, NyUInt origin,
                                               NyImage* dst)
{
    if (src == nullptr || param == nullptr || dst == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    *dst = nullptr;
    return nybase::guarded(NYIMGPROC_ERR_PROCESS, [&] {
        const PixelRows rows = nyimgfmt::pixelRows(src);
        PixelLayout layout;
        // The stated width, height and type must match the source exactly, and the origin may be
        // no larger than NYBASE_IMGORIGIN_BOTTOM.
        if (rows.data == nullptr || !pixelLayout(rows.type, &layout) || rows.width != width ||
            rows.height != height || rows.type != type || origin > NYBASE_IMGORIGIN_BOTTOM ||
            !cropValuesValid(*param)) {
            return NyResult{NYBASE_ERR_INVALIDARG};
        }
        CropRequest request;
        request.crop = crop != 0;
        request.deskew = deskew != 0;
        request.fill = fillBlank != 0;
        request.param = *param;
        PixHolder picture = colourPix(rows);
        PixHolder alpha = alphaPix(rows);
        // A missing alpha only counts as a failure when the layout carries alpha.
        if (!picture || (layout.alpha && !alpha)) {
            return NyResult{NYBASE_ERR_OUTOFMEMORY};
        }
        // A non-zero result from autoCrop is returned, and no image is made.
        if (const NyResult done = autoCrop(request, picture, alpha)) {
            return done;
        }
        return newImageFrom(picture.get(), alpha.get(), src, type, origin, dst);
    });
}

} // extern "C"
