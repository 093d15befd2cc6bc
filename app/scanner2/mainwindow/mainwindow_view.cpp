// Action states, the view commands and the status-bar fields they feed.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "action_states.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "nylineedit.h"
#include "widget_imgproc_sidebar.h"
#include "widget_statusbar.h"

#include <QComboBox>
#include <QPushButton>

// Builds a snapshot of the window's state in an ActionInputs and passes it to computeActionStates,
// which decides what is enabled. It then applies the result, and disableUnbuiltCommands runs last
// so that its disabling overrides what the computed states allowed.
void MainWindow::updateActionStatus()
{
    ActionInputs in;
    m_thumb->getItemCount(&in.count);
    // The loop stops at the first selected item, so anySelected tells only whether any item is
    // selected. With an empty list the loop never runs and anySelected keeps its initial value.
    for (int i = 0; i < in.count && !in.anySelected; ++i) {
        m_thumb->itemIsSelect(i, &in.anySelected);
    }
    NyImage shown = nullptr;
    m_view->getImage(&shown);
    // This is whether the view holds an image, which is asked separately from the item count.
    in.hasImage = shown != nullptr;
    in.scanning = m_isScanning;
    in.currIndex = m_currIndex;
    in.pageCount = m_pageCount;
    in.multiIndex = m_multiIndex;
    in.isAdmin = m_isAdmin;
    // A device counts as present exactly when m_devUser is non-null.
    in.hasDevice = m_devUser != nullptr;
    in.sideBarAdjusting = m_sideBarAdjusting;
    applyActionStates(computeActionStates(in));
    // This must follow applyActionStates: act_consume is also in the admin group, so applying the
    // states afterwards would enable it again.
    disableUnbuiltCommands();
}

// One state field can drive several controls. For example, s.open enables both Open and Insert,
// s.closeSelected enables both Delete and Close, and s.fit drives three actions plus the Auto
// Image Size menu.
void MainWindow::applyActionStates(const ActionStates& s)
{
    m_thumb->setAcceptDrops(s.thumbAcceptsDrops);
    ui->act_open->setEnabled(s.open);
    ui->act_insert->setEnabled(s.open);
    ui->act_save->setEnabled(s.save);
    ui->act_saveAs->setEnabled(s.saveAs);
    ui->act_Export->setEnabled(s.exportFiles);
    ui->act_deleteFile->setEnabled(s.closeSelected);
    ui->act_closeFile->setEnabled(s.closeSelected);
    ui->act_closeAll->setEnabled(s.closeAll);
    ui->act_imageInfo->setEnabled(s.imageInfo);
    ui->menu_multiPages->setEnabled(s.multiPagesMenu);
    ui->act_previous->setEnabled(s.previous);
    ui->act_next->setEnabled(s.next);
    ui->act_first->setEnabled(s.first);
    ui->act_last->setEnabled(s.last);
    ui->act_openPageNum->setEnabled(s.openPageNum);
    ui->act_previousPage->setEnabled(s.previousPage);
    ui->act_nextPage->setEnabled(s.nextPage);
    ui->act_firstPage->setEnabled(s.firstPage);
    ui->act_lastPage->setEnabled(s.lastPage);
    // The editor's text is set even when the editor is hidden, so it is already current when it
    // next shows.
    m_multiPageLineEdit->setText(s.pageEditorText);
    m_multiPageLineEditAction->setVisible(s.pageEditorShown);
    ui->act_sortPages->setEnabled(s.sortPages);
    ui->act_imageEdit->setEnabled(s.imageEdit);
    ui->act_zoomIn->setEnabled(s.zoom);
    ui->act_zoomOut->setEnabled(s.zoom);
    ui->act_fullscreen->setEnabled(s.fullscreen);
    ui->act_fitWindowSize->setEnabled(s.fit);
    ui->act_fitWindowWidth->setEnabled(s.fit);
    ui->act_realSize->setEnabled(s.fit);
    ui->act_90Left->setEnabled(s.rotate);
    ui->act_90Right->setEnabled(s.rotate);
    ui->act_180->setEnabled(s.rotate);
    ui->menu_Auto_Image_Size->setEnabled(s.fit);
    ui->act_multiRotate->setEnabled(s.multiRotate);
    ui->menu_Rotate->setEnabled(s.rotateMenu);
    ui->act_autoCrop->setEnabled(s.autoCrop);
    ui->act_signIn->setEnabled(s.signIn);
    for (QAction* action : {ui->act_passwordChange, ui->act_signOut, ui->act_log, ui->act_clrCache,
                            ui->act_consume}) {
        action->setEnabled(s.adminCommands);
    }
    for (QAction* action : {ui->act_acquireInto, m_act_acquireInto2, ui->act_acquireSingle,
                            ui->act_acquire, ui->act_scannerSettings, ui->act_insertFromScanner}) {
        action->setEnabled(s.scanCommands);
    }
    ui->menu_scan->setEnabled(s.scanMenu);
    ui->act_device_log->setEnabled(s.deviceLog);
    ui->act_driver_log->setEnabled(s.driverLog);
    m_act_moveTo->setEnabled(s.moveTo);
    // Visibility changes only when both the push button and the side bar exist; if either is null,
    // neither is touched.
    if (m_pbtn_push != nullptr && m_sideBar != nullptr) {
        m_pbtn_push->setVisible(s.sideBarShown);
        m_sideBar->setVisible(s.sideBarShown);
    }
    m_acquireIntoCfg->setEnabled(s.schemeCombo);
    ui->act_adjust->setEnabled(s.adjust);
}

