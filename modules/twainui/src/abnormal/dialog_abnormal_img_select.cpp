/*
 * Shows one flagged page in an image view placed in the dialog's stacked widget. Keep records 1
 * and accepts, while discard rejects and leaves the initial 0, which getUserSelect reports.
 */
#include "dialog_abnormal_img_select.h"
#include "ui_dialog_abnormal_img_select.h"

#include "nyimgview.h"

Dialog_abnormal_img_select::Dialog_abnormal_img_select(NyImage image, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_abnormal_img_select), m_imgView(nullptr)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_imgView = new NyImgView(this);
    m_imgView->addImage(image);
    ui->stackedWidget->addWidget(m_imgView);
    ui->stackedWidget->setCurrentWidget(m_imgView);
}

Dialog_abnormal_img_select::~Dialog_abnormal_img_select() = default;

void Dialog_abnormal_img_select::on_pushButton_reserve_clicked()
{
    m_userSelect = 1;
    accept();
}

void Dialog_abnormal_img_select::on_pushButton_discard_clicked()
{
    reject();
}
