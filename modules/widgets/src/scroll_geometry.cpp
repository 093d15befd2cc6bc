/*
 * Scroll bar geometry as free functions over a ScrollBarsLayout (widget size, bar thickness, which
 * bars show) and a ScrollContent (the shown picture's edges). Part rectangles come from the layout
 * alone. Slider rectangles also use the content, through a per-axis ScrollAxis. scrollHitTest
 * combines both to name the part under a point. The drag shift maps slider movement back to
 * content movement, and the nine-patch split lets a skin image's centre stretch while its borders
 * keep their size.
 */
#include "scroll_geometry.h"

#include <cmath>

namespace {

// Takes the far corner inclusively, so right and bottom name the last pixel and a width is right -
// left + 1.
QRect inclusiveRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool isHorizontalPart(int part)
{
    return part >= ScrollPart_HTrack && part <= ScrollPart_Right;
}

bool isVerticalPart(int part)
{
    return part >= ScrollPart_VTrack && part <= ScrollPart_Bottom;
}

bool sameBar(int a, int b)
{
    return (isHorizontalPart(a) && isHorizontalPart(b)) || (isVerticalPart(a) && isVerticalPart(b));
}

} // namespace

ScrollAxis horizontalScrollAxis(const ScrollBarsLayout& layout, const ScrollContent& content,
                                int minSlider)
{
    // The horizontal axis runs along the widget width and depends on whether the vertical bar
    // shows, hence vScroll; the vertical axis mirrors this with hScroll.
    return {layout.width, layout.size, layout.vScroll, content.left, content.right, minSlider};
}

ScrollAxis verticalScrollAxis(const ScrollBarsLayout& layout, const ScrollContent& content,
                              int minSlider)
{
    return {layout.height, layout.size, layout.hScroll, content.top, content.bottom, minSlider};
}

ScrollSliderSpan scrollSliderSpan(const ScrollAxis& axis)
{
    ScrollSliderSpan span;
    const double trackLen = axis.trackLength();
    const double visible = axis.visibleLength();
    const double contentLen = axis.contentLength();
    // Empty or inverted content: the slider fills the track from its start.
    if (contentLen <= 0) {
        span.length = axis.trackLength();
        return span;
    }
    // The slider ends are the visible window's edges mapped onto the track. Example: track 768,
    // visible 784, content 2352 and contentNear -784 give start 256, end 512 and length 256.
    const double start = std::round(-axis.contentNear * trackLen / contentLen);
    const double end = std::round((visible - axis.contentNear) * trackLen / contentLen);
    if (end - start >= axis.minSlider) {
        span.start = static_cast<int>(start);
        span.length = static_cast<int>(end - start);
        return span;
    }
    // A slider that would be too short is held at minSlider and placed by the scroll fraction over
    // the track length left over, so it still reaches both ends.
    span.shortened = true;
    span.length = axis.minSlider;
    const double range = contentLen - visible;
    if (range > 0) {
        span.start =
            static_cast<int>(std::round(-axis.contentNear * (trackLen - span.length) / range));
    }
    return span;
}

double scrollSliderDragShift(const ScrollAxis& axis, int delta)
{
    const double trackLen = axis.trackLength();
    // A track no longer than the minimum slider leaves the slider no room, so dragging shifts
    // nothing.
    if (trackLen <= axis.minSlider) {
        return 0;
    }
    if (scrollSliderSpan(axis).shortened) {
        // This inverts the shortened placement: one pixel of slider covers the scroll range
        // divided by the track minus the slider.
        return (axis.contentLength() - axis.visibleLength()) * delta / (trackLen - axis.minSlider);
    }
    // In the plain case one slider pixel stands for content over track: with 2352 and 768, about
    // 3.06 content pixels.
    return delta * axis.contentLength() / trackLen;
}

QPoint scrollArrowDirection(int part)
{
    // The sign gives the way the picture moves: left and top arrows give +1.
    switch (part) {
    case ScrollPart_Left:
        return {1, 0};
    case ScrollPart_Right:
        return {-1, 0};
    case ScrollPart_Top:
        return {0, 1};
    case ScrollPart_Bottom:
        return {0, -1};
    default:
        return {0, 0};
    }
}

