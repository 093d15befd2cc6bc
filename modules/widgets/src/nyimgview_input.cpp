// Mouse, wheel, keyboard, drag and drop of the view, with the scroll-bar hit
// test, the cursor rule and the pixel read-out.
#include "nyimgview.h"

#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

namespace {

// One arrow click, or one wheel notch over a bar, moves the picture by a tenth of its shown
// extent.
constexpr float kScrollStep = 0.1f;

void hideToolTip()
{
    QToolTip::showText(QPoint(0, 0), QString());
}

// The dominant direction of the turn, as one number.
int wheelDelta(const QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    // Ties go to the vertical component.
    return qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
}

bool isHorizontalBarPart(int part)
{
    // Counts every part whose value lies from HTrack to Right as part of the horizontal bar, so it
    // depends on the order of the ScrollPart values.
    return part >= ScrollPart_HTrack && part <= ScrollPart_Right;
}

bool isVerticalBarPart(int part)
{
    return part >= ScrollPart_VTrack && part <= ScrollPart_Bottom;
}

} // namespace

ScrollBarsLayout NyImgView::scrollLayout() const
{
    return {width(), height(), m_skin.scrollSize(), m_hScroll, m_vScroll};
}

ScrollContent NyImgView::scrollContent() const
{
    return {m_showRect.left, m_showRect.top, m_showRect.right, m_showRect.bottom};
}

int NyImgView::barPartAt(const QPoint& pos) const
{
    return scrollHitTest(scrollLayout(), scrollContent(), m_skin.minScrollSliderSize(), pos);
}

int NyImgView::getMouseStatus(const QPoint& pos) const
{
    // Hover is frozen while busy or while the pointer is outside, so the part under a press keeps
    // its look until release.
    if (isBusy() || !m_mouseIn) {
        return ScrollPart_None;
    }
    return barPartAt(pos);
}

// The offset from the picture's corner is cut to whole widget pixels, then scaled by image size
// over shown size. Example: a picture shown from x 100, 500 wide, of an image 1000 wide, with the
// pointer at 350, gives x 500. Only points inside the image return true.
bool NyImgView::mapToPixel(const QPoint& pos, int* x, int* y) const
{
    const QSize size = imageSize();
    const float shownWidth = m_showRect.right - m_showRect.left;
    const float shownHeight = m_showRect.bottom - m_showRect.top;
    if (!m_showImage || size.isEmpty()) {
        return false;
    }
    const float dx =
        static_cast<float>(static_cast<int>(static_cast<float>(pos.x()) - m_showRect.left));
    const float dy =
        static_cast<float>(static_cast<int>(static_cast<float>(pos.y()) - m_showRect.top));
    *x = static_cast<int>(dx * static_cast<float>(size.width()) / shownWidth);
    *y = static_cast<int>(dy * static_cast<float>(size.height()) / shownHeight);
    return *x >= 0 && *x < size.width() && *y >= 0 && *y < size.height();
}

void NyImgView::updateMoveStatusAndCursor()
{
    const QPoint pos = mapFromGlobal(QCursor::pos());
    m_mouseStatus = getMouseStatus(pos);
    Qt::CursorShape shape = Qt::ArrowCursor;
    int x = 0;
    int y = 0;
    // Panning shows a closed hand, and a pressed bar or a drag shows the arrow. The cross appears
    // only when colour info is on and the pointer is over an image pixel, not a bar.
    if (m_operate == 1) {
        shape = Qt::ClosedHandCursor;
    } else if (m_pressStatus != ScrollPart_None || m_dragging) {
        shape = Qt::ArrowCursor;
    } else if (!isEmpty() && m_showImage && m_showColorInfo && barPartAt(pos) == ScrollPart_None &&
               mapToPixel(pos, &x, &y)) {
        shape = Qt::CrossCursor;
    }
    setCursor(shape);
}

// After moving, the rectangle is clamped again, so a picture that fits an axis snaps back to
// centre there and an overflowing one never leaves a gap.
void NyImgView::moveShowRect(float dx, float dy)
{
    m_showRect.left += dx;
    m_showRect.right += dx;
    m_showRect.top += dy;
    m_showRect.bottom += dy;
    if (m_showImage) {
        recalcShowRect(width(), height(), m_skin.scrollSize(), m_hScroll, m_vScroll, m_showImage,
                       &m_showRect);
    }
}

void NyImgView::dragSlider(const QPoint& pos)
{
    // Only slider presses reach here; m_pressPos moves to pos afterwards, so each call converts
    // only the movement since the last one.
    const bool horizontal = m_pressStatus == ScrollPart_HSlider;
    const ScrollAxis axis =
        horizontal
            ? horizontalScrollAxis(scrollLayout(), scrollContent(), m_skin.minScrollSliderSize())
            : verticalScrollAxis(scrollLayout(), scrollContent(), m_skin.minScrollSliderSize());
    const int delta = horizontal ? pos.x() - m_pressPos.x() : pos.y() - m_pressPos.y();
    // The picture moves against the slider.
    const float shift = -static_cast<float>(scrollSliderDragShift(axis, delta));
    moveShowRect(horizontal ? shift : 0, horizontal ? 0 : shift);
    update();
    m_pressPos = pos;
}

