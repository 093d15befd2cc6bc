// Mouse, wheel and keyboard of the thumbnail list, with the selection model
// of a file list: a current item, selected items, an anchor for Shift
// ranges, hover and a rubber band on empty space.
#include "nyimgthumb.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

bool isCtrl(Qt::KeyboardModifiers modifiers)
{
    // The comparison is exact, so Ctrl together with any other modifier does not count as Ctrl.
    // isShift works the same way.
    return modifiers == Qt::ControlModifier;
}

bool isShift(Qt::KeyboardModifiers modifiers)
{
    return modifiers == Qt::ShiftModifier;
}

int manhattan(const QPoint& a, const QPoint& b)
{
    // This distance is compared with the platform's start-drag distance to tell a click from a
    // drag.
    return (a - b).manhattanLength();
}

} // namespace

// Gives -1 with part None when the list is empty or busy, or the mouse is outside. Gives -1 with
// the part set when the point is on a scrollbar. Otherwise gives the first item whose cell
// contains the point, or -1.
int NyImgThumb::getItemIndex(const QPoint& point, MouseStatus& part) const
{
    part = ScrollPart_None;
    if (isEmpty() || isBusy() || !m_mouseIn) {
        return -1;
    }
    part = scrollHitTest(scrollLayout(), scrollContent(), m_skin.minScrollSliderSize(), point);
    if (part != ScrollPart_None) {
        return -1;
    }
    for (int i = 0; i < count(); ++i) {
        if (itemCell(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

bool NyImgThumb::setSelected(int index, bool selected)
{
    NyImgThumbItem& item = *m_frontItems[static_cast<size_t>(index)];
    // Reports whether the flag changed, so callers can OR the results into one
    // itemSelectingChanged.
    if (item.selected == selected) {
        return false;
    }
    item.selected = selected;
    return true;
}

bool NyImgThumb::selectOnly(int index)
{
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        // With index -1 no item matches, which is how deselectAll clears everything.
        changed |= setSelected(i, i == index);
    }
    return changed;
}

bool NyImgThumb::selectRange()
{
    // The range is inclusive in either direction; anchor 5 and current 2 select items 2..5.
    // Callers make sure the anchor is not -1.
    const int first = std::min(m_anchorItem, m_currItem);
    const int last = std::max(m_anchorItem, m_currItem);
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        changed |= setSelected(i, i >= first && i <= last);
    }
    return changed;
}

bool NyImgThumb::selectAll()
{
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        changed |= setSelected(i, true);
    }
    return changed;
}

bool NyImgThumb::deselectAll()
{
    return selectOnly(-1);
}

// The item at index keeps its state; it is not forced on.
bool NyImgThumb::deselectAllBut(int index)
{
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        if (i != index) {
            changed |= setSelected(i, false);
        }
    }
    return changed;
}

// An ordered set, so the selection before and after an operation can be compared with !=.
std::set<int> NyImgThumb::selectedIndices() const
{
    std::set<int> indices;
    for (int i = 0; i < count(); ++i) {
        if (m_frontItems[static_cast<size_t>(i)]->selected) {
            indices.insert(i);
        }
    }
    return indices;
}

void NyImgThumb::mousePressEvent(QMouseEvent* event)
{
    m_mouseIn = true;
    const QPoint pos = event->pos();
    MouseStatus part = ScrollPart_None;
    const int index = getItemIndex(pos, part);
    // On a scrollbar part, only a left press records the part and position, which release
    // scrolling and slider dragging read later.
    if (index < 0 && part != ScrollPart_None) {
        if (event->button() == Qt::LeftButton) {
            m_pressStatus = part;
            m_pressPos = pos;
            update();
        }
        return;
    }
    m_mouseButton = static_cast<int>(event->button());
    m_keyModifiers = static_cast<int>(event->modifiers());
    // A left press on empty space arms a rubber band (m_operate 2). The band starts only after the
    // pointer moves the start-drag distance.
    if (index < 0) {
        m_mousePressIndex = -1;
        if (event->button() == Qt::LeftButton && !isEmpty()) {
            m_operate = 2;
            m_operatePos = pos;
        }
        update();
        return;
    }
    m_mousePressIndex = index;
    pressOnItem(index, event->button(), event->modifiers(), pos);
}

