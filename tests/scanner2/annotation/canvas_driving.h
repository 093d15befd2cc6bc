// Draws on an annotation canvas as an operator does: mouse events on a
// graphics view's viewport at scene positions, keys to the view, and what
// the scene paints.
#ifndef NY_TEST_CANVAS_DRIVING_H
#define NY_TEST_CANVAS_DRIVING_H

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <Qt>

class QGraphicsScene;
class QGraphicsView;

namespace canvas_driving {

// Press at the first point, move through the others, release at the last.
void drag(QGraphicsView& view, const QVector<QPointF>& path,
          Qt::MouseButton button = Qt::LeftButton);
void drag(QGraphicsView& view, const QPointF& from, const QPointF& to);
void press(QGraphicsView& view, const QPointF& at, Qt::MouseButton button = Qt::LeftButton);
void moveTo(QGraphicsView& view, const QPointF& to, Qt::MouseButtons buttons = Qt::LeftButton);
void release(QGraphicsView& view, const QPointF& at, Qt::MouseButton button = Qt::LeftButton);
void click(QGraphicsView& view, const QPointF& at);
// Typed into whatever the view's scene gives the keyboard to.
void type(QGraphicsView& view, const QString& text);

// The scene's rectangle painted over white, one pixel per scene unit.
QImage painted(QGraphicsScene& scene);
// Close to the colour (JPEG and antialiasing blur a little).
bool near(const QColor& seen, const QColor& expected, int tolerance = 40);
// Some pixel inside the rectangle is near the colour.
bool anyNear(const QImage& image, const QRectF& area, const QColor& expected);

} // namespace canvas_driving

#endif
