/*
 * Lets the operator choose, create, rename and delete scan-into schemes and edit the destination,
 * naming, numbering and format widgets before a run. Widget values go through AquireIntoScheme:
 * showScheme fills the widgets, shownScheme reads them back, and the store functions carry them to
 * and from config.ini. m_stored holds the scheme as last loaded or saved, and the run button
 * compares against it before asking whether to save a changed named scheme. m_madeHere lists the
 * schemes created in this dialog, which are saved without asking. Creating, renaming, deleting and
 * running emit reloadAcquireIntoCfg after the profile is written.
 */
#include "dialog_aquireinto.h"
#include "ui_dialog_aquireinto.h"

#include "dialog_input.h"
#include "dialog_writesettings.h"
#include "output_formats.h"
#include "output_quality.h"
#include "scan_rules.h"
#include "start_folders.h"
#include "std_string.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// The default scheme is added as entry 0 of the scheme box, and named schemes follow in list
// order.
constexpr int kDefaultEntry = 0;

// Only these formats enable the button that opens the write-settings dialog.
bool hasCompressionOption(int format)
{
    return format == output_formats::kJpg || format == output_formats::kTif ||
           format == output_formats::kPdf || format == output_formats::kOfd;
}

// The list is taken as ordered so that every entry from TIF on can hold several pages.
bool canHoldSeveralPages(int format)
{
    return format >= output_formats::kTif;
}

} // namespace

Dialog_AquireInto::Dialog_AquireInto(int startIndex, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_AquireInto)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->lineEdit_fileName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\\\/:*?\"<>|]+$")), ui->lineEdit_fileName));

    ui->comboBox_cfgScheme->addItem(defaultSchemeName());
    const QStringList names = listedSchemeNames(storedCfgNameList());
    ui->comboBox_cfgScheme->addItems(names);
    // If the current name is not an entry, for example an unlisted section, the box stays on its
    // first entry while the widgets still show that section.
    const int current = ui->comboBox_cfgScheme->findText(getCurrentCfgName());
    if (current >= 0) {
        ui->comboBox_cfgScheme->setCurrentIndex(current);
    }
    // The widgets always end with the current scheme of config.ini.
    setCfgBaseOnSection(getCurrentCfgName());

    // -1 means the window passes no running number. Any other value replaces the scheme's start
    // index, and it is written at once only when the default scheme is current.
    if (startIndex != -1) {
        ui->spin_index->setValue(startIndex);
        if (getCurrentCfgName() == defaultSchemeName()) {
            // value() is used rather than startIndex because the spin box has already clamped the
            // number into its range.
            saveAquireIntoStartIndex(defaultSchemeName(), ui->spin_index->value());
        }
    }
    // The handlers are called directly so that the enabled states match the loaded widgets even
    // when no signal fired.
    updateExample();
    on_cbox_format_currentIndexChanged(ui->cbox_format->currentIndex());
    on_cbtn_multiFile_toggled(ui->cbtn_multiFile->isChecked());
    on_lineEdit_directory_textChanged(ui->lineEdit_directory->text());
    ui->spin_index->setFixedWidth(160);
    ui->cbox_digit->setFixedWidth(80);
    // The running number is the window's, not an edit of the operator's.
    m_stored = shownScheme();
}

Dialog_AquireInto::~Dialog_AquireInto()
{
    delete ui;
}

AquireIntoSaveParam Dialog_AquireInto::getSaveParam() const
{
    // The output quality is read on each call, so changes made in the write-settings dialog count.
    return saveParamOf(shownScheme(), readOutputQuality());
}

void Dialog_AquireInto::setConfig(const QString& name)
{
    // Only a name in the box is switched to. The widgets load its section, which is then written
    // back from the widgets as they show it.
    if (!entryTexts().contains(name)) {
        return;
    }
    setCfgBaseOnSection(name);
    saveCurrentSchemeName(name);
    saveCfgBaseOnSection(name);
}

