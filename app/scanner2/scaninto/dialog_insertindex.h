// The "Insert index selection" dialog of the insert-from-scanner command:
// where the scanned pages go in the page list. The choice is remembered in
// config.ini and offered again next time.
#ifndef NY_DIALOG_INSERTINDEX_H
#define NY_DIALOG_INSERTINDEX_H

#include <QDialog>

class QButtonGroup;

namespace Ui {
class Dialog_InsertIndex;
}

enum InsertType
{
    InsertType_BeforeFirst = 0,
    InsertType_BeforeCurrent = 1,
    InsertType_AfterCurrent = 2,
    InsertType_AfterLast = 3,
};

// The list position where the first inserted page goes, or -1 to append.
// count: pages in the list; current: the current page or -1. Any type but
// the first three appends.
int insertPosition(int insertType, int count, int current);

class Dialog_InsertIndex : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_InsertIndex(QWidget* parent);
    ~Dialog_InsertIndex() override;

    // The chosen InsertType; a stored value outside them is kept as it is.
    int m_insertType;

private slots:
    void on_buttonBox_accepted();

private:
    // The group's idClicked(int); only the operator's clicks count.
    void on_rbtn_clicked(int id);

    Ui::Dialog_InsertIndex* ui;
    QButtonGroup* m_group;
};

#endif
