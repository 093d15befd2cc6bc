// Mouse input for widget tests: events sent straight to the widget, with the
// platform cursor moved along, so that code reading QCursor::pos() agrees
// with the event positions. Moving the cursor makes the platform deliver a
// move without buttons to the window first.
#ifndef NY_TEST_MOUSE_INPUT_H
#define NY_TEST_MOUSE_INPUT_H

#include <QPoint>
#include <Qt>

class QWidget;

namespace mouse_input {

void enter(QWidget* widget);
void leave(QWidget* widget);
void move(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton);
void press(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton);
void doubleClick(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton);
// One notch is 120; a positive turn is away from the user.
void wheel(QWidget* widget, const QPoint& pos, int angleDelta,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace mouse_input

#endif
