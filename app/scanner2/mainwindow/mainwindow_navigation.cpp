// Walking the page list and the pages of the current file, and the list
// commands that reorder it: book sorting, "Move To..." and "Jump to...".
// The list changes its current item only through its own signal, which
// on_currItemChanged follows.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "dialog_moveto.h"
#include "dialog_openimageindex.h"
#include "fullscreen_navigation.h"
#include "nyimgthumb.h"

namespace {

// The count starts at 0 and the list's result code is not checked, so an empty list gives 0 and
// the callers do nothing.
int itemCount(const NyImgThumb& thumb)
{
    int count = 0;
    thumb.getItemCount(&count);
    return count;
}

} // namespace

void MainWindow::on_act_first_triggered()
{
    // Only the request is made here: the list's own signal reaches on_currItemChanged, which may
    // still refuse to leave an edited page.
    if (itemCount(*m_thumb) > 0 && m_currIndex != 0) {
        m_thumb->setCurrItem(0);
    }
}

void MainWindow::goToItem(int index)
{
    if (index != m_currIndex) {
        m_thumb->setCurrItem(index);
    }
}

void MainWindow::on_act_previous_triggered()
{
    // When previousFileIndex gives back the current index, goToItem asks the list for nothing.
    goToItem(previousFileIndex(itemCount(*m_thumb), m_currIndex));
}

void MainWindow::on_act_next_triggered()
{
    goToItem(nextFileIndex(itemCount(*m_thumb), m_currIndex));
}

void MainWindow::on_act_last_triggered()
{
    const int count = itemCount(*m_thumb);
    // With no current item, m_currIndex is -1: for 3 items, -1 + 1 = 0 differs from 3, so item 2
    // becomes current.
    if (count > 0 && m_currIndex + 1 != count) {
        m_thumb->setCurrItem(count - 1);
    }
}

bool MainWindow::hasPages() const
{
    return m_currIndex != -1 && m_pageCount > 0;
}

void MainWindow::showPage(int page)
{
    // Set before loadPage, which asks for page m_multiIndex of the current file.
    m_multiIndex = page;
    loadPage();
    updateStatusBarPixelInfo();
    updateActionStatus();
}

void MainWindow::on_act_firstPage_triggered()
{
    if (hasPages() && m_multiIndex != 0) {
        showPage(0);
    }
}

void MainWindow::on_act_previousPage_triggered()
{
    if (hasPages() && m_multiIndex > 0) {
        showPage(m_multiIndex - 1);
    }
}

void MainWindow::on_act_nextPage_triggered()
{
    // With 3 pages, page 1 moves to 2; at page 2, 2 < 2 fails and nothing happens.
    if (hasPages() && m_multiIndex != -1 && m_multiIndex < m_pageCount - 1) {
        showPage(m_multiIndex + 1);
    }
}

void MainWindow::on_act_lastPage_triggered()
{
    if (hasPages() && m_multiIndex != m_pageCount - 1) {
        showPage(m_pageCount - 1);
    }
}

void MainWindow::on_act_sortPages_triggered()
{
    if (!m_isScanning) {
        // Sorting is refused while a run is adding pages to the list.
        m_thumb->bookSort();
    }
}

void MainWindow::on_act_moveTo_triggered()
{
    const int count = itemCount(*m_thumb);
    // With no current item, the dialog starts at 0.
    Dialog_MoveTo dialog(count, m_currIndex == -1 ? 0 : m_currIndex, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    m_thumb->moveItemsTo(selectedFiles(nullptr), dialog.getMoveToIndex());
    // Scan-into files that were moved are renamed to follow the new order.
    updateLocalFileName();
}

void MainWindow::on_act_openPageNum_triggered()
{
    const int count = itemCount(*m_thumb);
    if (count == 0) {
        return;
    }
    Dialog_OpenImageIndex dialog(count, m_currIndex == -1 ? 0 : m_currIndex, this);
    if (dialog.exec() == QDialog::Accepted) {
        m_thumb->setCurrItem(dialog.getIndex());
    }
}
