/*
 * Jump dialog: its spin box spans 1..count, starts on currIndex + 1, and getIndex returns the
 * choice 0-based.
 */
#include "dialog_openimageindex.h"
#include "ui_dialog_openimageindex.h"

#include <QPushButton>

Dialog_OpenImageIndex::Dialog_OpenImageIndex(int count, int currIndex, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_OpenImageIndex)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->spinBox->setMinimum(1);
    // count must be at least 1: with 0, QSpinBox lowers the minimum to 0 too, and getIndex would
    // return -1.
    ui->spinBox->setMaximum(count);
    ui->spinBox->setValue(currIndex + 1);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("ok"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("cancel"));
}

Dialog_OpenImageIndex::~Dialog_OpenImageIndex()
{
    delete ui;
}

int Dialog_OpenImageIndex::getIndex() const
{
    // Converts back to 0-based: a box showing 3 gives index 2.
    return ui->spinBox->value() - 1;
}
