#include "api_guard.h"

extern "C" {

NYIMGPROC_API NyResult NyImgProc_CreateOCRMgr(NyUInt, NyOCRMgr* mgr)
{
    return mgr == nullptr ? NYBASE_ERR_INVALIDARG : NYIMGPROC_ERR_OCRINIT;
}

NYIMGPROC_API NyResult NyImgProc_DestroyOCRMgr(NyOCRMgr mgr)
{
    return mgr == nullptr ? NYBASE_ERR_INVALIDARG : NYBASE_ERR_OK;
}

NYIMGPROC_API NyResult NyImgProc_ImageOCRToFile(NyOCRMgr mgr, NyImage image, NyUInt,
                                                const NyChar* fileName)
{
    return mgr == nullptr || image == nullptr || fileName == nullptr ? NYBASE_ERR_INVALIDARG
                                                                     : NYIMGPROC_ERR_OCRINIT;
}

NYIMGPROC_API NyResult NyImgProc_AddToImageOCRList(NyOCRMgr mgr, NyImage image)
{
    return mgr == nullptr || image == nullptr ? NYBASE_ERR_INVALIDARG : NYIMGPROC_ERR_OCRINIT;
}

NYIMGPROC_API NyResult NyImgProc_ImageListOCRToFile(NyOCRMgr mgr, NyUInt, const NyChar* fileName,
                                                    NyUInt, NyUInt)
{
    return mgr == nullptr || fileName == nullptr ? NYBASE_ERR_INVALIDARG : NYIMGPROC_ERR_OCRINIT;
}

} // extern "C"
