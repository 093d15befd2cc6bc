/*
 * Restores the format and the date sub-folder choice from the "saveAs" section. On acceptance it
 * builds the full path through save_target::savePath, creates the date folder when asked, checks
 * the folder, confirms any overwrite, and only then stores the path and the choices.
 */
#include "dialog_saveas.h"
#include "ui_dialog_saveas.h"

#include "cfg_value.h"
#include "dialog_writesettings.h"
#include "output_formats.h"
#include "save_target.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

Dialog_SaveAs::Dialog_SaveAs(bool isSaveAs, QWidget* parent)
    : ChooserDialog(parent), ui(new Ui::Dialog_SaveAs), m_isSaveAs(isSaveAs)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    if (!m_isSaveAs) {
        setWindowTitle(tr("Save"));
    }
    embedChooser(ui->fileDialog);

    // The stored suffix passes through clampedFormatIndex before it sets m_suffix and the matching
    // name filter.
    selectFormat(output_formats::clampedFormatIndex(getCfgValue("saveAs", "suffix", 0)));
    ui->fileDialog->selectNameFilter(output_formats::nameFilter(m_suffix));
    ui->cbox_subFolder->setChecked(getCfgValue("saveAs", "subFolderByTime", false));
    ui->label_ocrType->hide();
    ui->comboBox_ocrType->hide();
}

Dialog_SaveAs::~Dialog_SaveAs()
{
    delete ui;
}

void Dialog_SaveAs::set_current_directory(const QString& dir)
{
    ui->fileDialog->setDirectory(dir);
}

bool Dialog_SaveAs::isOcr() const
{
    // True only when m_suffix lies at or past kFormatCount, the size of the format table.
    return m_suffix >= output_formats::kFormatCount;
}

void Dialog_SaveAs::selectFormat(int index)
{
    m_suffix = index;
    ui->btn_option->setEnabled(output_formats::format(index).flags &
                               output_formats::CompressionOptions);
}

void Dialog_SaveAs::on_btn_option_clicked()
{
    Dialog_WriteSettings settings(m_suffix, this);
    settings.exec();
}

void Dialog_SaveAs::on_dialog_accepted()
{
    const QString selected = ui->fileDialog->firstSelected();
    if (QFileInfo(selected).isDir()) {
        ui->fileDialog->setDirectory(selected);
        return;
    }
    const bool dateFolder = ui->cbox_subFolder->isChecked();
    // A single timestamp is passed to savePath, so the date folder and the path are made from the
    // same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const QString path =
        save_target::savePath(selected, output_formats::extensionOf(m_suffix), dateFolder, now);
    // The folder keeps its trailing '/'.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (dateFolder) {
        // The result of mkdir is not checked here. checkFolder on the folder decides whether
        // saving can go on.
        QDir().mkdir(folder);
    }
    if (!MyFileDialog::checkFolder(this, folder)) {
        return;
    }
    if (QFileInfo::exists(path) && !MyFileDialog::confirmOverwrite(this)) {
        return;
    }
    // The choices are stored only after every check has passed.
    m_savePath = path;
    saveCfgValue("saveAs", "suffix", m_suffix);
    saveCfgValue("saveAs", "subFolderByTime", dateFolder);
    accept();
}
