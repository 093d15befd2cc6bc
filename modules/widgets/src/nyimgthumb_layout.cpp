// Layout of the thumbnail list: content size and bars, placing the content
// in the window, item positions, rows and columns, scrolling into view.
#include "nyimgthumb.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int roundToInt(double value)
{
    return static_cast<int>(std::lround(value));
}

// Moves the span so that its far edge is not before the available length,
// then so that its near edge is not after 0.
void clampSpan(double& nearEdge, double& farEdge, double available)
{
    // Example: with near -500, far 300 and available 400, the span shifts by 100 to -400..400.
    // With near 0, far 200 and available 400, it first shifts to 200..400, then the second step
    // pulls it back to 0..200. So a span shorter than the area always ends at 0.
    if (farEdge < available) {
        const double shift = available - farEdge;
        nearEdge += shift;
        farEdge += shift;
    }
    if (nearEdge > 0) {
        farEdge -= nearEdge;
        nearEdge = 0;
    }
}

// The extent is kept and the slack is split evenly. An extent of 100 in 400 gives 150..250; a span
// wider than the area gets a negative near edge.
void centreSpan(double& nearEdge, double& farEdge, double available)
{
    const double extent = farEdge - nearEdge;
    nearEdge = (available - extent) * 0.5;
    farEdge = nearEdge + extent;
}

// Counts how many cells of itemSize + gapSize fit after one leading gap. For width 500, gap 10 and
// item 100, that is 490 / 110 = 4. The result is kept within 1..itemCount; calcShowSize returns
// early for no items, so its division by cols never sees 0.
int gridColumns(int wndWidth, int gapSize, int itemSize, int itemCount)
{
    const int cols = (wndWidth - gapSize) / (itemSize + gapSize);
    return std::min(std::max(cols, 1), itemCount);
}

} // namespace

// Returns a default-constructed ShowSize when there are no items. Otherwise the content size comes
// from the layout type. Example for a row of 3 items with item 100, text 20 and gap 10: width is 3
// * 110 + 10 = 340, and height is 100 + 20 + 2 * 10 = 140.
NyImgThumb::ShowSize NyImgThumb::calcShowSize(int wndWidth, int wndHeight, int gapSize,
                                              int scrollSize, int itemSize, int itemTextHeight,
                                              ThumbType type, int itemCount)
{
    ShowSize show;
    if (itemCount < 1) {
        return show;
    }
    const int g = gapSize;
    const int cellWidth = itemSize + g;
    const int rowHeight = itemSize + itemTextHeight + g;
    auto gridSize = [&](int width) {
        const int cols = gridColumns(width, g, itemSize, itemCount);
        show.width = cols * cellWidth + g;
        show.height = ((itemCount - 1) / cols + 1) * rowHeight + g;
    };
    switch (type) {
    case ThumbType_Row:
        show.width = itemCount * cellWidth + g;
        show.height = itemSize + itemTextHeight + 2 * g;
        break;
    case ThumbType_Column:
        show.width = itemSize + 2 * g;
        show.height = itemCount * rowHeight + g;
        break;
    case ThumbType_Grid:
        gridSize(wndWidth);
        break;
    }
    // When the content fits vertically, a vertical bar is needed only if the horizontal bar's
    // thickness pushes it over. For a window height of 150, bar thickness 12 and content height
    // 140, the height test becomes 140 > 138, so both bars appear.
    if (show.height <= wndHeight) {
        if (show.width > wndWidth) {
            show.hScroll = true;
            show.vScroll = show.height > wndHeight - scrollSize;
        }
        return show;
    }
    // A vertical bar narrows the area, so a grid is flowed again at wndWidth - scrollSize. This
    // can lower the column count and add rows before the horizontal bar is decided against the
    // narrowed width.
    if (type == ThumbType_Grid) {
        gridSize(wndWidth - scrollSize);
    }
    show.vScroll = true;
    show.hScroll = show.width > wndWidth - scrollSize;
    return show;
}

