#include "api_guard.h"

extern "C" {

NYIMGPROC_API NyResult NyImgProc_ImageAutoCrop(NyImage src, NyUInt, NyUInt, NyUInt,
                                               const NyImgProcAutoCropParam* param, NyUInt, NyUInt,
                                               NyUInt, NyUInt, NyImage* dst)
{
    if (src == nullptr || param == nullptr || dst == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return NYBASE_ERR_NOTIMPL;
}

} // extern "C"
