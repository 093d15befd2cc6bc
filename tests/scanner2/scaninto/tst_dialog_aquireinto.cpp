// The scan-into dialog driven as an operator drives it: schemes created,
// renamed, deleted and refused, values edited and stored, "Ok and Scan"
// pressed; and its hidden use with -1. Each case checks the config.ini text
// and the record that the dialog gives.
#include "app_language.h"
#include "dialog_aquireinto.h"
#include "dialog_writesettings.h"
#include "modal_answerer.h"
#include "profile_fixture.h"

#include "NyBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

namespace {

// Looks a widget up by object name. A missing one stops the whole run with qFatal instead of
// letting a null pointer reach the checks.
template <typename T> T* child(QWidget& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("no %s in the dialog", name);
    }
    return found;
}

QComboBox* schemes(QWidget& d)
{
    return child<QComboBox>(d, "comboBox_cfgScheme");
}

QComboBox* formats(QWidget& d)
{
    return child<QComboBox>(d, "cbox_format");
}

void click(QWidget& d, const char* button)
{
    QTest::mouseClick(child<QAbstractButton>(d, button), Qt::LeftButton);
}

// The entry texts in list order, so QCOMPARE sees both order and content.
QStringList entries(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts.append(combo->itemText(i));
    }
    return texts;
}

// The expected folders are appended to this directly, so it is taken to end with a separator.
QString documentsFolder()
{
    char documents[512] = {};
    NyBase_GetDocumentsPath(documents, sizeof documents);
    return QString::fromUtf8(documents);
}

// Types the name into the name-input box and presses its OK; an empty name
// cancels the box.
ModalAnswerer::Handler typeName(const QString& name)
{
    // Runs on the name-input box. A QVERIFY failure here returns from the lambda only, so a
    // missing edit fails the case without any click.
    return [name](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        QVERIFY(edit != nullptr);
        if (name.isEmpty()) {
            child<QAbstractButton>(*modal, "pushButton_2")->click();
            return;
        }
        // Set, not typed: the box's own rules are its own test; these are the
        // dialog's.
        edit->setText(name);
        child<QAbstractButton>(*modal, "pushButton")->click();
    };
}

// The default scheme's name when no translator is installed; the English translation shows
// 'Default scheme' instead.
const char kDefault[] = "default scheme";

// Every field of a run's record, for one comparison with context.
QString describe(const AquireIntoSaveParam& p)
{
    // Seventeen fields in one string, so a single QCOMPARE shows every difference between the
    // store and the dialog at once.
    return QStringLiteral("%1|%2%3%4|%5,%6,%7,%8|%9|%10,%11,%12|%13,%14|%15,%16,%17")
        .arg(p.savePath)
        .arg(p.subFolderByTime)
        .arg(p.subFolderByBlank)
        .arg(p.subFolderByColor)
        .arg(p.jpegQuality)
        .arg(p.tiffCompressionBW)
        .arg(p.tiffCompression)
        .arg(p.tiffQuality)
        .arg(p.namePrefix)
        .arg(p.startIndex)
        .arg(p.digits)
        .arg(p.evenOdd)
        .arg(p.extension)
        .arg(p.isOcr)
        .arg(p.isSaveAsMultiPage)
        .arg(p.multiPagesType)
        .arg(p.multiPages);
}

// Installs the program's translation of a language for one case.
class Translation
{
public:
    // The translator lives as long as the object; removing it on destruction brings back the
    // source texts for the next case.
    explicit Translation(const QString& language)
    {
        QVERIFY(m_translator.load(languageResources(language).appTranslation));
        QCoreApplication::installTranslator(&m_translator);
    }
    ~Translation() { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};

} // namespace

class TestDialogAquireInto : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so every case starts with the config
    // folder deleted.
    void init() { profile_fixture::reset(); }

    void freshProfileShowsTheDefaults();
    void okAndScanStoresTheDefaultScheme();
    void foundSchemeCopiesTheShownValues();
    void refusedNames_data();
    void refusedNames();
    void listThatWouldNotReadBackIsRefused();
    void changeNameKeepsThePlace();
    void deleteAndDeleteAll();
    void runningNumber_data();
    void runningNumber();
    void storedFormats_data();
    void storedFormats();
    void negativeStartIndexShowsAndStoresZero();
    void defaultSchemeFollowsTheLanguage();
    void hiddenSetConfig();
    void storeReadsAndSwitchesAsTheDialogShows_data();
    void storeReadsAndSwitchesAsTheDialogShows();
    void formatEnablesTheOptions();
    void okAndScanRefusesAnUnusableDestination_data();
    void okAndScanRefusesAnUnusableDestination();
    void okAndScanNeedsADirectory();
    void okAndScanStoresNoFolderItCannotWrite_data();
    void okAndScanStoresNoFolderItCannotWrite();
    void newSchemeKeepsWhatItWasMadeWith();
    void editedSchemeAsksBeforeStoring_data();
    void editedSchemeAsksBeforeStoring();
    void listWithEmptyPartsShowsItsSchemes();
    void folderChooser();
    void compressionOptionOpensQualityDialog();
    void cancelAndRestore();
};

