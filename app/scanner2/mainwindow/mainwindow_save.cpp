// Saving the shown page, automatic saving and the messages of result codes.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "NyImgProc.h"
#include "cfg_value.h"
#include "dialog_clrcache.h"
#include "dialog_saveas.h"
#include "in_place_save.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "save_target.h"
#include "std_string.h"
#include "widget_statusbar.h"

#include <QMessageBox>

QString MainWindow::getLogInfo(NyResult code)
{
    switch (code) {
    case NYBASE_ERR_OUTOFMEMORY:
        return tr("Out of memory");
    case NYBASE_ERR_ACCESSDENIED:
        return tr("Insufficient access rights");
    case NYBASE_ERR_FILENOTEXIST:
        return tr("File does not exist");
    case NYBASE_ERR_LOADLIBRARY:
        return tr("Failed to load dynamic library");
    case NYBASE_ERR_FILEERROR:
        return tr("File data error");
    case NYIMGFMT_ERR_FORMAT:
        return tr("Image format processing error");
    case NYIMGFMT_ERR_UNSUPPORTED:
        return tr("Unsupported image format");
    case NYIMGFMT_ERR_TOOLARGE:
        return tr("Image too large");
    case NYIMGFMT_ERR_WRITE:
        return tr("Failed to write the file (disk full or I/O error)");
    case NYIMGFMT_ERR_READ:
        return tr("Failed to read the file");
    case NYIMGPROC_ERR_PROCESS:
        return tr("Image processing failed");
    case NYIMGPROC_ERR_OCRINIT:
        return tr("Ocr init failed");
    case NYIMGPROC_ERR_OCR:
        return tr("Ocr failed");
    default:
        return tr("Failed");
    }
}

NyResult MainWindow::saveImage(NyImage image, const NyImgFmtSaveInfo* info, bool isOcr,
                               const char* fileName)
{
    if (!isOcr) {
        return NyImgFmt_SaveImage(image, 0, info, fileName);
    }
    NyOCRMgr manager = nullptr;
    const NyResult created = NyImgProc_CreateOCRMgr(NYIMGPROC_OCR_UPRIGHT, &manager);
    if (created != NYBASE_ERR_OK) {
        return created;
    }
    const NyResult written = NyImgProc_ImageOCRToFile(manager, image, 0, fileName);
    NyImgProc_DestroyOCRMgr(manager);
    return written;
}

void MainWindow::on_act_save_triggered()
{
    NyImage image = nullptr;
    m_view->getImage(&image);
    if (image == nullptr || m_currIndex == -1 || m_pageCount != 1) {
        return;
    }
    Q_ASSERT(!m_currFilePath.isEmpty());

    if (m_currFilePath.startsWith(Dialog_ClrCache::getCachePath(), Qt::CaseSensitive)) {
        saveCachedPage(image);
        return;
    }
    const NyResult result = in_place_save::saveOverOwnFile(image, m_currFilePath);
    if (result != NYBASE_ERR_OK) {
        reportSaveFailure(result);
        return;
    }
    if (m_autoSave && m_isAutoSaving) {
        m_thumb->notify_mouse_leave();
    }
    m_thumb->refreshItem(m_currFilePath);
    m_modified = false;
    updateActionStatus();
    reportSaved();
}

// A scanned page still in the page cache goes into a file the operator
// picks, which the list item names afterwards; with automatic saving on it
// is written over its cache file without a question.
void MainWindow::saveCachedPage(NyImage image)
{
    QString target = m_autoSave ? m_currFilePath : m_lastSavePath;
    bool ocr = m_autoSave ? false : m_isOcr;
    if (!m_autoSave) {
        Dialog_SaveAs dialog(false, this);
        const QString startFolder = save_target::startFolderOf(target);
        if (!startFolder.isEmpty()) {
            dialog.set_current_directory(startFolder);
        }
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        m_lastSavePath = target = dialog.getSavePath();
        m_isOcr = ocr = dialog.isOcr();
        m_saveSettings = readOutputQuality();
    } else if (m_lastSavePath.isEmpty()) {
        m_saveSettings = readOutputQuality();
    }

    if (m_autoSave && m_isAutoSaving) {
        m_thumb->notify_mouse_leave();
    }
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
    NyImage image = nullptr;
    m_view->getImage(&image);
    if (image == nullptr) {
        return;
    }
    Dialog_SaveAs dialog(true, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString target = dialog.getSavePath();
    if (isListed(target)) {
        QMessageBox::information(this, tr("tips"), tr("find savePath in thumbnail"));
        return;
    }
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
    return listedFiles().contains(fileName);
}

void MainWindow::reportSaveFailure(NyResult result)
{
    const QString text = tr("save image doc failed: ") + getLogInfo(result);
    QMessageBox::critical(this, tr("tips"), text);
    m_wndStatusBar->setDeviceStatusInfo(text, true);
}

void MainWindow::reportSaved()
{
    if (!m_autoSave) {
        QMessageBox::information(this, tr("tips"), tr("save succeed"));
    }
}
