/*
 * Implements the scan-area preview. It draws the paper at preview scale and keeps the cut
 * rectangle as four edges in preview pixels, converted to the current unit on the way in and out.
 * A conversion goes pixels to millimetres through m_mmPerPixel, then millimetres to the unit
 * through unitFactor, where the pixel unit depends on m_dpi. The setters turn unit values into
 * edges. Without a button, mouse moves hit-test the edges and choose a grab; with the left button
 * down they drag it. While that button is held, each paint emits the rectangle through report, so
 * the line edits follow the drag. setPaperSize looks the paper up at the current m_dpi and
 * re-emits the rectangle.
 */
#include "cutdialog.h"

#include "paper_sizes.h"

#include "ui_cutdialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace nytwainui;

namespace {

// Millimetres to inches, about 1 / 25.4.
constexpr double kInchPerMm = 0.03937;
// The pointer is near an edge line within this many pixels.
constexpr double kNearReach = 5;
// Edges closer than this snap back to where they were.
constexpr double kMinimumExtent = 10;
// A4 at the preview's first width: nothing divides by an unset paper.
constexpr double kStartMmPerPixel = 210.0 / 185.0;

// Rounds by formatting to text and parsing back. Example: 3.14159 with 2 decimals gives "3.14",
// then 3.14.
double roundedTo(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toDouble();
}

} // namespace

cutDialog::cutDialog(QWidget* parent)
    : QWidget(parent), ui(new Ui::cutDialog), m_mmPerPixel(kStartMmPerPixel)
{
    ui->setupUi(this);
    // The paper rectangle is half a pixel taller than the paper height, here and wherever it is
    // rebuilt.
    m_paperRect = QRectF(0, 0, m_paperWidth, m_paperHeight + 0.5);
    setFixedSize(185, 260);
    setMouseTracking(true);
}

cutDialog::~cutDialog() = default;

double cutDialog::unitFactor(SIZETYPE type) const
{
    switch (type) {
    case MILLIM:
        return 1;
    case INCH:
        return kInchPerMm;
    case PIXEL:
        return kInchPerMm * m_dpi;
    }
    return m_unitFactor;
}

void cutDialog::setDpiValue(double dpi)
{
    m_dpi = dpi;
    // The pixel factor depends on dpi, so it is refreshed only while pixels are the current unit.
    if (m_sizeType == PIXEL) {
        m_unitFactor = unitFactor(PIXEL);
    }
    update();
}

void cutDialog::setSizeType(const SIZETYPE& type)
{
    m_sizeType = type;
    // Any other value keeps the previous factor.
    if (type == MILLIM || type == INCH || type == PIXEL) {
        m_unitFactor = unitFactor(type);
    }
    update();
}

void cutDialog::setPaperSize(const QString& name, int width)
{
    m_paperName = name;
    const std::optional<PaperSize> paper = paperSizeOf(name, m_dpi);
    // An unknown paper name keeps the previous ratio and millimetres per pixel.
    if (paper) {
        m_ratio = paper->ratio;
    }
    m_rulerStep = rulerStepOf(name);
    m_paperWidth = width;
    if (isLandscapePaper(name)) {
        // Landscape papers are widened by ratio times 1.5. Example: width 185 with ratio 0.7 gives
        // 194.25 preview pixels.
        m_paperWidth = width * m_ratio * 1.5;
    }
    if (paper && m_paperWidth > 0) {
        // Example: a 210 mm wide paper over 185 pixels gives about 1.135 mm per pixel.
        m_mmPerPixel = paper->widthMm / m_paperWidth;
    }
    m_paperHeight = m_ratio * m_paperWidth;
    // The widget is 4 pixels larger than the paper on each axis.
    setFixedSize(static_cast<int>(m_paperWidth + 4), static_cast<int>(m_paperHeight + 4));
    m_paperRect = QRectF(0, 0, m_paperWidth, m_paperHeight + 0.5);
    // The edges are not rescaled. The rectangle keeps its preview-pixel position, so its size in
    // units follows the new paper, and refreshView then emits it.
    refreshCutRect();
    update();
    refreshView();
}

