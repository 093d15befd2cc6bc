// Exporting the selected list items through the export chooser and writer.
#include "mainwindow.h"

#include "dialog_export.h"
#include "dialog_exportimagefile.h"
#include "export_plan.h"
#include "nyimgthumb.h"

#include <QMessageBox>

void MainWindow::on_act_Export_triggered()
{
    int count = 0;
    m_thumb->getItemCount(&count);
    if (count == 0) {
        return;
    }
    std::vector<int> selected;
    for (int i = 0; i < count; ++i) {
        bool isSelected = false;
        m_thumb->itemIsSelect(i, &isSelected);
        if (isSelected) {
            selected.push_back(i);
        }
    }
    if (selected.empty()) {
        QMessageBox::information(this, tr("tips"),
                                 tr("Please select at least one picture before export"));
        return;
    }

    Dialog_Export dialog(count, selected, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    std::vector<int> indexes;
    dialog.getSaveIndexs(indexes);
    QStringList fileNames;
    for (const int index : indexes) {
        QString name;
        if (m_thumb->getItemFileName(index, name) == NYBASE_ERR_OK) {
            fileNames << name;
        }
    }
    if (fileNames.isEmpty() || !confirmExportTargets(dialog, fileNames)) {
        return;
    }
    Dialog_ExportImageFile writer(dialog.getSavePath(), dialog.getSaveName(), dialog.getSaveExt(),
                                  dialog.isSaveAsMultiPage(), dialog.getJpegQuality(),
                                  dialog.getTiffCompressionBW(), dialog.getTiffCompression(),
                                  dialog.getTiffQuality(), dialog.isOcr(), fileNames, this);
    writer.exec();
    if (writer.succeeded()) {
        clearStatusError();
    }
}

// Every file the export will write is checked before the first is written:
// none may be a listed file (its own pages among them), and files that
// exist are replaced only after one question. The chooser has already asked
// about the file of its own name.
bool MainWindow::confirmExportTargets(const Dialog_Export& dialog, const QStringList& fileNames)
{
    const export_plan::Target target{dialog.getSavePath(), dialog.getSaveName(),
                                     dialog.getSaveExt()};
    const QStringList targets =
        dialog.isSaveAsMultiPage()
            ? QStringList{export_plan::documentFileName(target)}
            : export_plan::targetFiles(target, false, export_plan::pageCountsOf(fileNames));
    if (!export_plan::firstListedTarget(targets, listedFiles()).isEmpty()) {
        QMessageBox::information(this, tr("tips"), tr("find savePath in thumbnail"));
        return false;
    }
    QStringList existing = export_plan::existingTargets(targets);
    existing.removeAll(export_plan::documentFileName(target));
    if (existing.isEmpty()) {
        return true;
    }
    const QString text = tr("%1 of the files to be written already exist, the first of them:\n%2\n"
                            "Do you want to overwrite them?")
                             .arg(existing.size())
                             .arg(existing.front());
    return QMessageBox::question(this, tr("Question"), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}