void TestDialogAquireInto::freshProfileShowsTheDefaults()
{
    // A start index of -1 leaves the stored one in place (runningNumber passes 57 instead). The
    // dialog is never shown here: this is the hidden use.
    Dialog_AquireInto dialog(-1, nullptr);
    QCOMPARE(entries(schemes(dialog)), QStringList{kDefault});
    QVERIFY(!child<QPushButton>(dialog, "pbtn_changeName")->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "pbtn_delete")->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "pushButton_save")->isEnabled());
    QVERIFY(child<QPushButton>(dialog, "pbtn_deleteAll")->isEnabled());
    // The example joins the prefix with the start index padded to the digit count: 1 with 3 digits
    // gives 'DOVozu001'.
    QCOMPARE(child<QLabel>(dialog, "lab_digitExp")->text(), QString("e.g. 'DOVozu001'"));
    // Ten entries, formats 0 to 9; the OCR formats 10 and 11 are not offered.
    QCOMPARE(formats(dialog)->count(), 10);
    QCOMPARE(formats(dialog)->itemText(9), QString("GIF - Graphics Interchange Format(*.gif)"));
    // jpg holds no pages, so the multi-file box starts disabled.
    QVERIFY(!child<QCheckBox>(dialog, "cbtn_multiFile")->isEnabled());
    QVERIFY(child<QPushButton>(dialog, "btn_option")->isEnabled());
    QVERIFY(child<QPushButton>(dialog, "pushButton_okAndScan")->isEnabled());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));

    const AquireIntoSaveParam param = dialog.getSaveParam();
    QCOMPARE(param.savePath, documentsFolder() + "scaninto_dialog_aquireinto/AquireInto/");
    QCOMPARE(param.namePrefix, QString("DOVozu"));
    QCOMPARE(param.startIndex, 1);
    // The record's digits are the stored digit plus one: the fresh default stores digit=2 and
    // gives 3.
    QCOMPARE(param.digits, 3);
    QCOMPARE(param.evenOdd, 0);
    QCOMPARE(param.extension, QString("jpg"));
    QVERIFY(!param.isOcr);
    QVERIFY(!param.isSaveAsMultiPage);
    QCOMPARE(param.multiPagesType, 0);
    QCOMPARE(param.multiPages, 1);
    QVERIFY(!param.subFolderByTime && !param.subFolderByBlank && !param.subFolderByColor);
    QCOMPARE(param.jpegQuality, 80);
    QCOMPARE(param.tiffCompressionBW, 1);
    // tiffCompression carries the colour compression, which is stored as tiffCompClr.
    QCOMPARE(param.tiffCompression, 1);
    QCOMPARE(param.tiffQuality, 80);
    // Hidden use reads only.
    QVERIFY(!QFile::exists(profile_fixture::configFile()));
}

void TestDialogAquireInto::okAndScanStoresTheDefaultScheme()
{
    // The hand-edited 150 stays in the file; only the record clamps it.
    profile_fixture::write("[saveParam]\njpegQuality=150\ntiffCompBW=2\ntiffCompClr=2\n"
                           "tiffQuality=40\n");
    Dialog_AquireInto dialog(-1, nullptr);
    // Counts reloadAcquireIntoCfg emissions; Ok and Scan must emit it once.
    QSignalSpy reloaded(&dialog, &Dialog_AquireInto::reloadAcquireIntoCfg);
    dialog.show();
    QLineEdit* prefix = child<QLineEdit>(dialog, "lineEdit_fileName");
    prefix->clear();
    QTest::keyClicks(prefix, "inv/oice"); // the slash cannot be typed
    QCOMPARE(prefix->text(), QString("invoice"));
    child<QSpinBox>(dialog, "spin_index")->setValue(7);
    // Index 4 stores digit=4 and gives 5 digits, so start 7 shows as 'invoice00007'.
    child<QComboBox>(dialog, "cbox_digit")->setCurrentIndex(4);
    child<QComboBox>(dialog, "cbox_evenOdd")->setCurrentIndex(1);
    // tif (6) holds pages, which enables the multi-file box clicked next.
    formats(dialog)->setCurrentIndex(6);
    click(dialog, "cbtn_multiFile");
    // The custom choice enables the page-count box, and multiAll is then stored as 0.
    click(dialog, "radio_multiCustom");
    QVERIFY(child<QSpinBox>(dialog, "spinBox_multiPages")->isEnabled());
    child<QSpinBox>(dialog, "spinBox_multiPages")->setValue(4);
    click(dialog, "cbtn_subFolderByBlank");
    QCOMPARE(child<QLabel>(dialog, "lab_digitExp")->text(), QString("e.g. 'invoice00007'"));

    click(dialog, "pushButton_okAndScan");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(reloaded.count(), 1);
    const QString folder = documentsFolder() + "scaninto_dialog_aquireinto/AquireInto/";
    // The hand-written [saveParam] text stays first and unchanged, and the scheme section follows.
    // [aquire] comes last with currentKeyName only, since the default scheme is not a listed name.
    QCOMPARE(profile_fixture::text(),
             "[saveParam]\njpegQuality=150\ntiffCompBW=2\ntiffCompClr=2\ntiffQuality=40\n"
             "[default scheme]\naquireIntoPath=" +
                 folder +
                 "\nnamePrefix=invoice\nsubFolderByTime=0\nsubFolderByBlank=1\n"
                 "subFolderByColor=0\nstartIndex=7\ndigit=4\nevenOdd=1\nformat=6\nmultiFile=1\n"
                 "multiAll=0\nmultiPages=4\nmultiCustom=1\n"
                 "[aquire]\ncurrentKeyName=default scheme\n");

    const AquireIntoSaveParam param = dialog.getSaveParam();
    QCOMPARE(param.savePath, folder);
    QCOMPARE(param.namePrefix, QString("invoice"));
    QCOMPARE(param.startIndex, 7);
    QCOMPARE(param.digits, 5);
    QCOMPARE(param.evenOdd, 1);
    QCOMPARE(param.extension, QString("tif"));
    QVERIFY(param.isSaveAsMultiPage);
    QCOMPARE(param.multiPagesType, 1);
    QCOMPARE(param.multiPages, 4);
    QVERIFY(param.subFolderByBlank);
    QCOMPARE(param.jpegQuality, 100); // hand-edited 150, clamped
    QCOMPARE(param.tiffCompressionBW, 2);
    QCOMPARE(param.tiffCompression, 2);
    QCOMPARE(param.tiffQuality, 40);

    // The next hidden instance holds the same scheme.
    Dialog_AquireInto hidden(-1, nullptr);
    QCOMPARE(hidden.getSaveParam().namePrefix, QString("invoice"));
    QCOMPARE(hidden.getSaveParam().multiPages, 4);
}