QSizeF cutDialog::getPaperSize() const
{
    return {m_mmPerPixel * m_paperWidth * m_unitFactor,
            m_mmPerPixel * m_paperHeight * m_unitFactor};
}

double cutDialog::acrossIn(double pixels, double factor) const
{
    // The paper rectangle is as wide as m_paperWidth, so this reduces to pixels * mm per pixel *
    // factor. Example: 100 px * 1.135 * 1 gives 113.5 mm.
    return pixels * (m_mmPerPixel * m_paperWidth * factor) / m_paperRect.width();
}

double cutDialog::downIn(double pixels, double factor) const
{
    // The paper rectangle is half a pixel taller than m_paperHeight, so values down come out
    // slightly less than pixels * mm per pixel * factor.
    return pixels * (m_mmPerPixel * m_paperHeight * factor) / m_paperRect.height();
}

double cutDialog::acrossPixels(double value, double factor) const
{
    const double scale = m_mmPerPixel * m_paperWidth * factor;
    // A zero scale, such as a pixel factor at 0 dpi, gives 0 instead of dividing by zero.
    return scale == 0 ? 0 : value * m_paperRect.width() / scale;
}

double cutDialog::downPixels(double value, double factor) const
{
    const double scale = m_mmPerPixel * m_paperHeight * factor;
    return scale == 0 ? 0 : value * m_paperRect.height() / scale;
}

void cutDialog::refreshCutRect()
{
    m_cutRect = QRectF(m_cutLeft, m_cutTop, m_cutRight - m_cutLeft, m_cutBottom - m_cutTop);
}

void cutDialog::setCutRectStartX(double x)
{
    // Only negative positions are clamped; the far side of the paper is not.
    m_cutLeft = std::max(acrossPixels(x, m_unitFactor), 0.0);
    refreshCutRect();
    update();
}

void cutDialog::setCutRectStartY(double y)
{
    m_cutTop = std::max(downPixels(y, m_unitFactor), 0.0);
    refreshCutRect();
    update();
}

void cutDialog::setCutRectWidth(double width)
{
    // The width is added to the current left edge, so the start has to be set before the width.
    m_cutRight = m_cutLeft + std::max(acrossPixels(width, m_unitFactor), 0.0);
    refreshCutRect();
    update();
}

void cutDialog::setCutRectHeight(double height)
{
    m_cutBottom = m_cutTop + std::max(downPixels(height, m_unitFactor), 0.0);
    refreshCutRect();
    update();
}

QPointF cutDialog::getCutRectStartPos() const
{
    return {acrossIn(m_cutRect.left(), m_unitFactor), downIn(m_cutRect.top(), m_unitFactor)};
}

QSizeF cutDialog::getCutRectSize() const
{
    return {acrossIn(m_cutRect.width(), m_unitFactor), downIn(m_cutRect.height(), m_unitFactor)};
}

int cutDialog::getCutRectRight() const
{
    // Truncated toward zero.
    return static_cast<int>(acrossIn(m_cutRect.right(), m_unitFactor));
}

int cutDialog::getCutRectBottom() const
{
    return static_cast<int>(downIn(m_cutRect.bottom(), m_unitFactor));
}

QRectF cutDialog::rectIn(double factor) const
{
    // The position is read from the edge fields and the size from m_cutRect; the two agree after
    // refreshCutRect.
    return {acrossIn(m_cutLeft, factor), downIn(m_cutTop, factor),
            acrossIn(m_cutRect.width(), factor), downIn(m_cutRect.height(), factor)};
}

void cutDialog::setRectFrom(const QRectF& rect, double factor)
{
    m_cutLeft = std::max(acrossPixels(rect.x(), factor), 0.0);
    m_cutTop = std::max(downPixels(rect.y(), factor), 0.0);
    // Unlike setCutRectWidth and setCutRectHeight, a negative width or height is not clamped here.
    m_cutRight = m_cutLeft + acrossPixels(rect.width(), factor);
    m_cutBottom = m_cutTop + downPixels(rect.height(), factor);
    refreshCutRect();
    update();
}

