// The settings dialog's scan area (left, top, right, bottom in millimetres)
// as the scan-area tool takes it and as the device's options "tl-x",
// "tl-y", "br-x" and "br-y" take it.
#ifndef NYTWAINUI_TOOLS_SCAN_AREA_H
#define NYTWAINUI_TOOLS_SCAN_AREA_H

#include <sane/sane.h>

#include <QRectF>

#include <array>

namespace nytwainui {

using ScanAreaMM = std::array<double, 4>;

// (left, top, width, height).
QRectF scanAreaRect(const ScanAreaMM& area);
ScanAreaMM scanAreaOf(const QRectF& rect);
// SANE fixed point, cut toward zero, in the order tl-x, tl-y, br-x, br-y.
std::array<SANE_Word, 4> scanAreaWords(const ScanAreaMM& area);

} // namespace nytwainui

#endif
