// "Jump to...": asks for the 1-based number of the list item to show.
#ifndef NY_DIALOG_OPENIMAGEINDEX_H
#define NY_DIALOG_OPENIMAGEINDEX_H

#include <QDialog>

namespace Ui {
class Dialog_OpenImageIndex;
}

class Dialog_OpenImageIndex : public QDialog
{
    Q_OBJECT

public:
    // count: items in the list (at least 1); currIndex: the 0-based item the
    // box starts on.
    Dialog_OpenImageIndex(int count, int currIndex, QWidget* parent);
    ~Dialog_OpenImageIndex() override;

    // The chosen item, 0-based.
    int getIndex() const;

private:
    Ui::Dialog_OpenImageIndex* ui;
};

#endif