void TestDialogAquireInto::foundSchemeCopiesTheShownValues()
{
    // The handler fills the name box. seenBoxes records the message boxes shown and stays empty
    // when no name is refused.
    ModalAnswerer answerer;
    answerer.setHandler(typeName("office"));
    Dialog_AquireInto dialog(-1, nullptr);
    QSignalSpy reloaded(&dialog, &Dialog_AquireInto::reloadAcquireIntoCfg);
    dialog.show();
    // The unsaved 30 goes into the new scheme's section and stays shown.
    child<QSpinBox>(dialog, "spin_index")->setValue(30); // an unsaved edit
    click(dialog, "pbtn_foundScheme");

    QCOMPARE(entries(schemes(dialog)), (QStringList{kDefault, "office"}));
    QCOMPARE(schemes(dialog)->currentText(), QString("office"));
    QVERIFY(child<QPushButton>(dialog, "pbtn_delete")->isEnabled());
    // Adding a scheme emits the reload signal once.
    QCOMPARE(reloaded.count(), 1);
    QVERIFY(answerer.seenBoxes().isEmpty());
    QCOMPARE(profile_fixture::section("aquire"), QString("cfgNameList=office"));
    QVERIFY(profile_fixture::section("office").contains("startIndex=30\n"));
    QCOMPARE(child<QSpinBox>(dialog, "spin_index")->value(), 30);

    answerer.setHandler(typeName("home"));
    click(dialog, "pbtn_foundScheme");
    QCOMPARE(entries(schemes(dialog)), (QStringList{kDefault, "office", "home"}));
    QCOMPARE(profile_fixture::section("aquire"), QString("cfgNameList=office,home"));

    // Cancelling the name box changes nothing.
    const QString before = profile_fixture::text();
    answerer.setHandler(typeName(QString()));
    click(dialog, "pbtn_foundScheme");
    QCOMPARE(profile_fixture::text(), before);
    // The count is still 2, because a cancelled box emits nothing.
    QCOMPARE(reloaded.count(), 2);
}

void TestDialogAquireInto::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString exists = "The configuration scheme already exists";
    const QString kept = "This name is kept by the program, please choose another name";
    const QString character = "A scheme name cannot contain , [ ] or a line break";
    QTest::newRow("existing") << "office" << exists;
    // kDefault is a list entry, so it is refused as existing. The capitalised 'Default scheme' is
    // not listed and is refused as a kept name.
    QTest::newRow("default entry") << kDefault << exists;
    QTest::newRow("login") << "login" << kept;
    QTest::newRow("saveParam") << "saveParam" << kept;
    QTest::newRow("aquire") << "aquire" << kept;
    QTest::newRow("english default") << "Default scheme" << kept;
    QTest::newRow("chinese default") << QString::fromUtf8("默认方案") << kept;
    QTest::newRow("comma") << "a,b" << character;
    QTest::newRow("bracket") << "[x" << character;
    QTest::newRow("line break") << "a\nb" << character;
}

void TestDialogAquireInto::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    profile_fixture::write("[login]\npassword=$y$digest\n[aquire]\ncfgNameList=office\n"
                           "currentKeyName=office\n[office]\nstartIndex=5\n");
    const QString before = profile_fixture::text();
    ModalAnswerer answerer;
    Dialog_AquireInto dialog(-1, nullptr);
    QSignalSpy reloaded(&dialog, &Dialog_AquireInto::reloadAcquireIntoCfg);
    dialog.show();
    // Adding and renaming apply the same rules. Clearing the answerer between them keeps seenBoxes
    // to one box per button.
    for (const char* button : {"pbtn_foundScheme", "pbtn_changeName"}) {
        answerer.clear();
        answerer.setHandler(typeName(name));
        click(dialog, button);
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().first().title, QString("tips"));
        QCOMPARE(answerer.seenBoxes().first().text, message);
        QCOMPARE(entries(schemes(dialog)), (QStringList{kDefault, "office"}));
        QCOMPARE(profile_fixture::text(), before);
    }
    // None of the refused names emits the reload signal.
    QCOMPARE(reloaded.count(), 0);
}

