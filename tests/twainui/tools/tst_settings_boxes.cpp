// The about box, the save-scheme box and the legacy default store, offscreen.
#include "tools/device_about.h"
#include "tools/legacy_defaults.h"
#include "tools/save_scheme_box.h"

#include "manager/translation_choice.h"
#include "scheme/config_dir.h"

#include "modal_answerer.h"

#include "NyBase.h"
#include "langkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <map>

using namespace nytwainui;

namespace {

// A device that answers some private options and refuses the rest.
struct FakeInfoDevice
{
    // Answers for text options, keyed by option id, which get copies into the caller's buffer.
    std::map<int, std::string> texts;
    // Answers for integer options; an id present in both maps is answered from texts, since get
    // looks there first.
    std::map<int, SANE_Int> counts;

    // Looks the option up in texts, then in counts, and returns SANE_STATUS_UNSUPPORTED for any
    // other id, leaving value untouched. For a text the buffer must hold PRIVATE_TEXT_SIZE bytes,
    // for a count one SANE_Int.
    SANE_Status get(int option, void* value) const
    {
        // A text longer than the buffer, like the 400-character serial below, arrives cut and
        // unterminated, so the about code must bound what it reads.
        if (const auto text = texts.find(option); text != texts.end()) {
            // Writes its whole answer, terminator or not, as a backend may.
            std::memcpy(value, text->second.data(),
                        std::min<size_t>(text->second.size() + 1, PRIVATE_TEXT_SIZE));
            return SANE_STATUS_GOOD;
        }
        if (const auto count = counts.find(option); count != counts.end()) {
            *static_cast<SANE_Int*>(value) = count->second;
            return SANE_STATUS_GOOD;
        }
        return SANE_STATUS_UNSUPPORTED;
    }

