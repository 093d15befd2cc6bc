// Files brought into the list and deleted from it: "Open..." (also a double
// click on the list or the view) and "Delete selected item" (also the
// list's Delete key).
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "nyimgthumb.h"

#include <QFileDialog>
#include <QMessageBox>

void MainWindow::on_act_open_triggered()
{
    if (m_isScanning) {
        return;
    }
    const QStringList files = QFileDialog::getOpenFileNames(
        nullptr, tr("Open images"), QString(),
        QStringLiteral(
            "(*.jpg *.jpeg *.png *.bmp *.ppm *.pgm *.pbm *.pdf *.tif *.tiff *.ofd *.gif)"));
    m_thumb->addItems(files, true);
}

void MainWindow::on_itemDoubleClicked(int)
{
    on_act_open_triggered();
}

void MainWindow::on_viewerDblClick()
{
    on_act_open_triggered();
}

void MainWindow::on_act_deleteFile_triggered()
{
    if (m_isScanning) {
        return;
    }
    std::vector<int> indexes;
    QStringList names;
    int count = 0;
    m_thumb->getItemCount(&count);
    for (int i = 0; i < count; ++i) {
        bool selected = false;
        m_thumb->itemIsSelect(i, &selected);
        if (selected) {
            QString name;
            m_thumb->getItemFileName(i, name);
            indexes.push_back(i);
            names.append(name);
        }
    }
    if (indexes.empty() ||
        QMessageBox::question(this, tr("tips"), tr("Are you sure to delete selected file?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    m_thumb->removeItems(indexes, NyImgThumb::ThumbRemoveFlag_DeleteFile);
    for (const QString& name : names) {
        m_scanIntoFiles.removeOne(name);
    }
}

void MainWindow::on_keyDeleteDown()
{
    on_act_deleteFile_triggered();
}