void TestDialogAquireInto::listThatWouldNotReadBackIsRefused()
{
    // 24 names of 20 bytes: 503 bytes with their commas.
    QStringList names;
    // 'scheme' plus 14 zero-padded digits is 20 bytes, and 24 × 20 + 23 commas gives the 503.
    for (int i = 0; i < 24; ++i) {
        names.append(QStringLiteral("scheme%1").arg(i, 14, 10, QLatin1Char('0')));
    }
    profile_fixture::write("[aquire]\ncfgNameList=" + names.join(',') + "\n");
    ModalAnswerer answerer;
    Dialog_AquireInto dialog(-1, nullptr);
    dialog.show();
    // 24 listed schemes plus the default entry.
    QCOMPARE(schemes(dialog)->count(), 25);

    answerer.setHandler(typeName("shortname")); // 503 + 10 bytes
    click(dialog, "pbtn_foundScheme");
    // 503 + 10 = 513 passes the 511-byte bound, so the box reports a full list and the stored list
    // stays as it was.
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().text,
             QString("The list of configuration schemes is full, please delete a scheme or "
                     "choose a shorter name"));
    QCOMPARE(profile_fixture::section("aquire"), "cfgNameList=" + names.join(','));

    answerer.clear();
    answerer.setHandler(typeName("tiny1")); // 509 bytes
    click(dialog, "pbtn_foundScheme");
    // Accepted without a box: 24 listed names, tiny1 and the default entry make 26.
    QVERIFY(answerer.seenBoxes().isEmpty());
    QCOMPARE(schemes(dialog)->count(), 26);

    // A rename that lengthens the list past the bound is refused as well.
    answerer.setHandler(typeName("tiny1234")); // 512 bytes
    click(dialog, "pbtn_changeName");
    QCOMPARE(answerer.seenBoxes().size(), 1);
    // The refused rename leaves tiny1 as it was.
    QCOMPARE(schemes(dialog)->currentText(), QString("tiny1"));

    // A new dialog reads the full 25-name list back from the file.
    Dialog_AquireInto reopened(-1, nullptr);
    QCOMPARE(schemes(reopened)->count(), 26);
}

void TestDialogAquireInto::changeNameKeepsThePlace()
{
    profile_fixture::write("[aquire]\ncfgNameList=a,b,c\ncurrentKeyName=b\n"
                           "[a]\nstartIndex=1\n[b]\nstartIndex=2\nnamePrefix=bee\n"
                           "[c]\nstartIndex=3\n");
    ModalAnswerer answerer;
    Dialog_AquireInto dialog(-1, nullptr);
    QSignalSpy reloaded(&dialog, &Dialog_AquireInto::reloadAcquireIntoCfg);
    dialog.show();
    QCOMPARE(schemes(dialog)->currentText(), QString("b"));
    child<QSpinBox>(dialog, "spin_index")->setValue(44); // dropped by the rename

    answerer.setHandler(typeName("z"));
    click(dialog, "pbtn_changeName");
    QCOMPARE(entries(schemes(dialog)), (QStringList{kDefault, "a", "z", "c"}));
    QCOMPARE(schemes(dialog)->currentText(), QString("z"));
    // The renamed scheme reloads from its section, so the stored 2 and 'bee' replace the unsaved
    // 44.
    QCOMPARE(child<QSpinBox>(dialog, "spin_index")->value(), 2);
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_fileName")->text(), QString("bee"));
    QCOMPARE(reloaded.count(), 1);
    // Only names change: [z] keeps the lines of [b] and its place between [a] and [c].
    QCOMPARE(profile_fixture::text(),
             QString("[aquire]\ncfgNameList=a,z,c\ncurrentKeyName=z\n"
                     "[a]\nstartIndex=1\n[z]\nstartIndex=2\nnamePrefix=bee\n"
                     "[c]\nstartIndex=3\n"));
}

void TestDialogAquireInto::deleteAndDeleteAll()
{
    profile_fixture::write(
        "[login]\npassword=$y$digest\n"
        "[aquire]\ncfgNameList=a,b\ncurrentKeyName=a\n"
        "[default scheme]\nstartIndex=9\n[a]\nstartIndex=1\n[b]\nstartIndex=2\n");
    Dialog_AquireInto dialog(-1, nullptr);
    QSignalSpy reloaded(&dialog, &Dialog_AquireInto::reloadAcquireIntoCfg);
    dialog.show();
    // Deleting the current scheme a selects the default entry and shows its stored startIndex 9.
    // currentKeyName then points at 'default scheme', and [login] and [default scheme] are kept.
    click(dialog, "pbtn_delete");
    QCOMPARE(entries(schemes(dialog)), (QStringList{kDefault, "b"}));
    QCOMPARE(schemes(dialog)->currentIndex(), 0);
    QCOMPARE(child<QSpinBox>(dialog, "spin_index")->value(), 9);
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(profile_fixture::text(),
             QString("[login]\npassword=$y$digest\n"
                     "[aquire]\ncfgNameList=b\ncurrentKeyName=default scheme\n"
                     "[default scheme]\nstartIndex=9\n[b]\nstartIndex=2\n"));

    // Delete All empties cfgNameList and drops the listed sections, but keeps [default scheme] and
    // [login].
    click(dialog, "pbtn_deleteAll");
    QCOMPARE(entries(schemes(dialog)), QStringList{kDefault});
    QCOMPARE(reloaded.count(), 2);
    QCOMPARE(profile_fixture::text(),
             QString("[login]\npassword=$y$digest\n"
                     "[aquire]\ncfgNameList=\ncurrentKeyName=default scheme\n"
                     "[default scheme]\nstartIndex=9\n"));

    // With nothing left it still writes both keys and signals.
    profile_fixture::write("[login]\npassword=$y$digest\n");
    // The file has no [aquire] section at all here.
    click(dialog, "pbtn_deleteAll");
    QCOMPARE(reloaded.count(), 3);
    QCOMPARE(profile_fixture::text(),
             QString("[login]\npassword=$y$digest\n"
                     "[aquire]\ncfgNameList=\ncurrentKeyName=default scheme\n"));
}

void TestDialogAquireInto::runningNumber_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("storedAtOnce");
    // Constructing with 57 writes startIndex=57 at once into the default scheme's section. A named
    // scheme keeps its stored 3 until Save.
    QTest::newRow("default scheme") << "" << kDefault << "startIndex=57";
    QTest::newRow("named scheme")
        << "[aquire]\ncfgNameList=a\ncurrentKeyName=a\n[a]\nstartIndex=3\n"
        << "a"
        << "startIndex=3";
}

