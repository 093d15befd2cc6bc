// Deskew, crop and fill of a scanned page, in that order, on leptonica
// pictures of the page.
#ifndef NYIMGPROC_CROP_AUTO_CROP_H
#define NYIMGPROC_CROP_AUTO_CROP_H

#include "NyImgProc.h"
#include "pix_holder.h"

namespace nyimgproc {

struct CropRequest
{
    bool crop = false;
    bool deskew = false;
    bool fill = false;
    NyImgProcAutoCropParam param{};
};

bool cropValuesValid(const NyImgProcAutoCropParam& param);

// picture: from colourPix; alpha: from alphaPix or null. Both are replaced
// by the result. NYIMGPROC_ERR_PROCESS when crop or fill find no page.
NyResult autoCrop(const CropRequest& request, PixHolder& picture, PixHolder& alpha);

} // namespace nyimgproc

#endif // NYIMGPROC_CROP_AUTO_CROP_H