QString Dialog_AquireInto::getCurrentCfgName() const
{
    return currentSchemeSection();
}

void Dialog_AquireInto::setCfgBaseOnSection(const QString& name)
{
    showScheme(readAquireIntoScheme(name));
}

void Dialog_AquireInto::saveCfgBaseOnSection(const QString& name)
{
    saveAquireIntoScheme(name, shownScheme());
}

void Dialog_AquireInto::replaceCfgName(const QString& oldName, const QString& newName)
{
    renameAquireIntoScheme(oldName, newName);
}

QString Dialog_AquireInto::destinationProblemText(DestinationProblem problem)
{
    switch (problem) {
    case DestinationProblem::FolderNotAbsolute:
        return tr("The directory must be a full path, please choose it again");
    case DestinationProblem::UnsafePrefix:
        return tr("The file name cannot be used, please enter a name without \\ / : * ? \" < > |");
    case DestinationProblem::None:
        break;
    }
    return QString();
}

void Dialog_AquireInto::on_comboBox_cfgScheme_currentTextChanged(const QString& text)
{
    // The default entry cannot be renamed, deleted or saved with these buttons; only the run
    // button writes it.
    const bool named = ui->comboBox_cfgScheme->currentIndex() != kDefaultEntry;
    ui->pbtn_changeName->setEnabled(named);
    ui->pbtn_delete->setEnabled(named);
    ui->pushButton_save->setEnabled(named);
    // Selecting another entry replaces the widgets' contents, so unsaved edits of the previous
    // scheme are dropped without asking.
    loadScheme(text);
}

void Dialog_AquireInto::on_pbtn_foundScheme_clicked()
{
    QString suggestion = getCurrentCfgName();
    if (suggestion.isEmpty()) {
        suggestion = ui->comboBox_cfgScheme->currentText();
    }
    const QString name = askName(suggestion);
    if (name.isEmpty()) {
        return;
    }
    // The list is built with the new name before the check so that isNameAccepted can test its
    // length.
    const QString list = cfgNameListWith(storedCfgNameList(), name);
    if (!isNameAccepted(name, list)) {
        return;
    }
    ui->comboBox_cfgScheme->addItem(name);
    saveCfgNameList(list);
    // The new section takes the values the widgets hold now, so it starts as a copy of the scheme
    // shown.
    saveCfgBaseOnSection(name);
    // Schemes made here are saved at run time without the question asked in
    // storeNamedSchemeForRun.
    m_madeHere.append(name);
    loadScheme(name);
    ui->comboBox_cfgScheme->setCurrentIndex(ui->comboBox_cfgScheme->count() - 1);
    emit reloadAcquireIntoCfg();
}

void Dialog_AquireInto::on_pbtn_changeName_clicked()
{
    const QString oldName = ui->comboBox_cfgScheme->currentText();
    const QString name = askName(oldName);
    if (name.isEmpty() ||
        !isNameAccepted(name, cfgNameListRenamed(storedCfgNameList(), oldName, name))) {
        return;
    }
    const int entry = ui->comboBox_cfgScheme->findText(oldName);
    if (entry < 0) {
        return;
    }
    // Removing the current entry moves the selection, and the re-insert then selects the new name
    // before its section exists under that name. Both changes load a scheme into the widgets.
    ui->comboBox_cfgScheme->removeItem(entry);
    ui->comboBox_cfgScheme->insertItem(entry, name);
    ui->comboBox_cfgScheme->setCurrentIndex(entry);
    replaceCfgName(oldName, name);
    const int made = m_madeHere.indexOf(oldName);
    if (made >= 0) {
        m_madeHere[made] = name;
    }
    // This reload reads the renamed section, because the loads triggered above ran before
    // replaceCfgName.
    loadScheme(name);
    emit reloadAcquireIntoCfg();
}