void TestDialogAquireInto::runningNumber()
{
    QFETCH(QString, profile);
    QFETCH(QString, section);
    QFETCH(QString, storedAtOnce);
    profile_fixture::write(profile);
    Dialog_AquireInto dialog(57, nullptr);
    // The passed start index is shown whatever is stored.
    QCOMPARE(child<QSpinBox>(dialog, "spin_index")->value(), 57);
    QCOMPARE(profile_fixture::section(section), storedAtOnce);
    if (section != kDefault) {
        // Save then writes the shown 57 into the named section.
        click(dialog, "pushButton_save");
        QVERIFY(profile_fixture::section(section).contains("startIndex=57\n"));
    }
}

void TestDialogAquireInto::storedFormats_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("multiPage");
    // pdf holds pages. The OCR forms of pdf and ofd show as entry 9, take its extension, gif, and
    // keep multi-file on. 12 falls back to jpg, and -3 selects no entry and gets jpg.
    QTest::newRow("pdf") << 7 << 7 << "pdf" << true;
    QTest::newRow("ocr pdf") << 10 << 9 << "gif" << true;
    QTest::newRow("ocr ofd") << 11 << 9 << "gif" << true;
    QTest::newRow("beyond") << 12 << 0 << "jpg" << false;
    QTest::newRow("negative") << -3 << -1 << "jpg" << false;
    QTest::newRow("png") << 2 << 2 << "png" << false;
}

// One rule whether the scheme is loaded at construction or picked in the list.
void TestDialogAquireInto::storedFormats()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(QString, extension);
    QFETCH(bool, multiPage);
    // digit=9 lies outside the digit list, so the record gets 0 digits.
    const QString section = QStringLiteral("format=%1\nmultiFile=1\ndigit=9\n").arg(stored);
    profile_fixture::write("[aquire]\ncfgNameList=s,t\ncurrentKeyName=s\n[s]\n" + section +
                           "[t]\n" + section);
    Dialog_AquireInto dialog(-1, nullptr);
    // Pass 0 checks s, loaded at construction. setCurrentText then picks t, and pass 1 checks the
    // same values.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(formats(dialog)->currentIndex(), shown);
        const AquireIntoSaveParam param = dialog.getSaveParam();
        QCOMPARE(param.extension, extension);
        QVERIFY(!param.isOcr);
        QCOMPARE(param.isSaveAsMultiPage, multiPage);
        QCOMPARE(param.digits, 0); // a stored digit outside the list widens nothing
        schemes(dialog)->setCurrentText("t");
    }
}

void TestDialogAquireInto::negativeStartIndexShowsAndStoresZero()
{
    profile_fixture::write("[aquire]\ncfgNameList=a\ncurrentKeyName=a\n[a]\nstartIndex=-4\n");
    Dialog_AquireInto dialog(-1, nullptr);
    // A stored -4 shows as 0 in the spin box and the record, and Save writes 0 back.
    QCOMPARE(child<QSpinBox>(dialog, "spin_index")->value(), 0);
    QCOMPARE(dialog.getSaveParam().startIndex, 0);
    click(dialog, "pushButton_save");
    QVERIFY(profile_fixture::section("a").contains("startIndex=0\n"));
}

void TestDialogAquireInto::defaultSchemeFollowsTheLanguage()
{
    // currentKeyName names the Chinese default, yet each language loads its own default section.
    // English reads 9 from [Default scheme] and Chinese reads 5. Traditional Chinese has no
    // section, so one is written with the passed 12.
    profile_fixture::write(QString::fromUtf8("[aquire]\ncurrentKeyName=默认方案\n"
                                             "[默认方案]\nstartIndex=5\n"
                                             "[Default scheme]\nstartIndex=9\n"));
    {
        const Translation english("english");
        Dialog_AquireInto dialog(-1, nullptr);
        QCOMPARE(entries(schemes(dialog)), QStringList{"Default scheme"});
        QCOMPARE(dialog.getCurrentCfgName(), QString("Default scheme"));
        QCOMPARE(dialog.getSaveParam().startIndex, 9);
    }
    {
        const Translation chinese("chinese");
        Dialog_AquireInto dialog(-1, nullptr);
        QCOMPARE(entries(schemes(dialog)), QStringList{QString::fromUtf8("默认方案")});
        QCOMPARE(dialog.getSaveParam().startIndex, 5);
    }
    {
        const Translation traditional("chinese-trad");
        Dialog_AquireInto dialog(12, nullptr);
        QCOMPARE(dialog.getCurrentCfgName(), QString::fromUtf8("預設方案"));
        QCOMPARE(profile_fixture::section(QString::fromUtf8("預設方案")), QString("startIndex=12"));
    }
}

void TestDialogAquireInto::hiddenSetConfig()
{
    profile_fixture::write("[aquire]\ncfgNameList=a,b\ncurrentKeyName=a\n[a]\nstartIndex=4\n");
    Dialog_AquireInto hidden(-1, nullptr);
    QSignalSpy reloaded(&hidden, &Dialog_AquireInto::reloadAcquireIntoCfg);
    const QString before = profile_fixture::text();
    // An unknown name writes nothing.
    hidden.setConfig("nope");
    QCOMPARE(profile_fixture::text(), before);

    // A listed scheme never written gets its section, with default values.
    hidden.setConfig("b");
    // setConfig writes the new current name next to the list.
    QCOMPARE(profile_fixture::section("aquire"), QString("cfgNameList=a,b\ncurrentKeyName=b"));
    QVERIFY(profile_fixture::section("b").contains("namePrefix=DOVozu\n"));
    QVERIFY(profile_fixture::section("b").contains("startIndex=1\n"));
    QCOMPARE(hidden.getSaveParam().startIndex, 1);

    // Each new instance reads what setConfig stored: first the default name, then a with its
    // startIndex 4.
    hidden.setConfig(kDefault);
    QCOMPARE(Dialog_AquireInto(-1, nullptr).getCurrentCfgName(), QString(kDefault));
    hidden.setConfig("a");
    QCOMPARE(Dialog_AquireInto(-1, nullptr).getSaveParam().startIndex, 4);
    // None of these setConfig calls emitted the reload signal.
    QCOMPARE(reloaded.count(), 0);
}

