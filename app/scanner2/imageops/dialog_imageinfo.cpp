/*
 * Builds the image-information window from two parallel key and value lists, one for the file and
 * one for the page. The constructor copies the lists into members and fits each value list to its
 * key list with makeList, so every key has exactly one value. addGroup then adds one top-level
 * tree item per group, with one child row per key. The constructor finally expands every group.
 */
#include "dialog_imageinfo.h"
#include "ui_dialog_imageinfo.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int kKeyColumnWidth = 180;

} // namespace

Dialog_ImageInfo::Dialog_ImageInfo(const QStringList& fileKeys, const QStringList& fileValues,
                                   const QStringList& imageKeys, const QStringList& imageValues,
                                   QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_ImageInfo), m_fileKeys(fileKeys), m_fileValues(fileValues),
      m_imageKeys(imageKeys), m_imageValues(imageValues)
{
    ui->setupUi(this);
    resize(600, 400);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    QTreeWidget* tree = ui->treeWidget;
    tree->header()->resizeSections(QHeaderView::ResizeToContents);
    tree->setColumnCount(2);
    tree->setColumnWidth(0, kKeyColumnWidth);
    tree->setAlternatingRowColors(true);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("ok"));

    // Fitting must come before addGroup, which reads values.at(i) for every key index; for
    // example, 3 keys with 2 values gain a third value "None".
    m_fileValues = makeList(m_fileKeys, m_fileValues);
    m_imageValues = makeList(m_imageKeys, m_imageValues);
    addGroup(tr("File"), m_fileKeys, m_fileValues);
    addGroup(tr("Image"), m_imageKeys, m_imageValues);
    tree->expandAll();
}

Dialog_ImageInfo::~Dialog_ImageInfo()
{
    delete ui;
}

QStringList Dialog_ImageInfo::makeList(const QStringList& keys, QStringList values)
{
    if (values.size() > keys.size()) {
        // Surplus values are dropped: 4 values for 2 keys keep only the first 2.
        return values.mid(0, keys.size());
    }
    while (values.size() < keys.size()) {
        values << tr("None");
    }
    return values;
}

void Dialog_ImageInfo::addGroup(const QString& title, const QStringList& keys,
                                const QStringList& values)
{
    auto* group = new QTreeWidgetItem(ui->treeWidget, QStringList{title});
    for (int i = 0; i < keys.size(); ++i) {
        new QTreeWidgetItem(group, QStringList{keys.at(i), values.at(i)});
    }
}
