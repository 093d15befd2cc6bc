/*
 * Collects RED, GREEN and BLUE frames into one interleaved RGB page, with m_planes as a bitmask of
 * the colours received. The first colour sizes the buffer and fixes the dimensions the later
 * colours must match.
 */
#include "three_pass_page.h"

#include "frame_layout.h"

#include <cstdint>

SANE_Int ThreePassPage::add(const NyByte* frame, const SANE_Parameters& params, int plane)
{
    // Planes 0 to 2 give bits 1, 2 and 4, which together make kAllPlanes, 7.
    const unsigned bit = 1u << static_cast<unsigned>(plane);
    if (m_planes == 0) {
        const uint64_t size =
            static_cast<uint64_t>(params.pixels_per_line) * 3 * static_cast<uint64_t>(params.lines);
        if (size > kMaxFrameBytes || !m_page.reserve(static_cast<size_t>(size))) {
            return SANE_STATUS_NO_MEM;
        }
        m_first = params;
    } else if ((m_planes & bit) != 0 || params.pixels_per_line != m_first.pixels_per_line ||
               params.lines != m_first.lines) {
        // A repeated colour or a size that differs from the first colour ends the page.
        return SANE_STATUS_INVAL;
    }
    placePlane(frame, params, plane, m_page.data.get());
    m_planes |= bit;
    return SANE_STATUS_GOOD;
}

NyImageInfo ThreePassPage::info() const
{
    NyImageInfo info{};
    info.width = static_cast<NyUInt>(m_first.pixels_per_line);
    info.height = static_cast<NyUInt>(m_first.lines);
    info.type = NYBASE_IMGTYPE_RGB;
    info.widthStep = info.width * 3;
    info.origin = NYBASE_IMGORIGIN_TOP;
    return info;
}
