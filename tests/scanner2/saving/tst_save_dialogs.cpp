// The save-as dialog, the save question and the export chooser, driven as an
// operator does: formats picked, names typed, folders entered, overwrite
// questions answered, page lists typed; with what they store in config.ini.
#include "cfg_value.h"
#include "dialog_driving.h"
#include "dialog_export.h"
#include "dialog_saveas.h"
#include "dialog_savemessagebox.h"
#include "main_window_fixture.h"
#include "modal_answerer.h"
#include "myfiledialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace dialog_driving;

namespace {

// Looks a widget up by object name anywhere under the dialog and aborts the test run through
// qFatal when nothing matches, so a renamed widget stops the run with its name instead of handing
// a null pointer to the caller.
template <typename T> T* child(QDialog& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (found == nullptr) {
        qFatal("no child %s", name);
    }
    return found;
}

} // namespace

// Every slot builds its own dialog with no parent. init gives each test a fresh temporary folder
// and resets four stored keys in both the saveAs and export groups, so stored choices read by one
// test are not left over from another.
class TestSaveDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void saveAsTitles();
    void saveAsStoredFormatIsBrought();
    void saveAsCompressionOptionFollowsTheFormat();
    void compressionOptionEditsTheStoredSettings();
    void saveAsAppendsTheExtension();
    void saveAsAcceptsAndStoresItsChoice();
    void saveAsEntersAFolderInsteadOfClosing();
    void saveAsAsksBeforeReplacing();
    void saveAsWritesIntoADateFolder();
    void saveAsRefusesAMissingFolder();

    void saveQuestionAnswers_data();
    void saveQuestionAnswers();

    void exportPageListWarning();
    void exportMultiPageBoxFollowsTheFormat();
    void exportStoredChoices();
    void exportDeclinedOverwriteKeepsTheDialogOpen();
    void exportNameKeepsAForeignCaseExtension();
    void exportRefusesAListThatNamesNoPage_data();
    void exportRefusesAListThatNamesNoPage();

private:
    // Installed once with no language argument; every text compared below is the English one.
    Translations m_translations;
    // Replaced in init, so each test gets a new empty folder; the previous QTemporaryDir is
    // destroyed at that point, which by default removes it and its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSaveDialogs::initTestCase()
{
    QVERIFY(m_translations.install());
}

void TestSaveDialogs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Writes 0 to each key in both groups; 0 is what several tests read back as "nothing stored",
    // for example the export type after a declined overwrite and the save-as suffix after a No
    // answer.
    for (const char* key : {"suffix", "subFolderByTime", "exportType", "saveAsMulti"}) {
        saveCfgValue("saveAs", key, 0);
        saveCfgValue("export", key, 0);
    }
}

void TestSaveDialogs::saveAsTitles()
{
    // The constructor flag picks the title: false gives "Save", true gives "Save as"; these
    // temporary dialogs exist only to read it.
    QCOMPARE(Dialog_SaveAs(false, nullptr).windowTitle(), QStringLiteral("Save"));
    QCOMPARE(Dialog_SaveAs(true, nullptr).windowTitle(), QStringLiteral("Save as"));
    Dialog_SaveAs dialog(true, nullptr);
    // The dialog is never shown here, so isVisibleTo is asked relative to the dialog itself rather
    // than isVisible, which would be false for every child.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!child<QLabel>(dialog, "label_ocrType")->isVisibleTo(&dialog));
    QVERIFY(!child<QComboBox>(dialog, "comboBox_ocrType")->isVisibleTo(&dialog));
    QVERIFY(!dialog.isOcr());
}

void TestSaveDialogs::saveAsStoredFormatIsBrought()
{
    // The stored suffix is an index into the format list; 12 is expected to bring the GIF filter,
    // and the negative -3 the same JPG filter that index 0, the reset value, gives when a bare
    // name is typed.
    saveCfgValue("saveAs", "suffix", 12);
    Dialog_SaveAs gif(true, nullptr);
    QCOMPARE(chooserOf(gif)->selectedNameFilter(),
             QStringLiteral("GIF - Graphics Interchange Format(*.gif)"));
    saveCfgValue("saveAs", "suffix", -3);
    Dialog_SaveAs jpg(true, nullptr);
    QCOMPARE(chooserOf(jpg)->selectedNameFilter(), QStringLiteral("JPG - JPEG / JFIF(*.jpg)"));
}