QRect scrollPartRect(const ScrollBarsLayout& layout, ScrollPart part)
{
    const int w = layout.width;
    const int h = layout.height;
    const int s = layout.size;
    switch (part) {
    // Example with w 800, h 600, s 16 and both bars: the track spans x 0 to 783 and y 584 to 599,
    // the right arrow x 768 to 783, and the corner x 784 to 799.
    case ScrollPart_HTrack:
        return layout.hScroll ? inclusiveRect(0, h - s, layout.vScroll ? w - s - 1 : w - 1, h - 1)
                              : QRect();
    case ScrollPart_Left:
        return layout.hScroll ? inclusiveRect(0, h - s, s - 1, h - 1) : QRect();
    case ScrollPart_Right:
        if (!layout.hScroll) {
            return QRect();
        }
        return layout.vScroll ? inclusiveRect(w - 2 * s, h - s, w - s - 1, h - 1)
                              : inclusiveRect(w - s, h - s, w - 1, h - 1);
    case ScrollPart_VTrack:
        return layout.vScroll ? inclusiveRect(w - s, 0, w - 1, layout.hScroll ? h - s - 1 : h - 1)
                              : QRect();
    case ScrollPart_Top:
        return layout.vScroll ? inclusiveRect(w - s, 0, w - 1, s - 1) : QRect();
    case ScrollPart_Bottom:
        if (!layout.vScroll) {
            return QRect();
        }
        return layout.hScroll ? inclusiveRect(w - s, h - 2 * s, w - 1, h - s - 1)
                              : inclusiveRect(w - s, h - s, w - 1, h - 1);
    case ScrollPart_Corner:
        return layout.hScroll && layout.vScroll ? inclusiveRect(w - s, h - s, w - 1, h - 1)
                                                : QRect();
    case ScrollPart_None:
    case ScrollPart_HSlider:
    case ScrollPart_VSlider:
        // Slider positions depend on the content, so they come from scrollSliderRect instead.
        break;
    }
    return QRect();
}

QRect scrollSliderRect(const ScrollBarsLayout& layout, const ScrollContent& content, int minSlider,
                       ScrollPart slider)
{
    const int s = layout.size;
    if (slider == ScrollPart_HSlider && layout.hScroll) {
        const ScrollSliderSpan span =
            scrollSliderSpan(horizontalScrollAxis(layout, content, minSlider));
        // The span is offset by s so the slider starts after the leading arrow.
        return inclusiveRect(s + span.start, layout.height - s, s + span.start + span.length - 1,
                             layout.height - 1);
    }
    if (slider == ScrollPart_VSlider && layout.vScroll) {
        const ScrollSliderSpan span =
            scrollSliderSpan(verticalScrollAxis(layout, content, minSlider));
        return inclusiveRect(layout.width - s, s + span.start, layout.width - 1,
                             s + span.start + span.length - 1);
    }
    return QRect();
}

ScrollPart scrollHitTest(const ScrollBarsLayout& layout, const ScrollContent& content,
                         int minSlider, const QPoint& point)
{
    // Sliders are tested before the arrows and the track, because a slider lies over the track.
    if (layout.hScroll) {
        if (scrollSliderRect(layout, content, minSlider, ScrollPart_HSlider).contains(point)) {
            return ScrollPart_HSlider;
        }
        for (ScrollPart part : {ScrollPart_Left, ScrollPart_Right, ScrollPart_HTrack}) {
            if (scrollPartRect(layout, part).contains(point)) {
                return part;
            }
        }
    }
    if (layout.vScroll) {
        if (scrollSliderRect(layout, content, minSlider, ScrollPart_VSlider).contains(point)) {
            return ScrollPart_VSlider;
        }
        for (ScrollPart part : {ScrollPart_Top, ScrollPart_Bottom, ScrollPart_VTrack}) {
            if (scrollPartRect(layout, part).contains(point)) {
                return part;
            }
        }
    }
    // The corner exists only when both bars show.
    if (scrollPartRect(layout, ScrollPart_Corner).contains(point)) {
        return ScrollPart_Corner;
    }
    return ScrollPart_None;
}

ScrollLook scrollPartLook(ScrollPart part, int pressStatus, int mouseStatus)
{
    // The pressed part looks pushed, and every other part of a bar that is pressed or hovered
    // looks hot.
    if (pressStatus == part) {
        return ScrollLook::Push;
    }
    if (sameBar(part, pressStatus) || sameBar(part, mouseStatus)) {
        return ScrollLook::Hot;
    }
    return ScrollLook::Normal;
}

