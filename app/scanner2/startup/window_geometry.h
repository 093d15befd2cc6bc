// Where and how large the main window first appears.
#ifndef NY_WINDOW_GEOMETRY_H
#define NY_WINDOW_GEOMETRY_H

#include <QPoint>
#include <QSize>

// Centred on the full screen, halves truncated toward zero; a window larger
// than the screen gets a negative coordinate.
QPoint centredWindowPosition(const QSize& screen, const QSize& window);

// 950 x 720 on a screen wider than 1200 and taller than 900 pixels, else
// the form's own size.
QSize initialWindowSize(const QSize& screen, const QSize& formSize);

#endif
