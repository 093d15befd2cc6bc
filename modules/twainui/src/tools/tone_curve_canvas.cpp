/*
 * Draws and edits tone curves on a 256-by-256 value square. Each of five channels keeps a key list
 * and a fitted 256-entry table, and m_curLinePnt is a working copy of the shown channel's keys.
 * Presses, drags and typed coordinates edit the working copy; commitCurrentKeys copies it into the
 * shown channel and refits it through fitToneCurve. updateCurLinePnt switches channels by
 * reloading the working copy. paintEvent refits and draws every shown curve, then copies the
 * working copy back.
 */
#include "tone_curve_canvas.h"

#include "tone_curve_fit.h"

#include "ui_tone_curve_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace nytwainui;

namespace {

// The plot area spans this many curve units in each direction.
constexpr int kPlotUnits = 258;
// A press counts within this many units of the curve or of a key.
constexpr int kGrabReach = 6;
// A right press removes a key within this reach across and up or down.
constexpr int kRemoveReachX = 7;
constexpr int kRemoveReachY = 5;
constexpr int kMaxKeys = 4;

// Colours of one channel: histogram fill, curve pen and the far end of the two gradient bars.
struct ChannelLook
{
    QColor histogram;
    QColor pen;
    const char* gradientEnd;
};

// colorType 2, 3 and 4 are red, blue and green; RGB, grey and unknown types share the neutral
// look.
ChannelLook lookOf(int colorType)
{
    switch (colorType) {
    case 2:
        return {QColor(255, 160, 122), Qt::red, "rgba(255, 0, 0, 255)"};
    case 3:
        return {QColor(131, 111, 255), Qt::blue, "rgba(0, 0, 255, 255)"};
    case 4:
        return {QColor(202, 255, 112), Qt::green, "rgba(0, 255, 0, 255)"};
    default:
        return {Qt::gray, Qt::white, "rgba(255, 255, 255, 255)"};
    }
}

// Two keys at (0,0) and (255,255), a straight identity curve; every reset starts from these.
QList<QPoint> identityEnds()
{
    return {QPoint(0, 0), QPoint(255, 255)};
}

int clampToValueSquare(int v)
{
    return std::clamp(v, 0, 255);
}

int roundHalfUp(double v)
{
    // Halves round toward positive infinity: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int>(std::floor(v + 0.5));
}

} // namespace

Widget::Widget(QWidget* parent) : QWidget(parent), ui(new Ui::Widget)
{
    ui->setupUi(this);
    setWindowTitle(tr("zuobiaozhou"));
    initAllLstPnt();
    initInterface();
}

Widget::~Widget() = default;

// Order is RGB 0, grey 1, red 2, blue 3, green 4; any other value gives null.
QList<QPoint>* Widget::keyListOf(int colorType)
{
    switch (colorType) {
    case 0:
        return &m_lstPnt_RGB;
    case 1:
        return &m_lstPnt_GRAY;
    case 2:
        return &m_lstPnt_RED;
    case 3:
        return &m_lstPnt_BLUE;
    case 4:
        return &m_lstPnt_GREEN;
    default:
        return nullptr;
    }
}

QVector<int>* Widget::tableOf(int colorType)
{
    switch (colorType) {
    case 0:
        return &m_allPnt_RGB;
    case 1:
        return &m_allPnt_GRAY;
    case 2:
        return &m_allPnt_RED;
    case 3:
        return &m_allPnt_BLUE;
    case 4:
        return &m_allPnt_GREEN;
    default:
        return nullptr;
    }
}

// Unlike the two lookups above, an unknown type falls back to the RGB histogram instead of null.
const QVector<int>& Widget::histogramOf(int colorType) const
{
    switch (colorType) {
    case 1:
        return m_hist_GRAY;
    case 2:
        return m_hist_RED;
    case 3:
        return m_hist_BLUE;
    case 4:
        return m_hist_GREEN;
    default:
        return m_hist_RGB;
    }
}

