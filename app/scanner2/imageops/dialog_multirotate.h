// "Batch rotate": the angle and which list items to turn on disk.
#ifndef NY_DIALOG_MULTIROTATE_H
#define NY_DIALOG_MULTIROTATE_H

#include "file_rotation.h"

#include <QDialog>

class QButtonGroup;

namespace Ui {
class Dialog_MultiRotate;
}

class Dialog_MultiRotate : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_MultiRotate(QWidget* parent);
    ~Dialog_MultiRotate() override;

    int m_rotateType = RotateType_Clockwise;
    int m_pageType = PageType_Current;

private:
    // The groups' idClicked(int): only the operator's clicks count.
    void on_rotation_rbtn_clicked(int id);
    void on_page_rbtn_clicked(int id);

    Ui::Dialog_MultiRotate* ui;
    QButtonGroup* m_rotationGroup;
    QButtonGroup* m_pageGroup;
};

#endif