void NyImgThumb::pressOnItem(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                             const QPoint& pos)
{
    const int oldCurrent = m_currItem;
    bool selectionChanged = false;
    const bool selected = m_frontItems[static_cast<size_t>(index)]->selected;
    // A right press without Ctrl makes an unselected item the only selection and leaves an
    // existing selection intact. With Ctrl it changes nothing.
    if (button == Qt::RightButton) {
        if (!isCtrl(modifiers)) {
            if (!selected) {
                selectionChanged = selectOnly(index);
            }
            m_currItem = m_pressItem = m_anchorItem = index;
        }
    } else if (isCtrl(modifiers)) {
        // Toggled at the release.
        m_currItem = m_pressItem = m_anchorItem = index;
    } else if (isShift(modifiers)) {
        m_currItem = m_pressItem = index;
        // Without an anchor, Shift acts like a plain click on the selection but leaves the anchor
        // at -1.
        selectionChanged = m_anchorItem < 0 ? selectOnly(index) : selectRange();
    } else {
        // A selected item keeps the whole selection, so that it can be dragged.
        if (!selected) {
            selectionChanged = selectOnly(index);
        }
        m_currItem = m_pressItem = m_anchorItem = index;
    }
    if (button == Qt::LeftButton) {
        // A left press arms drag-out (m_operate 1) from this point.
        m_operate = 1;
        m_operatePos = pos;
    }
    scrollIntoView(index);
    hoverAndRepaint();
    if (m_currItem != oldCurrent) {
        emit currItemChanged(m_currItem);
    }
    if (selectionChanged) {
        emit itemSelectingChanged();
    }
}

void NyImgThumb::mouseReleaseEvent(QMouseEvent* event)
{
    // These are saved because reset clears them.
    const int pressedPart = m_pressStatus;
    const int button = m_mouseButton;
    const auto modifiers = Qt::KeyboardModifiers(m_keyModifiers);
    const int pressIndex = m_mousePressIndex;
    reset();

    bool selectionChanged = false;
    if (button == Qt::RightButton) {
        // A right click on empty space with no modifier clears the selection.
        if (pressIndex < 0 && modifiers == Qt::NoModifier) {
            selectionChanged = deselectAll();
        }
    } else if (button == Qt::LeftButton) {
        if (isCtrl(modifiers)) {
            if (pressIndex >= 0) {
                const bool selected = m_frontItems[static_cast<size_t>(pressIndex)]->selected;
                selectionChanged = setSelected(pressIndex, !selected);
            }
        } else if (!isShift(modifiers)) {
            // A plain left release on empty space clears the selection. On an item, it drops every
            // other item, which narrows a selection that was kept at the press so that it could be
            // dragged. After a drag-out or a rubber band, clearPressState has zeroed
            // m_mouseButton, so the release changes no selection.
            selectionChanged = pressIndex < 0 ? deselectAll() : deselectAllBut(pressIndex);
        }
    }

    MouseStatus part = ScrollPart_None;
    getItemIndex(event->pos(), part);
    // When the release lands on the same part as the press, the content moves by half an item size
    // in that part's direction; an item size of 120 gives 60.
    if (part == pressedPart) {
        const double step = m_itemSize * 0.5;
        const QPoint direction = scrollArrowDirection(part);
        moveContent(step * direction.x(), step * direction.y());
        placeContent();
    }
    hoverAndRepaint();
    if (selectionChanged) {
        emit itemSelectingChanged();
    }
}

void NyImgThumb::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    bool selectionChanged = false;
    // While banding, the selection follows the band and the content scrolls by how far the pointer
    // is outside the widget; x = -15 moves it by 15.
    if (m_selecting) {
        stretchRubberBand(pos);
        selectionChanged = matchRubberBand();
        const int w = width();
        const int h = height();
        if (pos.x() < 0) {
            moveContent(-pos.x(), 0);
        } else if (pos.x() > w) {
            moveContent(w - pos.x(), 0);
        }
        placeContent();
        if (pos.y() < 0) {
            moveContent(0, -pos.y());
        } else if (pos.y() > h) {
            moveContent(0, h - pos.y());
        }
        placeContent();
    }
    if (m_pressStatus == ScrollPart_HSlider || m_pressStatus == ScrollPart_VSlider) {
        dragSlider(pos);
    }
    const bool leftHeld = (event->buttons() & Qt::LeftButton) != 0;
    const bool farEnough = m_operatePos != QPoint(-1, -1) &&
                           manhattan(pos, m_operatePos) >= QApplication::startDragDistance();
    // With no press pending, moving only tracks hover.
    if (m_operate == 0) {
        m_hotItem = getItemIndex(pos, m_mouseStatus);
    } else if (m_operate == 1) {
        // Drag-out needs the current item to be selected; after a Ctrl press it may not be.
        if (leftHeld && farEnough && validIndex(m_currItem) &&
            m_frontItems[static_cast<size_t>(m_currItem)]->selected) {
            startDragOut();
        }
    } else if (m_operate == 2 && leftHeld && farEnough) {
        // The origin is kept because clearPressState resets m_operatePos.
        const QPoint origin = m_operatePos;
        clearPressState();
        selectionChanged |= deselectAll();
        startRubberBand(origin);
        stretchRubberBand(pos);
    }
    update();
    if (selectionChanged) {
        emit itemSelectingChanged();
    }
}