void Widget::updateCurLinePnt(const int& colorType)
{
    m_colorType = colorType;
    // An unknown colorType is still stored in m_colorType, but the working copy, colours and bars
    // stay as they were.
    if (QList<QPoint>* keys = keyListOf(colorType)) {
        const ChannelLook look = lookOf(colorType);
        m_histColor = look.histogram;
        m_curLinePnt = *keys;
        setBarGradients(QString::fromLatin1(look.gradientEnd));
    }
    // The selection index referred to the previous keys, so it is dropped.
    clearSelection();
    update();
}

void Widget::initSelectColLine(const int& colorType)
{
    m_curLinePnt = identityEnds();
    // On RGB the reset clears every channel, not only RGB.
    if (colorType == 0) {
        initAllLstPnt();
    } else {
        setKeyList(colorType, identityEnds(), false);
    }
    m_pointDragging = false;
    m_onCurve = false;
    m_pointGrabbed = false;
    setMouseTracking(true);
    updateCurLinePnt(colorType);
}

void Widget::initAllLstPnt()
{
    m_curLinePnt = identityEnds();
    m_lstPnt_RGB = m_lstPnt_RED = m_lstPnt_GREEN = m_lstPnt_BLUE = m_lstPnt_GRAY = identityEnds();
    // Each call overwrites the scratch LUT, so right after this the LUT holds grey, the last
    // channel drawn.
    for (int colorType : {2, 0, 4, 3, 1}) {
        drawLineFromPoint(*keyListOf(colorType), colorType);
    }
}

void Widget::initInterface()
{
    m_histColor = Qt::gray;
    m_colorType = 0;
    m_pointDragging = false;
    m_onCurve = false;
    m_pointGrabbed = false;
    m_selectIndex = -1;
    setMouseTracking(true);
    setBarGradients(QString::fromLatin1(lookOf(0).gradientEnd));
}

void Widget::setKeyList(int colorType, const QList<QPoint>& keys, bool showIt)
{
    // colorType must be 0 to 4, since the list pointer is used without a check.
    QList<QPoint>* list = keyListOf(colorType);
    *list = keys;
    drawLineFromPoint(*list, colorType);
    // The edited copy belongs to the shown channel only; another channel's
    // keys there would be written into the shown one at the next paint.
    if (showIt && colorType == m_colorType) {
        m_curLinePnt = keys;
    }
}

void Widget::setRgbKeyPoint(const QList<QPoint>& keys)
{
    // Lists rejected by isFittableKeyList leave the channel unchanged.
    if (!isFittableKeyList(keys)) {
        return;
    }
    // RGB and grey also replace the working copy when their channel is shown; red, green and blue
    // never do.
    setKeyList(0, keys, true);
    update();
}

void Widget::setGrayKeyPoint(const QList<QPoint>& keys)
{
    if (!isFittableKeyList(keys)) {
        return;
    }
    setKeyList(1, keys, true);
    update();
}

void Widget::setRedKeyPoint(const QList<QPoint>& keys)
{
    if (!isFittableKeyList(keys)) {
        return;
    }
    setKeyList(2, keys, false);
    update();
}

void Widget::setGreenKeyPoint(const QList<QPoint>& keys)
{
    if (!isFittableKeyList(keys)) {
        return;
    }
    setKeyList(4, keys, false);
    update();
}

void Widget::setBlueKeyPoint(const QList<QPoint>& keys)
{
    if (!isFittableKeyList(keys)) {
        return;
    }
    setKeyList(3, keys, false);
    update();
}

// Like the setters above, but without a repaint and without touching the working copy;
// setPicClrTool loads its presets through these.
void Widget::setLstPnt_RGB(const QList<QPoint>& keys)
{
    if (isFittableKeyList(keys)) {
        setKeyList(0, keys, false);
    }
}

void Widget::setLstPnt_RED(const QList<QPoint>& keys)
{
    if (isFittableKeyList(keys)) {
        setKeyList(2, keys, false);
    }
}

