/*
 * Lists the program's log files from the folder NyBase reports and opens one on double click. It
 * also copies the selected files to a chosen folder and deletes all of them on request. The folder
 * and suffix are fixed at construction, so the directory button and file-type choice stay
 * disabled. log_files does the listing, copying and removing, and returns what it could not handle
 * so the dialog can report it.
 */
#include "dialog_logmanager.h"
#include "ui_dialog_logmanager.h"

#include "log_files.h"
#include "removal_report.h"
#include "start_folders.h"

#include "NyBase.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QUrl>

namespace {
// Size of the buffer NyBase_GetLogFilePath fills; if that call fails, m_logPath stays empty.
constexpr NyUInt kPathCapacity = 512;
// Position of the file-type entry that is rewritten to "log(*.log)" and selected.
constexpr int kOwnFileType = 6;

// The form keeps the choice narrow; it still shows its current text whole.
void widenToShow(QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The style adds the frame and arrow to the text size, which gives the width the current entry
    // needs.
    const QSize text = combo->fontMetrics().size(Qt::TextSingleLine, combo->currentText());
    combo->setMinimumWidth(
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width());
}

} // namespace

Dialog_LogManager::Dialog_LogManager(QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_LogManager), m_suffix(QStringLiteral("log"))
{
    ui->setupUi(this);
    char folder[kPathCapacity] = {};
    if (NyBase_GetLogFilePath(folder, kPathCapacity) == NYBASE_ERR_OK) {
        m_logPath = QString::fromUtf8(folder);
    }
    ui->lineEdit_directory->setText(m_logPath);
    ui->cbox_fileType->setItemText(kOwnFileType,
                                   m_suffix + QStringLiteral("(*.") + m_suffix + QLatin1Char(')'));
    ui->cbox_fileType->setCurrentIndex(kOwnFileType);
    widenToShow(ui->cbox_fileType);
    ui->listWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->btn_directory->setEnabled(false);
    ui->cbox_fileType->setEnabled(false);
    // Without a known folder there is nothing to list: an empty path would
    // list the working directory and act on files at the root.
    if (!m_logPath.isEmpty()) {
        ui->listWidget->addItems(log_files::list(m_logPath, m_suffix));
    }
    // Export needs a listed file. Clearing is allowed whenever the folder is known, even with an
    // empty list.
    ui->btn_export->setEnabled(ui->listWidget->count() > 0);
    ui->btn_clear->setEnabled(!m_logPath.isEmpty());
}

Dialog_LogManager::~Dialog_LogManager()
{
    delete ui;
}

void Dialog_LogManager::on_listWidget_itemDoubleClicked(QListWidgetItem* item)
{
    // Opens the file with the desktop's default handler for its type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_logPath + QLatin1Char('/') + item->text()));
}

void Dialog_LogManager::on_btn_export_clicked()
{
    const QList<QListWidgetItem*> selected = ui->listWidget->selectedItems();
    if (selected.isEmpty()) {
        QMessageBox::warning(this, tr("Warning"), tr("Please select file in the list."),
                             QMessageBox::Ok);
        return;
    }
    const QString target = QFileDialog::getExistingDirectory(
        nullptr, tr("Choose saving path"),
        start_folders::folderFor(start_folders::Command::LogCopy), QFileDialog::ShowDirsOnly);
    if (target.isEmpty()) {
        return;
    }
    start_folders::remember(start_folders::Command::LogCopy, target);
    QStringList names;
    for (const QListWidgetItem* item : selected) {
        // Names are relative to m_logPath, as they appear in the list.
        names << item->text();
    }
    const QStringList notCopied = log_files::copy(m_logPath, names, target);
    QString text = tr("Log files export finished.");
    // The message says the export finished even when some files failed; the failures follow on the
    // next line.
    if (!notCopied.isEmpty()) {
        text += QLatin1Char('\n') + notCopiedText(notCopied);
    }
    QMessageBox::information(this, tr("Information"), text, QMessageBox::Ok);
}

void Dialog_LogManager::on_btn_clear_clicked()
{
    if (QMessageBox::question(this, tr("Question"),
                              tr("All log files will be cleared.\nContinue to clear?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    // Listed afresh from disk, so files written since the dialog opened are included.
    const QStringList names = log_files::list(m_logPath, m_suffix);
    // Today's file is closed while the files go, and begun anew after.
    NyBase_DisableInfo();
    const QStringList stayed = log_files::remove(m_logPath, names);
    NyBase_EnableInfo();
    ui->listWidget->clear();
    // Only the file name of each entry that stayed goes back into the list, as at construction.
    for (const QString& path : stayed) {
        ui->listWidget->addItem(QFileInfo(path).fileName());
    }
    ui->btn_export->setEnabled(ui->listWidget->count() > 0);
    if (stayed.isEmpty()) {
        QMessageBox::information(this, tr("Information"), tr("All log files cleared."),
                                 QMessageBox::Ok);
        return;
    }
    QMessageBox::warning(this, tr("Warning"),
                         tr("Some log files were not cleared.") + QLatin1Char('\n') +
                             notRemovedText(stayed),
                         QMessageBox::Ok);
}

void Dialog_LogManager::on_btn_cancel_clicked()
{
    // Cancel closes the dialog with reject; nothing else is undone or saved.
    reject();
}