QRectF cutDialog::getCutRectMM() const
{
    return rectIn(unitFactor(MILLIM));
}

void cutDialog::setCutRectMM(QRectF& rect)
{
    setRectFrom(rect, unitFactor(MILLIM));
}

QRectF cutDialog::getCutRectPixel() const
{
    return rectIn(unitFactor(PIXEL));
}

void cutDialog::setCutRectPixel(QRectF& rect)
{
    setRectFrom(rect, unitFactor(PIXEL));
}

void cutDialog::report(bool truncatePixels)
{
    // Pixels: the position is rounded, or truncated while dragging, and the size is always
    // truncated. Millimetres and inches keep two decimals.
    const QRectF rect = rectIn(m_unitFactor);
    double x = rect.x();
    double y = rect.y();
    double w = rect.width();
    double h = rect.height();
    if (m_sizeType == PIXEL) {
        x = truncatePixels ? std::trunc(x) : roundedTo(x, 0);
        y = truncatePixels ? std::trunc(y) : roundedTo(y, 0);
        w = std::trunc(w);
        h = std::trunc(h);
    } else {
        x = roundedTo(x, 2);
        y = roundedTo(y, 2);
        w = roundedTo(w, 2);
        h = roundedTo(h, 2);
    }
    emit cutRectX(x);
    emit cutRectY(y);
    emit cutRectWidth(w);
    emit cutRectHeight(h);
}

void cutDialog::refreshView()
{
    report(false);
}

void cutDialog::initAllCorner()
{
    // Only the grab is cleared; the near flags keep their last values.
    m_grab = Grab::None;
}