    // The lambda captures this, so the device must outlive every getter taken from it, as each
    // test's local device does.
    OptionGetter getter() const
    {
        return [this](int option, void* value) { return get(option, value); };
    }
};

// Joins configDirectory() and the file name with no separator, so the path relies on that
// directory string ending in one; writeDefaultIni, cleanup and the store tests all use it.
QString defaultIniPath()
{
    return QString::fromStdString(configDirectory()) + "default.ini";
}

// Makes the config directory first, since a fresh environment may lack it, and truncates so the
// store holds only what this test writes. The file is closed and flushed when it leaves scope,
// before the code under test reads it.
void writeDefaultIni(const QByteArray& content)
{
    QDir().mkpath(QString::fromStdString(configDirectory()));
    QFile file(defaultIniPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Encodes the raw bytes of a tone-curve block as base64, the form the curves key is written in
// here, so the block read back can be compared byte for byte with ==.
QByteArray curvesBase64(const ToneCurveBlock& block)
{
    return QByteArray(reinterpret_cast<const char*>(block.data()), int(block.size())).toBase64();
}

// Builds an OptionInfo with only name and type set; loadLegacyDefaults is given nothing else about
// the option in these tests.
OptionInfo optionNamed(const char* name, SANE_Value_Type type)
{
    OptionInfo info;
    info.name = name;
    info.type = type;
    return info;
}

} // namespace

class SettingsBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    // Removes the store after every test so one test's store cannot feed the next;
    // missingStoreChangesNothing depends on this.
    void cleanup() { QFile::remove(defaultIniPath()); }

    void aboutBoxOfADeviceThatAnswersNothing()
    {
        // Both maps are empty, so no field of the device is answered.
        const FakeInfoDevice device;
        // Made before showDeviceAbout so that the box this call shows appears in seenBoxes.
        ModalAnswerer answerer;
        QWidget parent;
        showDeviceAbout(&parent, "Scanner 1", device.getter());
        QCOMPARE(answerer.seenBoxes().size(), 1);
        const ModalAnswerer::SeenBox box = answerer.seenBoxes().first();
        // The title is "about " followed by the device name passed in.
        QCOMPARE(box.title, QString("about Scanner 1"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        // With nothing answered every field reads "Not supported", seven in all.
        QCOMPARE(box.text.count("Not supported"), 7);
    }

    void aboutBoxFieldsInOrderAndBounded()
    {
        FakeInfoDevice device;
        device.texts[OPT_ID_DEVICE_MODEL] = "Model X";
        device.texts[OPT_ID_SERIAL_NUMBER] = std::string(400, 'S');
        device.texts[OPT_ID_INITIAL_STARTUP_TIME] = "2026-01-02";
        device.counts[OPT_ID_ROLLER_COUNT] = 12345;
        // Four of the seven fields answer, so three read "Not supported"; the checks below pin the
        // order, from device model first to initial startup time last.
        const QString text = deviceAboutText(device.getter());
        QCOMPARE(text.count("Not supported"), 3);
        QVERIFY(
            text.startsWith("<p>Device model: Model X</p><p>Driver version: Not supported</p>"));
        // The 400-character serial must appear cut to 255 characters.
        QVERIFY(text.contains("<p>Serial number: " + QString(255, 'S') + "</p>"));
        QVERIFY(text.contains("<p>Roller count: 12345</p><p>History count: Not supported</p>"));
        QVERIFY(text.endsWith("<p>Initial startup time: 2026-01-02</p>"));
    }

    void saveBoxStripsBlanksAndRefusesTakenNames()
    {
        int proposals = 0;
        // Returns its prefix followed by a fixed suffix, so the edit's text shows which prefix the
        // box last asked with.
        const auto propose = [&proposals](const QString& prefix) {
            ++proposals;
            return prefix + "Resolution(300)";
        };
        // The taken names are "Default" and "Scheme"; "Scheme" is also the name of the scheme
        // being saved.
        SaveSchemeBox box("Scheme", propose, {"Default", "Scheme"});
        auto* edit = box.findChild<QLineEdit*>("renameEdit");
        // The box opens on overwrite, with the rename edit hidden and already filled by propose
        // with an empty prefix, giving "Resolution(300)".
        QVERIFY(edit->isHidden());
        QCOMPARE(edit->text(), QString("Resolution(300)"));

        ModalAnswerer answerer;
        box.findChild<QRadioButton*>("addNewButton")->click();
        QVERIFY(!edit->isHidden());
        // Every blank is stripped, so " Sche me " becomes "Scheme", a taken name.
        edit->setText(" Sche me ");
        box.findChild<QPushButton*>("okButton")->click();
        // A refused name leaves the dialog open, result 0, and shows one "tips" box naming the
        // stripped name.
        QCOMPARE(box.result(), 0);
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().first().title, QString("tips"));
        QCOMPARE(answerer.seenBoxes().first().text, QString("scheme name: Scheme already exists"));
        QCOMPARE(box.name(), QString("Scheme"));
        // After a refusal the box asks propose again with the refused name as prefix, so the edit
        // now reads "SchemeResolution(300)".
        QCOMPARE(edit->text(), QString("SchemeResolution(300)"));

        edit->setText("Default");
        box.findChild<QPushButton*>("okButton")->click();
        // The second refusal is the newest box seen, hence last().
        QCOMPARE(answerer.seenBoxes().last().text, QString("scheme name: Default already exists"));
        QCOMPARE(edit->text(), QString("DefaultResolution(300)"));

        // A tab counts as a blank too: " my\tscheme " is taken as "myscheme".
        edit->setText(" my\tscheme ");
        box.findChild<QPushButton*>("okButton")->click();
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QCOMPARE(box.choice(), SaveSchemeBox::Choice::AddNew);
        QCOMPARE(box.name(), QString("myscheme"));
    }

    void saveBoxRefusesAnEmptyNameUnderEitherChoice()
    {
        // Returns its prefix unchanged, so the rename edit starts empty.
        const auto propose = [](const QString& prefix) { return prefix; };
        SaveSchemeBox box("Scheme A", propose, {});
        ModalAnswerer answerer;
        // The box starts on overwrite, yet the empty name is still refused and nothing is chosen.
        box.findChild<QPushButton*>("okButton")->click();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().first().title, QString("tips"));
        QCOMPARE(answerer.seenBoxes().first().text, QString("scheme name cannot be empty"));
        QCOMPARE(box.choice(), SaveSchemeBox::Choice::NotSaved);

        // Under overwrite the hidden rename edit's text still becomes the saved name.
        box.findChild<QLineEdit*>("renameEdit")->setText("kept");
        box.findChild<QPushButton*>("okButton")->click();
        QCOMPARE(box.choice(), SaveSchemeBox::Choice::Overwrite);
        QCOMPARE(box.name(), QString("kept"));
    }

    // The form's texts and those the box sets itself are translated in
    // contexts of their own; both reach the box.
    void saveBoxSpeaksSimplifiedChinese()
    {
        QTranslator translator;
        // The library path comes from translationForCodePage for simplified Chinese; the test
        // fails if it cannot be loaded.
        QVERIFY(translator.load(translationForCodePage(LANG_CODE_PAGE_SIMPLIFIED_CHINESE).library));
        // Installed before the box is built so each text is translated when the box sets it.
        QCoreApplication::installTranslator(&translator);
        const SaveSchemeBox box("Scheme A", [](const QString& prefix) { return prefix; }, {});
        const QStringList texts{box.windowTitle(),
                                box.findChild<QLabel*>("promptLabel")->text(),
                                box.findChild<QRadioButton*>("overwriteButton")->text(),
                                box.findChild<QRadioButton*>("addNewButton")->text(),
                                box.findChild<QLabel*>("renameLabel")->text(),
                                box.findChild<QPushButton*>("okButton")->text()};
        // Removed once the texts are read so later tests see untranslated strings.
        QCoreApplication::removeTranslator(&translator);
        // The prompt and the overwrite text carry the scheme name "Scheme A" inside the translated
        // sentence.
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("保存配置"),
                              QStringLiteral("请选择是否覆盖原配置：Scheme A，或者新增配置"),
                              QStringLiteral("覆盖原配置：Scheme A"), QStringLiteral("新增配置"),
                              QStringLiteral("重命名："), QStringLiteral("确定")}));
    }

    void closingTheSaveBoxSavesNothing()
    {
        const auto propose = [](const QString& prefix) { return prefix + "x"; };
        SaveSchemeBox box("Scheme A", propose, {});
        // Add-new is chosen before closing to show that closing ignores the choice in the form.
        box.findChild<QRadioButton*>("addNewButton")->click();
        box.show();
        // Shown and exposed so close() acts on a visible window; closing a QDialog rejects it.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.close();
        QCOMPARE(box.result(), int(QDialog::Rejected));
        QCOMPARE(box.choice(), SaveSchemeBox::Choice::NotSaved);
    }

    void legacyDefaultsReachTheControlsAreaAndCurve()
    {
        // Two bytes differ from identity so a stored curve can be told apart from the default one.
        ToneCurveBlock stored = tone_curve_block::identity();
        stored[1] = 0x42;
        stored[500] = 7;
        // Keys exist for some options only; cutLeftvalue and cutBottomvalue feed sides of the
        // area.
        writeDefaultIni("[default]\n"
                        "duplex=1\n"
                        "resolution=300\n"
                        "brightness=12.5\n"
                        "paper=A5\n"
                        "is-custom-gamma=1\n"
                        "cutLeftvalue=10.5\n"
                        "cutBottomvalue=200\n"
                        "curves=" +
                        curvesBase64(stored) + "\n");

        QCheckBox duplex;
        QSlider resolutionSlider;
        // Ranges are widened because the default ranges would clamp the stored values.
        resolutionSlider.setRange(0, 1000);
        QSpinBox resolutionSpin;
        resolutionSpin.setRange(0, 1000);
        QSlider brightnessSlider;
        // The slider's range is a hundred times the spin box's, matching the scaling checked
        // below.
        brightnessSlider.setRange(-10000, 10000);
        QDoubleSpinBox brightnessSpin;
        brightnessSpin.setRange(-100, 100);
        QComboBox paper;
        paper.addItems({"A4", "A5"});
        QLineEdit note;
        QCheckBox gamma;
        QPushButton gammaButton;
        // Starts disabled so the check below shows that is-custom-gamma=1 enables it.
        gammaButton.setEnabled(false);
        QCheckBox untouched;
        // Checked, and the store has no "no-key" key, so it must stay checked.
        untouched.setChecked(true);

        // Each entry pairs an option with its controls and, for strings, the device's text; the
        // sliders made with new are children of gammaButton and are destroyed with it.
        const std::vector<OptionControls> options = {
            {optionNamed("duplex", SANE_TYPE_BOOL), {&duplex}, {}},
            {optionNamed("resolution", SANE_TYPE_INT), {&resolutionSlider, &resolutionSpin}, {}},
            {optionNamed("brightness", SANE_TYPE_FIXED), {&brightnessSlider, &brightnessSpin}, {}},
            {optionNamed("paper", SANE_TYPE_STRING), {&paper}, {}},
            {optionNamed("note", SANE_TYPE_STRING), {&note}, "from the device"},
            {optionNamed("is-custom-gamma", SANE_TYPE_BOOL), {&gamma}, {}},
            {optionNamed("no-key", SANE_TYPE_BOOL), {&untouched}, {}},
            {optionNamed("tl-x", SANE_TYPE_FIXED), {}, {}},
            {optionNamed("br-y", SANE_TYPE_FIXED), {new QSlider(&gammaButton)}, {}},
            {optionNamed("tl-y", SANE_TYPE_FIXED), {new QSlider(&gammaButton)}, {}},
        };
        // Index 3 is the side that br-y loads into; the other sides must stay.
        ScanAreaMM area = {0, 0, 210, 297};
        ToneCurveBlock block = tone_curve_block::identity();
        // true lets the stored values be applied; the third argument gives the area, the curve
        // block and the button that custom gamma enables.
        loadLegacyDefaults(options, true, {&area, &block, &gammaButton});

        QVERIFY(duplex.isChecked());
        QCOMPARE(resolutionSlider.value(), 300);
        QCOMPARE(resolutionSpin.value(), 300);
        // The slider holds the value times 100: 12.5 becomes 1250.
        QCOMPARE(brightnessSlider.value(), 1250);
        QCOMPARE(brightnessSpin.value(), 12.5);
        QCOMPARE(paper.currentText(), QString("A5"));
        // "note" has no key, so its line edit takes the device's text from its entry.
        QCOMPARE(note.text(), QString("from the device"));
        QVERIFY(gamma.isChecked());
        QVERIFY(gammaButton.isEnabled());
        QVERIFY(untouched.isChecked());
        // tl-x has no controls: its side stays; br-y is loaded, tl-y has no key.
        QCOMPARE(area, (ScanAreaMM{0, 0, 210, 200}));
        // The block read from curves must equal the stored one byte for byte.
        QVERIFY(block == stored);
    }

    void legacyDefaultsWaitForTheFirstItem()
    {
        // Both resolution and the bottom side have keys, so a control left unchanged shows nothing
        // was applied.
        writeDefaultIni("[default]\nresolution=300\ncutBottomvalue=200\n");
        QSpinBox resolution;
        resolution.setRange(0, 1000);
        resolution.setValue(150);
        QLineEdit note;
        QSlider bottom;
        const std::vector<OptionControls> options = {
            {optionNamed("resolution", SANE_TYPE_INT), {&resolution}, {}},
            {optionNamed("note", SANE_TYPE_STRING), {&note}, "device text"},
            {optionNamed("br-y", SANE_TYPE_FIXED), {&bottom}, {}},
        };
        ScanAreaMM area = {0, 0, 210, 297};
        // With false, the stored resolution and bottom are not applied and no curve or button is
        // given; the string still shows the device's text.
        loadLegacyDefaults(options, false, {&area, nullptr, nullptr});
        QCOMPARE(resolution.value(), 150);
        QCOMPARE(note.text(), QString("device text"));
        QCOMPARE(area[3], 297.0);
    }

    void curvesOfAnotherLengthAreIgnored_data()
    {
        // Each row is base64 of a length the reader must refuse: 0, 1311 and 1313 bytes.
        QTest::addColumn<QByteArray>("curves");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("short") << QByteArray(1311, 'x').toBase64();
        QTest::newRow("long") << QByteArray(1313, 'x').toBase64();
    }

    void curvesOfAnotherLengthAreIgnored()
    {
        QFETCH(QByteArray, curves);
        writeDefaultIni("[default]\ncurves=" + curves + "\n");
        ToneCurveBlock block = tone_curve_block::identity();
        // The read reports failure and leaves the block as identity.
        QVERIFY(!readLegacyToneCurve(block));
        QVERIFY(block == tone_curve_block::identity());
    }

    void missingStoreChangesNothing()
    {
        ToneCurveBlock block = tone_curve_block::identity();
        // No store exists, as cleanup removed it, so reading and backing up both report false.
        QVERIFY(!readLegacyToneCurve(block));
        QVERIFY(!backupDefaultIni());
    }

    void backupCopiesTheStore()
    {
        writeDefaultIni("[default]\nresolution=300\n");
        // The backup sits beside default.ini in the config directory.
        const QString backup = QString::fromStdString(configDirectory()) + "olddefault.ini";
        QVERIFY(backupDefaultIni());
        QFile copy(backup);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("[default]\nresolution=300\n"));
        // Removed here because cleanup removes only default.ini.
        QFile::remove(backup);
    }
};

QTEST_MAIN(SettingsBoxesTest)
#include "tst_settings_boxes.moc"
