/*
 * Converts corner form to QRectF and back by subtracting or adding left and top, and to SANE fixed
 * point by scaling by 65536: 10.5 mm becomes 688128.
 */
#include "scan_area.h"

namespace nytwainui {

QRectF scanAreaRect(const ScanAreaMM& area)
{
    return {area[0], area[1], area[2] - area[0], area[3] - area[1]};
}

ScanAreaMM scanAreaOf(const QRectF& rect)
{
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

std::array<SANE_Word, 4> scanAreaWords(const ScanAreaMM& area)
{
    std::array<SANE_Word, 4> words{};
    for (size_t i = 0; i < area.size(); ++i) {
        words[i] = static_cast<SANE_Word>(area[i] * 65536.0);
    }
    return words;
}

} // namespace nytwainui
