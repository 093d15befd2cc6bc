/*
 * Question window for a double-fed sheet: it shows the page in an image view and records the
 * operator's keep or discard choice for getResult.
 */
#include "dialog_abnormalimage.h"
#include "ui_dialog_abnormalimage.h"

#include "NySane.h"
#include "nyimgview.h"

Dialog_AbnormalImage::Dialog_AbnormalImage(NyImage image, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_AbnormalImage), m_result(NYSANE_IMAGE_DISCARD)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    auto* view = new NyImgView(ui->stackedWidget);
    view->addImage(image);
    ui->stackedWidget->addWidget(view);
    ui->stackedWidget->setCurrentWidget(view);
}

Dialog_AbnormalImage::~Dialog_AbnormalImage()
{
    delete ui;
}

void Dialog_AbnormalImage::on_pushButton_reserve_clicked()
{
    m_result = NYSANE_IMAGE_KEEP;
    // The result is set before close() so that it is already in place when the caller reads it.
    close();
}

void Dialog_AbnormalImage::on_pushButton_discard_clicked()
{
    m_result = NYSANE_IMAGE_DISCARD;
    close();
}