void NyImgThumb::startRubberBand(const QPoint& origin)
{
    // The origin is stored relative to the content, so the band stays anchored when the content
    // scrolls.
    m_selectOrigin = origin - contentOffset();
    m_selecting = true;
}

void NyImgThumb::stretchRubberBand(const QPoint& pos)
{
    const QPoint c = pos - contentOffset();
    m_selectRect.x1 = std::min(m_selectOrigin.x(), c.x());
    m_selectRect.y1 = std::min(m_selectOrigin.y(), c.y());
    m_selectRect.x2 = std::max(m_selectOrigin.x(), c.x());
    m_selectRect.y2 = std::max(m_selectOrigin.y(), c.y());
    m_showSelectRect = true;
}

bool NyImgThumb::matchRubberBand()
{
    // QRect built from two points includes both corners, hence the -1. A band of zero width is
    // then empty and selects nothing.
    const QRect band(QPoint(m_selectRect.x1, m_selectRect.y1),
                     QPoint(m_selectRect.x2 - 1, m_selectRect.y2 - 1));
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        // A cell is the thumbnail square plus the text strip under it.
        const QRect cell(getItemPos(i), QSize(m_itemSize, m_itemSize + m_itemTextHeight));
        changed |= setSelected(i, cell.intersects(band));
    }
    return changed;
}

void NyImgThumb::dragSlider(const QPoint& pos)
{
    const bool horizontal = m_pressStatus == ScrollPart_HSlider;
    const int minSlider = m_skin.minScrollSliderSize();
    const ScrollAxis axis = horizontal
                                ? horizontalScrollAxis(scrollLayout(), scrollContent(), minSlider)
                                : verticalScrollAxis(scrollLayout(), scrollContent(), minSlider);
    // delta is measured from the previous move, since m_pressPos is updated at the end, so
    // dragging is incremental.
    const int delta = horizontal ? pos.x() - m_pressPos.x() : pos.y() - m_pressPos.y();
    // The content moves against the slider.
    const double shift = -scrollSliderDragShift(axis, delta);
    moveContent(horizontal ? shift : 0, horizontal ? 0 : shift);
    placeContent();
    m_pressPos = pos;
}

void NyImgThumb::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (isBusy()) {
        return;
    }
    MouseStatus part = ScrollPart_None;
    const int index = getItemIndex(event->pos(), part);
    // An empty-space double click still emits with index -1.
    if (part != ScrollPart_None) {
        // On a bar the second click counts as another press.
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    emit itemDoubleClicked(index);
}

void NyImgThumb::contextMenuEvent(QContextMenuEvent* event)
{
    if (isBusy()) {
        return;
    }
    // Emits the signal overload of the same name, with the item under the pointer or -1.
    m_pressItem = -1;
    MouseStatus part = ScrollPart_None;
    const int index = getItemIndex(event->pos(), part);
    if (part == ScrollPart_None) {
        emit contextMenuEvent(index);
    }
}

void NyImgThumb::wheelEvent(QWheelEvent* event)
{
    if (isBusy() || isEmpty()) {
        return;
    }
    const QPoint angle = event->angleDelta();
    // The axis with the larger turn wins; (0, -120) gives -120.
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    if (isCtrl(event->modifiers())) {
        if (delta > 0) {
            zoomIn();
        } else {
            zoomOut();
        }
        return;
    }
    // A turn towards the user, or none, scrolls towards the end of the list.
    const double step = delta > 0 ? m_itemSize * 0.5 : -m_itemSize * 0.5;
    if (m_type == ThumbType_Row) {
        moveContent(step, 0);
    } else {
        moveContent(0, step);
    }
    placeContent();
    hoverAndRepaint();
}

