// The tone-curve dialog offscreen: modes, presets, the coordinate fields,
// the tables it hands back, and the round trip through the device's block.
#include "tools/setpicclrtool.h"
#include "tools/tone_curve_canvas.h"
#include "tools/tone_curve_session.h"

#include "canvas_geometry.h"
#include "debug_output_recorder.h"
#include "mouse_input.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include <array>
#include <cstring>

using namespace nytwainui;

using canvas_geometry::pointerAt;

namespace {

// Finds the preset combo box by object name; if no child has that name the result is null, and
// every caller dereferences it directly.
QComboBox* presetBox(setPicClrTool& tool)
{
    return tool.findChild<QComboBox*>("comboBox");
}

// Channel combo box: the tests treat index 1 as the grey channel, which is the only one enabled in
// grey mode and the one disabled in colour mode.
QComboBox* channelBox(setPicClrTool& tool)
{
    return tool.findChild<QComboBox*>("colorSetCmb");
}

Widget* canvasOf(setPicClrTool& tool)
{
    return tool.findChild<Widget*>("widget");
}

// The qobject_cast relies on the combo keeping Qt's default QStandardItemModel; any other model
// gives null here and the next line crashes.
bool itemEnabled(QComboBox* box, int index)
{
    const auto* model = qobject_cast<QStandardItemModel*>(box->model());
    return model->item(index)->isEnabled();
}

// Reads four 256-entry tables into one buffer: bytes 0–255, 256–511, 512–767 and 768–1023 are the
// offsets the tests index. The buffer starts zeroed.
std::array<unsigned char, 1024> rgbTables(setPicClrTool& tool)
{
    std::array<unsigned char, 1024> tables{};
    tool.getRGBTable(tables.data(), tables.size());
    return tables;
}

// Waits until the window is exposed so synthetic mouse events hit real geometry. A failing QVERIFY
// returns only from this helper, so the caller keeps running.
void showAndWait(QWidget& widget)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

} // namespace