void cutDialog::mousePosition(const QPointF& pos)
{
    const double x = pos.x();
    const double y = pos.y();
    const double l = m_cutRect.left();
    const double t = m_cutRect.top();
    const double r = m_cutRect.left() + m_cutRect.width();
    const double b = m_cutRect.top() + m_cutRect.height();
    // Example: left edge at 10 and pointer x at 13 gives near left; x at 4 is 6 beyond it, which
    // counts as outside.
    m_nearLeft = std::abs(x - l) < kNearReach;
    m_nearRight = std::abs(x - r) < kNearReach;
    m_nearTop = std::abs(y - t) < kNearReach;
    m_nearBottom = std::abs(y - b) < kNearReach;
    // Outside means at least kNearReach beyond any edge. Points inside or within reach of the
    // rectangle count as inside and move it as a whole.
    m_outside =
        l - x >= kNearReach || x - r >= kNearReach || t - y >= kNearReach || y - b >= kNearReach;

    const bool nearSide = m_nearLeft || m_nearRight;
    const bool nearEnd = m_nearTop || m_nearBottom;
    // Top-left and bottom-right corners take the falling diagonal cursor; the other two corners
    // take the rising one.
    if (nearSide && nearEnd) {
        const bool falling = (m_nearLeft && m_nearTop) || (m_nearRight && m_nearBottom);
        setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (nearSide) {
        setCursor(Qt::SizeHorCursor);
    } else if (nearEnd) {
        setCursor(Qt::SizeVerCursor);
    } else {
        setCursor(m_outside ? Qt::ArrowCursor : Qt::SizeAllCursor);
    }

    // The grab is rebuilt on every hover. The left edge is tested first, so it wins when both side
    // flags hold.
    initAllCorner();
    if (m_nearLeft) {
        m_grab = m_nearTop ? Grab::TopLeft : m_nearBottom ? Grab::BottomLeft : Grab::Left;
    } else if (m_nearRight) {
        m_grab = m_nearTop ? Grab::TopRight : !m_nearBottom ? Grab::Right : Grab::BottomRight;
    } else if (m_nearTop) {
        m_grab = Grab::Top;
    } else if (m_nearBottom) {
        m_grab = Grab::Bottom;
    }
}

void cutDialog::dragTo(const QPointF& pos)
{
    // The last position is updated on every drag step, and whole moves measure their delta from
    // it.
    const QPointF previous = m_lastPos;
    m_lastPos = pos;
    const double x = pos.x();
    const double y = pos.y();
    switch (m_grab) {
    case Grab::Left:
        m_cutLeft = x;
        break;
    case Grab::Right:
        m_cutRight = x;
        break;
    case Grab::Top:
        m_cutTop = y;
        break;
    case Grab::Bottom:
        m_cutBottom = y;
        break;
    case Grab::TopLeft:
        m_cutLeft = x;
        m_cutTop = y;
        break;
    case Grab::TopRight:
        m_cutRight = x;
        m_cutTop = y;
        break;
    case Grab::BottomLeft:
        m_cutLeft = x;
        m_cutBottom = y;
        break;
    case Grab::BottomRight:
        m_cutRight = x;
        m_cutBottom = y;
        break;
    case Grab::None:
        // A whole move happens only when the last hover ended inside. Each axis drops its delta if
        // the move would leave the paper. Example: left at 2 with dx -5 gives -3, so dx becomes 0
        // and the rectangle does not slide to the border.
        if (!m_outside) {
            double dx = std::trunc(x - previous.x());
            double dy = std::trunc(y - previous.y());
            const QRectF moved = m_cutRect.translated(dx, dy);
            if (moved.left() < 0 || moved.left() + moved.width() > m_paperRect.width()) {
                dx = 0;
            }
            if (moved.top() < 0 || moved.top() + moved.height() > m_paperRect.height()) {
                dy = 0;
            }
            m_cutLeft = m_cutRect.left() + dx;
            m_cutRight = m_cutLeft + m_cutRect.width();
            m_cutTop = m_cutRect.top() + dy;
            m_cutBottom = m_cutTop + m_cutRect.height();
        }
        break;
    }

    // Edges are clamped to the paper.
    if (m_cutLeft <= 0) {
        m_cutLeft = 0;
    }
    if (m_cutTop <= 0) {
        m_cutTop = 0;
    }
    if (m_cutRight >= m_paperRect.width()) {
        m_cutRight = m_paperRect.width();
    }
    if (m_cutBottom >= m_paperRect.height()) {
        m_cutBottom = m_paperRect.height();
    }
    // Too narrow or flipped: both side edges go back to m_cutRect, the state before this step.
    // Example: left dragged to 45 with right at 50 leaves 5, which is at most 10, so both side
    // edges revert.
    if (m_cutRight - m_cutLeft <= kMinimumExtent || m_cutLeft > m_cutRight) {
        m_cutLeft = m_cutRect.left();
        m_cutRight = m_cutRect.left() + m_cutRect.width();
    }
    if (m_cutBottom - m_cutTop <= kMinimumExtent || m_cutTop > m_cutBottom) {
        m_cutTop = m_cutRect.top();
        m_cutBottom = m_cutRect.top() + m_cutRect.height();
    }
    // The next step starts from here even if no paint came in between.
    refreshCutRect();
    update();
}

void cutDialog::mousePressEvent(QMouseEvent* event)
{
    // Rounded so that whole-move deltas start from a whole pixel.
    m_lastPos = QPointF(std::round(event->localPos().x()), std::round(event->localPos().y()));
    if (event->button() == Qt::LeftButton) {
        m_leftDown = true;
    }
    update();
}

void cutDialog::mouseMoveEvent(QMouseEvent* event)
{
    // Hit-testing runs only without the left button, so the grab chosen on the last hover holds
    // for the whole drag.
    if (event->buttons() & Qt::LeftButton) {
        dragTo(event->localPos());
    } else {
        mousePosition(event->localPos());
    }
}

void cutDialog::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    m_leftDown = false;
    update();
}

void cutDialog::enterEvent(QEvent* /*event*/)
{
    // The dialog's line edits are disabled while the pointer is over the preview and enabled again
    // when it leaves.
    emit lineEditEnable(false);
}

