/*
 * Sends synthetic mouse events straight to a widget, each time first moving the platform cursor to
 * the same global point. sendMouse maps the widget position to global coordinates, moves the
 * cursor through placeCursor and delivers the event synchronously with sendEvent. wheel does the
 * same for a vertical angle delta. enter and leave send bare events with no position and leave the
 * cursor where it is.
 */
#include "mouse_input.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace mouse_input {

namespace {

// The platform delivers the move that setPos makes before anything else
// happens: a tooltip created while it is pending crashes the offscreen
// platform.
void placeCursor(const QPoint& global)
{
    // An unchanged position skips setPos and the platform event it would cause.
    if (QCursor::pos() != global) {
        QCursor::setPos(global);
        // Delivers the platform's move now, before the caller's event is sent.
        QCoreApplication::processEvents();
    }
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    const QPoint global = widget->mapToGlobal(pos);
    placeCursor(global);
    QMouseEvent event(type, QPointF(pos), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void enter(QWidget* widget)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

void move(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons)
{
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

void press(QWidget* widget, const QPoint& pos, Qt::MouseButton button)
{
    // On press the pressed button is also in the held set; release below sends it with nothing
    // held.
    sendMouse(widget, QEvent::MouseButtonPress, pos, button, button);
}

void release(QWidget* widget, const QPoint& pos, Qt::MouseButton button)
{
    sendMouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void doubleClick(QWidget* widget, const QPoint& pos, Qt::MouseButton button)
{
    sendMouse(widget, QEvent::MouseButtonDblClick, pos, button, button);
}

void wheel(QWidget* widget, const QPoint& pos, int angleDelta, Qt::KeyboardModifiers modifiers)
{
    const QPoint global = widget->mapToGlobal(pos);
    placeCursor(global);
    // An empty QPoint leaves the pixel delta unset, so only the y of angleDelta carries the turn;
    // false means the direction is not inverted.
    QWheelEvent event(QPointF(pos), QPointF(global), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace mouse_input