void TestDialogAquireInto::storeReadsAndSwitchesAsTheDialogShows_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("switchTo");
    // Values placed beyond what the boxes allow, filled in per scheme below.
    const QString odd = "startIndex=%1\ndigit=%2\nevenOdd=%3\nformat=%4\nmultiFile=1\n"
                        "multiPages=%5\nmultiAll=%6\nmultiCustom=%7\n";
    QTest::newRow("fresh profile") << "" << kDefault;
    // a holds startIndex 123456, digit 9, evenOdd -1 and format 10. b holds -4, digit 4, evenOdd
    // 2, format 12 and 5000 pages with neither page choice set.
    QTest::newRow("values beyond the boxes")
        << "[aquire]\ncfgNameList=a,b\ncurrentKeyName=a\n[a]\n" +
               odd.arg(123456).arg(9).arg(-1).arg(10).arg(0).arg(1).arg(1) + "[b]\n" +
               odd.arg(-4).arg(4).arg(2).arg(12).arg(5000).arg(0).arg(0)
        << "b";
    // a is tif with both page choices off, while the default scheme's section sets the custom one.
    QTest::newRow("neither page choice keeps the default scheme's")
        << "[aquire]\ncfgNameList=a\ncurrentKeyName=a\n[default scheme]\nmultiCustom=1\n"
           "multiAll=0\n[a]\nformat=6\nmultiAll=0\nmultiCustom=0\n"
        << kDefault;
    // The current scheme is not listed but has a section.
    QTest::newRow("unlisted current scheme")
        << "[aquire]\ncfgNameList=a\ncurrentKeyName=gone\n[gone]\nstartIndex=7\n"
        << "gone";
    // No current name is stored at all.
    QTest::newRow("missing current scheme")
        << "[aquire]\ncfgNameList=a\n[a]\nnamePrefix=x\ndigit=0\n"
        << "a";
}

// The main window reads and switches the current scheme through the store;
// what it gets and writes is what the dialog, constructed hidden, gave.
void TestDialogAquireInto::storeReadsAndSwitchesAsTheDialogShows()
{
    QFETCH(QString, profile);
    QFETCH(QString, switchTo);
    profile_fixture::write(profile);
    // The store's record for the current scheme must match, field for field, what a hidden dialog
    // gives.
    QCOMPARE(describe(currentAquireIntoSaveParam()),
             describe(Dialog_AquireInto(-1, nullptr).getSaveParam()));

    // The file is kept after the dialog's switch and the profile is restored; the store's switch
    // must then write the very same text.
    Dialog_AquireInto(-1, nullptr).setConfig(switchTo);
    const QString switchedByDialog = profile_fixture::text();
    profile_fixture::write(profile);
    switchAquireIntoScheme(switchTo);
    QCOMPARE(profile_fixture::text(), switchedByDialog);
    QCOMPARE(describe(currentAquireIntoSaveParam()),
             describe(Dialog_AquireInto(-1, nullptr).getSaveParam()));
}

void TestDialogAquireInto::formatEnablesTheOptions()
{
    Dialog_AquireInto dialog(-1, nullptr);
    QCheckBox* multi = child<QCheckBox>(dialog, "cbtn_multiFile");
    QPushButton* option = child<QPushButton>(dialog, "btn_option");
    struct Row
    {
        int format;
        bool option;
        bool multi;
    };
    // The option button follows the quality rows (jpg, tif, pdf, ofd), and multi-file follows the
    // formats that hold pages (tif, pdf, ofd, gif). Row order matters: bmp after tif, png after
    // gif and jpg after ofd check that a checked box is cleared on switching.
    const Row rows[] = {{6, true, true},   {1, false, false}, {7, true, true}, {9, false, true},
                        {2, false, false}, {8, true, true},   {0, true, false}};
    for (const Row& row : rows) {
        formats(dialog)->setCurrentIndex(row.format);
        QVERIFY2(option->isEnabled() == row.option, qPrintable(QString::number(row.format)));
        QVERIFY2(multi->isEnabled() == row.multi, qPrintable(QString::number(row.format)));
        if (row.multi) {
            multi->setChecked(true);
            QVERIFY(child<QRadioButton>(dialog, "radio_multiAll")->isEnabled());
        } else {
            QVERIFY(!multi->isChecked());
        }
    }
}

void TestDialogAquireInto::okAndScanRefusesAnUnusableDestination_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("message");
    QTest::newRow("relative folder") << "scans/"
                                     << "DOVozu"
                                     << "The directory must be a full path, please choose it again";
    QTest::newRow("prefix climbing out")
        << "/tmp/scans/"
        << "../../etc/x"
        << "The file name cannot be used, please enter a name without \\ / : * ? \" < > |";
}

void TestDialogAquireInto::okAndScanRefusesAnUnusableDestination()
{
    QFETCH(QString, folder);
    QFETCH(QString, prefix);
    QFETCH(QString, message);
    const QString profile = "[aquire]\ncurrentKeyName=default scheme\n[default scheme]\n"
                            "aquireIntoPath=" +
                            folder + "\nnamePrefix=" + prefix + "\n";
    profile_fixture::write(profile);
    ModalAnswerer answerer;
    Dialog_AquireInto dialog(-1, nullptr);
    // The stored values themselves are refused by destinationProblem, so the dialog refuses what
    // it loaded, not an edit.
    QCOMPARE(destinationProblem(dialog.getSaveParam()) == DestinationProblem::None, false);
    dialog.show();
    click(dialog, "pushButton_okAndScan");
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().text, message);
    // The refusal keeps the dialog open and writes nothing.
    QVERIFY(dialog.isVisible());
    QCOMPARE(profile_fixture::text(), profile);
}

