// Shows a page that the scan flagged as abnormal; the operator keeps it or
// discards it.
#ifndef NYTWAINUI_ABNORMAL_DIALOG_ABNORMAL_IMG_SELECT_H
#define NYTWAINUI_ABNORMAL_DIALOG_ABNORMAL_IMG_SELECT_H

#include "NyBase.h"

#include <QDialog>

#include <memory>

class NyImgView;

namespace Ui {
class Dialog_abnormal_img_select;
}

class Dialog_abnormal_img_select : public QDialog
{
    Q_OBJECT

public:
    // The view keeps its own copy of the page; the image stays the caller's.
    Dialog_abnormal_img_select(NyImage image, QWidget* parent);
    ~Dialog_abnormal_img_select() override;

    // 1 keep, 0 discard.
    int getUserSelect() const { return m_userSelect; }

private slots:
    void on_pushButton_reserve_clicked();
    void on_pushButton_discard_clicked();

private:
    std::unique_ptr<Ui::Dialog_abnormal_img_select> ui;
    int m_userSelect = 0;
    NyImgView* m_imgView;
};

#endif
