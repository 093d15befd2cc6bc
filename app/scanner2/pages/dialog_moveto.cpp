#include "dialog_moveto.h"
#include "ui_dialog_moveto.h"

Dialog_MoveTo::Dialog_MoveTo(int count, int currIndex, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_MoveTo)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // The minimum comes last: an empty list still gives the range 1..1.
    ui->spinBox->setMaximum(count);
    ui->spinBox->setMinimum(1);
    ui->spinBox->setValue(currIndex + 1);
}

Dialog_MoveTo::~Dialog_MoveTo()
{
    delete ui;
}

int Dialog_MoveTo::getMoveToIndex() const
{
    return ui->spinBox->value() - 1;
}
