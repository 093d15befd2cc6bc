// The colour adjustment and the binarization: per-pixel filters from one
// image into another of its size and type.
#include "NyImgProc.h"
#include "binarize.h"
#include "c_api_guard.h"
#include "pixel_layout.h"
#include "tone_table.h"

using namespace nyimgproc;

namespace {

// Maps every row through the tone table byte by byte. When the layout has alpha, each pixel is
// four bytes: the first three go through the table and the fourth is copied unchanged. Otherwise
// every byte of every pixel is mapped the same way. The layout and row length come from `from`
// alone, so `to` must have the same width and type.
void applyTable(const ToneTable& table, const PixelRows& from, const PixelRows& to)
{
    PixelLayout layout;
    pixelLayout(from.type, &layout);
    const size_t bytes = rowBytes(from.width, from.type);
    for (NyUInt y = 0; y < from.height; ++y) {
        const uint8_t* in = from.row(y);
        uint8_t* out = to.row(y);
        if (layout.alpha) {
            for (size_t i = 0; i < bytes; i += 4) {
                out[i] = table[in[i]];
                out[i + 1] = table[in[i + 1]];
                out[i + 2] = table[in[i + 2]];
                out[i + 3] = in[i + 3];
            }
        } else {
            for (size_t i = 0; i < bytes; ++i) {
                out[i] = table[in[i]];
            }
        }
    }
}

} // namespace

extern "C" {

NYIMGPROC_API NyResult NyImgProc_ImageAdjustColors(NyImage src, NyImage dst, int32_t brightness,
                                                   int32_t contrast, float gamma)
{
    // Null handles are rejected before the guarded body runs.
    if (src == nullptr || dst == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGPROC_ERR_PROCESS, [&] {
        PixelRows from;
        PixelRows to;
        // Any non-zero result from imagePair is returned unchanged, and nothing is written to dst.
        if (const NyResult paired = imagePair(src, dst, &from, &to)) {
            return paired;
        }
        if (!toneValuesValid(brightness, contrast, gamma)) {
            return NYBASE_ERR_INVALIDARG;
        }
        // The float comparison is exact, so only a gamma of exactly 1.0f together with zero
        // brightness and contrast counts as no change and skips building a table.
        const bool identity = brightness == 0 && contrast == 0 && gamma == 1.0f;
        // Binary images are copied unchanged whatever the tone values, once those values have
        // passed validation.
        if (from.type == NYBASE_IMGTYPE_BINARY || identity) {
            copyRows(from, to);
        } else {
            applyTable(makeToneTable(brightness, contrast, gamma), from, to);
        }
        return NyResult{NYBASE_ERR_OK};
    });
}

NYIMGPROC_API NyResult NyImgProc_ImageBinarization(NyImage src, NyImage dst, NyUInt method,
                                                   NyUInt range, NyUInt window, NyUInt k)
{
    if (src == nullptr || dst == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGPROC_ERR_PROCESS, [&] {
        PixelRows from;
        PixelRows to;
        if (const NyResult paired = imagePair(src, dst, &from, &to)) {
            return paired;
        }
        // Only the Sauvola method is known here. Any other method gives NYIMGPROC_ERR_PROCESS
        // rather than NYBASE_ERR_INVALIDARG.
        if (method != NYIMGPROC_BINARIZE_SAUVOLA) {
            return NyResult{NYIMGPROC_ERR_PROCESS};
        }
        const SauvolaValues values{range, window, k};
        if (!values.valid()) {
            return NyResult{NYBASE_ERR_INVALIDARG};
        }
        // A binary source is copied as it stands, but only after range, window and k have been
        // checked, so bad values still fail on binary input.
        if (from.type == NYBASE_IMGTYPE_BINARY) {
            copyRows(from, to);
            return NyResult{NYBASE_ERR_OK};
        }
        return binarizeSauvola(from, to, values);
    });
}

} // extern "C"