void Widget::setLstPnt_GREEN(const QList<QPoint>& keys)
{
    if (isFittableKeyList(keys)) {
        setKeyList(4, keys, false);
    }
}

void Widget::setLstPnt_BLUE(const QList<QPoint>& keys)
{
    if (isFittableKeyList(keys)) {
        setKeyList(3, keys, false);
    }
}

void Widget::setLstPnt_GRAY(const QList<QPoint>& keys)
{
    if (isFittableKeyList(keys)) {
        setKeyList(1, keys, false);
    }
}

void Widget::getCurLineLUT(unsigned char* lut, unsigned long len) const
{
    if (lut != nullptr) {
        // At most the LUT's own size is copied; it holds whichever keys drawLineFromPoint fitted
        // last.
        std::memcpy(lut, m_curLineLUT, std::min<unsigned long>(len, sizeof(m_curLineLUT)));
    }
}

// Fits the keys into a 256-entry table and refreshes the scratch LUT and point lists from it. The
// table is also stored in the channel named by colorType; -1 updates only the scratch data.
void Widget::drawLineFromPoint(QList<QPoint>& keys, const int& colorType)
{
    const ToneCurveTable table = fitToneCurve(keys);
    m_curLineAllPnt.clear();
    m_curLinePntVec.clear();
    for (int x = 0; x < 256; ++x) {
        const int v = table[static_cast<size_t>(x)];
        m_curLineLUT[x] = static_cast<unsigned char>(v);
        m_curLinePntVec.append(static_cast<unsigned char>(v));
        m_curLineAllPnt.append(QPoint(x, v));
    }
    if (QVector<int>* channelTable = tableOf(colorType)) {
        *channelTable = QVector<int>(table.begin(), table.end());
    }
}

// The shown channel takes every edit at once, so that its key list and
// table never lag behind what the canvas shows.
void Widget::commitCurrentKeys()
{
    if (QList<QPoint>* keys = keyListOf(m_colorType)) {
        *keys = m_curLinePnt;
        drawLineFromPoint(*keys, m_colorType);
    }
    // Refitting the working copy last leaves m_curLineAllPnt describing the edited keys, which
    // leftPress uses for its hit test.
    drawLineFromPoint(m_curLinePnt, -1);
}

void Widget::setBarGradients(const QString& endColor)
{
    // The left bar runs from black at the bottom to the channel colour at the top, and the bottom
    // bar from black at the left to the channel colour at the right.
    ui->widget->setStyleSheet(
        QStringLiteral("QWidget{background-color:qlineargradient(spread:pad, x1:0, y1:1, x2:0, "
                       "y2:0, stop:0 rgba(0, 0, 0, 255), stop:1 %1)}")
            .arg(endColor));
    ui->widget_2->setStyleSheet(
        QStringLiteral("QWidget{background-color:qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                       "y2:0, stop:0 rgba(0, 0, 0, 255), stop:1 %1)}")
            .arg(endColor));
}

void Widget::clearSelection()
{
    m_selectIndex = -1;
    // The dialog enables or disables its coordinate fields on this signal.
    emit dragPointChecked(false);
}

QPoint Widget::curvePoint(const QPointF& pos) const
{
    // Widths and heights are kept at least 1 so the division below cannot be by zero.
    const int plotWidth = std::max(ui->table->width(), 1);
    const int plotHeight = std::max(ui->table->height(), 1);
    const int px = roundHalfUp(pos.x());
    const int py = roundHalfUp(pos.y());
    // The left bar's width is removed from x, and y is measured up from the bottom bar. With a
    // 516-pixel plot there are 2 pixels per unit, so a press 100 pixels right of the bar gives x
    // 50. Results are clamped to 0..255.
    const int cx = (px - ui->widget->width()) * kPlotUnits / plotWidth;
    const int cy = (height() - py - ui->widget_2->height()) * kPlotUnits / plotHeight;
    return {clampToValueSquare(cx), clampToValueSquare(cy)};
}

