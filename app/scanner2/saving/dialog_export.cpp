/*
 * Restores the last format, the multi-page choice and the page range from the "export" config
 * section. selectFormat keeps the format-dependent controls in step. On acceptance the dialog
 * checks the name, folder and page list, resolves the page indexes and asks before overwriting.
 * Only after all of that does it store the choices and accept, so the getters are read after exec
 * returns.
 */
#include "dialog_export.h"
#include "ui_dialog_export.h"

#include "cfg_value.h"
#include "dialog_writesettings.h"
#include "output_formats.h"
#include "page_list.h"
#include "start_folders.h"
#include "std_string.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegExpValidator>

Dialog_Export::Dialog_Export(int pageCount, const std::vector<int>& chosenIndexs, QWidget* parent)
    : ChooserDialog(parent), ui(new Ui::Dialog_Export), m_pageCount(pageCount),
      m_chosenIndexs(chosenIndexs)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    embedChooser(ui->fileDialog);
    ui->fileDialog->setDirectory(start_folders::folderFor(start_folders::Command::Export));

    // The button ids are page_list::Range values. That lets checkedId() be cast back in
    // makeSaveIndexs and stored as exportType.
    m_rangeGroup = new QButtonGroup(this);
    m_rangeGroup->addButton(ui->radio_chosenPages, static_cast<int>(page_list::Range::Chosen));
    m_rangeGroup->addButton(ui->radio_allPages, static_cast<int>(page_list::Range::All));
    m_rangeGroup->addButton(ui->radio_nominatedPages,
                            static_cast<int>(page_list::Range::Nominated));
    // Limits typing to digits, commas and hyphens. Whether the numbers are in range is judged
    // separately by isNominatedPagesLegal.
    ui->lineEdit_nominatePages->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9,-]+$")), ui->lineEdit_nominatePages));

    // Must run before the multi-page box is restored, because selectFormat enables that box only
    // for MultiPage formats.
    selectFormat(output_formats::formatIndexOrFirst(getCfgValue("export", "suffix", 0)));
    ui->fileDialog->selectNameFilter(output_formats::nameFilter(m_suffix));
    // A stored multi-page choice is ignored when the restored format cannot hold several pages.
    if (ui->check_saveAsMulti->isEnabled()) {
        ui->check_saveAsMulti->setChecked(getCfgValue("export", "saveAsMulti", false));
    }

    // Any stored value other than Chosen or All, including an unknown number, selects the typed
    // list. For Chosen or All the list field is disabled and the warning hidden here directly,
    // since the nominated radio's toggle slot does not run.
    const int range = getCfgValue("export", "exportType", 0);
    if (range == static_cast<int>(page_list::Range::Chosen) ||
        range == static_cast<int>(page_list::Range::All)) {
        m_rangeGroup->button(range)->setChecked(true);
        ui->lab_nominatePages->setEnabled(false);
        ui->lineEdit_nominatePages->setEnabled(false);
        ui->lab_warning->hide();
    } else {
        // When this changes the radio's state, on_radio_nominatedPages_toggled enables the field
        // and shows the warning while its text is not legal.
        ui->radio_nominatedPages->setChecked(true);
    }
    // Set in both branches so the warning always names the current page count.
    ui->lab_warning->setText(validRangeText());
    ui->label_ocrType->hide();
    ui->comboBox_ocrType->hide();
}

QString Dialog_Export::validRangeText() const
{
    // With pageCount 12 this reads "Enter pages from 1 to 12."
    return tr("Input is not valid.\nEnter pages from 1 to %1.").arg(m_pageCount);
}

Dialog_Export::~Dialog_Export()
{
    delete ui;
}

bool Dialog_Export::isSaveAsMultiPage() const
{
    return ui->check_saveAsMulti->isChecked();
}

bool Dialog_Export::isOcr() const
{
    return output_formats::format(m_suffix).flags & output_formats::TextRecognition;
}

bool Dialog_Export::isNominatedPagesLegal(const QString& text) const
{
    return page_list::isLegal(text, m_pageCount);
}

