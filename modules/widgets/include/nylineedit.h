// The page-number field of the main window's tool bar. It shows
// "page/count"; on focus it keeps only the page and selects it, so that
// typing replaces it.
#ifndef NY_NYLINEEDIT_H
#define NY_NYLINEEDIT_H

#include <QLineEdit>

class NyLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

#endif
