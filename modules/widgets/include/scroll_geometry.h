// Arithmetic of the owner-drawn scroll bars shared by the image view and the
// thumbnail list: part rectangles, slider span, hit test, looks and the
// nine-patch split of skin images. Plain functions, no widget state.
#ifndef NY_SCROLL_GEOMETRY_H
#define NY_SCROLL_GEOMETRY_H

#include "NyBase.h"

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <array>

// Part codes; the widgets keep their mouse and press status in these numbers.
enum ScrollPart
{
    ScrollPart_None = 0,
    ScrollPart_HTrack = 1,
    ScrollPart_HSlider = 2,
    ScrollPart_Left = 3,
    ScrollPart_Right = 4,
    ScrollPart_VTrack = 5,
    ScrollPart_VSlider = 6,
    ScrollPart_Top = 7,
    ScrollPart_Bottom = 8,
    ScrollPart_Corner = 9,
};

enum class ScrollLook
{
    Normal,
    Hot,
    Push
};

// Where the bars lie: the widget's size, the bar thickness and which bars
// are shown.
struct ScrollBarsLayout
{
    int width = 0;
    int height = 0;
    int size = 10;
    bool hScroll = false;
    bool vScroll = false;
};

// The area that the bars scroll, in widget coordinates.
struct ScrollContent
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// One bar's slider along its axis: it covers size + start .. size + start +
// length - 1. shortened is set when the natural length was below the minimum
// and the minimum was used instead.
struct ScrollSliderSpan
{
    int start = 0;
    int length = 0;
    bool shortened = false;
};

// Measures of one bar along its axis.
struct ScrollAxis
{
    int windowLength = 0;  // widget width (horizontal) or height (vertical)
    int barSize = 10;      // thickness of the bars
    bool otherBar = false; // the crossing bar is shown too
    double contentNear = 0;
    double contentFar = 0;
    int minSlider = 8;

    int trackLength() const { return windowLength - (otherBar ? 3 : 2) * barSize; }
    int visibleLength() const { return windowLength - (otherBar ? barSize : 0); }
    double contentLength() const { return contentFar - contentNear; }
};

ScrollAxis horizontalScrollAxis(const ScrollBarsLayout& layout, const ScrollContent& content,
                                int minSlider);
ScrollAxis verticalScrollAxis(const ScrollBarsLayout& layout, const ScrollContent& content,
                              int minSlider);

ScrollSliderSpan scrollSliderSpan(const ScrollAxis& axis);

// How far the content moves (against the slider) when the slider is dragged
// by delta pixels. A track no longer than the minimum slider gives no move.
double scrollSliderDragShift(const ScrollAxis& axis, int delta);

// Which way a click on an arrow moves the content, against the arrow: (1, 0)
// for the left one, (-1, 0) right, (0, 1) top, (0, -1) bottom; (0, 0) for
// any part that is no arrow.
QPoint scrollArrowDirection(int part);

// Rectangle of a part with inclusive corners; an empty rectangle for a part
// whose bar is not shown.
QRect scrollPartRect(const ScrollBarsLayout& layout, ScrollPart part);
QRect scrollSliderRect(const ScrollBarsLayout& layout, const ScrollContent& content, int minSlider,
                       ScrollPart slider);

// The part under a widget point, in the order sliders, arrows, tracks, corner.
ScrollPart scrollHitTest(const ScrollBarsLayout& layout, const ScrollContent& content,
                         int minSlider, const QPoint& point);

// Any press on a bar, or the mouse over it, lights every part of that bar.
ScrollLook scrollPartLook(ScrollPart part, int pressStatus, int mouseStatus);
QRgb scrollFallbackColor(ScrollPart part, ScrollLook look);

// The stretch centre of a skin image (inclusive corners): the given
// rectangle (right and bottom exclusive) when it lies inside the image,
// else the whole image.
QRect scrollStretchCentre(const NyRect* centre, const QSize& image);

struct NinePatchTile
{
    QRect source;
    QRect target;
};

// Splits a skin image with its stretch centre over a target rectangle
// (inclusive corners): corners keep their size, edges stretch along one axis,
// the centre along both. Empty tiles are left out. Fails, leaving count 0,
// when the target is smaller than the image's fixed border.
struct NinePatch
{
    std::array<NinePatchTile, 9> tiles;
    int count = 0;
};
bool splitNinePatch(const QSize& image, const QRect& centre, const QRect& target, NinePatch* patch);

#endif