// Leaves rect untouched when showThumb is false. An axis that may scroll is clamped: no gap past
// the far edge, and the near edge never past 0. The cross axis of a row or column without a bar is
// centred. A grid is clamped on both axes, so a small grid sits at the top left.
void NyImgThumb::recalcShowRect(int wndWidth, int wndHeight, int scrollSize, ThumbType type,
                                bool hScroll, bool vScroll, bool showThumb, ThumbRect* rect)
{
    if (!showThumb) {
        return;
    }
    const double availableWidth = wndWidth - (vScroll ? scrollSize : 0);
    const double availableHeight = wndHeight - (hScroll ? scrollSize : 0);
    switch (type) {
    case ThumbType_Row:
        clampSpan(rect->left, rect->right, availableWidth);
        if (vScroll) {
            clampSpan(rect->top, rect->bottom, availableHeight);
        } else {
            centreSpan(rect->top, rect->bottom, availableHeight);
        }
        break;
    case ThumbType_Column:
        if (hScroll) {
            clampSpan(rect->left, rect->right, availableWidth);
        } else {
            centreSpan(rect->left, rect->right, availableWidth);
        }
        clampSpan(rect->top, rect->bottom, availableHeight);
        break;
    case ThumbType_Grid:
        clampSpan(rect->left, rect->right, availableWidth);
        clampSpan(rect->top, rect->bottom, availableHeight);
        break;
    }
}

int NyImgThumb::roundLeft() const
{
    return roundToInt(m_thumbRect.left);
}

int NyImgThumb::roundTop() const
{
    return roundToInt(m_thumbRect.top);
}

// Reads m_hScroll and m_vScroll, so those must be updated before this runs, as layoutAgain does.
void NyImgThumb::placeContent()
{
    recalcShowRect(width(), height(), m_skin.scrollSize(), m_type, m_hScroll, m_vScroll,
                   m_showThumb, &m_thumbRect);
}

// Keeps the scroll position: only the far edges follow the new size.
void NyImgThumb::layoutAgain()
{
    // The bars are stored before placeContent because they decide the area it clamps into. With no
    // items, the width check skips the rect entirely.
    const ShowSize show = calcShowSize(width(), height(), m_gapSize, m_skin.scrollSize(),
                                       m_itemSize, m_itemTextHeight, m_type, count());
    m_hScroll = show.hScroll;
    m_vScroll = show.vScroll;
    if (show.width > 0) {
        m_thumbRect.right = m_thumbRect.left + show.width;
        m_thumbRect.bottom = m_thumbRect.top + show.height;
        placeContent();
    }
}

// Puts the content at the origin. It does not call placeContent, so no centring or clamping is
// applied here.
void NyImgThumb::layoutFromTopLeft()
{
    const ShowSize show = calcShowSize(width(), height(), m_gapSize, m_skin.scrollSize(),
                                       m_itemSize, m_itemTextHeight, m_type, count());
    m_hScroll = show.hScroll;
    m_vScroll = show.vScroll;
    m_showThumb = !isEmpty();
    m_thumbRect = ThumbRect();
    if (m_showThumb) {
        m_thumbRect.right = show.width;
        m_thumbRect.bottom = show.height;
    }
}

// The column count is recovered from the rect's width. Four columns with item 100 and gap 10 give
// width 450, and (450 - 10) / 110 = 4. The division is in floating point, and rounding absorbs
// drift from scrolling by fractional amounts.
int NyImgThumb::gridCols() const
{
    return roundToInt((m_thumbRect.right - m_thumbRect.left - m_gapSize) /
                      (m_itemSize + m_gapSize));
}

// The position is relative to the content's top left. In a 4-column grid with item 100, gap 10 and
// text 20, index 5 is column 1, row 1: (120, 140). The max with 1 keeps the division defined.
QPoint NyImgThumb::getItemPos(int index) const
{
    assert(validIndex(index) && m_showThumb);
    const int g = m_gapSize;
    const int cellWidth = m_itemSize + g;
    const int rowHeight = m_itemSize + m_itemTextHeight + g;
    switch (m_type) {
    case ThumbType_Row:
        return QPoint(cellWidth * index + g, g);
    case ThumbType_Column:
        return QPoint(g, rowHeight * index + g);
    case ThumbType_Grid:
        break;
    }
    const int cols = std::max(gridCols(), 1);
    return QPoint(cellWidth * (index % cols) + g, (index / cols) * rowHeight + g);
}

// The cell spans the picture square plus the text strip under it, shifted by contentOffset().
QRect NyImgThumb::itemCell(int index) const
{
    const QPoint pos = getItemPos(index) + contentOffset();
    return QRect(pos.x(), pos.y(), m_itemSize, m_itemSize + m_itemTextHeight);
}

int NyImgThumb::getItemRow(int index) const
{
    switch (m_type) {
    case ThumbType_Row:
        return 0;
    case ThumbType_Column:
        return index;
    case ThumbType_Grid:
        break;
    }
    return index / std::max(gridCols(), 1);
}