// In these tests a constructor argument of 0 gives colour mode and 1 gives grey mode, and
// getRgbAndColorType reports {preset index, channel index}.
class ToneCurveDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Building the dialog and moving its keys in and out print nothing.
    void keysTravelWithoutDebugOutput()
    {
        // The dialog lives in an inner block, so its destructor runs before lines() is read and
        // its output is checked too.
        DebugOutputRecorder output;
        {
            setPicClrTool tool(3);
            const QList<QPoint> keys{{0, 0}, {128, 160}, {255, 255}};
            tool.setRgbKeyPoint(keys);
            tool.getRgbKeyPoint();
            tool.setRgbAndColorType(1, 0);
        }
        QCOMPARE(output.lines(), QStringList());
    }

    void greyModeOffersOnlyTheGreyChannel()
    {
        setPicClrTool tool(1);
        // Grey mode selects channel 1 at once and disables every other channel; preset 2 is off
        // there while preset 4 stays available.
        QCOMPARE(channelBox(tool)->currentIndex(), 1);
        for (int channel : {0, 2, 3, 4})
            QVERIFY(!itemEnabled(channelBox(tool), channel));
        QVERIFY(!itemEnabled(presetBox(tool), 2));
        QVERIFY(itemEnabled(presetBox(tool), 4));

        // In grey mode a preset it does not offer falls back to 0, and the channel is always
        // forced to 1: (2, 3) reads back {0, 1}, while (3, 4) keeps preset 3 and gives {3, 1}.
        tool.setRgbAndColorType(2, 3);
        QCOMPARE(tool.getRgbAndColorType(), (QVector<int>{0, 1}));
        tool.setRgbAndColorType(3, 4);
        QCOMPARE(tool.getRgbAndColorType(), (QVector<int>{3, 1}));
    }

    void colourModePresetsAndChannels_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QVector<int>>("expected");
        QTest::addColumn<QList<QPoint>>("rgbKeys");
        const QList<QPoint> identity = {QPoint(0, 0), QPoint(255, 255)};
        // The grey channel is disabled in colour mode, so it reads back as 0. Preset 4 appends its
        // third key after the two end keys instead of sorting it between them.
        QTest::newRow("brighter, grey channel ignored")
            << 4 << 1 << QVector<int>{4, 0}
            << QList<QPoint>{QPoint(0, 0), QPoint(255, 255), QPoint(103, 125)};
        QTest::newRow("negative on blue")
            << 1 << 3 << QVector<int>{1, 3} << QList<QPoint>{QPoint(0, 255), QPoint(255, 0)};
        // An index past the presets reads back as 0 with identity keys, while channel 4 is kept.
        QTest::newRow("preset out of range") << 7 << 4 << QVector<int>{0, 4} << identity;
    }

    void colourModePresetsAndChannels()
    {
        QFETCH(int, preset);
        QFETCH(int, channel);
        QFETCH(QVector<int>, expected);
        QFETCH(QList<QPoint>, rgbKeys);
        setPicClrTool tool(0);
        QVERIFY(!itemEnabled(channelBox(tool), 1));
        tool.setRgbAndColorType(preset, channel);
        QCOMPARE(tool.getRgbAndColorType(), expected);
        QCOMPARE(tool.getRgbKeyPoint(), rgbKeys);
    }

    // Accepting with preset 1 inverts only the first table, so entry 0 holds 255. The other three
    // tables stay identity.
    void presetTablesAsAccepted()
    {
        setPicClrTool tool(0);
        presetBox(tool)->setCurrentIndex(1);
        tool.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(tool.result(), int(QDialog::Accepted));
        const auto tables = rgbTables(tool);
        for (int x = 0; x < 256; ++x) {
            QCOMPARE(int(tables[x]), 255 - x);
            QCOMPARE(int(tables[256 + x]), x);
            QCOMPARE(int(tables[512 + x]), x);
            QCOMPARE(int(tables[768 + x]), x);
        }

        // Changing the combo after the dialog was accepted still changes the tables. With preset 2
        // the first table is identity, and the second falls from 255 at 0 through 213 at 64 to 0
        // at 185.
        presetBox(tool)->setCurrentIndex(2);
        const auto negative = rgbTables(tool);
        QCOMPARE(int(negative[256 + 0]), 255);
        QCOMPARE(int(negative[256 + 64]), 213);
        QCOMPARE(int(negative[256 + 185]), 0);
        QCOMPARE(int(negative[512 + 64]), 159);
        QCOMPARE(int(negative[768 + 64]), 114);
        QCOMPARE(int(negative[64]), 64);
    }

    void cancelLeavesIdentityTables()
    {
        // Preset 3 is chosen but the dialog is cancelled; all four tables must still read as
        // identity, so byte i holds i % 256.
        setPicClrTool tool(0);
        presetBox(tool)->setCurrentIndex(3);
        tool.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(tool.result(), int(QDialog::Rejected));
        const auto tables = rgbTables(tool);
        for (int i = 0; i < 1024; ++i)
            QCOMPARE(int(tables[i]), i % 256);
    }

    void wrongTableLengthsThrowAndWriteNothing()
    {
        setPicClrTool tool(1);
        std::array<unsigned char, 1024> buffer{};
        buffer.fill(0xAB);
        // If nothing is thrown, message stays null and QString of null is empty, so the compare
        // fails instead of crashing.
        const char* message = nullptr;
        try {
            tool.getGrayTable(buffer.data(), 255);
        } catch (const char* text) {
            message = text;
        }
        QCOMPARE(QString(message), QString("length is not 256."));
        message = nullptr;
        try {
            tool.getRGBTable(buffer.data(), 256);
        } catch (const char* text) {
            message = text;
        }
        QCOMPARE(QString(message), QString("length is not 1024."));
        // Every byte still 0xAB shows that both lengths are checked before anything is written.
        QVERIFY(
            std::all_of(buffer.begin(), buffer.end(), [](unsigned char b) { return b == 0xAB; }));
    }

    void firstDragAfterAPresetResetsTheCurves()
    {
        setPicClrTool tool(0);
        tool.resize(400, 500);
        showAndWait(tool);
        presetBox(tool)->setCurrentIndex(3);
        Widget* canvas = canvasOf(tool);
        // Output level of the preset curve at input 180, so the press lands on the curve itself.
        const int on = canvas->getRgbALLPoint()[180];
        mouse_input::press(canvas, pointerAt(canvas, 180, on));
        mouse_input::move(canvas, pointerAt(canvas, 182, on + 20), Qt::LeftButton);
        mouse_input::release(canvas, pointerAt(canvas, 182, on + 20));
        // The first drag after a preset drops the combo back to 0 and resets to the two identity
        // end keys. The dragged key does not survive, and level 128 maps to 128 again.
        QCOMPARE(presetBox(tool)->currentIndex(), 0);
        QCOMPARE(tool.getRgbKeyPoint(), (QList<QPoint>{QPoint(0, 0), QPoint(255, 255)}));
        QCOMPARE(tool.getRgbALLPoint()[128], 128);
    }

    void coordinateFieldsFollowAndEditTheSelectedKey()
    {
        setPicClrTool tool(0);
        tool.resize(400, 500);
        showAndWait(tool);
        auto* input = tool.findChild<QLineEdit*>("inputEdt");
        auto* output = tool.findChild<QLineEdit*>("outputEdt");
        QVERIFY(!input->isEnabled());

        Widget* canvas = canvasOf(tool);
        // Hovering only reports the pointer position (30, 200) in the fields; they stay disabled.
        mouse_input::move(canvas, pointerAt(canvas, 30, 200));
        QCOMPARE(input->text(), QString("30"));
        QCOMPARE(output->text(), QString("200"));
        QVERIFY(!input->isEnabled());

        // A click at (100, 100) creates a key, selects it and enables editing. The new key is the
        // last one in getRgbKeyPoint.
        mouse_input::press(canvas, pointerAt(canvas, 100, 100));
        mouse_input::release(canvas, pointerAt(canvas, 100, 100));
        QVERIFY(input->isEnabled());
        QCOMPARE(input->text(), QString("100"));

        output->selectAll();
        QTest::keyClicks(output, "40");
        QCOMPARE(tool.getRgbKeyPoint().last(), QPoint(100, 40));

        // 300 is no input level: the key stops at the 30 typed on the way.
        input->selectAll();
        // keyClicks types one character at a time, so the field passes through 3 and 30 before the
        // 300 is refused.
        QTest::keyClicks(input, "300");
        QCOMPARE(tool.getRgbKeyPoint().last(), QPoint(30, 40));
        // A neighbour's x is refused and the key stays.
        input->setText("255");
        QCOMPARE(tool.getRgbKeyPoint().last(), QPoint(30, 40));
        QCOMPARE(presetBox(tool)->currentIndex(), 0);
    }

    void blockRoundTripChangesOnlyItsMode()
    {
        ToneCurveBlock block = tone_curve_block::identity();
        block[0] = 0x5A;

        // An untouched block hands over no keys: the tool keeps identity.
        {
            setPicClrTool tool(0);
            // Loading an identity block in colour mode (flag false) gives back only the two end
            // keys.
            tone_curve_session::load(tool, block, false);
            QCOMPARE(tool.getRgbKeyPoint(), (QList<QPoint>{QPoint(0, 0), QPoint(255, 255)}));
        }

        setPicClrTool grey(1);
        tone_curve_session::load(grey, block, true);
        // The keys are given unsorted with 128 last, and the reload below keeps this order.
        grey.setGrayKeyPoint({QPoint(10, 30), QPoint(240, 200), QPoint(128, 90)});
        tone_curve_session::store(grey, block, true);
        // The grey store leaves byte 0 alone and rewrites byte 1. Byte 4 then reads as the three
        // grey keys, while byte 5 stays 0.
        QCOMPARE(int(block[0]), 0x5A);
        QCOMPARE(int(block[1]), 0x10);
        QCOMPARE(int(block[4]), 3);
        QCOMPARE(int(block[5]), 0);

        setPicClrTool again(1);
        tone_curve_session::load(again, block, true);
        // The end keys come back exact, but the third key's y may be off by one level after the
        // round trip.
        const QList<QPoint> keys = again.getGrayKeyTable();
        QCOMPARE(keys.size(), 3);
        QCOMPARE(keys[0], QPoint(10, 30));
        QCOMPARE(keys[1], QPoint(240, 200));
        QCOMPARE(keys[2].x(), 128);
        QVERIFY(std::abs(keys[2].y() - 90) <= 1);
        // Colour curves stay the identity.
        QCOMPARE(int(block[288 + 7]), 7);
        QCOMPARE(int(block[1056 + 7]), 7);

        setPicClrTool colour(0);
        colour.setRgbAndColorType(2, 4);
        tone_curve_session::store(colour, block, false);
        // A colour store writes a different byte 1 than the grey store did. Bytes 5 to 8 each hold
        // at least 2, as a key count per colour curve would.
        QCOMPARE(int(block[1]), 0x42);
        for (int count = 5; count <= 8; ++count)
            QVERIFY(block[count] >= 2);
        setPicClrTool reopened(0);
        tone_curve_session::load(reopened, block, false);
        // Reloading restores the preset, the channel and preset 2's red keys, again in stored
        // order.
        QCOMPARE(reopened.getRgbAndColorType(), (QVector<int>{2, 4}));
        QCOMPARE(reopened.getRedKeyPoint(),
                 (QList<QPoint>{QPoint(33, 255), QPoint(185, 0), QPoint(119, 127)}));
    }
};

// Runs each private slot in declaration order, feeding each test from its _data slot first.
QTEST_MAIN(ToneCurveDialogTest)
#include "tst_tone_curve_dialog.moc"
