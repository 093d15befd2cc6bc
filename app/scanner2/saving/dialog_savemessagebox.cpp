/*
 * Each button stores its answer in m_result and ends the dialog. Yes and YesToAll accept, and No
 * rejects, so a close through the title bar also rejects while m_result keeps its default No.
 */
#include "dialog_savemessagebox.h"
#include "ui_dialog_savemessagebox.h"

Dialog_SaveMessageBox::Dialog_SaveMessageBox(QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_SaveMessageBox)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // The button and label texts are set here through tr, replacing those of the form.
    ui->pbtn_yesToAll->setText(tr("save, do not remind again"));
    ui->label->setText(tr("modified, save it?"));
}

Dialog_SaveMessageBox::~Dialog_SaveMessageBox()
{
    delete ui;
}

void Dialog_SaveMessageBox::on_pbtn_yes_clicked()
{
    m_result = SaveResult_Yes;
    accept();
}

void Dialog_SaveMessageBox::on_pbtn_yesToAll_clicked()
{
    m_result = SaveResult_YesToAll;
    accept();
}

void Dialog_SaveMessageBox::on_pbtn_No_clicked()
{
    m_result = SaveResult_No;
    reject();
}
