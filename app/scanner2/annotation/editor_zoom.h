// The annotation editor's zoom steps: a fixed ladder of factors, the scale
// that fits the page into the view, and the step a fitted view stands on.
#ifndef NY_EDITOR_ZOOM_H
#define NY_EDITOR_ZOOM_H

#include <QSize>

namespace editor_zoom {

// Number of factors on the ladder; a position of kSteps stands above them.
constexpr int kSteps = 14;

// The factor at a position of the ladder (clamped into it).
float factorAt(int position);
// The largest uniform scale that shows the whole image in the view, with a
// margin of 5 pixels.
float fitScale(const QSize& view, const QSize& image);
// The first position whose factor exceeds scale; kSteps when none does.
int positionAbove(float scale);
bool canZoomIn(int position);
bool canZoomOut(int position);

} // namespace editor_zoom

#endif