// m_suffix and m_saveExt always change together. A single-page format also unchecks the multi-page
// box, so isSaveAsMultiPage stays false for it.
void Dialog_Export::selectFormat(int index)
{
    m_suffix = index;
    const int flags = output_formats::format(index).flags;
    m_saveExt = output_formats::extensionOf(index);
    const bool multiPage = flags & output_formats::MultiPage;
    ui->check_saveAsMulti->setEnabled(multiPage);
    if (!multiPage) {
        ui->check_saveAsMulti->setChecked(false);
    }
    ui->btn_option->setEnabled(flags & output_formats::CompressionOptions);
}

void Dialog_Export::on_radio_nominatedPages_toggled(bool checked)
{
    ui->lab_nominatePages->setEnabled(checked);
    ui->lineEdit_nominatePages->setEnabled(checked);
    ui->lab_warning->setVisible(checked &&
                                !isNominatedPagesLegal(ui->lineEdit_nominatePages->text()));
}

void Dialog_Export::on_lineEdit_nominatePages_textChanged(const QString& text)
{
    ui->lab_warning->setVisible(!isNominatedPagesLegal(text));
}

void Dialog_Export::on_btn_option_clicked()
{
    // The settings dialog stores its values itself when accepted, so its exec result is not needed
    // here.
    Dialog_WriteSettings settings(m_suffix, this);
    settings.exec();
}

void Dialog_Export::makeSaveIndexs()
{
    // The range id, typed text, page count and chosen indexes go to page_list::exportIndexes,
    // which decides which indexes are saved.
    m_saveIndexs =
        page_list::exportIndexes(static_cast<page_list::Range>(m_rangeGroup->checkedId()),
                                 ui->lineEdit_nominatePages->text(), m_pageCount, m_chosenIndexs);
}

void Dialog_Export::on_dialog_accepted()
{
    const QString selected = ui->fileDialog->firstSelected();
    // A selected folder is entered instead of accepting the dialog.
    if (QFileInfo(selected).isDir()) {
        ui->fileDialog->setDirectory(selected);
        return;
    }
    // A list that names no page, or one past the end, is refused: exporting
    // something else instead would be taken for what was asked.
    if (ui->radio_nominatedPages->isChecked() &&
        !isNominatedPagesLegal(ui->lineEdit_nominatePages->text())) {
        QMessageBox::warning(this, tr("Export"), validRangeText());
        ui->lineEdit_nominatePages->setFocus();
        return;
    }
    // The folder keeps its trailing '/'. For "/home/u/scan.pdf" with extension ".pdf", the folder
    // is "/home/u/" and the name is "scan".
    const int slash = selected.lastIndexOf(QLatin1Char('/'));
    QString name = selected.mid(slash + 1);
    // The comparison is case-sensitive. "scan.PDF" keeps its whole name, so the target becomes
    // "scan.PDF.pdf".
    if (name.endsWith(m_saveExt, Qt::CaseSensitive)) {
        name.truncate(name.lastIndexOf(QLatin1Char('.')));
    }
    const QString folder = getStdFileName(selected.left(slash + 1));
    // An empty name, such as a bare extension, or a folder rejected by checkFolder leaves the
    // dialog open without saving anything.
    if (name.isEmpty() || !MyFileDialog::checkFolder(this, folder)) {
        return;
    }
    m_savePath = folder;
    m_saveName = name;
    makeSaveIndexs();
    // Only the single path made from folder, name and extension is checked for an existing file.
    if (QFileInfo::exists(m_savePath + m_saveName + m_saveExt) &&
        !MyFileDialog::confirmOverwrite(this)) {
        return;
    }
    // Choices are stored only once every check has passed, so a refused attempt leaves the config
    // unchanged.
    start_folders::remember(start_folders::Command::Export, m_savePath);
    saveCfgValue("export", "suffix", m_suffix);
    saveCfgValue("export", "exportType", m_rangeGroup->checkedId());
    saveCfgValue("export", "saveAsMulti", ui->check_saveAsMulti->isChecked());
    accept();
}
