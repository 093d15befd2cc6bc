/*
 * Keeps the insert-from-scanner position choice. The constructor ties the four radio buttons to
 * InsertType ids in one button group and checks the button for the id stored under
 * insertScan/insertType. Operator clicks update m_insertType, and only accepting the dialog writes
 * it back to config.ini. insertPosition then turns a chosen type into a list index for the caller.
 */
#include "dialog_insertindex.h"
#include "ui_dialog_insertindex.h"

#include "cfg_value.h"

#include <QButtonGroup>
#include <QPushButton>

namespace {

const char kSection[] = "insertScan";
const char kInsertType[] = "insertType";

} // namespace

// Take count 5 and current 2: BeforeFirst gives 0, BeforeCurrent gives 2 and AfterCurrent gives 3.
// With current 4, AfterCurrent gives -1 and the pages are appended. An empty list also makes
// BeforeFirst append. BeforeCurrent passes current straight through, so it yields -1 (append) when
// no page is current.
int insertPosition(int insertType, int count, int current)
{
    switch (insertType) {
    case InsertType_BeforeFirst:
        return count > 0 ? 0 : -1;
    case InsertType_BeforeCurrent:
        return current;
    case InsertType_AfterCurrent:
        return current != -1 && current + 1 < count ? current + 1 : -1;
    default:
        return -1;
    }
}

Dialog_InsertIndex::Dialog_InsertIndex(QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_InsertIndex), m_group(new QButtonGroup)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_group->addButton(ui->rbtn_first, InsertType_BeforeFirst);
    m_group->addButton(ui->rbtn_beforeCurr, InsertType_BeforeCurrent);
    m_group->addButton(ui->rbtn_afterCurr, InsertType_AfterCurrent);
    m_group->addButton(ui->rbtn_last, InsertType_AfterLast);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("ok"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("cancel"));
    connect(m_group, &QButtonGroup::idClicked, this, &Dialog_InsertIndex::on_rbtn_clicked);

    m_insertType = getCfgValue(kSection, kInsertType, static_cast<int>(InsertType_AfterLast));
    // button() returns null for an id that is not in the group, and in that case rbtn_last is
    // checked instead.
    QAbstractButton* stored = m_group->button(m_insertType);
    (stored != nullptr ? stored : ui->rbtn_last)->setChecked(true);
}

Dialog_InsertIndex::~Dialog_InsertIndex()
{
    // m_group was created without a parent, so nothing else deletes it.
    delete m_group;
    delete ui;
}

void Dialog_InsertIndex::on_rbtn_clicked(int id)
{
    m_insertType = id;
}

void Dialog_InsertIndex::on_buttonBox_accepted()
{
    // Written only on Ok. Cancel or closing the window leaves the stored choice as it was for the
    // next time.
    saveCfgValue(kSection, kInsertType, m_insertType);
}