void NyImgView::reportMousePos(const QMouseEvent* event)
{
    const QPoint pos = event->pos();
    int x = 0;
    int y = 0;
    // The position is reported as 0, 0 and the tooltip hidden whenever the pointer is not over an
    // image pixel or an interaction is under way.
    if (isEmpty() || !m_showImage || m_dragging || barPartAt(pos) != ScrollPart_None ||
        m_pressStatus != ScrollPart_None || !mapToPixel(pos, &x, &y)) {
        emit mousePos(0, 0);
        hideToolTip();
    } else {
        emit mousePos(x, y);
        NyImagePixel pixel{};
        if (m_showColorInfo &&
            NyBase_GetImagePixel(m_image, static_cast<NyUInt>(x), static_cast<NyUInt>(y), &pixel) ==
                NYBASE_ERR_OK) {
            // The tooltip shows the coordinates and the pixel, both as decimal RGB and as a hex
            // colour code.
            const QString text =
                QString::asprintf("X: %d, Y: %d\nRGB(%d, %d, %d)\nHTML(#%02X%02X%02X)", x, y,
                                  pixel.r, pixel.g, pixel.b, pixel.r, pixel.g, pixel.b);
            QToolTip::showText(event->globalPos(), text, this);
        }
    }
    updateMoveStatusAndCursor();
    update();
}

void NyImgView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint pos = event->pos();
    const int part = getMouseStatus(pos);
    // A left press on a bar records the part; elsewhere on a shown picture it starts panning.
    // Other buttons are ignored.
    if (part != ScrollPart_None) {
        m_pressStatus = part;
        m_pressPos = pos;
        updateMoveStatusAndCursor();
        update();
    } else if (!isEmpty() && m_showImage) {
        m_operate = 1;
        m_operatePos = pos;
        updateMoveStatusAndCursor();
    }
}

void NyImgView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    if (m_pressStatus == ScrollPart_HSlider || m_pressStatus == ScrollPart_VSlider) {
        dragSlider(pos);
    } else if (m_operate == 1) {
        moveShowRect(static_cast<float>(pos.x() - m_operatePos.x()),
                     static_cast<float>(pos.y() - m_operatePos.y()));
        update();
        m_operatePos = pos;
        return;
    }
    reportMousePos(event);
}

void NyImgView::mouseReleaseEvent(QMouseEvent* event)
{
    // All interaction state is cleared before the hit test, because getMouseStatus returns None
    // while the view is busy.
    const int pressed = m_pressStatus;
    m_dragging = false;
    m_operate = 0;
    m_operatePos = QPoint(-1, -1);
    m_pressStatus = ScrollPart_None;
    m_pressPos = QPoint(-1, -1);
    // An arrow acts only when the button goes up on the arrow it went down on.
    const int part = getMouseStatus(event->pos());
    const QPoint direction = scrollArrowDirection(part);
    if (part == pressed && !direction.isNull()) {
        const float stepX = (m_showRect.right - m_showRect.left) * kScrollStep;
        const float stepY = (m_showRect.bottom - m_showRect.top) * kScrollStep;
        // Left and top arrows give positive directions, so the picture moves right or down and
        // reveals more on that side.
        moveShowRect(stepX * direction.x(), stepY * direction.y());
    }
    updateMoveStatusAndCursor();
    update();
}

void NyImgView::wheelEvent(QWheelEvent* event)
{
    if (isBusy()) {
        return;
    }
    const QPoint pos = event->position().toPoint();
    const int part = getMouseStatus(pos);
    // A delta of zero counts as backwards, so it zooms out or scrolls back.
    const bool backwards = wheelDelta(event) < 1;
    if (isHorizontalBarPart(part)) {
        const float step = (m_showRect.right - m_showRect.left) * kScrollStep;
        moveShowRect(backwards ? -step : step, 0);
        update();
    } else if (isVerticalBarPart(part)) {
        const float step = (m_showRect.bottom - m_showRect.top) * kScrollStep;
        moveShowRect(0, backwards ? -step : step);
        update();
    } else if (part == ScrollPart_Corner) {
        update();
    } else {
        // Outside the bars the wheel zooms about the pointer; the result of the zoom call is
        // ignored.
        const NyPoint point{pos.x(), pos.y()};
        if (backwards) {
            zoomOut(&point);
        } else {
            zoomIn(&point);
        }
    }
}

void NyImgView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (isBusy()) {
        return;
    }
    if (getMouseStatus(event->pos()) != ScrollPart_None) {
        // On a bar the second click counts as another press.
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    emit doubleClicked();
}

void NyImgView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !isBusy()) {
        emit escape();
    }
}

void NyImgView::enterEvent(QEvent* /*event*/)
{
    m_mouseIn = true;
}

void NyImgView::leaveEvent(QEvent* /*event*/)
{
    // Leaving stops panning but not a bar press, and reports the position as 0, 0.
    m_operate = 0;
    m_operatePos = QPoint(-1, -1);
    m_mouseIn = false;
    m_mouseStatus = ScrollPart_None;
    update();
    emit mousePos(0, 0);
}

void NyImgView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags carrying URLs are accepted; m_dragging keeps the view busy until the drop or the
    // leave.
    if (event->mimeData()->hasUrls()) {
        m_dragging = true;
        event->acceptProposedAction();
    }
}

void NyImgView::dragMoveEvent(QDragMoveEvent* /*event*/) {}

void NyImgView::dragLeaveEvent(QDragLeaveEvent* /*event*/)
{
    m_dragging = false;
}

void NyImgView::dropEvent(QDropEvent* event)
{
    QStringList fileNames;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        // Non-local URLs give empty names through toLocalFile, and the list keeps one entry per
        // URL.
        fileNames.append(url.toLocalFile());
    }
    m_dragging = false;
    // event->source() is the originating widget when the drag started in this application, and
    // null otherwise.
    emit drop(event->source(), fileNames);
}