void TestSaveDialogs::saveAsCompressionOptionFollowsTheFormat()
{
    Dialog_SaveAs dialog(true, nullptr);
    auto* option = child<QPushButton>(dialog, "btn_option");
    // Expected state of the compression option per format index: enabled for 0, 6, 7 and 8 only.
    // Walking down from 9 makes the first pick a real change away from the default index 0, so
    // every row is reached by switching formats.
    const bool enabled[] = {true, false, false, false, false, false, true, true, true, false};
    for (int index = 9; index >= 0; --index) {
        pickFormat(dialog, index);
        QVERIFY2(option->isEnabled() == enabled[index], qPrintable(QString::number(index)));
    }
}

void TestSaveDialogs::compressionOptionEditsTheStoredSettings()
{
    // The stored value 1 is the starting point; the handler picks entry 2 in the settings dialog's
    // black-and-white box and presses OK, so both getters must report 2 from the dialog, not from
    // the file.
    saveCfgValue("saveParam", "tiffCompBW", 1);
    // seen collects the class name of each modal handed to the handler, so the final compare
    // checks that exactly two modals appeared and both were Dialog_WriteSettings.
    ModalAnswerer answerer;
    QStringList seen;
    answerer.setHandler([&seen](QWidget* modal) {
        seen << modal->metaObject()->className();
        modal->findChild<QComboBox*>(QStringLiteral("cbox_tif_bw"))->setCurrentIndex(2);
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Dialog_SaveAs saveAs(true, nullptr);
    pickFormat(saveAs, 6);
    child<QPushButton>(saveAs, "btn_option")->click();
    QCOMPARE(saveAs.getTiffCompressionBW(), 2);

    // Reset to 0 before the export dialog is built, so the 2 it reports cannot be a value the
    // save-as round already wrote to the config.
    saveCfgValue("saveParam", "tiffCompBW", 0);
    // The first argument is the page count: with 30 the warning in
    // exportRefusesAListThatNamesNoPage names pages 1 to 30.
    Dialog_Export exportDialog(2, {0}, nullptr);
    pickFormat(exportDialog, 6);
    child<QPushButton>(exportDialog, "btn_option")->click();
    QCOMPARE(exportDialog.getTiffCompressionBW(), 2);
    QCOMPARE(seen, (QStringList{"Dialog_WriteSettings", "Dialog_WriteSettings"}));
}

void TestSaveDialogs::saveAsAppendsTheExtension()
{
    Dialog_SaveAs dialog(true, nullptr);
    // The default format 0 appends ".jpg". The check is case-sensitive, so "scan.JPG" becomes
    // "scan.JPG.jpg"; in "a/b:c*?.x" the characters / : * ? are dropped, leaving "abc.x" plus
    // ".jpg".
    typeName(dialog, QStringLiteral("scan"));
    QCOMPARE(chooserOf(dialog)->fileNameEdit()->text(), QStringLiteral("scan.jpg"));
    typeName(dialog, QStringLiteral("scan.JPG"));
    QCOMPARE(chooserOf(dialog)->fileNameEdit()->text(), QStringLiteral("scan.JPG.jpg"));
    typeName(dialog, QStringLiteral("a/b:c*?.x"));
    // Forbidden characters cannot be typed.
    QCOMPARE(chooserOf(dialog)->fileNameEdit()->text(), QStringLiteral("abc.x.jpg"));
}

void TestSaveDialogs::saveAsAcceptsAndStoresItsChoice()
{
    Dialog_SaveAs dialog(true, nullptr);
    dialog.set_current_directory(m_dir->path());
    dialog.show();
    // Index 6 is the TIFF entry, which gives page.tif; accepting stores that index as the suffix
    // and the unchecked sub-folder box as false.
    pickFormat(dialog, 6);
    typeName(dialog, QStringLiteral("page"));
    clickAccept(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getSavePath(), m_dir->filePath(QStringLiteral("page.tif")));
    QCOMPARE(getCfgValue("saveAs", "suffix", -1), 6);
    QCOMPARE(getCfgValue("saveAs", "subFolderByTime", true), false);
}

void TestSaveDialogs::saveAsEntersAFolderInsteadOfClosing()
{
    // typeName would append ".jpg" and give "sub.jpg", so the edit is then set to the bare folder
    // name. Accepting must enter the folder, keep the dialog open and leave no save path.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    Dialog_SaveAs dialog(true, nullptr);
    dialog.set_current_directory(m_dir->path());
    dialog.show();
    typeName(dialog, QStringLiteral("sub"));
    chooserOf(dialog)->fileNameEdit()->setText(QStringLiteral("sub"));
    clickAccept(dialog);
    QVERIFY(dialog.isVisible());
    QCOMPARE(chooserOf(dialog)->directory().absolutePath(), m_dir->filePath(QStringLiteral("sub")));
    QVERIFY(dialog.getSavePath().isEmpty());
}

void TestSaveDialogs::saveAsAsksBeforeReplacing()
{
    // Opening for writing creates an empty page.jpg; the temporary QFile closes it again at the
    // end of the statement.
    const QString existing = m_dir->filePath(QStringLiteral("page.jpg"));
    QFile(existing).open(QIODevice::WriteOnly);
    ModalAnswerer answerer(QMessageBox::No);
    Dialog_SaveAs dialog(false, nullptr);
    dialog.set_current_directory(m_dir->path());
    dialog.show();
    typeName(dialog, QStringLiteral("page"));
    clickAccept(dialog);
    // QTRY_COMPARE keeps processing events until the question box has arrived and been answered.
    QTRY_COMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).title, QStringLiteral("Question"));
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QStringLiteral("The file already exists. Do you want to overwrite it?"));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.getSavePath().isEmpty());
    // After No, the suffix is still the reset 0: nothing is stored unless the dialog is accepted.
    QCOMPARE(getCfgValue("saveAs", "suffix", -1), 0);

    // The same dialog is accepted again; with Yes it closes and returns the existing file's path.
    answerer.setAnswer(QMessageBox::Yes);
    clickAccept(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getSavePath(), existing);
}

