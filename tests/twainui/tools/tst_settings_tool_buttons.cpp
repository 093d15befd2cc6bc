// The scan-area, tone-curve and about buttons of the settings dialog on the
// simulated scanner: what reaches the device when a tool is accepted, and
// what stays when it is cancelled.
#include "tools/cutpapertool.h"
#include "tools/setpicclrtool.h"

#include "scheme/scheme_apply.h"
#include "settings_fixture.h"

#include "modal_answerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <array>

namespace {

// Returns the first push button whose text equals text, or nullptr; the tests click the result
// directly, so the title must exist on the dialog.
QPushButton* buttonTitled(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Clicks only when unchecked so the box ends checked whatever its start; a click rather than
// setChecked lets the dialog react as to a user.
void switchOn(ny_settingdialog* dialog, SimulatedScanner& scanner, const char* option)
{
    auto* box = controlOf<QCheckBox>(dialog, scanner, option);
    QVERIFY(box != nullptr);
    if (!box->isChecked())
        box->click();
}

// Reads the whole gamma table from the simulated device with a get action on OPT_ID_GAMMA_TABLE.
std::array<unsigned char, GAMMA_TABLE_SIZE> toneCurveOf(SimulatedScanner& scanner)
{
    std::array<unsigned char, GAMMA_TABLE_SIZE> block{};
    scanner.api()->control_option(scanner.handle(), OPT_ID_GAMMA_TABLE, SANE_ACTION_GET_VALUE,
                                  block.data(), nullptr);
    return block;
}

} // namespace

class SettingsToolButtonsTest : public QObject
{
    Q_OBJECT

private slots:
    void acceptedAreaIsSetInFixedPointWithTheUnit()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        switchOn(dialog, scanner, "is-custom-area");
        // Cleared after the switch so sets() holds only the writes made when the tool is accepted.
        scanner.clearLog();

        ModalAnswerer answerer;
        answerer.setHandler([](QWidget* modal) {
            auto* tool = qobject_cast<CutPaperTool*>(modal);
            // QRectF takes x, y, width and height, so the corners are (10, 20) and (100, 200) mm.
            QRectF area(10, 20, 90, 180);
            tool->setCutRectMM(area);
            tool->findChild<QComboBox*>("comboBox_2")->setCurrentIndex(1);
            tool->accept();
        });
        buttonTitled(dialog, "regional crop")->click();

        // SANE fixed point is the value times 65536: 10 mm becomes 655360 and 200 mm becomes
        // 13107200.
        QCOMPARE(scanner.word("tl-x"), 655360);
        QCOMPARE(scanner.word("tl-y"), 1310720);
        QCOMPARE(scanner.word("br-x"), 6553600);
        QCOMPARE(scanner.word("br-y"), 13107200);
        // One write per corner, in this order, and nothing else.
        QCOMPARE(scanner.sets(), (QStringList{"SET tl-x", "SET tl-y", "SET br-x", "SET br-y"}));
        // The unit becomes the index chosen in comboBox_2.
        QCOMPARE(m_customCutAreaUnit.load(), 1);
    }

    void cancelledAreaChangesNothing()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        switchOn(dialog, scanner, "is-custom-area");
        scanner.clearLog();
        // Set to a value the cancelled tool must not overwrite, so any change would show.
        m_customCutAreaUnit = 2;

        ModalAnswerer answerer;
        // The tool is rejected at once, as a cancel would.
        answerer.setHandler([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        buttonTitled(dialog, "regional crop")->click();
        QVERIFY(scanner.sets().isEmpty());
        QCOMPARE(m_customCutAreaUnit.load(), 2);
    }

    void acceptedColourCurveReachesTheDevice()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        switchOn(dialog, scanner, "is-custom-gamma");
        // Taken before the tool opens so the grey part can be compared afterwards.
        const auto before = toneCurveOf(scanner);

        ModalAnswerer answerer;
        answerer.setHandler([](QWidget* modal) {
            auto* tool = qobject_cast<setPicClrTool*>(modal);
            // The colour selector opens on its first entry.
            QCOMPARE(tool->findChild<QComboBox*>("colorSetCmb")->currentIndex(), 0);
            tool->findChild<QComboBox*>("comboBox")->setCurrentIndex(1);
            tool->accept();
        });
        buttonTitled(dialog, "custom tone curve")->click();

        const auto after = toneCurveOf(scanner);
        // After index 1 is chosen in comboBox, the bytes from 288 must form a falling ramp and
        // those from 544 a rising one.
        QCOMPARE(int(after[1]), 0x01);
        QCOMPARE(int(after[5]), 2);
        for (int x = 0; x < 256; ++x) {
            QCOMPARE(int(after[288 + x]), 255 - x);
            QCOMPARE(int(after[544 + x]), x);
        }
        // The grey curve is left as it was.
        for (int i = 32; i < 288; ++i)
            QCOMPARE(after[i], before[i]);
    }

    void aboutBoxShowsTheDevicesInformation()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        ModalAnswerer answerer;
        dialog->findChild<QPushButton*>("pushButton_about")->click();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        const ModalAnswerer::SeenBox box = answerer.seenBoxes().first();
        QVERIFY(box.title.startsWith("about "));
        QVERIFY(box.text.contains("<p>Serial number: SIM600A0001</p>"));
        // The simulated scanner answers every field, so no "Not supported" appears.
        QVERIFY(!box.text.contains("Not supported"));
    }
};

QTEST_MAIN(SettingsToolButtonsTest)
#include "tst_settings_tool_buttons.moc"