// Commands whose work is not part of the program yet stay out of reach
// rather than doing nothing when chosen.
void MainWindow::disableUnbuiltCommands()
{
    // Any action listed here stays disabled whatever applyActionStates set, because this runs
    // after it on every update.
    const QList<QAction*> unbuilt = {ui->act_consume};
    for (QAction* action : unbuilt) {
        action->setEnabled(false);
    }
}

// Shows the width, height and bits per pixel of the image in the view, or 0, 0, 0 when there is
// none.
void MainWindow::updateStatusBarPixelInfo()
{
    NyImage shown = nullptr;
    m_view->getImage(&shown);
    NyImageInfo info{};
    NyUInt bits = 0;
    // Short-circuit order matters: info is read only for a non-null image, and the bit depth only
    // after info was filled in.
    if (shown == nullptr || NyBase_GetImageInfo(shown, &info) != NYBASE_ERR_OK ||
        NyBase_GetImageTypeBits(info.type, &bits) != NYBASE_ERR_OK) {
        m_wndStatusBar->setPixelInfo(0, 0, 0);
        return;
    }
    m_wndStatusBar->setPixelInfo(static_cast<int>(info.width), static_cast<int>(info.height),
                                 static_cast<int>(bits));
}

void MainWindow::on_act_fitWindowSize_triggered()
{
    m_view->fitWndSize();
}

void MainWindow::on_act_fitWindowWidth_triggered()
{
    m_view->fitWndWidth();
}

void MainWindow::on_act_realSize_triggered()
{
    m_view->realSize();
}

void MainWindow::on_act_zoomIn_triggered()
{
    m_view->zoomIn(nullptr);
}

void MainWindow::on_act_zoomOut_triggered()
{
    m_view->zoomOut(nullptr);
}

void MainWindow::on_act_toolBar_triggered(bool checked)
{
    ui->toolBar->setVisible(checked);
    m_wndStatusBar->setDeviceStatusInfo(checked ? tr("toolBar displayed") : tr("toolBar hidden"),
                                        false);
}

void MainWindow::on_act_statusBar_triggered(bool checked)
{
    ui->statusBar->setVisible(checked);
    m_wndStatusBar->setDeviceStatusInfo(
        checked ? tr("statusBar displayed") : tr("statusBar hidden"), false);
}

void MainWindow::on_act_thumbnailBar_triggered(bool checked)
{
    ui->dockWidget->setVisible(checked);
    m_wndStatusBar->setDeviceStatusInfo(
        checked ? tr("thumbnailBar enabled") : tr("thumbnailBar hidden"), false);
}

void MainWindow::on_act_colorInfo_triggered(bool checked)
{
    m_view->showColorInfo(checked);
    m_wndStatusBar->setDeviceStatusInfo(
        checked ? tr("colorInfo enabled") : tr("colorInfo disenabled"), false);
}

void MainWindow::on_act_thumbGrid_triggered(bool checked)
{
    // Checked gives the grid layout with a 300-pixel dock; unchecked gives the column layout with
    // a 200-pixel dock.
    m_thumb->setType(checked ? NyImgThumb::ThumbType_Grid : NyImgThumb::ThumbType_Column);
    resizeDocks({ui->dockWidget}, {checked ? 300 : 200}, Qt::Horizontal);
}

void MainWindow::on_act_exit_triggered()
{
    close();
}

void MainWindow::on_viewerScale(double scale)
{
    m_wndStatusBar->setScale(scale);
}

void MainWindow::on_viewerMousePos(int x, int y)
{
    m_wndStatusBar->setMousePosInfo(x, y);
}

// The count argument is ignored: updatePageInfo reads the count from the thumbnail list again.
void MainWindow::on_itemCountChanged(int)
{
    updatePageInfo();
    updateActionStatus();
}

// During a run the view shows the run's newest page, whichever item is
// current (none, when the run cleared the list): the page field names it.
void MainWindow::updatePageInfo()
{
    int count = 0;
    m_thumb->getItemCount(&count);
    // For example, while scanning with m_scanLastIndex 4 and m_currIndex 1, the field shows 4.
    // When not scanning, or before the run has a page (m_scanLastIndex is -1), it shows
    // m_currIndex.
    const int shown = m_isScanning && m_scanLastIndex != -1 ? m_scanLastIndex : m_currIndex;
    m_wndStatusBar->setPageInfo(count, shown);
}

void MainWindow::on_itemSelectingChanged()
{
    // A selection change alters only which actions are enabled, not the page field, so the page
    // info is not refreshed here.
    updateActionStatus();
}