void TestSaveDialogs::saveAsWritesIntoADateFolder()
{
    QStringList paths;
    // Two dialogs accept one after the other with the time sub-folder box checked, and each accept
    // must have created its folder. The wait of just over a second puts the second accept in a
    // later second, so the two folder names, which carry seconds, must differ.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Dialog_SaveAs dialog(true, nullptr);
        dialog.set_current_directory(m_dir->path());
        child<QCheckBox>(dialog, "cbox_subFolder")->setChecked(true);
        dialog.show();
        typeName(dialog, QStringLiteral("page"));
        clickAccept(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        paths << dialog.getSavePath();
        QVERIFY(QFileInfo(QFileInfo(paths.back()).path()).isDir());
        QTest::qWait(1100);
    }
    QVERIFY2(QFileInfo(paths[0]).path() != QFileInfo(paths[1]).path(), qPrintable(paths[0]));
    // The folder name is three two-digit groups joined by "-", a space, then three two-digit
    // groups joined by ".", and page.jpg sits directly inside it.
    QVERIFY(QRegularExpression(
                QStringLiteral("/\\d\\d-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d/page\\.jpg$"))
                .match(paths[0])
                .hasMatch());
    QCOMPARE(getCfgValue("saveAs", "subFolderByTime", false), true);
}

void TestSaveDialogs::saveAsRefusesAMissingFolder()
{
    // The folder exists while the dialog opens it and is deleted after show, so only the accept
    // finds it missing; the answerer presses Ok on the warning, and the dialog must stay open with
    // no path.
    const QString gone = m_dir->filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(gone));
    ModalAnswerer answerer(QMessageBox::Ok);
    Dialog_SaveAs dialog(true, nullptr);
    dialog.set_current_directory(gone);
    dialog.show();
    QVERIFY(QDir(gone).removeRecursively());
    typeName(dialog, QStringLiteral("page"));
    clickAccept(dialog);
    QTRY_COMPARE(answerer.seenBoxes().size(), 1);
    QVERIFY(
        answerer.seenBoxes().at(0).text.startsWith(QStringLiteral("The folder does not exist")));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.getSavePath().isEmpty());
}

void TestSaveDialogs::saveQuestionAnswers_data()
{
    // button is the object name to click, with an empty name meaning the window is closed instead.
    // result is the expected QDialog result and code the expected m_result.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("code");
    QTest::newRow("yes") << "pbtn_yes" << int(QDialog::Accepted) << 0;
    QTest::newRow("yes to all") << "pbtn_yesToAll" << int(QDialog::Accepted) << 1;
    QTest::newRow("no") << "pbtn_No" << int(QDialog::Rejected) << 2;
    QTest::newRow("window closed") << QString() << int(QDialog::Rejected) << -1;
}

