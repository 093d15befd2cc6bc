/*
 * A label that measures its text against its contents rectangle. isCut decides both the painting
 * and the tooltip, so a message that does not fit is drawn elided and shown whole on hover. A
 * message that fits paints and behaves as an ordinary QLabel.
 */
#include "status_message_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

StatusMessageLabel::StatusMessageLabel(QWidget* parent) : QLabel(parent) {}

// The whole text is what it would like; with less room it is cut, down to
// nothing.
QSize StatusMessageLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

bool StatusMessageLabel::isCut() const
{
    // Measures a single line: a 300-pixel text in a 250-pixel room counts as cut.
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

bool StatusMessageLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (isCut()) {
            QToolTip::showText(help->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
        }
        // The event is handled here completely, so the base class never handles tooltips for this
        // label.
        return true;
    }
    return QLabel::event(event);
}

void StatusMessageLabel::paintEvent(QPaintEvent* event)
{
    if (!isCut()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The frame is drawn as QLabel would draw it. The elided text then goes into the contents
    // rectangle, with the alignment mirrored for right-to-left layouts.
    drawFrame(&painter);
    const QRect room = contentsRect();
    const QString cut = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    const auto flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
    style()->drawItemText(&painter, room, flags, palette(), isEnabled(), cut, foregroundRole());
}
