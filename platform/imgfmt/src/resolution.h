// Resolution units of the file formats, to and from dots per inch.
#ifndef NYIMGFMT_RESOLUTION_H
#define NYIMGFMT_RESOLUTION_H

#include "codec.h"

#include <cmath>
#include <cstdint>

namespace nyimgfmt {

// Values past this are not a resolution but damaged data.
constexpr double kMaxDpi = 1000000.0;

inline NyUInt dpiFromValue(double dotsPerInch)
{
    if (!(dotsPerInch >= 0.5) || dotsPerInch > kMaxDpi)
        return kDefaultDpi;
    return static_cast<NyUInt>(std::lround(dotsPerInch));
}

inline NyUInt dpiFromPixelsPerMetre(int64_t pixelsPerMetre)
{
    return dpiFromValue(static_cast<double>(pixelsPerMetre) * 0.0254);
}

inline uint32_t pixelsPerMetreFromDpi(NyUInt dpi)
{
    return static_cast<uint32_t>(std::lround(dpi / 0.0254));
}

} // namespace nyimgfmt

#endif // NYIMGFMT_RESOLUTION_H