void TestSaveDialogs::saveQuestionAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(int, code);
    Dialog_SaveMessageBox box(nullptr);
    QCOMPARE(child<QLabel>(box, "label")->text(), QStringLiteral("Image modified, save changes?"));
    QCOMPARE(child<QPushButton>(box, "pbtn_yesToAll")->text(),
             QStringLiteral("Save and do not prompt again"));
    box.show();
    // QDialog::close goes through reject, so the closed-window row expects Rejected.
    if (button.isEmpty()) {
        box.close();
    } else {
        box.findChild<QPushButton*>(button)->click();
    }
    QCOMPARE(box.result(), result);
    // The closed-window row carries -1 only to skip this compare; m_result is checked for the
    // three button rows.
    if (code >= 0) {
        QCOMPARE(box.m_result, code);
    }
}

void TestSaveDialogs::exportPageListWarning()
{
    // Five pages with two chosen: the dialog opens on the chosen-pages radio, with the list
    // disabled and no warning.
    Dialog_Export dialog(5, {1, 3}, nullptr);
    dialog.show();
    auto* nominated = child<QRadioButton>(dialog, "radio_nominatedPages");
    auto* edit = child<QLineEdit>(dialog, "lineEdit_nominatePages");
    auto* warning = child<QLabel>(dialog, "lab_warning");
    QVERIFY(child<QRadioButton>(dialog, "radio_chosenPages")->isChecked());
    QVERIFY(!edit->isEnabled());
    QVERIFY(!warning->isVisible());

    nominated->click();
    QVERIFY(edit->isEnabled());
    QVERIFY2(warning->isVisible(), "an empty list is not legal");
    // The warning tracks each edit: a backwards range "4-2" and a trailing comma "1," are refused,
    // while a one-page range "5-5" and a leading zero "03" are accepted.
    const struct
    {
        const char* text;
        bool legal;
    } rows[] = {{"1,3-4", true}, {"4-2", false}, {"5-5", true}, {"1,", false}, {"03", true}};
    for (const auto& row : rows) {
        edit->setText(QString::fromLatin1(row.text));
        QVERIFY2(warning->isVisible() != row.legal, row.text);
    }
    edit->clear();
    // keyClicks sends real key events, so the input filter sees each character, unlike setText in
    // the loop above, which is given whole strings.
    QTest::keyClicks(edit, QStringLiteral("1a,b2-x3"));
    // Only digits, ',' and '-' go in.
    QCOMPARE(edit->text(), QStringLiteral("1,2-3"));
    child<QRadioButton>(dialog, "radio_allPages")->click();
    QVERIFY(!warning->isVisible());
    QVERIFY(!edit->isEnabled());
}

void TestSaveDialogs::exportMultiPageBoxFollowsTheFormat()
{
    // Format 0 disables the multi-page box and also clears the tick set just before; formats 6 to
    // 9 enable it. The option button is enabled for each of these except 9, and 9 is left picked,
    // giving ".gif".
    Dialog_Export dialog(3, {0}, nullptr);
    auto* multi = child<QCheckBox>(dialog, "check_saveAsMulti");
    auto* option = child<QPushButton>(dialog, "btn_option");
    pickFormat(dialog, 6);
    QVERIFY(multi->isEnabled());
    multi->setChecked(true);
    pickFormat(dialog, 0);
    QVERIFY(!multi->isEnabled());
    QVERIFY(!multi->isChecked());
    QVERIFY(option->isEnabled());
    for (int index : {6, 7, 8, 9}) {
        pickFormat(dialog, index);
        QVERIFY(multi->isEnabled());
        QCOMPARE(option->isEnabled(), index != 9);
    }
    QCOMPARE(dialog.getSaveExt(), QStringLiteral(".gif"));
}

void TestSaveDialogs::exportStoredChoices()
{
    // Stored export suffix 10 is expected to come up as the JPG filter, so the stored multi-page
    // tick stays off, as the box is cleared for that format; exportType 7 brings the
    // nominated-pages radio with an empty list and the warning shown.
    saveCfgValue("export", "suffix", 10);
    saveCfgValue("export", "exportType", 7);
    saveCfgValue("export", "saveAsMulti", true);
    Dialog_Export dialog(3, {0}, nullptr);
    dialog.show();
    QCOMPARE(chooserOf(dialog)->selectedNameFilter(), QStringLiteral("JPG - JPEG / JFIF(*.jpg)"));
    QVERIFY(!child<QCheckBox>(dialog, "check_saveAsMulti")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "radio_nominatedPages")->isChecked());
    QVERIFY(child<QLineEdit>(dialog, "lineEdit_nominatePages")->text().isEmpty());
    QVERIFY(child<QLabel>(dialog, "lab_warning")->isVisible());

    // Suffix 7 allows the multi-page box, so the stored tick now shows; exportType 1 brings the
    // all-pages radio.
    saveCfgValue("export", "suffix", 7);
    saveCfgValue("export", "exportType", 1);
    Dialog_Export pdf(3, {0}, nullptr);
    QVERIFY(child<QCheckBox>(pdf, "check_saveAsMulti")->isChecked());
    QVERIFY(child<QRadioButton>(pdf, "radio_allPages")->isChecked());
}