void Widget::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = curvePoint(event->localPos());
    if (event->button() == Qt::LeftButton) {
        leftPress(at);
    } else if (event->button() == Qt::RightButton) {
        rightPress(at);
    }

    // A press that grabbed no key clears the selection and resumes tracking, so moves keep
    // reporting coordinates.
    if (!m_pointGrabbed) {
        clearSelection();
        setMouseTracking(true);
        update();
    }
    emit mouseCoordSig(at);
}

void Widget::leftPress(const QPoint& at)
{
    m_onCurve = false;
    m_pointGrabbed = false;
    m_selectIndex = -1;

    const auto within = [&at](const QPoint& p, int reachX, int reachY) {
        return std::abs(p.x() - at.x()) <= reachX && std::abs(p.y() - at.y()) <= reachY;
    };
    // A press counts only near the fitted curve of the working copy; anywhere else selects
    // nothing.
    m_onCurve = std::any_of(m_curLineAllPnt.begin(), m_curLineAllPnt.end(),
                            [&](const QPoint& p) { return within(p, kGrabReach, kGrabReach); });
    if (!m_onCurve) {
        return;
    }

    // An existing key within reach wins over adding a new one; the first match in list order is
    // taken.
    for (int i = 0; i < m_curLinePnt.size(); ++i) {
        if (within(m_curLinePnt[i], kGrabReach, kGrabReach)) {
            m_selectIndex = i;
            break;
        }
    }
    // A new key is added only between the end keys at indices 0 and 1, and only while fewer than
    // four keys exist. It is appended, so inner keys are not sorted by x.
    if (m_selectIndex < 0 && m_curLinePnt.size() < kMaxKeys && m_curLinePnt.size() >= 2 &&
        m_curLinePnt[0].x() < at.x() && at.x() < m_curLinePnt[1].x()) {
        m_curLinePnt.append(at);
        m_selectIndex = m_curLinePnt.size() - 1;
        commitCurrentKeys();
    }
    if (m_selectIndex < 0) {
        return;
    }
    // Tracking is off while a key is held, so move events arrive only with a button down.
    m_pointGrabbed = true;
    m_pointDragging = true;
    emit dragPointChecked(true);
    setMouseTracking(false);
    update();
}

void Widget::rightPress(const QPoint& at)
{
    int target = -1;
    for (int i = 0; i < m_curLinePnt.size(); ++i) {
        const QPoint& key = m_curLinePnt[i];
        if (std::abs(at.x() - key.x()) <= kRemoveReachX &&
            std::abs(at.y() - key.y()) <= kRemoveReachY) {
            target = i;
            break;
        }
    }
    if (target < 0) {
        return;
    }
    // The end keys at indices 0 and 1 are never removed; a right press on a selected end only
    // drops the selection.
    const bool removed = target >= 2;
    if (removed) {
        m_curLinePnt.removeAt(target);
        commitCurrentKeys();
    }
    if (target == m_selectIndex) {
        clearSelection();
    } else if (removed && m_selectIndex > target) {
        --m_selectIndex;
    }
    update();
}

void Widget::mouseMoveEvent(QMouseEvent* event)
{
    QPoint at = curvePoint(event->localPos());
    if (!m_pointDragging || m_selectIndex < 0 || m_selectIndex >= m_curLinePnt.size()) {
        emit mouseCoordSig(at);
        return;
    }
    // The new x is limited so keys keep their order; y is used as curvePoint clamped it.
    at.setX(limitDraggedX(at.x()));
    m_curLinePnt[m_selectIndex] = at;
    commitCurrentKeys();
    emit lineChangeSig();
    update();
    emit mouseCoordSig(at);
}

