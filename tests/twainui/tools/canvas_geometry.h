// Pointer positions on the tone-curve canvas for given curve coordinates,
// found from the canvas's own bars and plot area.
#ifndef CANVAS_GEOMETRY_H
#define CANVAS_GEOMETRY_H

#include <QPoint>
#include <QWidget>

#include <cmath>

namespace canvas_geometry {

inline QPoint pointerAt(QWidget* canvas, int cx, int cy)
{
    const QWidget* leftBar = canvas->findChild<QWidget*>("widget");
    const QWidget* plot = canvas->findChild<QWidget*>("table");
    const QWidget* bottomBar = canvas->findChild<QWidget*>("widget_2");
    const int px = leftBar->width() + static_cast<int>(std::ceil(cx * plot->width() / 258.0));
    const int py = canvas->height() - bottomBar->height() -
                   static_cast<int>(std::ceil(cy * plot->height() / 258.0));
    return {px, py};
}

} // namespace canvas_geometry

#endif
