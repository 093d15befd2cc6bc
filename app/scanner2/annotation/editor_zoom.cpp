/*
 * Maps zoom positions to factors on a fixed ladder. It also computes the scale that fits the page
 * into the view and the ladder position just above that scale.
 */
#include "editor_zoom.h"

#include <algorithm>
#include <array>

namespace editor_zoom {

namespace {

// No 0.7: the ladder goes from 0.6 to 0.8.
const std::array<float, kSteps> m_scaled = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.8f,
                                            1.0f, 1.2f, 1.5f, 2.0f, 2.5f, 4.0f, 6.0f};

} // namespace

float factorAt(int position)
{
    return m_scaled.at(static_cast<size_t>(std::clamp(position, 0, kSteps - 1)));
}

float fitScale(const QSize& view, const QSize& image)
{
    // Example: an 805 x 605 view and a 1600 x 1200 image give 800 / 1600 = 0.5 and 600 / 1200 =
    // 0.5, so 0.5. Image sizes must be positive.
    const float across = static_cast<float>(view.width() - 5) / static_cast<float>(image.width());
    const float down = static_cast<float>(view.height() - 5) / static_cast<float>(image.height());
    return std::min(across, down);
}

int positionAbove(float scale)
{
    const auto above = std::find_if(m_scaled.begin(), m_scaled.end(),
                                    [scale](float factor) { return factor > scale; });
    return static_cast<int>(above - m_scaled.begin());
}

bool canZoomIn(int position)
{
    // Position 12 is the last from which a step up still lands on the ladder, at 13.
    return position <= kSteps - 2;
}

bool canZoomOut(int position)
{
    return position > 0;
}

} // namespace editor_zoom