int NyImgThumb::getItemCol(int index) const
{
    switch (m_type) {
    case ThumbType_Row:
        return index;
    case ThumbType_Column:
        return 0;
    case ThumbType_Grid:
        break;
    }
    return index % std::max(gridCols(), 1);
}

// The grid's row count is derived from the rect height the same way gridCols derives columns.
// Three rows of height 130 with gap 10 give (400 - 10) / 130 = 3.
int NyImgThumb::getTotalRows() const
{
    if (isEmpty()) {
        return 0;
    }
    switch (m_type) {
    case ThumbType_Row:
        return 1;
    case ThumbType_Column:
        return count();
    case ThumbType_Grid:
        break;
    }
    return roundToInt((m_thumbRect.bottom - m_thumbRect.top - m_gapSize) /
                      (m_itemSize + m_itemTextHeight + m_gapSize));
}

int NyImgThumb::getTotalCols() const
{
    if (isEmpty()) {
        return 0;
    }
    switch (m_type) {
    case ThumbType_Row:
        return count();
    case ThumbType_Column:
        return 1;
    case ThumbType_Grid:
        break;
    }
    return gridCols();
}

// The last grid row may be partial: 10 items in 4 columns give min(4, 10 - 8) = 2 for row 2.
int NyImgThumb::getRowCount(int row) const
{
    assert(row >= 0 && row < getTotalRows());
    switch (m_type) {
    case ThumbType_Row:
        return count();
    case ThumbType_Column:
        return 1;
    case ThumbType_Grid:
        break;
    }
    const int cols = gridCols();
    return std::min(cols, count() - row * cols);
}

// All four edges move together, so the extent is unchanged. Nothing is clamped here.
void NyImgThumb::moveContent(double dx, double dy)
{
    m_thumbRect.left += dx;
    m_thumbRect.right += dx;
    m_thumbRect.top += dy;
    m_thumbRect.bottom += dy;
}

// One axis of scrolling into view: a span that cannot be shown whole with a
// gap on both sides is left where it is.
void NyImgThumb::locateSpan(int nearEdge, int farEdge, int available, bool horizontal)
{
    // Example with gap 10 and available 400. The span 380..500 passes the far limit 390 by 110;
    // since 380 - 110 = 270 ≥ 10, it shifts to 270..390. The span -50..70 shifts by 60 to 10..130.
    const int g = m_gapSize;
    double shift = 0;
    if (nearEdge < g && farEdge + (g - nearEdge) <= available - g) {
        shift = g - nearEdge;
    } else if (farEdge > available - g) {
        const int d = farEdge - (available - g);
        if (nearEdge - d >= g) {
            shift = -d;
        }
    }
    moveContent(horizontal ? shift : 0, horizontal ? 0 : shift);
}

void NyImgThumb::locateItem(int index)
{
    assert(validIndex(index) && m_showThumb);
    const QRect cell = itemCell(index);
    const int s = m_skin.scrollSize();
    // Neither axis counts the thickness of the bar lying across it.
    locateSpan(cell.x(), cell.x() + m_itemSize, width() - (m_vScroll ? s : 0), true);
    // The first locateSpan moved content only horizontally, so the vertical span is rebuilt from
    // the rounded top and the item's offset within the content.
    const int y1 = roundTop() + getItemPos(index).y();
    locateSpan(y1, y1 + m_itemSize + m_itemTextHeight, height() - (m_hScroll ? s : 0), false);
}

void NyImgThumb::scrollIntoView(int index)
{
    locateItem(index);
    // Clamping after the shift stops scrolling into view from leaving empty space past the
    // content's edges.
    placeContent();
}

void NyImgThumb::locateInsert(const QPoint& a, const QPoint& b)
{
    const int s = m_skin.scrollSize();
    const QPoint offset = contentOffset();
    // The two points are in content coordinates, and min/max make their order irrelevant. This
    // does not call placeContent itself.
    locateSpan(std::min(a.x(), b.x()) + offset.x(), std::max(a.x(), b.x()) + offset.x(),
               width() - (m_vScroll ? s : 0), true);
    locateSpan(std::min(a.y(), b.y()) + offset.y(), std::max(a.y(), b.y()) + offset.y(),
               height() - (m_hScroll ? s : 0), false);
}

ScrollBarsLayout NyImgThumb::scrollLayout() const
{
    return {width(), height(), m_skin.scrollSize(), m_hScroll, m_vScroll};
}

ScrollContent NyImgThumb::scrollContent() const
{
    return {m_thumbRect.left, m_thumbRect.top, m_thumbRect.right, m_thumbRect.bottom};
}
