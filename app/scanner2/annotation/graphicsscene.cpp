/*
 * Turns mouse drags on the page into shape items and typed text boxes into text items, and keeps
 * both in an undo history. A press starts the active item for the current tool, moves reshape it,
 * and the release commits it. The text tool instead opens a proxied GraphicsTextEdit on release
 * and commits it as a text item when a later release falls outside the box. m_history holds
 * committed items and the null markers left by clear(), and m_historyIndex holds the last applied
 * step. Changing the tool or the history flushes the open item first.
 */
#include "graphicsscene.h"

#include <QFontMetrics>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

float single(double value)
{
    return static_cast<float>(value);
}

// The rectangle spanned by two corners, whichever way the drag went.
QRectF spanned(const QPointF& a, const QPointF& b)
{
    const float left = single(std::min(a.x(), b.x()));
    const float top = single(std::min(a.y(), b.y()));
    const float right = single(std::max(a.x(), b.x()));
    const float bottom = single(std::max(a.y(), b.y()));
    return QRectF(left, top, right - left, bottom - top);
}

// Gives the direction from start to end in radians, in (-pi, pi]. Example: dx = -1 and dy = 1 give
// atan(-1) + pi = 3pi/4. Equal points fall under dx == 0 and give -pi/2.
float arrowAngle(const QPointF& start, const QPointF& end)
{
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    if (dx == 0.0) {
        return single(dy > 0.0 ? kPi / 2 : -kPi / 2);
    }
    if (dx > 0.0) {
        return single(std::atan(dy / dx));
    }
    if (std::fabs(dy) < 1e-6) {
        return single(kPi);
    }
    return single(std::atan(dy / dx) + (dy < 0.0 ? -kPi : kPi));
}

} // namespace

// Turns point about centre by angle. With y pointing down, a positive angle turns clockwise on
// screen.
QPointF rotate(const QPointF& centre, const QPointF& point, float angle)
{
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    const double cosA = std::cos(static_cast<double>(angle));
    const double sinA = std::sin(static_cast<double>(angle));
    return QPointF(single(centre.x() + dx * cosA - dy * sinA),
                   single(centre.y() + dy * cosA + dx * sinA));
}

float lineLength(const QPointF& from, const QPointF& to)
{
    return single(std::hypot(to.x() - from.x(), to.y() - from.y()));
}

GraphicsTextEdit::GraphicsTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setWindowFlags(viewport()->windowFlags() | Qt::FramelessWindowHint);
    connect(this, &QTextEdit::textChanged, this, &GraphicsTextEdit::on_textChanged);
    setStyleSheet(
        QStringLiteral("QTextEdit{background-color: transparent; border: 3px solid red;}"));
}

void GraphicsTextEdit::setDefeaultColor(const QColor& color)
{
    m_defaultColor = color;
    setTextColor(color);
}

// The box grows to its widest line and its line count, never shrinks.
void GraphicsTextEdit::on_textChanged()
{
    const QFontMetrics metrics(font());
    const QString text = toPlainText();
    int widest = 0;
    for (const QString& part : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        widest = std::max(widest, metrics.horizontalAdvance(part));
    }
    const int linesHeight = document()->lineCount() * metrics.lineSpacing();
    // Example: a widest line of 100 pixels and two lines at spacing 16 ask for 120 x 72; a box
    // that is already larger keeps its size.
    const int newWidth = std::max(widest + 20, width());
    const int newHeight = std::max(linesHeight + 40, height());
    if (newWidth != width() || newHeight != height()) {
        resize(newWidth, newHeight);
    }
    // An emptied box is set back to the chosen colour, so text typed into it again takes that
    // colour.
    if (text.isEmpty()) {
        setTextColor(m_defaultColor);
    }
}

GraphicsScene::GraphicsScene(QObject* parent)
    : QGraphicsScene(parent), m_pen(QColor(255, 0, 0, 255), 1, Qt::SolidLine),
      m_brush(QColor(255, 255, 255, 255), Qt::SolidPattern)
{
    m_font.setFamily(tr("SongTi"));
}

GraphicsScene::~GraphicsScene()
{
    // Every history entry is deleted, whether shown or not. Null markers delete as nothing, and a
    // deleted item leaves the scene, so the base class's teardown only meets the page and any open
    // text box.
    for (QGraphicsItem* item : qAsConst(m_history)) {
        delete item;
    }
    m_history.clear();
    m_historyIndex = -1;
}

void GraphicsScene::setItemFlag(int flag)
{
    // Flushing before the flag changes commits the open item under the tool that drew it.
    flush();
    // Values from Item_Mask to Item_Pen are kept; any other value becomes Item_None.
    m_itemFlag = flag >= Item_Mask && flag <= Item_Pen ? flag : Item_None;
}

void GraphicsScene::setColor(const QColor& color)
{
    m_pen.setColor(color);
    m_brush.setColor(color);
    if (m_textEdit != nullptr) {
        m_textEdit->setDefeaultColor(color);
    }
}

