/*
 * Gaining focus trims the text to its part before the first slash and selects all of it.
 */
#include "nylineedit.h"

void NyLineEdit::focusInEvent(QFocusEvent* event)
{
    setText(text().section(QLatin1Char('/'), 0, 0));
    selectAll();
    QLineEdit::focusInEvent(event);
}
