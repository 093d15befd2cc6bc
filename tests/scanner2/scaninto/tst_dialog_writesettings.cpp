// The output-quality dialog: rows by format, the slider and spin box kept
// together, the TIFF quality enabled only for JPEG compression, OK writing
// all four settings and Cancel none; hand-edited values shown clamped.
#include "dialog_writesettings.h"
#include "profile_fixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

namespace {

// Finds a widget by object name; findChild gives null when none matches, so a renamed widget fails
// at its first use.
template <typename T> T* child(QDialog& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

// Clicks the given standard button of the dialog's button box, which takes the same path as a
// user's click.
void press(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

} // namespace

class TestDialogWriteSettings : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts from the reset profile instead of
    // whatever the previous OK wrote.
    void init() { profile_fixture::reset(); }

    void tiffWithDefaults();
    void otherFormatsRewriteTheStoredValues();
    void sliderAndSpinBoxMoveTogether();
    void handEditedValuesAreClamped();
    void cancelWritesNothing();
};

void TestDialogWriteSettings::tiffWithDefaults()
{
    // Format 6 shows the TIFF rows, and with a reset profile the dialog shows its defaults.
    Dialog_WriteSettings dialog(6, nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("Write Settings"));
    QVERIFY(child<QComboBox>(dialog, "cbox_tif_bw")->isVisible());
    QVERIFY(!child<QSlider>(dialog, "slider_jpg_quality")->isVisible());
    QCOMPARE(child<QComboBox>(dialog, "cbox_tif_bw")->currentText(), QString("LZW"));
    QCOMPARE(child<QComboBox>(dialog, "cbox_tif_color")->currentText(), QString("LZW"));
    QSpinBox* tiffQuality = child<QSpinBox>(dialog, "spin_tif_quality");
    QCOMPARE(tiffQuality->value(), 80);
    QVERIFY(!tiffQuality->isEnabled());
    // Index 2 of the colour compression list enables the TIFF quality box, which LZW left
    // disabled.
    child<QComboBox>(dialog, "cbox_tif_color")->setCurrentIndex(2);
    QVERIFY(tiffQuality->isEnabled());
    tiffQuality->setValue(65);
    child<QComboBox>(dialog, "cbox_tif_bw")->setCurrentIndex(2);
    // All four keys are written, so jpegQuality keeps its default 80 even though the JPEG row is
    // hidden for TIFF.
    press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(profile_fixture::text(),
             QString("[saveParam]\njpegQuality=80\ntiffCompBW=2\ntiffCompClr=2\ntiffQuality=65\n"));
}

void TestDialogWriteSettings::otherFormatsRewriteTheStoredValues()
{
    struct Row
    {
        int format;
        bool jpeg;
    };
    // Formats 0, 7 and 8 show the JPEG slider and spin box; 1, 2 and 9 show neither, and no format
    // here shows the TIFF rows.
    const Row rows[] = {{2, false}, {0, true}, {7, true}, {8, true}, {9, false}, {1, false}};
    const QString stored =
        "[saveParam]\njpegQuality=42\ntiffCompBW=0\ntiffCompClr=2\ntiffQuality=17\n";
    for (const Row& row : rows) {
        // The profile is written again for each row because each OK rewrites it; OK must give back
        // the stored text unchanged.
        profile_fixture::write(stored);
        Dialog_WriteSettings dialog(row.format, nullptr);
        dialog.show();
        QVERIFY(!child<QComboBox>(dialog, "cbox_tif_color")->isVisible());
        QCOMPARE(child<QSlider>(dialog, "slider_jpg_quality")->isVisible(), row.jpeg);
        QCOMPARE(child<QSpinBox>(dialog, "spin_jpg_quality")->isVisible(), row.jpeg);
        press(dialog, QDialogButtonBox::Ok);
        QCOMPARE(profile_fixture::text(), stored);
    }
}

void TestDialogWriteSettings::sliderAndSpinBoxMoveTogether()
{
    Dialog_WriteSettings dialog(0, nullptr);
    dialog.show();
    QSlider* slider = child<QSlider>(dialog, "slider_jpg_quality");
    QSpinBox* spin = child<QSpinBox>(dialog, "spin_jpg_quality");
    // The slider takes keys only while it has focus; End moves it to its maximum, 100.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(spin->value(), 100);
    spin->setValue(25);
    QCOMPARE(slider->value(), 25);
    press(dialog, QDialogButtonBox::Ok);
    QVERIFY(profile_fixture::text().contains("jpegQuality=25\n"));
}

void TestDialogWriteSettings::handEditedValuesAreClamped()
{
    // Each value is out of range: 150 is above 100, 5 and -1 fall outside the compression list,
    // and -20 is below 0.
    profile_fixture::write(
        "[saveParam]\njpegQuality=150\ntiffCompBW=5\ntiffCompClr=-1\ntiffQuality=-20\n");
    Dialog_WriteSettings dialog(6, nullptr);
    // These are read before show, so the clamping happens in the constructor; both bad compression
    // indexes fall back to index 0, None.
    QCOMPARE(child<QSpinBox>(dialog, "spin_jpg_quality")->value(), 100);
    QCOMPARE(child<QSlider>(dialog, "slider_jpg_quality")->value(), 100);
    QCOMPARE(child<QComboBox>(dialog, "cbox_tif_bw")->currentText(), QString("None"));
    QCOMPARE(child<QComboBox>(dialog, "cbox_tif_color")->currentText(), QString("None"));
    QCOMPARE(child<QSpinBox>(dialog, "spin_tif_quality")->value(), 0);
    dialog.show();
    // OK writes back the clamped values, not the hand-edited ones.
    press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(profile_fixture::text(),
             QString("[saveParam]\njpegQuality=100\ntiffCompBW=0\ntiffCompClr=0\ntiffQuality=0\n"));
}

void TestDialogWriteSettings::cancelWritesNothing()
{
    Dialog_WriteSettings dialog(0, nullptr);
    dialog.show();
    child<QSlider>(dialog, "slider_jpg_quality")->setValue(10);
    // Cancel after a change must leave no profile file at all.
    press(dialog, QDialogButtonBox::Cancel);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(profile_fixture::configFile()));
}

// Makes main for this class; the moc include is needed because the Q_OBJECT class is declared in
// this file.
QTEST_MAIN(TestDialogWriteSettings)
#include "tst_dialog_writesettings.moc"