void TestSaveDialogs::exportDeclinedOverwriteKeepsTheDialogOpen()
{
    // all.jpg already exists, so exporting all pages as "all" raises the overwrite question; it is
    // answered No, and the dialog must stay open with the export type unstored.
    QFile(m_dir->filePath(QStringLiteral("all.jpg"))).open(QIODevice::WriteOnly);
    ModalAnswerer answerer(QMessageBox::No);
    Dialog_Export dialog(5, {1, 3}, nullptr);
    chooserOf(dialog)->setDirectory(m_dir->path());
    dialog.show();
    child<QRadioButton>(dialog, "radio_allPages")->click();
    typeName(dialog, QStringLiteral("all"));
    clickAccept(dialog);
    QTRY_COMPARE(answerer.seenBoxes().size(), 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(getCfgValue("export", "exportType", -1), 0); // nothing stored

    // Page "2" is index 1. The name "second" names no existing file, so the box count stays at
    // one; the path comes back as the folder with a trailing slash and the name without extension,
    // and exportType 2 is stored.
    child<QRadioButton>(dialog, "radio_nominatedPages")->click();
    QTest::keyClicks(child<QLineEdit>(dialog, "lineEdit_nominatePages"), QStringLiteral("2"));
    typeName(dialog, QStringLiteral("second"));
    clickAccept(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    std::vector<int> indexes;
    dialog.getSaveIndexs(indexes);
    QCOMPARE(indexes, std::vector<int>{1});
    QCOMPARE(dialog.getSavePath(), m_dir->path() + "/");
    QCOMPARE(dialog.getSaveName(), QStringLiteral("second"));
    QCOMPARE(getCfgValue("export", "exportType", -1), 2);
    QCOMPARE(answerer.seenBoxes().size(), 1);
}

void TestSaveDialogs::exportRefusesAListThatNamesNoPage_data()
{
    QTest::addColumn<QString>("pages");
    // A backwards range, a page past 30, an empty list and page 0 are each expected to be refused.
    QTest::newRow("backwards range") << "5-2";
    QTest::newRow("past the end") << "40";
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
}

// A list that names no page, or one past the end, is refused with the valid
// range: the dialog stays open and nothing is accepted or stored.
void TestSaveDialogs::exportRefusesAListThatNamesNoPage()
{
    QFETCH(QString, pages);
    ModalAnswerer answerer(QMessageBox::Ok);
    Dialog_Export dialog(30, {0}, nullptr);
    chooserOf(dialog)->setDirectory(m_dir->path());
    dialog.show();
    child<QRadioButton>(dialog, "radio_nominatedPages")->click();
    child<QLineEdit>(dialog, "lineEdit_nominatePages")->setText(pages);
    QCOMPARE(child<QLabel>(dialog, "lab_warning")->text(),
             QStringLiteral("Input invalid.\nEnter page numbers from 1 to 30."));
    typeName(dialog, QStringLiteral("range"));
    clickAccept(dialog);
    QTRY_COMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QStringLiteral("Input invalid.\nEnter page numbers from 1 to 30."));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != QDialog::Accepted);
    QCOMPARE(getCfgValue("export", "exportType", -1), 0); // nothing stored

    // "28-30" names the last three of 30 pages; the indexes come back zero-based, 27 to 29.
    child<QLineEdit>(dialog, "lineEdit_nominatePages")->setText(QStringLiteral("28-30"));
    clickAccept(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    std::vector<int> indexes;
    dialog.getSaveIndexs(indexes);
    QCOMPARE(indexes, (std::vector<int>{27, 28, 29}));
}

// Unlike save as, the export keeps "scan.JPG" as typed and reports the format's own lower-case
// ".jpg" as the extension.
void TestSaveDialogs::exportNameKeepsAForeignCaseExtension()
{
    Dialog_Export dialog(1, {0}, nullptr);
    chooserOf(dialog)->setDirectory(m_dir->path());
    dialog.show();
    typeName(dialog, QStringLiteral("scan.JPG"));
    clickAccept(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getSaveName(), QStringLiteral("scan.JPG"));
    QCOMPARE(dialog.getSaveExt(), QStringLiteral(".jpg"));
}

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSaveDialogs)
#include "tst_save_dialogs.moc"