void TestDialogAquireInto::okAndScanNeedsADirectory()
{
    profile_fixture::write("[aquire]\ncurrentKeyName=default scheme\n[default scheme]\n"
                           "aquireIntoPath=\n");
    Dialog_AquireInto dialog(-1, nullptr);
    // An empty folder disables Ok and Scan; Restore Defaults refills the folder and enables the
    // button.
    QVERIFY(!child<QPushButton>(dialog, "pushButton_okAndScan")->isEnabled());
    click(dialog, "pbtn_restore");
    QVERIFY(child<QPushButton>(dialog, "pushButton_okAndScan")->isEnabled());
}

void TestDialogAquireInto::okAndScanStoresNoFolderItCannotWrite_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("unusable");
    // Three schemes times two folders give six rows. The empty profile is for a scheme added in
    // the dialog itself.
    const struct
    {
        const char* name;
        QString profile;
    } schemes[] = {
        {"default scheme",
         "[aquire]\ncurrentKeyName=default scheme\n[default scheme]\naquireIntoPath=/tmp/\n"},
        {"new scheme", QString()},
        {"named scheme", "[aquire]\ncfgNameList=a\ncurrentKeyName=a\n[a]\naquireIntoPath=/tmp/\n"},
    };
    // Tests run as root, whom no permission stops: /proc takes no new
    // entries from anyone.
    const struct
    {
        const char* name;
        const char* folder;
    } folders[] = {{"missing", "/proc/nyscan/"}, {"existing, not writable", "/proc/"}};
    for (const auto& scheme : schemes) {
        for (const auto& folder : folders) {
            QTest::addRow("%s, %s", scheme.name, folder.name) << scheme.profile << folder.folder;
        }
    }
}

// A folder that cannot be made or written is refused before anything is
// stored: the next scan of the scheme still has the folder that worked.
void TestDialogAquireInto::okAndScanStoresNoFolderItCannotWrite()
{
    QFETCH(QString, profile);
    QFETCH(QString, unusable);
    const bool fresh = profile.isEmpty();
    if (!fresh) {
        profile_fixture::write(profile);
    }
    // Constructed with Yes, so a question about storing the edit would be accepted and only a
    // refusal can stop the scan.
    ModalAnswerer answerer(QMessageBox::Yes);
    answerer.setHandler(typeName("made"));
    Dialog_AquireInto dialog(-1, nullptr);
    dialog.show();
    if (fresh) {
        click(dialog, "pbtn_foundScheme");
    }
    // Taken after the new scheme exists, so only the folder edit differs from what is stored.
    const QString before = profile_fixture::text();
    const QString kept = dialog.getSaveParam().savePath;
    child<QLineEdit>(dialog, "lineEdit_directory")->setText(unusable);
    click(dialog, "pushButton_okAndScan");
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().text,
             "The directory cannot be created or written, please choose it again: " + unusable);
    QVERIFY(dialog.isVisible());
    QCOMPARE(profile_fixture::text(), before);
    // A new dialog still gets the old folder: the fresh scheme's initial one, or /tmp/.
    QCOMPARE(Dialog_AquireInto(-1, nullptr).getSaveParam().savePath, fresh ? kept : "/tmp/");
}

// "Add new", then the folder, prefix and format, then "Ok and Scan": the new
// scheme holds what it was made with, and no question is asked.
void TestDialogAquireInto::newSchemeKeepsWhatItWasMadeWith()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ModalAnswerer answerer;
    answerer.setHandler(typeName("office"));
    Dialog_AquireInto dialog(-1, nullptr);
    dialog.show();
    click(dialog, "pbtn_foundScheme");
    answerer.setHandler(typeName("invoices")); // renamed before the scan
    click(dialog, "pbtn_changeName");
    child<QLineEdit>(dialog, "lineEdit_directory")->setText(folder.path() + "/");
    child<QLineEdit>(dialog, "lineEdit_fileName")->setText("inv");
    formats(dialog)->setCurrentIndex(7);
    click(dialog, "pushButton_okAndScan");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(answerer.seenBoxes().isEmpty());

    // Only the final name is listed and current; 'office' is not in the list.
    QCOMPARE(profile_fixture::section("aquire"),
             QString("cfgNameList=invoices\ncurrentKeyName=invoices"));
    const AquireIntoSaveParam reopened = Dialog_AquireInto(-1, nullptr).getSaveParam();
    QCOMPARE(reopened.savePath, folder.path() + "/");
    QCOMPARE(reopened.namePrefix, QString("inv"));
    QCOMPARE(reopened.extension, QString("pdf"));
}

void TestDialogAquireInto::editedSchemeAsksBeforeStoring_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("storedPrefix");
    QTest::newRow("edited, stored") << true << int(QMessageBox::Yes) << "edited";
    QTest::newRow("edited, this run only") << true << int(QMessageBox::No) << "old";
    // The window's running number shown in the dialog is no edit.
    QTest::newRow("unedited") << false << int(QMessageBox::Yes) << "old";
}