QRgb scrollFallbackColor(ScrollPart part, ScrollLook look)
{
    // Fixed ARGB colours chosen by part and look; tracks and unlisted parts share the final
    // colour.
    switch (part) {
    case ScrollPart_HSlider:
    case ScrollPart_VSlider:
        return look == ScrollLook::Push  ? 0xFF646464
               : look == ScrollLook::Hot ? 0xFF8C8C8C
                                         : 0xFFB4B4B4;
    case ScrollPart_Left:
    case ScrollPart_Right:
    case ScrollPart_Top:
    case ScrollPart_Bottom:
        return look == ScrollLook::Push  ? 0xFF8C8C8C
               : look == ScrollLook::Hot ? 0xFFB4B4B4
                                         : 0xFFDCDCDC;
    case ScrollPart_Corner:
        return 0xFFFFFFFF;
    case ScrollPart_HTrack:
    case ScrollPart_VTrack:
    case ScrollPart_None:
        break;
    }
    return 0xFFDCDCDC;
}

QRect scrollStretchCentre(const NyRect* centre, const QSize& image)
{
    // The centre comes with exclusive right and bottom and is kept only when non-empty and inside
    // the image; otherwise the whole image is the centre. Example: 4,4,12,12 in a 16 by 16 image
    // gives the inclusive rectangle 4,4 to 11,11.
    if (centre != nullptr && centre->left >= 0 && centre->top >= 0 &&
        centre->right <= image.width() && centre->bottom <= image.height() &&
        centre->left < centre->right && centre->top < centre->bottom) {
        return inclusiveRect(centre->left, centre->top, centre->right - 1, centre->bottom - 1);
    }
    return inclusiveRect(0, 0, image.width() - 1, image.height() - 1);
}

namespace {

// One axis of the nine-patch: the source and target spans of the leading,
// stretched and trailing tiles, as (start, length) pairs.
struct PatchSpans
{
    int source[3][2];
    int target[3][2];
};

PatchSpans patchSpans(int imageLen, int centreFirst, int centreLast, int targetFirst,
                      int targetLast)
{
    const int centreLen = centreLast - centreFirst + 1;
    const int targetLen = targetLast - targetFirst + 1;
    // Leading and trailing tiles keep their source size, and the centre takes the rest of the
    // target. Example: image 16, centre 4 to 11 and target 0 to 99 give sources 0+4, 4+8 and 12+4,
    // and targets 0+4, 4+92 and 96+4.
    const int trailing = imageLen - centreLast - 1;
    PatchSpans spans{};
    spans.source[0][0] = 0;
    spans.source[0][1] = centreFirst;
    spans.source[1][0] = centreFirst;
    spans.source[1][1] = centreLen;
    spans.source[2][0] = centreLast + 1;
    spans.source[2][1] = trailing;
    spans.target[0][0] = targetFirst;
    spans.target[0][1] = centreFirst;
    spans.target[1][0] = targetFirst + centreFirst;
    spans.target[1][1] = targetLen - (imageLen - centreLen);
    spans.target[2][0] = targetLast - trailing + 1;
    spans.target[2][1] = trailing;
    return spans;
}

} // namespace

bool splitNinePatch(const QSize& image, const QRect& centre, const QRect& target, NinePatch* patch)
{
    patch->count = 0;
    const int fixedWidth = image.width() - centre.width();
    const int fixedHeight = image.height() - centre.height();
    // The target must be large enough to hold the border tiles unscaled.
    if (target.width() < fixedWidth || target.height() < fixedHeight) {
        return false;
    }
    const PatchSpans cols =
        patchSpans(image.width(), centre.left(), centre.right(), target.left(), target.right());
    const PatchSpans rows =
        patchSpans(image.height(), centre.top(), centre.bottom(), target.top(), target.bottom());
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Tiles with an empty span, such as a border when the centre reaches the image edge,
            // are skipped, so count ends at nine or fewer.
            if (cols.source[col][1] <= 0 || rows.source[row][1] <= 0 || cols.target[col][1] <= 0 ||
                rows.target[row][1] <= 0) {
                continue;
            }
            NinePatchTile& tile = patch->tiles[static_cast<size_t>(patch->count++)];
            tile.source = QRect(cols.source[col][0], rows.source[row][0], cols.source[col][1],
                                rows.source[row][1]);
            tile.target = QRect(cols.target[col][0], rows.target[row][0], cols.target[col][1],
                                rows.target[row][1]);
        }
    }
    return true;
}
