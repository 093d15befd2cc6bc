// Leaving an edited page: when the list moves to another file, and before
// commands that take the current item out of the list. The edits are saved
// or dropped by the operator's "No"; a save that fails or is cancelled keeps
// the page shown and modified, so the question comes again later.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "dialog_savemessagebox.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "widget_statusbar.h"

#include <QMessageBox>

bool MainWindow::hasModifiedPage() const
{
    NyImage shown = nullptr;
    m_view->getImage(&shown);
    return shown != nullptr && m_modified && m_currIndex != -1 && m_pageCount == 1;
}

bool MainWindow::saveModifiedPage()
{
    // An insertion may have moved the page before the list reports it.
    m_currIndex = m_thumb->findIndex(m_currFilePath);
    m_isAutoSaving = true;
    on_act_save_triggered();
    m_isAutoSaving = false;
    return !m_modified;
}

bool MainWindow::leaveModifiedPage(int index)
{
    // A page whose item already left the list was asked about by the
    // command that removed it.
    if (!hasModifiedPage() || m_thumb->findIndex(m_currFilePath) < 0) {
        return true;
    }
    QString target;
    if (index != -1) {
        m_thumb->getItemFileName(index, target);
    }
    if (target == m_currFilePath) {
        return true;
    }
    if (m_autoSave) {
        m_wndStatusBar->setDeviceStatusInfo(
            tr("Automatically save the edited the edited iamge when switching pictures. To "
               "cancel, uncheck the menu item: image-> automatically save"),
            false);
    } else {
        Dialog_SaveMessageBox box(this);
        if (box.exec() != QDialog::Accepted) {
            return true;
        }
        if (box.m_result == Dialog_SaveMessageBox::SaveResult_YesToAll) {
            // Checked, not triggered: the setting is not written.
            m_autoSave = true;
            ui->act_autoSave->setChecked(true);
        }
    }
    return saveModifiedPage();
}

void MainWindow::returnToModifiedPage()
{
    // The question box took the mouse release of the click that left.
    m_thumb->notify_mouse_leave();
    m_thumb->setCurrItem(m_thumb->findIndex(m_currFilePath));
    updatePageInfo();
    updateActionStatus();
}

bool MainWindow::startSaveMessageBox(QWidget* parent)
{
    if (!hasModifiedPage()) {
        return true;
    }
    if (QMessageBox::question(parent, tr("Question"), tr("modified, save it?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        return saveModifiedPage();
    }
    m_modified = false;
    updateActionStatus();
    return true;
}
