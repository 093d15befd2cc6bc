/*
 * Plain size arithmetic for the main window's first placement. On a 1920 x 1080 screen the window
 * gets 950 x 720 and is placed at (485, 180).
 */
#include "window_geometry.h"

QPoint centredWindowPosition(const QSize& screen, const QSize& window)
{
    return QPoint((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
}

QSize initialWindowSize(const QSize& screen, const QSize& formSize)
{
    if (screen.width() > 1200 && screen.height() > 900) {
        return QSize(950, 720);
    }
    return formSize;
}
