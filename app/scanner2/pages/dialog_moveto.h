// "Move To...": asks for the 1-based list position that the selected items
// of the page list move to.
#ifndef NY_DIALOG_MOVETO_H
#define NY_DIALOG_MOVETO_H

#include <QDialog>

namespace Ui {
class Dialog_MoveTo;
}

class Dialog_MoveTo : public QDialog
{
    Q_OBJECT

public:
    // count: items in the list; currIndex: the 0-based item the box starts on.
    Dialog_MoveTo(int count, int currIndex, QWidget* parent);
    ~Dialog_MoveTo() override;

    // The chosen position, 0-based.
    int getMoveToIndex() const;

private:
    Ui::Dialog_MoveTo* ui;
};

#endif
