/*
 * Puts the blank-page check behind the C interface. It rejects a null image or verdict pointer,
 * reads the pixel rows and the horizontal dpi, and runs checkBlank. It then writes 1 for blank or
 * 0 otherwise, and the content box only when a pointer for it is given.
 */
#include "NyImgProc.h"
#include "blank_check.h"
#include "c_api_guard.h"

using namespace nyimgproc;

extern "C" {

NYIMGPROC_API NyResult NyImgProc_ImageBlankCheck(NyImage image, NyRect* content, NyUInt* blank)
{
    if (image == nullptr || blank == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGPROC_ERR_PROCESS, [&] {
        const PixelRows rows = nyimgfmt::pixelRows(image);
        PixelLayout layout;
        if (rows.data == nullptr || !pixelLayout(rows.type, &layout)) {
            return NyResult{NYBASE_ERR_INVALIDARG};
        }
        NyUInt xDpi = 0;
        NyUInt yDpi = 0;
        // The result is not checked. A zero left in xDpi is taken by checkBlank as 200.
        NyBase_GetImageDpi(image, &xDpi, &yDpi);
        const BlankVerdict verdict = checkBlank(rows, xDpi);
        *blank = verdict.blank ? 1 : 0;
        if (content != nullptr) {
            *content = verdict.content;
        }
        return NyResult{NYBASE_ERR_OK};
    });
}

} // extern "C"