void Dialog_AquireInto::on_pbtn_delete_clicked()
{
    const QString name = ui->comboBox_cfgScheme->currentText();
    const int entry = ui->comboBox_cfgScheme->findText(name);
    if (entry < 0) {
        return;
    }
    // Removing the entry moves the selection and loads another scheme; the default is then
    // selected and loaded explicitly.
    ui->comboBox_cfgScheme->removeItem(entry);
    saveCfgNameList(cfgNameListWithout(storedCfgNameList(), name));
    removeAquireIntoSection(name);
    m_madeHere.removeAll(name);
    ui->comboBox_cfgScheme->setCurrentIndex(kDefaultEntry);
    // The default becomes current even when the deleted scheme was not the current one.
    saveCurrentSchemeName(defaultSchemeName());
    loadScheme(defaultSchemeName());
    emit reloadAcquireIntoCfg();
}

void Dialog_AquireInto::on_pbtn_deleteAll_clicked()
{
    ui->comboBox_cfgScheme->clear();
    ui->comboBox_cfgScheme->addItem(defaultSchemeName());
    // The list is read before it is cleared below. A section that the list does not name stays in
    // config.ini.
    for (const QString& name : listedSchemeNames(storedCfgNameList())) {
        removeAquireIntoSection(name);
    }
    m_madeHere.clear();
    saveCfgNameList(QString());
    ui->comboBox_cfgScheme->setCurrentIndex(kDefaultEntry);
    saveCurrentSchemeName(defaultSchemeName());
    loadScheme(defaultSchemeName());
    emit reloadAcquireIntoCfg();
}

void Dialog_AquireInto::on_pushButton_save_clicked()
{
    // Only named entries reach this, since the button is disabled on the default entry.
    saveCfgBaseOnSection(ui->comboBox_cfgScheme->currentText());
    // Resetting m_stored means the run button will not ask about these values again.
    m_stored = shownScheme();
}

void Dialog_AquireInto::on_pbtn_restore_clicked()
{
    // An empty section name gives the built-in defaults, which are shown but not written until
    // they are saved or run.
    setCfgBaseOnSection(QString());
}

void Dialog_AquireInto::on_btn_directory_clicked()
{
    QString folder = QFileDialog::getExistingDirectory(
        this, tr("Browse directory"),
        start_folders::folderFor(start_folders::Command::ScanIntoFolder),
        QFileDialog::ShowDirsOnly);
    if (folder.isEmpty()) {
        return;
    }
    start_folders::remember(start_folders::Command::ScanIntoFolder, folder);
    // Files are named by appending to the folder, so it must end in "/".
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    ui->lineEdit_directory->setText(getStdFileName(folder));
}

void Dialog_AquireInto::on_lineEdit_directory_textChanged(const QString& text)
{
    // The run button needs a folder, though any non-empty text enables it; the folder itself is
    // checked when the button is pressed.
    ui->pushButton_okAndScan->setEnabled(!text.isEmpty());
}

void Dialog_AquireInto::on_lineEdit_fileName_textChanged(const QString& /*text*/)
{
    updateExample();
}

void Dialog_AquireInto::on_spin_index_valueChanged(int /*value*/)
{
    updateExample();
}

void Dialog_AquireInto::on_cbox_digit_currentIndexChanged(int /*index*/)
{
    // Forwards to the index handler so the example is redrawn with the new digit count.
    on_spin_index_valueChanged(ui->spin_index->value());
}

void Dialog_AquireInto::on_cbox_format_currentIndexChanged(int index)
{
    ui->cbtn_multiFile->setEnabled(canHoldSeveralPages(index));
    // A format change clears the multi-file choice, and switching back does not restore it.
    if (!canHoldSeveralPages(index)) {
        ui->cbtn_multiFile->setChecked(false);
    }
    ui->btn_option->setEnabled(hasCompressionOption(index));
}

