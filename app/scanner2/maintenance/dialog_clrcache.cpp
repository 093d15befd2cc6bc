/*
 * Shows the size and file count of the page cache, lets the operator pick and save another cache
 * folder, and clears the program's own pages from the current one. Sizes come from cache_folder,
 * and setInformation writes them into the labels. Clearing is refused while m_scanRunning reports
 * a scan, and any removal is announced through clearCache.
 */
#include "dialog_clrcache.h"
#include "ui_dialog_clrcache.h"

#include "cache_folder.h"
#include "cfg_value.h"
#include "page_cache_path.h"
#include "removal_report.h"
#include "result_text.h"
#include "start_folders.h"
#include "std_string.h"

#include "NyBase.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

Dialog_ClrCache::Dialog_ClrCache(std::function<bool()> scanRunning, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_ClrCache), m_scanRunning(std::move(scanRunning))
{
    ui->setupUi(this);
    ui->lab_unit->setText(tr("B"));
    // The field is read-only; only the folder dialog changes its text.
    ui->lineEdit->setEnabled(false);
    // Read once: measuring and clearing act on this folder, not on one chosen later in the dialog.
    m_cachePath = getCachePath();
    ui->lineEdit->setText(m_cachePath);
    setInformation(m_cachePath);
}

Dialog_ClrCache::~Dialog_ClrCache()
{
    delete ui;
}

QString Dialog_ClrCache::getCachePath()
{
    return pageCachePath();
}

void Dialog_ClrCache::setInformation(const QString& path)
{
    const cache_folder::SizeText size = cache_folder::sizeText(cache_folder::size(path));
    const QString units[] = {tr("B"), tr("KB"), tr("MB"), tr("GB")};
    ui->lab_size->setText(size.number);
    // unitIndex runs from 0 to 3, matching the four entries of units.
    ui->lab_unit->setText(units[size.unitIndex]);
    ui->lab_sizeByB->setText(QStringLiteral("(%1 %2)").arg(size.bytes, tr("Byte")));
    ui->lab_num->setText(QString::number(cache_folder::fileCount(path)));
}

void Dialog_ClrCache::on_btn_directory_clicked()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, tr("Browse directory"), start_folders::folderFor(start_folders::Command::CacheFolder),
        QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) {
        return;
    }
    // The start folder remembered is the one chosen, without the appended "Cache/".
    start_folders::remember(start_folders::Command::CacheFolder, chosen);
    ui->lineEdit->setText(getStdFileName(cache_folder::withCacheFolder(chosen)));
}

void Dialog_ClrCache::on_pbtn_ok_clicked()
{
    const QString folder = ui->lineEdit->text();
    if (folder.isEmpty()) {
        QMessageBox::information(this, tr("tips"), tr("directory can not be empty"),
                                 QMessageBox::Ok);
        return;
    }
    // The folder is created before it is saved, so a folder that cannot be made is never stored in
    // the "save"/"cachePath" setting.
    const NyResult created = NyBase_CreateDir(getStdString(folder).c_str());
    if (created != NYBASE_ERR_OK) {
        QMessageBox::information(this, tr("tips"),
                                 tr("create cachePath failed: ") + resultText(created),
                                 QMessageBox::Ok);
        return;
    }
    saveCfgValue("save", "cachePath", getStdFileName(folder));
    accept();
}

void Dialog_ClrCache::on_pbtn_cancel_clicked()
{
    reject();
}

void Dialog_ClrCache::on_btn_clr_clicked()
{
    // An empty function counts as no scan running, and it is checked before it is called.
    if (m_scanRunning && m_scanRunning()) {
        QMessageBox::information(this, tr("Information"),
                                 tr("A scan is running. Clear the cache after it has finished."),
                                 QMessageBox::Ok);
        return;
    }
    if (!QDir(m_cachePath).exists() || !cache_folder::holdsPages(m_cachePath)) {
        QMessageBox::information(this, tr("Information"), tr("No cached file is available"),
                                 QMessageBox::Ok);
        return;
    }
    QMessageBox question(QMessageBox::Question, tr("Question"),
                         tr("Main window contains temporary files, clear cache would remove all "
                            "of them.\n Continue to clear?"),
                         QMessageBox::Yes | QMessageBox::No, this);
    if (question.exec() != QMessageBox::Yes) {
        return;
    }
    // clear() does nothing for such a path, and the report would then claim success; this check
    // shows the failure instead.
    if (!cache_folder::isCacheFolder(m_cachePath)) {
        QMessageBox::warning(this, tr("Warning"), tr("Cache clear failed or incompletely clear."),
                             QMessageBox::Ok);
        return;
    }
    const cache_folder::ClearOutcome outcome = cache_folder::clear(m_cachePath);
    // Pages gone from the disk leave the list also when others stayed.
    if (outcome.removed > 0) {
        emit clearCache();
    }
    reportClearOutcome(outcome.failed);
    // Refreshes the figures to show what remains after clearing.
    setInformation(m_cachePath);
}

void Dialog_ClrCache::reportClearOutcome(const QStringList& failed)
{
    if (failed.isEmpty()) {
        QMessageBox::information(this, tr("Information"), tr("Cache clear successfully."),
                                 QMessageBox::Ok);
        return;
    }
    // The failure text is followed by the text built from the paths that stayed.
    QMessageBox::warning(this, tr("Warning"),
                         tr("Cache clear failed or incompletely clear.") + QLatin1Char('\n') +
                             notRemovedText(failed),
                         QMessageBox::Ok);
}