// Keeps the left end below every other key, the right end above every inner key, and an inner key
// strictly between the ends and on its own side of the other inner key. Example: ends 0 and 255,
// inner keys 100 and 150; dragging the key at 150 to x 90 gives 101.
int Widget::limitDraggedX(int cx) const
{
    const QPoint& left = m_curLinePnt[0];
    const QPoint& right = m_curLinePnt[1];
    const int count = m_curLinePnt.size();
    if (m_selectIndex == 0) {
        int smallest = 256;
        for (int i = 1; i < count; ++i) {
            smallest = std::min(smallest, m_curLinePnt[i].x());
        }
        return cx >= smallest ? smallest - 1 : cx;
    }
    if (m_selectIndex == 1) {
        if (count == 2) {
            return cx <= left.x() ? left.x() + 1 : cx;
        }
        int largest = -1;
        for (int i = 2; i < count; ++i) {
            largest = std::max(largest, m_curLinePnt[i].x());
        }
        return cx <= largest ? largest + 1 : cx;
    }
    cx = std::min(std::max(cx, left.x() + 1), right.x() - 1);
    if (count == kMaxKeys) {
        const int own = m_curLinePnt[m_selectIndex].x();
        const int other = m_curLinePnt[m_selectIndex == 2 ? 3 : 2].x();
        if (own > other) {
            cx = std::max(cx, other + 1);
        } else if (own < other) {
            cx = std::min(cx, other - 1);
        }
    }
    return cx;
}

// Uses the same ordering rules as limitDraggedX but refuses instead of clamping. Example: ends 0
// and 255 with one inner key; typing 255 for the inner key is refused, 254 is taken.
bool Widget::acceptsTypedX(int x) const
{
    if (x < 0 || x > 255) {
        return false;
    }
    const int count = m_curLinePnt.size();
    const int left = m_curLinePnt[0].x();
    const int right = m_curLinePnt[1].x();
    if (m_selectIndex == 0) {
        for (int i = 1; i < count; ++i) {
            if (x >= m_curLinePnt[i].x()) {
                return false;
            }
        }
        return true;
    }
    if (m_selectIndex == 1) {
        if (count == 2) {
            return x > left;
        }
        for (int i = 2; i < count; ++i) {
            if (x <= m_curLinePnt[i].x()) {
                return false;
            }
        }
        return true;
    }
    if (count < kMaxKeys) {
        return left < x && x < right;
    }
    const int own = m_curLinePnt[m_selectIndex].x();
    const int other = m_curLinePnt[m_selectIndex == 2 ? 3 : 2].x();
    return own < other ? (left < x && x < other) : (other < x && x < right);
}

void Widget::setXCoorVal(const int& x)
{
    if (m_selectIndex < 0 || m_selectIndex >= m_curLinePnt.size()) {
        return;
    }
    if (acceptsTypedX(x)) {
        m_curLinePnt[m_selectIndex].setX(x);
        commitCurrentKeys();
    }
    update();
}

void Widget::setYCoorVal(const int& y)
{
    if (m_selectIndex < 0 || m_selectIndex >= m_curLinePnt.size()) {
        return;
    }
    // Any y is taken; only x has ordering rules.
    m_curLinePnt[m_selectIndex].setY(y);
    commitCurrentKeys();
    update();
}

void Widget::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    // Ends the drag but keeps the selection, so the fields still edit the released key.
    m_pointDragging = false;
}

void Widget::enterEvent(QEvent* /*event*/)
{
    setFocus(Qt::MouseFocusReason);
}

void Widget::leaveEvent(QEvent* /*event*/)
{
    // mouseLeaveSig is held back while a key is selected.
    if (m_selectIndex < 0) {
        emit mouseLeaveSig();
    }
}

void Widget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Moves past the left bar, scales 258 curve units onto the table widget's size and flips y so
    // values grow upward.
    painter.translate(ui->widget->width(), ui->widget->height());
    painter.scale(ui->table->width() / double(kPlotUnits),
                  ui->table->height() / double(kPlotUnits));
    painter.scale(1, -1);

    drawCoordinate(painter);
    drawBackColorBySlc(painter);
    drawCoorScale(painter);
    drawCurveByColor(painter);
    drawAllPoint(painter);
    // With no selection, every paint re-enables tracking and disables the dialog's fields.
    if (m_selectIndex < 0) {
        setMouseTracking(true);
        emit dragPointChecked(false);
    }
}

