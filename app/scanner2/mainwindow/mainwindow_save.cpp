// Saving the shown page and automatic saving.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "cfg_value.h"
#include "dialog_saveas.h"
#include "in_place_save.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "page_cache_path.h"
#include "page_writer.h"
#include "result_text.h"
#include "save_target.h"
#include "start_folders.h"
#include "std_string.h"
#include "widget_statusbar.h"

#include <QMessageBox>

QString MainWindow::getLogInfo(NyResult code)
{
    return resultText(code);
}

NyResult MainWindow::saveImage(NyImage image, const NyImgFmtSaveInfo* info, bool isOcr,
                               const char* fileName)
{
    return writeImageFile(image, info, isOcr, fileName);
}

void MainWindow::on_act_save_triggered()
{
    // Only a file with exactly one page, shown as the current item, is written here;
    // saveModifiedPage sees a refusal as the page staying modified.
    if (!shownPageIsEditable() || m_currIndex == -1 || m_pageCount != 1) {
        return;
    }
    NyImage image = shownPage();
    Q_ASSERT(!m_currFilePath.isEmpty());

    // A page still in the page cache goes to a chosen file, or back over its cache file when
    // saving is automatic.
    if (m_currFilePath.startsWith(pageCachePath(), Qt::CaseSensitive)) {
        saveCachedPage(image);
        return;
    }
    if (!confirmDocumentBecomesImage()) {
        return;
    }
    // On failure m_modified stays true, so the leave and scan paths keep the page shown.
    const NyResult result = in_place_save::saveOverOwnFile(image, m_currFilePath);
    if (result != NYBASE_ERR_OK) {
        reportSaveFailure(result);
        return;
    }
    // Only an automatic save run on leaving a page resets the list's mouse state.
    if (m_autoSave && m_isAutoSaving) {
        m_thumb->notify_mouse_leave();
    }
    m_thumb->refreshItem(m_currFilePath);
    m_modified = false;
    updateActionStatus();
    reportSaved();
}

// A PDF or OFD file is written back as an image page, which loses its text:
// the operator decides first, and No keeps the file and the edit.
bool MainWindow::confirmDocumentBecomesImage()
{
    return !in_place_save::isDocument(m_currFilePath) ||
           QMessageBox::question(
               this, tr("Question"),
               tr("this document will be saved as an image and its text will be lost"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// A scanned page still in the page cache goes into a file the operator
// picks, which the list item names afterwards; with automatic saving on it
// is written over its cache file without a question.
void MainWindow::saveCachedPage(NyImage image)
{
    // Automatic saving overwrites the cache file itself; otherwise the last chosen path gives the
    // dialog its start folder.
    QString target = m_autoSave ? m_currFilePath : m_lastSavePath;
    bool ocr = m_autoSave ? false : m_isOcr;
    if (!m_autoSave) {
        Dialog_SaveAs dialog(false, this);
        const QString startFolder = save_target::startFolderOf(target);
        dialog.set_current_directory(startFolder.isEmpty()
                                         ? start_folders::folderFor(start_folders::Command::Save)
                                         : startFolder);
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        m_lastSavePath = target = dialog.getSavePath();
        start_folders::remember(start_folders::Command::Save, target);
        m_isOcr = ocr = dialog.isOcr();
        // An automatic save keeps the quality of the last manual save; it reads the settings only
        // when there was none.
        m_saveSettings = readOutputQuality();
    } else if (m_lastSavePath.isEmpty()) {
        m_saveSettings = readOutputQuality();
    }

    if (m_autoSave && m_isAutoSaving) {
        m_thumb->notify_mouse_leave();
    }
    // A target already in the list is refused, so a listed file is never overwritten here; the
    // automatic target is the current file, so the check is skipped for it.
    if (!m_autoSave && isListed(target)) {
        QMessageBox::information(this, tr("tips"), tr("find savePath in thumbnail"));
        return;
    }
    const NyImgFmtSaveInfo saveInfo = pageSaveInfo(m_saveSettings, imageTypeOf(image));
    const NyResult result = saveImage(image, &saveInfo, ocr, getStdString(target).c_str());
    if (result != NYBASE_ERR_OK) {
        reportSaveFailure(result);
        return;
    }
    // In place, the item is only redrawn; otherwise the item points to the new file, and
    // m_currFilePath follows only if the list accepted it.
    if (m_autoSave) {
        m_thumb->refreshItem(m_currIndex);
    } else if (m_thumb->updateItem(m_currIndex, target, true) == NYBASE_ERR_OK) {
        // The current file is the one the list item names.
        m_currFilePath = target;
    }
    m_modified = false;
    reportSaved();
}

void MainWindow::on_act_saveAs_triggered()
{
    // Works on any shown image, edited or not, and leaves the list, m_modified and the current
    // path as they were.
    NyImage image = nullptr;
    m_view->getImage(&image);
    if (image == nullptr) {
        return;
    }
    Dialog_SaveAs dialog(true, this);
    dialog.set_current_directory(start_folders::folderFor(start_folders::Command::SaveAs));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString target = dialog.getSavePath();
    start_folders::remember(start_folders::Command::SaveAs, target);
    if (isListed(target)) {
        QMessageBox::information(this, tr("tips"), tr("find savePath in thumbnail"));
        return;
    }
    // The dialog's own quality values apply to this save only; m_saveSettings is left as it was.
    const OutputQuality settings{dialog.getJpegQuality(), dialog.getTiffCompressionBW(),
                                 dialog.getTiffCompression(), dialog.getTiffQuality()};
    const NyImgFmtSaveInfo saveInfo = pageSaveInfo(settings, imageTypeOf(image));
    const NyResult result =
        saveImage(image, &saveInfo, dialog.isOcr(), getStdString(target).c_str());
    if (result != NYBASE_ERR_OK) {
        reportSaveFailure(result);
        return;
    }
    reportSaved();
}

void MainWindow::on_act_autoSave_triggered()
{
    // Only this handler writes the setting; leaveModifiedPage sets the check without triggering
    // it.
    m_autoSave = ui->act_autoSave->isChecked();
    m_wndStatusBar->setDeviceStatusInfo(
        m_autoSave ? tr("enabling automatic saving") : tr("cancel auto save"), false);
    saveCfgValue("save", "autoSave", m_autoSave);
}

QStringList MainWindow::listedFiles() const
{
    int count = 0;
    m_thumb->getItemCount(&count);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name;
        m_thumb->getItemFileName(i, name);
        names << name;
    }
    return names;
}

bool MainWindow::isListed(const QString& fileName) const
{
    // Compares whole names exactly and case-sensitively, item by item.
    return listedFiles().contains(fileName);
}

void MainWindow::reportSaveFailure(NyResult result)
{
    // Shown both in a box and, as an error, in the status bar.
    const QString text = tr("save image doc failed: ") + getLogInfo(result);
    QMessageBox::critical(this, tr("tips"), text);
    m_wndStatusBar->setDeviceStatusInfo(text, true);
}

void MainWindow::reportSaved()
{
    // An earlier error text is cleared; automatic saves stay silent, with no success box.
    clearStatusError();
    if (!m_autoSave) {
        QMessageBox::information(this, tr("tips"), tr("save succeed"));
    }
}
