/*
 * Implements the canvas helpers. Scene positions are turned into viewport pixels, and synthetic
 * mouse events go to the view's viewport, where QGraphicsView receives them; keys go to the view
 * itself. Each position is mapped at the moment of its event, so it follows the view's current
 * scroll and scale. painted and the colour checks read what the scene draws back as pixels.
 */
#include "canvas_driving.h"

#include "mouse_input.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QTest>

#include <cstdlib>

namespace canvas_driving {

namespace {

QPoint onViewport(QGraphicsView& view, const QPointF& scenePos)
{
    return view.mapFromScene(scenePos);
}

} // namespace

void press(QGraphicsView& view, const QPointF& at, Qt::MouseButton button)
{
    mouse_input::press(view.viewport(), onViewport(view, at), button);
}

void moveTo(QGraphicsView& view, const QPointF& to, Qt::MouseButtons buttons)
{
    mouse_input::move(view.viewport(), onViewport(view, to), buttons);
}

void release(QGraphicsView& view, const QPointF& at, Qt::MouseButton button)
{
    mouse_input::release(view.viewport(), onViewport(view, at), button);
}

void drag(QGraphicsView& view, const QVector<QPointF>& path, Qt::MouseButton button)
{
    press(view, path.first(), button);
    // The first point is moved to again right after the press, so even a one-point path sends a
    // move. The path must not be empty.
    for (const QPointF& point : path) {
        moveTo(view, point, button);
    }
    release(view, path.last(), button);
}

void drag(QGraphicsView& view, const QPointF& from, const QPointF& to)
{
    // The midpoint adds a move between the two ends, so the shape is updated before the release.
    drag(view, {from, (from + to) / 2, to});
}

void click(QGraphicsView& view, const QPointF& at)
{
    press(view, at);
    release(view, at);
}

void type(QGraphicsView& view, const QString& text)
{
    QTest::keyClicks(&view, text);
}

QImage painted(QGraphicsScene& scene)
{
    const QRectF area = scene.sceneRect();
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The scene rectangle is drawn at the image origin, so pixel (x, y) shows the scene point
    // offset by the rectangle's top left.
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    return image;
}

bool near(const QColor& seen, const QColor& expected, int tolerance)
{
    // Each channel is checked on its own. With 40, (230, 30, 30) is near red.
    return std::abs(seen.red() - expected.red()) <= tolerance &&
           std::abs(seen.green() - expected.green()) <= tolerance &&
           std::abs(seen.blue() - expected.blue()) <= tolerance;
}

bool anyNear(const QImage& image, const QRectF& area, const QColor& expected)
{
    // toAlignedRect widens to whole pixels; for example, (78.5, 58.5, 3, 3) covers pixels 78 to
    // 81. After clipping to the image, a rectangle wholly outside it gives false.
    const QRect pixels = area.toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (near(image.pixelColor(x, y), expected)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace canvas_driving