void Widget::drawCoordinate(QPainter& painter)
{
    painter.setBrush(QColor(79, 79, 79));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(259, 259)));
    painter.drawLine(-2000, 0, 2000, 0);
    painter.drawLine(0, 1500, 0, -1500);
}

void Widget::drawBackColorBySlc(QPainter& painter)
{
    drawBackgroudColor(painter, histogramOf(m_colorType));
}

void Widget::drawBackgroudColor(QPainter& painter, const QVector<int>& hist)
{
    // An empty or all-zero histogram draws nothing. Otherwise the tallest bar reaches 255: with a
    // largest count of 400, a count of 100 gives height 63. The long long product keeps count
    // times 255 from overflowing.
    const int largest = hist.isEmpty() ? 0 : *std::max_element(hist.begin(), hist.end());
    if (largest <= 0) {
        return;
    }
    QPen pen(m_histColor);
    pen.setWidthF(1.0);
    painter.setPen(pen);
    painter.setBrush(m_histColor);
    for (int i = 0; i < hist.size(); ++i) {
        const int height = static_cast<int>(static_cast<long long>(hist[i]) * 255 / largest);
        if (height > 0) {
            painter.drawRect(QRect(i, 0, 1, height));
        }
    }
}

void Widget::drawCoorScale(QPainter& painter)
{
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setDashPattern({5, 3, 5, 3});
    painter.setPen(pen);
    for (int v = 50; v <= 250; v += 50) {
        painter.drawLine(v, 300, v, 0);
        painter.drawLine(0, v, 300, v);
    }
    painter.drawLine(0, 0, 255, 255);
}

void Widget::drawCurveByColor(QPainter& painter)
{
    const auto drawChannel = [&](int colorType) {
        QPen pen(lookOf(colorType).pen, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        // Each channel's table is refitted from its key list on every paint before it is drawn.
        drawLineFromPoint(*keyListOf(colorType), colorType);
        drawLineByVector(painter, *tableOf(colorType));
    };
    if (keyListOf(m_colorType) != nullptr) {
        drawChannel(m_colorType);
    }
    // On the RGB view the red, blue and green curves are drawn too, but only those that differ
    // from the identity ends.
    if (m_colorType == 0) {
        for (int colorType : {2, 3, 4}) {
            if (*keyListOf(colorType) != identityEnds()) {
                drawChannel(colorType);
            }
        }
    }
    drawLineFromPoint(m_curLinePnt, -1);
}

void Widget::drawLineByVector(QPainter& painter, const QVector<int>& table)
{
    QPolygon line;
    for (int i = 0; i < table.size(); ++i) {
        line << QPoint(i, table[i]);
    }
    painter.drawPolyline(line);
}

void Widget::drawAllPoint(QPainter& painter)
{
    if (m_curLinePnt.isEmpty()) {
        return;
    }
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    for (const QPoint& key : qAsConst(m_curLinePnt)) {
        painter.drawEllipse(
            QRect(QPoint(key.x() - 3, key.y() - 3), QPoint(key.x() + 2, key.y() + 2)));
    }
    if (m_selectIndex >= 0 && m_selectIndex < m_curLinePnt.size()) {
        const QPoint& key = m_curLinePnt[m_selectIndex];
        QPen pen(QColor(0, 245, 255));
        pen.setWidthF(2.0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(
            QRect(QPoint(key.x() - 4, key.y() - 4), QPoint(key.x() + 3, key.y() + 3)));
    }
    // Paint copies the working copy into the shown channel's list, so that list matches the canvas
    // even for edits that were not committed.
    if (QList<QPoint>* keys = keyListOf(m_colorType)) {
        *keys = m_curLinePnt;
    }
}
