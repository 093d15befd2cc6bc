// Files brought into the list and taken out of it: "Open..." (also a double
// click on the list or the view), "Insert local file...", "Close selected
// item", "Close all items" and "Delete selected item" (also the list's
// Delete key). Closing leaves the files on disk; deleting removes them.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "nyimgthumb.h"
#include "page_cache_path.h"
#include "readable_files.h"
#include "start_folders.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace {

QStringList chooseImageFiles(const QString& caption, start_folders::Command command)
{
    QStringList files = QFileDialog::getOpenFileNames(
        nullptr, caption, start_folders::folderFor(command),
        QStringLiteral(
            "(*.jpg *.jpeg *.png *.bmp *.ppm *.pgm *.pbm *.pdf *.tif *.tiff *.ofd *.gif)"));
    if (!files.isEmpty()) {
        start_folders::remember(command, files.front());
    }
    return files;
}

} // namespace

bool MainWindow::containsCachedPage(const QStringList& fileNames)
{
    const QString cachePath = pageCachePath();
    return std::any_of(fileNames.begin(), fileNames.end(), [&cachePath](const QString& name) {
        return name.startsWith(cachePath, Qt::CaseSensitive);
    });
}

QStringList MainWindow::selectedFiles(std::vector<int>* indexes) const
{
    int count = 0;
    m_thumb->getItemCount(&count);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        bool selected = false;
        m_thumb->itemIsSelect(i, &selected);
        if (selected) {
            QString name;
            m_thumb->getItemFileName(i, name);
            names.append(name);
            if (indexes != nullptr) {
                indexes->push_back(i);
            }
        }
    }
    return names;
}

void MainWindow::forgetScanIntoFiles(const QStringList& fileNames)
{
    for (const QString& name : fileNames) {
        m_scanIntoFiles.removeAll(name);
    }
}

bool MainWindow::confirmClosingCachedPages(const QStringList& fileNames, const QString& question)
{
    return !containsCachedPage(fileNames) ||
           QMessageBox::question(this, tr("Question"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Files whose first page does not load stay out of the list and are named
// in one message; the others of the same choice join it as usual. A check
// the operator cancels adds nothing.
QStringList MainWindow::keepReadableFiles(const QStringList& fileNames)
{
    const std::optional<readable_files::Split> split = readable_files::splitShowingProgress(
        fileNames, this, tr("Checking the files..."), tr("cancel"));
    if (!split) {
        return {};
    }
    if (!split->unreadable.isEmpty()) {
        QStringList shown;
        for (const QString& name : split->unreadable) {
            shown.append(QDir::toNativeSeparators(name));
        }
        QMessageBox::warning(this, tr("tips"),
                             tr("These files cannot be read and were not added:\n%1")
                                 .arg(shown.join(QLatin1Char('\n'))));
    }
    return split->kept;
}

// The check holds the window's input, and closing waits for it; a scan
// started meanwhile (the device's own button) still keeps the files out,
// and an insert goes before the item current when the check ends.
void MainWindow::addChosenFiles(const QStringList& fileNames, const std::function<int()>& position)
{
    const bool couldClose = m_canClose;
    m_canClose = false;
    const QStringList files = keepReadableFiles(fileNames);
    m_canClose = couldClose;
    if (files.isEmpty() || m_isScanning) {
        return;
    }
    const int pos = position();
    if (pos == -1) {
        m_thumb->addItems(files, true);
    } else {
        m_thumb->insertItems(files, pos, false, true);
    }
}

void MainWindow::on_act_open_triggered()
{
    if (m_isScanning) {
        return;
    }
    addChosenFiles(chooseImageFiles(tr("Open images"), start_folders::Command::Open),
                   [] { return -1; });
}

void MainWindow::on_act_insert_triggered()
{
    if (m_isScanning) {
        return;
    }
    addChosenFiles(chooseImageFiles(tr("Insert images"), start_folders::Command::Insert),
                   [this] { return m_currIndex; });
}

void MainWindow::on_itemDoubleClicked(int)
{
    on_act_open_triggered();
}

void MainWindow::on_viewerDblClick()
{
    on_act_open_triggered();
}

void MainWindow::on_act_closeFile_triggered()
{
    if (m_isScanning) {
        return;
    }
    std::vector<int> indexes;
    const QStringList names = selectedFiles(&indexes);
    if (indexes.empty() ||
        !confirmClosingCachedPages(names, tr("There are pictures that have not been saved.\nAre "
                                             "you sure to close this image?"))) {
        return;
    }
    const bool closesCurrent =
        std::find(indexes.begin(), indexes.end(), m_currIndex) != indexes.end();
    if (closesCurrent && !startSaveMessageBox(this)) {
        return;
    }
    m_thumb->removeItems(indexes, NyImgThumb::ThumbRemoveFlag_Default);
    forgetScanIntoFiles(names);
}

void MainWindow::on_act_closeAll_triggered()
{
    if (m_isScanning) {
        return;
    }
    m_lastSavePath.clear();
    const QStringList names = listedFiles();
    if (names.isEmpty() ||
        !confirmClosingCachedPages(names, tr("There are pictures that have not been saved.\nAre "
                                             "you sure to close all images?")) ||
        !startSaveMessageBox(this)) {
        return;
    }
    m_thumb->removeAllItems(NyImgThumb::ThumbRemoveFlag_Default);
    m_scanIntoFiles.clear();
}

// Only the files that the selected items name are removed, and only after
// the operator's Yes; a file that stays on disk is named.
void MainWindow::on_act_deleteFile_triggered()
{
    if (m_isScanning) {
        return;
    }
    std::vector<int> indexes;
    selectedFiles(&indexes);
    if (indexes.empty()) {
        return;
    }
    const bool deletesCurrent =
        std::find(indexes.begin(), indexes.end(), m_currIndex) != indexes.end();
    if ((deletesCurrent && !startSaveMessageBox(this)) ||
        QMessageBox::question(this, tr("tips"), tr("Are you sure to delete selected file?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    // Saving a scanned page gave its item a new name.
    indexes.clear();
    const QStringList names = selectedFiles(&indexes);
    m_thumb->removeItems(indexes, NyImgThumb::ThumbRemoveFlag_DeleteFile);
    forgetScanIntoFiles(names);
    showItemInPlaceOfDeleted(indexes.front());
    QStringList kept;
    for (const QString& name : names) {
        if (QFileInfo::exists(name)) {
            kept.append(QDir::toNativeSeparators(name));
        }
    }
    if (!kept.isEmpty()) {
        QMessageBox::warning(this, tr("tips"),
                             tr("These files could not be deleted:\n%1").arg(kept.join('\n')));
    }
}

// The item that took the first deleted one's place, or the new last item,
// becomes current, so that a page stays shown while the list holds any.
void MainWindow::showItemInPlaceOfDeleted(int firstDeleted)
{
    int count = 0;
    m_thumb->getItemCount(&count);
    if (m_currIndex == -1 && count > 0) {
        m_thumb->setCurrItem(std::min(firstDeleted, count - 1));
    }
}

void MainWindow::on_keyDeleteDown()
{
    on_act_deleteFile_triggered();
}