void TestDialogAquireInto::editedSchemeAsksBeforeStoring()
{
    QFETCH(bool, edit);
    QFETCH(int, answer);
    QFETCH(QString, storedPrefix);
    profile_fixture::write("[aquire]\ncfgNameList=a\ncurrentKeyName=a\n[a]\naquireIntoPath=/tmp/\n"
                           "namePrefix=old\nstartIndex=3\n");
    // The answer to the store question comes from the row.
    ModalAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
    Dialog_AquireInto dialog(57, nullptr);
    dialog.show();
    if (edit) {
        child<QLineEdit>(dialog, "lineEdit_fileName")->setText("edited");
    }
    click(dialog, "pushButton_okAndScan");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The question comes only when a field was edited.
    QCOMPARE(answerer.seenBoxes().size(), edit ? 1 : 0);
    if (edit) {
        QCOMPARE(answerer.seenBoxes().first().text,
                 QString("The settings of the scheme \"a\" have been changed. Save them in the "
                         "scheme?\nNo uses them for this scan only."));
    }
    // The run takes what the dialog shows, stored or not.
    QCOMPARE(dialog.getSaveParam().namePrefix, QString(edit ? "edited" : "old"));
    QCOMPARE(dialog.getSaveParam().startIndex, 57);
    // The file holds the edit only after Yes.
    QVERIFY(profile_fixture::section("a").contains("namePrefix=" + storedPrefix + "\n"));
}

// Empty parts of the stored list hide no scheme, and a name whose section
// exists, listed or not, is not taken again.
void TestDialogAquireInto::listWithEmptyPartsShowsItsSchemes()
{
    profile_fixture::write("[aquire]\ncfgNameList=a,,b,\ncurrentKeyName=b\n"
                           "[a]\nnamePrefix=pa\n[b]\nnamePrefix=pb\n[c]\nnamePrefix=pc\n");
    ModalAnswerer answerer;
    Dialog_AquireInto dialog(-1, nullptr);
    dialog.show();
    // Empty parts are skipped. c has a section but no list entry, so it is not shown.
    QCOMPARE(entries(schemes(dialog)), (QStringList{kDefault, "a", "b"}));
    QCOMPARE(schemes(dialog)->currentText(), QString("b"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_fileName")->text(), QString("pb"));

    const QString before = profile_fixture::text();
    // a is listed and c only stored; both are refused as existing and nothing is written.
    for (const char* taken : {"a", "c"}) {
        answerer.clear();
        answerer.setHandler(typeName(taken));
        click(dialog, "pbtn_foundScheme");
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().first().text,
                 QString("The configuration scheme already exists"));
        QCOMPARE(profile_fixture::text(), before);
    }
    answerer.setHandler(typeName("d"));
    click(dialog, "pbtn_foundScheme");
    // Adding d rewrites the list without its empty parts, so 'a,,b,' becomes 'a,b,d'.
    QVERIFY(profile_fixture::section("aquire").startsWith("cfgNameList=a,b,d\n"));
}

void TestDialogAquireInto::folderChooser()
{
    QTemporaryDir chosen;
    QVERIFY(chosen.isValid());
    ModalAnswerer answerer;
    // Picks the temporary folder in the chooser and accepts; the field then gets the path with a
    // trailing slash.
    answerer.setHandler([&chosen](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        QVERIFY(chooser != nullptr);
        QCOMPARE(chooser->windowTitle(), QString("Browse directory"));
        chooser->setDirectory(chosen.path());
        static_cast<QDialog*>(chooser)->accept();
    });
    Dialog_AquireInto dialog(-1, nullptr);
    dialog.show();
    click(dialog, "btn_directory");
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_directory")->text(), chosen.path() + "/");

    // Cancelled: the folder stays.
    answerer.setHandler([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    click(dialog, "btn_directory");
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_directory")->text(), chosen.path() + "/");
}

void TestDialogAquireInto::compressionOptionOpensQualityDialog()
{
    ModalAnswerer answerer;
    QString seen;
    answerer.setHandler([&seen](QWidget* modal) {
        auto* settings = qobject_cast<Dialog_WriteSettings*>(modal);
        QVERIFY(settings != nullptr);
        // A visible tiff row means the dialog opened for tif. The jpeg quality set here reaches
        // the record without Ok and Scan.
        seen = settings->findChild<QWidget*>("cbox_tif_bw")->isVisible() ? "tiff" : "jpeg";
        settings->findChild<QSpinBox*>("spin_jpg_quality")->setValue(33);
        settings->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Dialog_AquireInto dialog(-1, nullptr);
    dialog.show();
    formats(dialog)->setCurrentIndex(6);
    click(dialog, "btn_option");
    QCOMPARE(seen, QString("tiff"));
    QCOMPARE(dialog.getSaveParam().jpegQuality, 33);
}

void TestDialogAquireInto::cancelAndRestore()
{
    profile_fixture::write("[aquire]\ncfgNameList=a\ncurrentKeyName=a\n[a]\nnamePrefix=kept\n"
                           "startIndex=6\n");
    const QString before = profile_fixture::text();
    Dialog_AquireInto dialog(-1, nullptr);
    dialog.show();
    // Restore Defaults changes only what is shown. Neither Cancel nor Escape writes the file,
    // which is checked once at the end.
    click(dialog, "pbtn_restore");
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_fileName")->text(), QString("DOVozu"));
    QCOMPARE(child<QSpinBox>(dialog, "spin_index")->value(), 1);
    click(dialog, "pushButton_Cancel");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());

    Dialog_AquireInto escaped(-1, nullptr);
    escaped.show();
    // Escape rejects the dialog just as Cancel does.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QCOMPARE(escaped.result(), int(QDialog::Rejected));
    QVERIFY(!escaped.isVisible());
    QCOMPARE(profile_fixture::text(), before);
}

QTEST_MAIN(TestDialogAquireInto)
#include "tst_dialog_aquireinto.moc"
