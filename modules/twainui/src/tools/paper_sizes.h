// The papers that the scan-area preview knows by the names of the device's
// paper option: width across the preview in millimetres and height / width.
#ifndef NYTWAINUI_TOOLS_PAPER_SIZES_H
#define NYTWAINUI_TOOLS_PAPER_SIZES_H

#include <QString>

#include <optional>

namespace nytwainui {

struct PaperSize
{
    double widthMm;
    double ratio;
};

// The paper called name; "匹配原始尺寸" (the document's own size) is known
// only at the resolutions of a scanned sheet's measure. Other names give
// nothing.
std::optional<PaperSize> paperSizeOf(const QString& name, double dpi);

// Ruler tick spacing in preview pixels, from the digits of the name.
int rulerStepOf(const QString& name);

// Names of landscape papers contain "横向".
bool isLandscapePaper(const QString& name);

} // namespace nytwainui

#endif