void Dialog_AquireInto::on_cbtn_multiFile_toggled(bool checked)
{
    ui->spinBox_multiPages->setEnabled(checked && ui->radio_multiCustom->isChecked());
    ui->radio_multiAll->setEnabled(checked);
    ui->radio_multiCustom->setEnabled(checked);
}

void Dialog_AquireInto::on_radio_multiCustom_toggled(bool checked)
{
    ui->spinBox_multiPages->setEnabled(checked && ui->cbtn_multiFile->isEnabled());
}

void Dialog_AquireInto::on_btn_option_clicked()
{
    Dialog_WriteSettings settings(ui->cbox_format->currentIndex(), this);
    settings.exec();
}

void Dialog_AquireInto::on_pushButton_okAndScan_clicked()
{
    // A refused destination is never stored: later scans would inherit it.
    const AquireIntoSaveParam param = getSaveParam();
    // The folder probe runs only after both text checks pass. It creates the folder and its
    // parents when they are missing, so accepting creates the destination before any page is
    // scanned.
    QString problem = destinationProblemText(destinationProblem(param));
    if (problem.isEmpty() && !canCreateFolderIn(param.savePath)) {
        problem = tr("The directory cannot be created or written, please choose it again: %1")
                      .arg(param.savePath);
    }
    if (!problem.isEmpty()) {
        showTip(problem);
        return;
    }
    const QString name = ui->comboBox_cfgScheme->currentText();
    // The default scheme is written straight to its section. A named scheme is first added to the
    // list when missing, and that can fail on the list's length.
    if (ui->comboBox_cfgScheme->currentIndex() != kDefaultEntry) {
        const QString list = cfgNameListWith(storedCfgNameList(), name);
        if (list.toUtf8().size() > kCfgNameListMaxBytes) {
            showTip(tr("The list of configuration schemes is full, please delete a scheme or "
                       "choose a shorter name"));
            return;
        }
        saveCfgNameList(list);
        // Changes to a named scheme that was not made here are saved only if the operator agrees.
        // If not, config.ini keeps its values while the widgets keep the changes.
        storeNamedSchemeForRun(name);
    } else {
        saveCfgBaseOnSection(name);
    }
    // The current name is stored even when the named scheme's changes were not.
    saveCurrentSchemeName(name);
    emit reloadAcquireIntoCfg();
    accept();
}

void Dialog_AquireInto::on_pushButton_Cancel_clicked()
{
    reject();
}

QString Dialog_AquireInto::defaultSchemeName() const
{
    // The text is translated, so the default scheme's section name depends on the running
    // language.
    return tr("default scheme");
}

QStringList Dialog_AquireInto::entryTexts() const
{
    QStringList texts;
    for (int i = 0; i < ui->comboBox_cfgScheme->count(); ++i) {
        texts.append(ui->comboBox_cfgScheme->itemText(i));
    }
    return texts;
}

QString Dialog_AquireInto::askName(const QString& suggestion)
{
    Dialog_Input input;
    input.setEditText(suggestion);
    if (input.exec() != QDialog::Accepted) {
        return QString();
    }
    return input.getText();
}

bool Dialog_AquireInto::isNameAccepted(const QString& name, const QString& cfgNameListAfter)
{
    // A section that the list does not show (an old list with an empty part,
    // a hand edit) is a scheme too: a new one must not write over it.
    QStringList taken = entryTexts();
    if (aquireIntoSchemeStored(name)) {
        taken.append(name);
    }
    switch (schemeNameProblem(name, taken, cfgNameListAfter)) {
    case SchemeNameProblem::None:
        return true;
    case SchemeNameProblem::AlreadyExists:
        showTip(tr("The configuration scheme already exists"));
        break;
    case SchemeNameProblem::Reserved:
        showTip(tr("This name is kept by the program, please choose another name"));
        break;
    case SchemeNameProblem::ForbiddenCharacter:
        showTip(tr("A scheme name cannot contain , [ ] or a line break"));
        break;
    case SchemeNameProblem::ListTooLong:
        showTip(tr("The list of configuration schemes is full, please delete a scheme or "
                   "choose a shorter name"));
        break;
    }
    return false;
}