bool NyImgThumb::arrowKeyActs(int key) const
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left and Right do nothing in a column, and Up and Down do nothing in a row. Other keys
        // are not restricted here.
        return m_type != ThumbType_Column;
    case Qt::Key_Up:
    case Qt::Key_Down:
        return m_type != ThumbType_Row;
    default:
        return true;
    }
}

// Where a movement key takes the current item; -2 when the key does nothing.
int NyImgThumb::movedCurrent(int key, int cur, Qt::KeyboardModifiers modifiers) const
{
    const int last = count() - 1;
    const bool shift = isShift(modifiers);
    // -2 is returned for Ctrl, for an arrow that does not apply to the layout, and for Shift with
    // no anchor.
    if (isCtrl(modifiers) || !arrowKeyActs(key) || (shift && m_anchorItem < 0)) {
        return -2;
    }
    // Shift with no current item starts from the anchor. Without Shift and with no current item,
    // only Home and End act.
    if (shift && cur < 0) {
        cur = m_anchorItem;
    } else if (!shift && cur < 0 && key != Qt::Key_Home && key != Qt::Key_End) {
        return -2;
    }
    const int cols = getTotalCols();
    switch (key) {
    case Qt::Key_Left:
        // At an edge, Shift returns cur itself so the range is applied again, while a plain key
        // gives -2.
        return cur > 0 ? cur - 1 : (shift ? cur : -2);
    case Qt::Key_Right:
        return cur < last ? cur + 1 : (shift ? cur : -2);
    case Qt::Key_Up:
        return getItemRow(cur) > 0 ? cur - cols : (shift ? cur : -2);
    case Qt::Key_Down:
        // Down is clamped to the last item: with 10 items in 4 columns, cur 7 moves to min(11, 9)
        // = 9.
        return getItemRow(cur) < getTotalRows() - 1 ? std::min(cur + cols, last)
                                                    : (shift ? cur : -2);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return last;
    default:
        return -2;
    }
}

void NyImgThumb::keyPressEvent(QKeyEvent* event)
{
    static const int kKeys[] = {Qt::Key_Delete, Qt::Key_A,     Qt::Key_Home, Qt::Key_End,
                                Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down};
    const int key = event->key();
    // Keys outside this list are ignored entirely.
    if (isBusy() || isEmpty() ||
        std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int oldCurrent = m_currItem;
    bool selectionChanged = false;
    if (key == Qt::Key_Delete) {
        emit keyDeleteDown();
    } else if (key == Qt::Key_A) {
        if (isCtrl(modifiers)) {
            selectionChanged = selectAll();
        }
    } else {
        const int moved = movedCurrent(key, m_currItem, modifiers);
        if (moved >= 0) {
            m_currItem = moved;
            // Shift extends from the anchor. A plain move selects only the new item and leaves the
            // anchor where it was.
            selectionChanged = isShift(modifiers) ? selectRange() : selectOnly(moved);
        }
    }
    // Delete only emits a signal. Ctrl+A selects all and keeps the current item.
    if (m_currItem >= 0) {
        scrollIntoView(m_currItem);
        updateHover();
    }
    update();
    if (m_currItem != oldCurrent) {
        emit currItemChanged(m_currItem);
    }
    if (selectionChanged) {
        emit itemSelectingChanged();
    }
}

void NyImgThumb::enterEvent(QEvent* /*event*/)
{
    m_mouseIn = true;
}

void NyImgThumb::leaveEvent(QEvent* /*event*/)
{
    // Leaving abandons any band, pending press and scrollbar press, and clears hover.
    // Drag-and-drop state is not touched.
    m_showSelectRect = false;
    m_selecting = false;
    clearPressState();
    m_pressStatus = ScrollPart_None;
    m_pressPos = QPoint(-1, -1);
    m_mouseIn = false;
    m_hotItem = -1;
    m_mouseStatus = ScrollPart_None;
    update();
}

void NyImgThumb::notify_mouse_leave()
{
    // leaveEvent does not use its event, so passing null is fine.
    leaveEvent(nullptr);
}
