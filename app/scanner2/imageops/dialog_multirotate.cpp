/*
 * Collects the batch-rotate choices: the angle, and which list items to turn. Each radio button is
 * registered in one of two button groups, with its enum value as its id. A group's idClicked
 * stores that id in the public m_rotateType or m_pageType, which the caller reads once the dialog
 * has closed.
 */
#include "dialog_multirotate.h"
#include "ui_dialog_multirotate.h"

#include <QButtonGroup>
#include <QPushButton>

Dialog_MultiRotate::Dialog_MultiRotate(QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_MultiRotate), m_rotationGroup(new QButtonGroup),
      m_pageGroup(new QButtonGroup)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_rotationGroup->addButton(ui->rbtn_clockwise, RotateType_Clockwise);
    m_rotationGroup->addButton(ui->rbtn_180degree, RotateType_180Degree);
    m_rotationGroup->addButton(ui->rbtn_anticlockwise, RotateType_Anticlockwise);
    m_pageGroup->addButton(ui->rbtn_currPage, PageType_Current);
    m_pageGroup->addButton(ui->rbtn_selectedPage, PageType_Selected);
    m_pageGroup->addButton(ui->rbtn_evenPage, PageType_Odd);
    m_pageGroup->addButton(ui->rbtn_oddPage, PageType_Even);
    m_pageGroup->addButton(ui->rbtn_allPage, PageType_All);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("ok"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("cancel"));
    // The fields change only on a click, so until the operator picks a button they hold the
    // header's defaults.
    connect(m_rotationGroup, &QButtonGroup::idClicked, this,
            &Dialog_MultiRotate::on_rotation_rbtn_clicked);
    connect(m_pageGroup, &QButtonGroup::idClicked, this, &Dialog_MultiRotate::on_page_rbtn_clicked);
}

Dialog_MultiRotate::~Dialog_MultiRotate()
{
    // The groups were created without a parent, so the dialog deletes them itself.
    delete m_rotationGroup;
    delete m_pageGroup;
    delete ui;
}

void Dialog_MultiRotate::on_rotation_rbtn_clicked(int id)
{
    m_rotateType = id;
}

void Dialog_MultiRotate::on_page_rbtn_clicked(int id)
{
    m_pageType = id;
}