void GraphicsScene::setTextSize(int size)
{
    m_font.setPointSize(size);
}

void GraphicsScene::setLineWidth(int width)
{
    m_pen.setWidth(width);
}

bool GraphicsScene::isCanUndo() const
{
    return !m_history.isEmpty() && m_historyIndex != -1;
}

bool GraphicsScene::isCanRedo() const
{
    return !m_history.isEmpty() && m_historyIndex != m_history.size() - 1;
}

void GraphicsScene::undo()
{
    // Flushing first turns an open drawing into a step, so undo takes back that drawing.
    flush();
    if (!isCanUndo()) {
        return;
    }
    --m_historyIndex;
    updateShow();
}

void GraphicsScene::redo()
{
    flush();
    if (!isCanRedo()) {
        return;
    }
    ++m_historyIndex;
    updateShow();
}

void GraphicsScene::clear()
{
    flush();
    // Nothing is shown when the history is empty, at -1 or at a null marker, so a clear would add
    // nothing.
    if (m_history.isEmpty() || m_historyIndex == -1 || m_history.at(m_historyIndex) == nullptr) {
        return;
    }
    dropUndoneSteps();
    // The cleared items stay in the history before the null marker, so undo shows them again.
    m_history.append(nullptr);
    ++m_historyIndex;
    updateShow();
}

void GraphicsScene::flush()
{
    assertActiveItemFitsTool();
    if (m_activeItem == nullptr) {
        return;
    }
    // A text box goes through commitText, which swaps the proxy for a text item; other tools
    // commit the active item itself.
    if (m_itemFlag == Item_Text) {
        commitText();
    } else {
        commitItem(m_activeItem);
    }
}

void GraphicsScene::updateShow()
{
    // Finds the run of non-null entries that ends at m_historyIndex. Example: with history A, B,
    // null, C, index 3 shows only C, index 1 shows A and B, and index 2 shows nothing.
    int first = -1;
    if (!m_history.isEmpty() && m_historyIndex != -1 && m_history.at(m_historyIndex) != nullptr) {
        first = m_historyIndex;
        while (first > 0 && m_history.at(first - 1) != nullptr) {
            --first;
        }
    }
    // The page is the bottom item and stays.
    const QList<QGraphicsItem*> stacked = items(Qt::DescendingOrder);
    // Items are removed, not deleted: the history keeps owning them.
    for (int i = 0; i < stacked.size() - 1; ++i) {
        removeItem(stacked.at(i));
    }
    if (first == -1) {
        return;
    }
    for (int i = first; i <= m_historyIndex; ++i) {
        addItem(m_history.at(i));
    }
}

QPainterPath GraphicsScene::createArrowPath(const QPointF& start, const QPointF& end)
{
    const float length = lineLength(start, end);
    const float angle = arrowAngle(start, end);
    // The arrow is laid out along +x from start with the drag's length, then turned about start by
    // the drag's angle.
    const auto turned = [&](double back, double aside) {
        return rotate(start, QPointF(start.x() + length - back, start.y() + aside), angle);
    };
    // Example: start (0, 0) and end (100, 0) give barbs at (75, ±15) and shaft edges at (78, ±10).
    const QPointF barbLeft = turned(25, 15);
    const QPointF barbRight = turned(25, -15);
    const QPointF shaftLeft = turned(22, 10);
    const QPointF shaftRight = turned(22, -10);

    // The outline runs tip, right barb, right shaft edge, start, left shaft edge, left barb, tip:
    // a shaft that tapers to a point at start under a barbed head.
    QPainterPath path(end);
    path.lineTo(barbRight);
    path.lineTo(shaftRight);
    path.lineTo(start);
    path.lineTo(shaftLeft);
    path.lineTo(barbLeft);
    path.lineTo(end);
    return path;
}

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    if (m_itemFlag == Item_None || m_itemFlag == Item_Text) {
        return;
    }
    // A press while a shape is still being drawn (its release went astray,
    // or a second button went down) finishes that shape first, so that it
    // becomes a step of the history instead of standing outside it.
    if (m_activeItem != nullptr) {
        commitItem(m_activeItem);
        emit itemChanged();
    }
    m_activeItem = beginDrawing(event->scenePos());
    m_startPos = event->scenePos();
}

void GraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF pos = event->scenePos();
    // Moves off the page are ignored, so a shape keeps its last size inside the page.
    if (m_activeItem == nullptr || !sceneRect().contains(pos)) {
        return;
    }
    switch (m_itemFlag) {
    case Item_Mask:
    case Item_Rect:
        static_cast<QGraphicsRectItem*>(m_activeItem)->setRect(spanned(m_startPos, pos));
        break;
    case Item_Ellipse:
        static_cast<QGraphicsEllipseItem*>(m_activeItem)->setRect(spanned(m_startPos, pos));
        break;
    case Item_Line:
        static_cast<QGraphicsLineItem*>(m_activeItem)->setLine(QLineF(m_startPos, pos));
        break;
    case Item_Arrow:
        static_cast<QGraphicsPathItem*>(m_activeItem)->setPath(createArrowPath(m_startPos, pos));
        break;
    case Item_Pen: {
        auto* stroke = static_cast<QGraphicsPathItem*>(m_activeItem);
        QPainterPath path = stroke->path();
        path.lineTo(pos);
        stroke->setPath(path);
        break;
    }
    default:
        break;
    }
}

void GraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    assertActiveItemFitsTool();
    if (m_itemFlag == Item_Text) {
        if (m_textEdit == nullptr) {
            openTextBox(event->scenePos());
            return;
        }
        const QRectF box(m_activeItem->scenePos(), QSizeF(m_textEdit->size()));
        // A release inside the open box goes to the box, to place the cursor or select text.
        if (box.contains(event->scenePos())) {
            QGraphicsScene::mouseReleaseEvent(event);
            return;
        }
        commitText();
        emit itemChanged();
        return;
    }
    if (m_activeItem != nullptr) {
        commitItem(m_activeItem);
        emit itemChanged();
    }
}

QGraphicsItem* GraphicsScene::beginDrawing(const QPointF& pos)
{
    // Each shape starts as a 1 x 1 item at the press point, to be reshaped by the moves.
    const QRectF dot(pos, QSizeF(1, 1));
    switch (m_itemFlag) {
    case Item_Mask:
        // The mask is filled and outlined in the fill colour, so it hides what lies under it.
        return addRect(dot, QPen(m_brush.color(), 1), m_brush);
    case Item_Rect:
        return addRect(dot, m_pen);
    case Item_Ellipse:
        return addEllipse(dot, m_pen);
    case Item_Line:
        return addLine(QLineF(pos, pos), m_pen);
    case Item_Arrow:
        return addPath(createArrowPath(pos, pos), m_pen, QBrush(m_pen.color(), Qt::SolidPattern));
    case Item_Pen: {
        QPainterPath stroke(pos);
        // A 1-pixel diagonal segment, so a click without moving still leaves a dot.
        stroke.lineTo(pos + QPointF(1, 1));
        return addPath(stroke, m_pen);
    }
    default:
        return nullptr;
    }
}

void GraphicsScene::openTextBox(const QPointF& pos)
{
    m_textEdit = new GraphicsTextEdit();
    m_textEdit->setDefeaultColor(m_pen.color());
    m_textEdit->setFont(m_font);
    // The proxy takes ownership of the text box and is placed in the scene at the release point.
    QGraphicsProxyWidget* wrapper = addWidget(m_textEdit, Qt::FramelessWindowHint);
    wrapper->setPos(pos);
    m_activeItem = wrapper;
    wrapper->setFocus();
    m_textEdit->setFocus();
}

void GraphicsScene::commitText()
{
    QGraphicsItem* wrapper = m_activeItem;
    const QString text = m_textEdit->toPlainText();
    const QFont font = m_textEdit->font();
    const QPointF corner = wrapper->scenePos().toPoint();
    removeItem(wrapper);
    QGraphicsTextItem* item = addText(text, font);
    item->setPos(corner);
    // The text takes the colour current at commit time. An empty box still becomes a step, holding
    // an empty text item.
    item->setDefaultTextColor(m_pen.color());
    commitItem(item);
    // The wrapper takes the text box with it.
    delete wrapper;
    m_textEdit = nullptr;
}

void GraphicsScene::commitItem(QGraphicsItem* item)
{
    // A new step first deletes any undone steps, so redo can no longer reach them.
    dropUndoneSteps();
    m_history.append(item);
    ++m_historyIndex;
    m_activeItem = nullptr;
}

void GraphicsScene::dropUndoneSteps()
{
    while (m_history.size() > m_historyIndex + 1) {
        delete m_history.takeLast();
    }
}

void GraphicsScene::assertActiveItemFitsTool() const
{
    // With the text tool, the active item may only be the open box's proxy or null; with any other
    // tool it may never be that proxy. Q_UNUSED keeps builds in which Q_ASSERT_X expands to
    // nothing free of an unused-variable warning.
    const bool isTextBox =
        m_textEdit != nullptr && m_activeItem == m_textEdit->graphicsProxyWidget();
    if (m_itemFlag == Item_Text) {
        Q_ASSERT_X(m_activeItem == nullptr || isTextBox, Q_FUNC_INFO,
                   "m_activeItem == nullptr || m_activeItem == m_textEdit->graphicsProxyWidget()");
    } else {
        Q_ASSERT_X(!isTextBox, Q_FUNC_INFO, "m_activeItem != m_textEdit->graphicsProxyWidget()");
    }
    Q_UNUSED(isTextBox)
}
