// What a NULL save record stands for.
#ifndef NYIMGFMT_SAVE_DEFAULTS_H
#define NYIMGFMT_SAVE_DEFAULTS_H

#include "NyImgFmt.h"

namespace nyimgfmt {

constexpr NyUInt kDefaultJpegQuality = 85;

inline NyImgFmtSaveInfo saveInfoOrDefaults(const NyImgFmtSaveInfo* info)
{
    if (info != nullptr)
        return *info;
    return NyImgFmtSaveInfo{kDefaultJpegQuality, NYIMGFMT_TIFF_LZW, kDefaultJpegQuality};
}

// libjpeg takes 1..100; 0 asks for the lowest quality.
inline int jpegQualityOf(NyUInt quality)
{
    return quality < 1 ? 1 : quality > 100 ? 100 : static_cast<int>(quality);
}

} // namespace nyimgfmt

#endif // NYIMGFMT_SAVE_DEFAULTS_H