void Dialog_AquireInto::showTip(const QString& text)
{
    QMessageBox::information(this, tr("tips"), text, QMessageBox::Ok);
}

void Dialog_AquireInto::showScheme(const AquireIntoScheme& scheme)
{
    ui->lineEdit_directory->setText(scheme.aquireIntoPath);
    ui->cbtn_subFolder->setChecked(scheme.subFolderByTime);
    ui->cbtn_subFolderByBlank->setChecked(scheme.subFolderByBlank);
    ui->cbtn_subFolderByColor->setChecked(scheme.subFolderByColor);
    ui->lineEdit_fileName->setText(scheme.namePrefix);
    ui->spin_index->setValue(scheme.startIndex);
    ui->cbox_digit->setCurrentIndex(scheme.digit);
    ui->cbox_evenOdd->setCurrentIndex(scheme.evenOdd);
    // A stored OCR format shows as GIF. Saving from the widgets then stores the GIF index, so the
    // OCR choice is lost.
    ui->cbox_format->setCurrentIndex(listedFormatIndex(scheme.format));
    ui->cbtn_multiFile->setChecked(scheme.multiFile);
    // Exclusive radio buttons are set in this order. With both true, custom ends up checked; with
    // both false, the radio checked before stays checked.
    ui->radio_multiAll->setChecked(scheme.multiAll);
    ui->radio_multiCustom->setChecked(scheme.multiCustom);
    // The spin box clamps the count into its own range.
    ui->spinBox_multiPages->setValue(scheme.multiPages);
}

void Dialog_AquireInto::loadScheme(const QString& name)
{
    setCfgBaseOnSection(name);
    m_stored = shownScheme();
}

void Dialog_AquireInto::storeNamedSchemeForRun(const QString& name)
{
    if (!m_madeHere.contains(name)) {
        // All 13 fields are compared with the scheme as last loaded or saved, the start index
        // included.
        if (shownScheme() == m_stored) {
            return;
        }
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("tips"),
            tr("The settings of the scheme \"%1\" have been changed. Save them in the scheme?\n"
               "No uses them for this scan only.")
                .arg(name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            return;
        }
    }
    saveCfgBaseOnSection(name);
}

AquireIntoScheme Dialog_AquireInto::shownScheme() const
{
    AquireIntoScheme scheme;
    scheme.aquireIntoPath = ui->lineEdit_directory->text();
    scheme.namePrefix = ui->lineEdit_fileName->text();
    scheme.subFolderByTime = ui->cbtn_subFolder->isChecked();
    scheme.subFolderByBlank = ui->cbtn_subFolderByBlank->isChecked();
    scheme.subFolderByColor = ui->cbtn_subFolderByColor->isChecked();
    scheme.startIndex = ui->spin_index->value();
    scheme.digit = ui->cbox_digit->currentIndex();
    scheme.evenOdd = ui->cbox_evenOdd->currentIndex();
    scheme.format = ui->cbox_format->currentIndex();
    scheme.multiFile = ui->cbtn_multiFile->isChecked();
    scheme.multiAll = ui->radio_multiAll->isChecked();
    scheme.multiPages = ui->spinBox_multiPages->value();
    scheme.multiCustom = ui->radio_multiCustom->isChecked();
    return scheme;
}

void Dialog_AquireInto::updateExample()
{
    // With prefix DOVozu, index 7 and entry 2, this shows "e.g. 'DOVozu007'". An unselected digit
    // box (-1) gives width 0, which shows 'DOVozu7'.
    const int digits = ui->cbox_digit->currentIndex() + 1;
    ui->lab_digitExp->setText(tr("e.g. '%1%2'")
                                  .arg(ui->lineEdit_fileName->text())
                                  .arg(ui->spin_index->value(), digits, 10, QLatin1Char('0')));
}