void cutDialog::leaveEvent(QEvent* /*event*/)
{
    emit lineEditEnable(true);
}

void cutDialog::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    drawScale(painter);
    drawCutRect(painter);
    drawTransparentColor(painter);
    // While the left button is down, every paint emits the rectangle with truncated pixel
    // positions.
    if (m_leftDown) {
        report(true);
    }
}

void cutDialog::drawScale(QPainter& painter)
{
    // The paper rectangle is rebuilt on every paint from the current paper width and height.
    m_paperRect = QRectF(0, 0, m_paperWidth, m_paperHeight + 0.5);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_paperRect);

    const int width = static_cast<int>(m_paperWidth);
    const int height = static_cast<int>(m_paperHeight);
    // Gray guides are drawn at a quarter, half and three quarters, using integer division.
    // Example: width 185 gives 46, 92 and 138.
    const auto guide = [](int p, int extent) {
        return p == extent / 2 || p == extent / 4 || p == 3 * extent / 4;
    };
    // Tick length: 8 px every five ruler steps, 4 px every step, and none elsewhere. Example: with
    // a step of 8 there are 4 px ticks at 8, 16, … and 8 px ticks at 40, 80, ….
    const auto tickLength = [this](int p) {
        return p % (5 * m_rulerStep) == 0 ? 8 : p % m_rulerStep == 0 ? 4 : 0;
    };
    // Ticks and guides run from 6 px in to 6 px before the far edge, on both rulers of each axis.
    for (int p = 6; p <= m_paperWidth - 6; ++p) {
        if (guide(p, width)) {
            painter.setPen(QPen(Qt::gray, 1));
            painter.drawLine(p, 0, p, height);
        }
        if (const int length = tickLength(p)) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(p, 0, p, length);
            painter.drawLine(p, height - length, p, height);
        }
    }
    for (int p = 6; p <= m_paperHeight - 6; ++p) {
        if (guide(p, height)) {
            painter.setPen(QPen(Qt::gray, 1));
            painter.drawLine(0, p, width, p);
        }
        if (const int length = tickLength(p)) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(0, p, length, p);
            painter.drawLine(width - length, p, width, p);
        }
    }
}

void cutDialog::drawCutRect(QPainter& painter)
{
    // The rectangle is refreshed from the edges so that the paint matches them.
    refreshCutRect();
    QRectF outline = m_cutRect;
    // Only the drawn outline is pulled in, to keep 6 px from the right and 2 px from the bottom.
    // m_cutRect and the veil stay unchanged.
    if (outline.left() + outline.width() + 6 > m_paperWidth) {
        outline.setWidth(m_paperWidth - 6 - outline.left());
    }
    if (outline.top() + outline.height() + 2 > m_paperHeight) {
        outline.setHeight(m_paperHeight - 2 - outline.top());
    }
    painter.setPen(QPen(Qt::green, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outline);

    const double l = outline.left();
    const double t = outline.top();
    const double r = outline.left() + outline.width();
    const double b = outline.top() + outline.height();
    // Eight handles: the four corners and the middle of each side.
    const QPointF handles[] = {{l, (t + b) / 2}, {l, t},           {l, b},          {r, t}, {r, b},
                               {r, (t + b) / 2}, {(l + r) / 2, t}, {(l + r) / 2, b}};
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::red);
    for (const QPointF& handle : handles) {
        painter.drawEllipse(QRectF(handle.x() - 2, handle.y() - 2, 4, 4));
    }
}

void cutDialog::drawTransparentColor(QPainter& painter)
{
    QPainterPath veil;
    veil.addRect(m_paperRect);
    QPainterPath area;
    area.addRect(m_cutRect);
    painter.save();
    painter.setOpacity(0.7);
    // The veil is the paper minus the cut area, filled gray at 70% opacity; save and restore keep
    // that opacity from leaking into later drawing.
    painter.fillPath(veil.subtracted(area), Qt::gray);
    painter.restore();
}
