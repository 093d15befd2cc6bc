// The dialogs of the page image operations, driven as an operator does:
// the information tree, the batch-rotation choice and its run on real
// files, the brightness/contrast/gamma panel and dialog, and the auto-crop
// options with their example pictures; with what they keep in config.ini
// and how they read in three languages.
#include "dialog_imageinfo.h"
#include "dialog_imgproc_adjust.h"
#include "dialog_imgproc_autocrop.h"
#include "dialog_multirotate.h"
#include "dialog_multirotateimagefile.h"
#include "main_window_fixture.h"
#include "modal_answerer.h"
#include "nyimgview.h"
#include "page_fixture.h"
#include "profile_fixture.h"
#include "save_fixture.h"
#include "widget_imgproc_base.h"

#include "NyImgFmt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using page_fixture::bytesOf;
using page_fixture::child;
using save_fixture::Image;

namespace {

QPushButton* button(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    // The button of the dialog's button box that has the given standard role.
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

QStringList rowsOf(QTreeWidgetItem* group)
{
    QStringList rows;
    for (int i = 0; i < group->childCount(); ++i) {
        // Each row becomes "key = value", so a single comparison checks both columns.
        rows << group->child(i)->text(0) + QStringLiteral(" = ") + group->child(i)->text(1);
    }
    return rows;
}

// The pixmap a label shows, as an image (null when it shows none).
QImage shownPicture(QLabel* label)
{
    // ReturnByValue gives a null pixmap when the label shows none, and that converts to a null
    // image.
    return label->pixmap(Qt::ReturnByValue).toImage();
}

QImage examplePicture(const char* name)
{
    // The same resource images the dialog shows, so the comparisons are pixel for pixel.
    return QPixmap(QStringLiteral(":images/image_rsc/example/") + QLatin1String(name)).toImage();
}

// The pointer moves over a child of the dialog as the platform reports it:
// the window gets the move and Qt hands it to the widget under the pointer.
void hover(QWidget& dialog, QWidget* over)
{
    // The move goes to the centre of the widget, mapped into the dialog's coordinates.
    // processEvents then delivers it before the test reads the labels.
    QTest::mouseMove(dialog.windowHandle(), over->mapTo(&dialog, over->rect().center()));
    QCoreApplication::processEvents();
}

int grayOf(NyImage image)
{
    NyImagePixel pixel{};
    // The grey pages are uniform, so pixel (0, 0) gives the level of the whole page.
    NyBase_GetImagePixel(image, 0, 0, &pixel);
    return pixel.r;
}

Image grayPage(NyByte level)
{
    // A uniform 32 x 24 grey page of the given level.
    return nytest::paintedImage(32, 24, NYBASE_IMGTYPE_GRAY, [level](NyUInt, NyUInt) {
        return NyImagePixel{level, level, level, 255};
    });
}

} // namespace

class TestImageOpsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void informationTreeShowsBothGroups();
    void informationValuesAreFittedToTheKeys();

    void multiRotateStartsAtNinetyDegreesOnTheCurrentPage();
    void multiRotateTakesTheClickedChoices_data();
    void multiRotateTakesTheClickedChoices();
    void rotationRunTurnsEveryFileAndRefreshesIt();
    void rotationRunStopsAfterTheFileInHand();
    void rotationRunEndsAtAMissingFile();

    void panelCouplesSlidersAndSpinBoxes();
    void adjustOpensWithoutComputing();
    void adjustRecomputesFromTheUnadjustedPage();
    void adjustRestoreDefaultsRecomputesEachChangedValue();
    void adjustApplyToImagePushesTheResult();
    void adjustPreviewShowsOrHidesBothViews();
    void adjustKeepsItsOptionsOnlyThroughOk();

    void autoCropFreshProfile();
    void autoCropHoverShowsExamples();
    void concaveFillHasItsOwnExample();
    void autoCropOkStoresAndCancelDoesNot();
    void autoCropSpinBoxesKeepTheirRanges();

    void textsInThreeLanguages_data();
    void textsInThreeLanguages();

private:
    Translations m_translations;
};

void TestImageOpsDialogs::initTestCase()
{
    // The default translation gives the English texts the other tests compare against.
    // textsInThreeLanguages switches the language and installs the default again at its end.
    QVERIFY(m_translations.install());
}

void TestImageOpsDialogs::init()
{
    // Each test starts from a reset profile, so the adjust and autoCrop sections start empty and
    // no stored option carries over between tests.
    profile_fixture::reset();
}

void TestImageOpsDialogs::informationTreeShowsBothGroups()
{
    const QStringList fileKeys = {"File name",          "File path",          "File size",
                                  "Creation date/time", "Modified date/time", "Accessed date/time"};
    const QStringList fileValues = {"a", "/tmp/a.jpg", "1.00 KB (1,025)", "t1", "t2", "t3"};
    const QStringList imageKeys = {"Format",      "Width", "Height",     "depth",
                                   "Color model", "DPI",   "Print size", "Frame"};
    const QStringList imageValues = {"jpg", "10", "20", "8", "Gray", "300 x 300", "x", "0"};
    Dialog_ImageInfo dialog(fileKeys, fileValues, imageKeys, imageValues, nullptr);
    QCOMPARE(dialog.size(), QSize(600, 400));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    auto* tree = child<QTreeWidget>(dialog, "treeWidget");
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("File"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("Image"));
    QVERIFY(tree->topLevelItem(0)->isExpanded() && tree->topLevelItem(1)->isExpanded());
    QCOMPARE(rowsOf(tree->topLevelItem(0)).size(), 6);
    // The value texts are shown as given; the dialog does not reformat them.
    QCOMPARE(rowsOf(tree->topLevelItem(0)).at(2), QString("File size = 1.00 KB (1,025)"));
    QCOMPARE(rowsOf(tree->topLevelItem(1)).size(), 8);
    QCOMPARE(rowsOf(tree->topLevelItem(1)).at(5), QString("DPI = 300 x 300"));
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(button(dialog, QDialogButtonBox::Ok)->text(), QString("OK"));

    dialog.show();
    // Escape closes the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void TestImageOpsDialogs::informationValuesAreFittedToTheKeys()
{
    const QStringList keys = {"a", "b", "c"};
    // makeList fits the values to the number of keys: one value for three keys is padded with
    // "None", and five values are cut to three.
    QCOMPARE(Dialog_ImageInfo::makeList(keys, {"1"}), QStringList({"1", "None", "None"}));
    QCOMPARE(Dialog_ImageInfo::makeList(keys, {"1", "2", "3", "4", "5"}),
             QStringList({"1", "2", "3"}));
    QCOMPARE(Dialog_ImageInfo::makeList(keys, {"1", "2", "3"}), QStringList({"1", "2", "3"}));

    Dialog_ImageInfo dialog(keys, {"only"}, {}, {}, nullptr);
    auto* tree = child<QTreeWidget>(dialog, "treeWidget");
    QCOMPARE(rowsOf(tree->topLevelItem(0)), QStringList({"a = only", "b = None", "c = None"}));
    // Empty image lists still give the Image group, but with no rows.
    QCOMPARE(tree->topLevelItem(1)->childCount(), 0);
}

void TestImageOpsDialogs::multiRotateStartsAtNinetyDegreesOnTheCurrentPage()
{
    Dialog_MultiRotate dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Batch rotate"));
    QVERIFY(child<QRadioButton>(dialog, "rbtn_clockwise")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "rbtn_currPage")->isChecked());
    QCOMPARE(dialog.m_rotateType, int(RotateType_Clockwise));
    QCOMPARE(dialog.m_pageType, int(PageType_Current));
    // rbtn_evenPage is labelled "All odd pages" and rbtn_oddPage "All even pages". The data rows
    // below are named by label but click by object name.
    QCOMPARE(child<QRadioButton>(dialog, "rbtn_evenPage")->text(), QString("All odd pages"));
    QCOMPARE(child<QRadioButton>(dialog, "rbtn_oddPage")->text(), QString("All even pages"));
    QCOMPARE(button(dialog, QDialogButtonBox::Ok)->text(), QString("OK"));
}

void TestImageOpsDialogs::multiRotateTakesTheClickedChoices_data()
{
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<int>("rotateType");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("pageType");
    // Each row gives the object names of the radios to click and the m_rotateType and m_pageType
    // expected once OK is clicked.
    QTest::newRow("180, selected") << "rbtn_180degree" << 1 << "rbtn_selectedPage" << 1;
    QTest::newRow("-90, odd") << "rbtn_anticlockwise" << 2 << "rbtn_evenPage" << 2;
    QTest::newRow("90, even") << "rbtn_clockwise" << 0 << "rbtn_oddPage" << 3;
    QTest::newRow("90, all") << "rbtn_clockwise" << 0 << "rbtn_allPage" << 4;
}

void TestImageOpsDialogs::multiRotateTakesTheClickedChoices()
{
    QFETCH(QString, rotation);
    QFETCH(int, rotateType);
    QFETCH(QString, pages);
    QFETCH(int, pageType);
    Dialog_MultiRotate dialog(nullptr);
    dialog.show();
    QTest::mouseClick(child<QRadioButton>(dialog, rotation.toLatin1()), Qt::LeftButton);
    QTest::mouseClick(child<QRadioButton>(dialog, pages.toLatin1()), Qt::LeftButton);
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    // OK accepts, and the two members hold the clicked choices.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_rotateType, rotateType);
    QCOMPARE(dialog.m_pageType, pageType);
}

void TestImageOpsDialogs::rotationRunTurnsEveryFileAndRefreshesIt()
{
    QTemporaryDir folder;
    QStringList files;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        files << save_fixture::writePage(folder.filePath(name), 40, 30, NYBASE_IMGTYPE_RGB);
    }
    const QString pdf =
        save_fixture::writeDocument(folder.filePath("five.pdf"), 5, 40, 30, NYBASE_IMGTYPE_GRAY);
    const QByteArray pdfBefore = bytesOf(pdf);
    // The five-page PDF comes second, so the run must skip it and still turn the two files after
    // it.
    const QStringList all = QStringList{files.at(0), pdf, files.at(1), files.at(2)};

    // Message boxes shown during exec are read back through answerer.seenBoxes().
    ModalAnswerer answerer;
    Dialog_MultiRotateImageFile run(all, RotateType_Clockwise, nullptr);
    QSignalSpy refreshed(&run, &Dialog_MultiRotateImageFile::refreshImageFile);
    QList<int> steps;
    connect(child<QProgressBar>(run, "progressBar"), &QProgressBar::valueChanged,
            [&steps](int value) { steps << value; });
    // The maximum counts every listed file, the PDF included.
    QCOMPARE(child<QProgressBar>(run, "progressBar")->maximum(), 4);
    run.exec();

    QCOMPARE(answerer.seenBoxes().size(), 1);
    // The skipped document is named, and the run is no success.
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QString("Files turned: 3 of 4\n"
                     "Not turned, as only files of one page are turned: five.pdf"));
    // The bar steps only for turned files: the skipped PDF does not advance it, so it stops at 3
    // of 4.
    QCOMPARE(steps, QList<int>({1, 2, 3}));
    QStringList refreshedNames;
    for (const QList<QVariant>& arguments : refreshed) {
        refreshedNames << arguments.at(0).toString();
    }
    // A refresh is emitted once for each turned file, in list order, and none for the PDF.
    QCOMPARE(refreshedNames, files);
    for (const QString& file : files) {
        // Each 40 x 30 JPEG now reads 30 x 40, turned a quarter.
        QCOMPARE(save_fixture::identifyFrames(file), QStringList{"30 x 40"});
    }
    // The document is left byte for byte as it was.
    QCOMPARE(bytesOf(pdf), pdfBefore);
}

void TestImageOpsDialogs::rotationRunStopsAfterTheFileInHand()
{
    QTemporaryDir folder;
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        files << save_fixture::writePage(folder.filePath(QStringLiteral("p%1.png").arg(i)), 600,
                                         400, NYBASE_IMGTYPE_RGB);
    }
    ModalAnswerer answerer;
    Dialog_MultiRotateImageFile run(files, RotateType_Anticlockwise, nullptr);
    QSignalSpy refreshed(&run, &Dialog_MultiRotateImageFile::refreshImageFile);
    // The worker sleeps after rewriting p1, so the stop clicked on p1's refresh arrives before p2
    // is taken.
    page_fixture::pauseRunAfter(run, files.at(1));
    auto* stop = child<QPushButton>(run, "pushButton");
    // Stop is clicked when the refresh for the second file arrives.
    connect(&run, &Dialog_MultiRotateImageFile::refreshImageFile, stop,
            [&files, stop](const QString& name) {
                if (name == files.at(1)) {
                    stop->click();
                }
            });
    run.exec();

    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QString("Rotation stopped: 2 of 10 files were handled.\nFiles turned: 2 of 10"));
    QCOMPARE(refreshed.size(), 2);
    for (int i = 0; i < files.size(); ++i) {
        // p0 and p1 read 400 x 600 after the turn; p2 to p9 keep 600 x 400.
        QCOMPARE(save_fixture::identifyFrames(files.at(i)),
                 QStringList{i < 2 ? "400 x 600" : "600 x 400"});
    }
}

void TestImageOpsDialogs::rotationRunEndsAtAMissingFile()
{
    QTemporaryDir folder;
    const QString first =
        save_fixture::writePage(folder.filePath("1.png"), 40, 30, NYBASE_IMGTYPE_GRAY);
    const QString last =
        save_fixture::writePage(folder.filePath("3.png"), 40, 30, NYBASE_IMGTYPE_GRAY);
    ModalAnswerer answerer;
    // 2.png is never written, so the run fails there: 1.png is turned and 3.png is not reached.
    Dialog_MultiRotateImageFile run({first, folder.filePath("2.png"), last}, RotateType_180Degree,
                                    nullptr);
    run.exec();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).title, QString("Prompt"));
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QString("Batch rotation failed: File does not exist\nFiles turned: 1 of 3"));
}

void TestImageOpsDialogs::panelCouplesSlidersAndSpinBoxes()
{
    Widget_Imgproc_Base panel;
    QSignalSpy brightness(&panel, &Widget_Imgproc_Base::brightness_change);
    QSignalSpy gamma(&panel, &Widget_Imgproc_Base::gamma_change);
    // Moving the slider updates the spin box and emits brightness_change exactly once, despite the
    // coupling in both directions.
    child<QSlider>(panel, "slider_brightness")->setValue(-40);
    QCOMPARE(child<QSpinBox>(panel, "spin_brightness")->value(), -40);
    QCOMPARE(brightness.size(), 1);
    QCOMPARE(brightness.at(0).at(0).toInt(), -40);

    // The gamma slider counts hundredths: 115 gives 1.15.
    child<QSlider>(panel, "slider_gamma")->setValue(115);
    QCOMPARE(child<QDoubleSpinBox>(panel, "dspin_gamma")->value(), 1.15);
    QCOMPARE(gamma.size(), 1);
    QCOMPARE(gamma.at(0).at(0).toDouble(), 1.15);

    // The coupling works the other way too: 0.57 sets the slider to 57, and one more gamma signal
    // follows.
    child<QDoubleSpinBox>(panel, "dspin_gamma")->setValue(0.57);
    QCOMPARE(child<QSlider>(panel, "slider_gamma")->value(), 57);
    QCOMPARE(gamma.size(), 2);

    // The defaults are brightness 0 and gamma slider 100, that is gamma 1.00.
    panel.setDefault();
    QCOMPARE(child<QSpinBox>(panel, "spin_brightness")->value(), 0);
    QCOMPARE(child<QSlider>(panel, "slider_gamma")->value(), 100);
}

void TestImageOpsDialogs::adjustOpensWithoutComputing()
{
    const Image page = grayPage(100);
    Dialog_ImgProc_Adjust dialog(page.get(), nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Brightness/ contrast/ gamma"));
    // The dialog works on its own copy of the page, not on the pointer passed in.
    QVERIFY(dialog.getBeforeImage() != page.get());
    // Opening computes nothing: the after image equals the page at level 100, and OK leaves it so.
    QCOMPARE(grayOf(dialog.getAfterImage()), 100);
    QCOMPARE(button(dialog, QDialogButtonBox::RestoreDefaults)->text(),
             QString("Restore defaults"));
    dialog.show();
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(grayOf(dialog.getAfterImage()), 100);
}

void TestImageOpsDialogs::adjustRecomputesFromTheUnadjustedPage()
{
    const Image page = grayPage(100);
    Dialog_ImgProc_Adjust dialog(page.get(), nullptr);
    auto* spin = child<QSpinBox>(dialog, "spin_brightness");
    spin->setValue(50);
    // Brightness adds to the level: 100 + 50 = 150. Then 20 gives 120, not 170, because each
    // computation starts from the unadjusted before image, which stays at 100.
    QCOMPARE(grayOf(dialog.getAfterImage()), 150);
    spin->setValue(20);
    QCOMPARE(grayOf(dialog.getAfterImage()), 120);
    QCOMPARE(grayOf(dialog.getBeforeImage()), 100);

    // A drag of the gamma slider to 115 computes with 1.15.
    child<QSpinBox>(dialog, "spin_brightness")->setValue(0);
    child<QSlider>(dialog, "slider_gamma")->setValue(115);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "dspin_gamma")->value(), 1.15);
    const Image expected = grayPage(100);
    NyImgProc_ImageAdjustColors(expected.get(), expected.get(), 0, 0, 1.15f);
    QCOMPARE(grayOf(dialog.getAfterImage()), grayOf(expected.get()));
}

void TestImageOpsDialogs::adjustRestoreDefaultsRecomputesEachChangedValue()
{
    const Image page = grayPage(100);
    Dialog_ImgProc_Adjust dialog(page.get(), nullptr);
    // applyImg is checked before the three changes, so each of them pushes a result.
    child<QCheckBox>(dialog, "cbtn_applyImg")->setChecked(true);
    child<QSpinBox>(dialog, "spin_brightness")->setValue(30);
    child<QSpinBox>(dialog, "spin_contrast")->setValue(10);
    child<QDoubleSpinBox>(dialog, "dspin_gamma")->setValue(2.0);
    // The spy is attached only after the changes, so every push it counts comes from Restore
    // defaults.
    QSignalSpy applied(&dialog, &Dialog_ImgProc_Adjust::applyToImage);
    dialog.show();
    QTest::mouseClick(button(dialog, QDialogButtonBox::RestoreDefaults), Qt::LeftButton);
    QCOMPARE(applied.size(), 4);
    // After the restore the page is back at its original level of 100, and the dialog stays open.
    QCOMPARE(grayOf(dialog.getAfterImage()), 100);
    QVERIFY(dialog.isVisible());
}

void TestImageOpsDialogs::adjustApplyToImagePushesTheResult()
{
    const Image page = grayPage(100);
    Dialog_ImgProc_Adjust dialog(page.get(), nullptr);
    QSignalSpy applied(&dialog, &Dialog_ImgProc_Adjust::applyToImage);
    child<QSpinBox>(dialog, "spin_brightness")->setValue(40);
    // Nothing is pushed while applyImg is unchecked.
    QCOMPARE(applied.size(), 0);

    child<QCheckBox>(dialog, "cbtn_applyImg")->setChecked(true);
    // Checking applyImg pushes the current result once: 100 + 40 = 140.
    QCOMPARE(applied.size(), 1);
    QCOMPARE(grayOf(applied.at(0).at(0).value<NyImage>()), 140);
    child<QSpinBox>(dialog, "spin_brightness")->setValue(60);
    QCOMPARE(applied.size(), 2);
    QCOMPARE(grayOf(applied.at(1).at(0).value<NyImage>()), 160);
    child<QCheckBox>(dialog, "cbtn_applyImg")->setChecked(false);
    QCOMPARE(applied.size(), 3);
    // Unchecking pushes the unadjusted page (100), so the view gets the original back.
    QCOMPARE(grayOf(applied.at(2).at(0).value<NyImage>()), 100);
}

void TestImageOpsDialogs::adjustPreviewShowsOrHidesBothViews()
{
    const Image page = grayPage(100);
    Dialog_ImgProc_Adjust dialog(page.get(), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // On a fresh profile preview is off, so both views are hidden; one click on preview shows
    // both.
    QVERIFY(!child<QGroupBox>(dialog, "gbox_before")->isVisible());
    QVERIFY(!child<QGroupBox>(dialog, "gbox_after")->isVisible());
    child<QCheckBox>(dialog, "cbtn_preview")->click();
    QVERIFY(child<QGroupBox>(dialog, "gbox_before")->isVisible());
    QVERIFY(child<QGroupBox>(dialog, "gbox_after")->isVisible());
}

void TestImageOpsDialogs::adjustKeepsItsOptionsOnlyThroughOk()
{
    const Image page = grayPage(100);
    {
        Dialog_ImgProc_Adjust dialog(page.get(), nullptr);
        dialog.show();
        child<QCheckBox>(dialog, "cbtn_preview")->click();
        child<QCheckBox>(dialog, "cbtn_applyImg")->click();
        // Cancel after changing both boxes stores nothing.
        QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    }
    QCOMPARE(profile_fixture::section("adjust"), QString());
    {
        Dialog_ImgProc_Adjust dialog(page.get(), nullptr);
        dialog.show();
        child<QCheckBox>(dialog, "cbtn_preview")->click();
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // OK stores both keys: preview was clicked on (1), while applyImg keeps its unchecked state
    // (0).
    QCOMPARE(profile_fixture::section("adjust"), QString("preview=1\napplyImg=0"));
    Dialog_ImgProc_Adjust again(page.get(), nullptr);
    // A new dialog reads the stored options back.
    QVERIFY(child<QCheckBox>(again, "cbtn_preview")->isChecked());
    QVERIFY(!child<QCheckBox>(again, "cbtn_applyImg")->isChecked());
}

void TestImageOpsDialogs::autoCropFreshProfile()
{
    // A fresh profile: every option off, the convex and auto-colour radios on, 40 / 8 / 5 in the
    // spin boxes, and no example pictures.
    Dialog_ImgProc_AutoCrop dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Crop/ Deskew/ Remove black box"));
    QVERIFY(!child<QCheckBox>(dialog, "cbtn_crop")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "cbtn_corrSkew")->isChecked());
    QVERIFY(!child<QGroupBox>(dialog, "gbox_fillBlank")->isChecked());
    QVERIFY(!child<QGroupBox>(dialog, "gbox_param")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "rbtn_convex")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "rbtn_autoColor")->isChecked());
    QCOMPARE(child<QSpinBox>(dialog, "spin_threshold")->value(), 40);
    QCOMPARE(child<QSpinBox>(dialog, "spin_noise")->value(), 8);
    QCOMPARE(child<QSpinBox>(dialog, "spin_indent")->value(), 5);
    for (const char* label : {"lab_imgBefore", "lab_arrow", "lab_imgAfter"}) {
        QVERIFY2(shownPicture(child<QLabel>(dialog, label)).isNull(), label);
    }
}

void TestImageOpsDialogs::autoCropHoverShowsExamples()
{
    Dialog_ImgProc_AutoCrop dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* before = child<QLabel>(dialog, "lab_imgBefore");
    auto* after = child<QLabel>(dialog, "lab_imgAfter");

    // Hovering Crop shows the arrow, the black-edge page before, and the cropped page after.
    hover(dialog, child<QCheckBox>(dialog, "cbtn_crop"));
    QCOMPARE(shownPicture(child<QLabel>(dialog, "lab_arrow")), examplePicture("example_arrow.png"));
    QCOMPARE(shownPicture(before), examplePicture("example_black_before.png"));
    QCOMPARE(shownPicture(after), examplePicture("example_crop_after.png"));

    hover(dialog, button(dialog, QDialogButtonBox::Ok));
    // Off every option, the last example stays.
    QCOMPARE(shownPicture(after), examplePicture("example_crop_after.png"));

    hover(dialog, child<QRadioButton>(dialog, "rbtn_concave"));
    // With fill off, the concave radio is disabled and shows the example of removing black edges
    // as a whole.
    QCOMPARE(shownPicture(after), examplePicture("example_black_after.png"));

    child<QGroupBox>(dialog, "gbox_fillBlank")->setChecked(true);
    // The platform reports no move to where the pointer already is.
    hover(dialog, button(dialog, QDialogButtonBox::Ok));
    // Hovering over OK first makes the return to the concave radio a real move, which the platform
    // then reports.
    hover(dialog, child<QRadioButton>(dialog, "rbtn_concave"));
    QCOMPARE(shownPicture(before), examplePicture("example_fillblack_before.png"));
    // With fill on, the concave radio shows its own pair of pictures.
    QCOMPARE(shownPicture(after), examplePicture("example_fillblack_concave.png"));
    hover(dialog, child<QRadioButton>(dialog, "rbtn_defaultColor"));
    // The default-colour radio shows its own after picture; Deskew, below, shows its own too.
    QCOMPARE(shownPicture(after), examplePicture("example_fillcolor_default.png"));
    hover(dialog, child<QCheckBox>(dialog, "cbtn_corrSkew"));
    QCOMPARE(shownPicture(after), examplePicture("example_deskew_after.png"));

    // Over the fill shapes while the fill is off, the radios are disabled:
    // the example of filling as a whole stays.
    child<QGroupBox>(dialog, "gbox_fillBlank")->setChecked(false);
    hover(dialog, child<QRadioButton>(dialog, "rbtn_convex"));
    QCOMPARE(shownPicture(after), examplePicture("example_black_after.png"));
}

void TestImageOpsDialogs::concaveFillHasItsOwnExample()
{
    const QImage convex = examplePicture("example_fillblack_convex.png");
    const QImage concave = examplePicture("example_fillblack_concave.png");
    // The concave example is a file of its own, different from both the general after picture and
    // the convex one.
    QVERIFY(concave != examplePicture("example_black_after.png"));
    QVERIFY(concave != convex);
    // The torn notch on the left: the convex fill leaves it, the concave fills it.
    const QPoint notch(20, 50);
    // qGray 32 is the notch's dark level in the before page and in the convex result; the concave
    // fill turns it white (255).
    QCOMPARE(qGray(examplePicture("example_fillblack_before.png").pixel(notch)), 32);
    QCOMPARE(qGray(convex.pixel(notch)), 32);
    QCOMPARE(qGray(concave.pixel(notch)), 255);
}

void TestImageOpsDialogs::autoCropOkStoresAndCancelDoesNot()
{
    {
        Dialog_ImgProc_AutoCrop dialog(nullptr);
        dialog.show();
        // Here options are changed, then Restore defaults and Cancel are clicked; neither the
        // members nor the profile may change.
        child<QCheckBox>(dialog, "cbtn_crop")->setChecked(true);
        child<QGroupBox>(dialog, "gbox_fillBlank")->setChecked(true);
        child<QRadioButton>(dialog, "rbtn_concave")->click();
        child<QRadioButton>(dialog, "rbtn_defaultColor")->click();
        // The fill-shape radios and the colour radios are separate groups: clicking defaultColor
        // unchecks autoColor but leaves concave on.
        QVERIFY(child<QRadioButton>(dialog, "rbtn_autoColor")->isChecked() == false);
        QVERIFY(child<QRadioButton>(dialog, "rbtn_concave")->isChecked());
        QTest::mouseClick(button(dialog, QDialogButtonBox::RestoreDefaults), Qt::LeftButton);
        QVERIFY(!child<QCheckBox>(dialog, "cbtn_crop")->isChecked());
        QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        QVERIFY(!dialog.m_crop);
    }
    QCOMPARE(profile_fixture::section("autoCrop"), QString());
    {
        Dialog_ImgProc_AutoCrop dialog(nullptr);
        dialog.show();
        child<QCheckBox>(dialog, "cbtn_corrSkew")->setChecked(true);
        child<QGroupBox>(dialog, "gbox_fillBlank")->setChecked(true);
        child<QRadioButton>(dialog, "rbtn_defaultColor")->click();
        child<QGroupBox>(dialog, "gbox_param")->setChecked(true);
        child<QSpinBox>(dialog, "spin_threshold")->setValue(60);
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        // convex stays true because this dialog clicks only the colour radio; autoColor is off
        // because defaultColor was clicked.
        QVERIFY(!dialog.m_crop && dialog.m_deskew && dialog.m_fillBlank && dialog.m_convex);
        QVERIFY(!dialog.m_autoColor && dialog.m_useAdvancedParam);
        QCOMPARE(dialog.m_threshold, 60);
    }
    // OK writes all nine keys in this order, including noise and indent, which keep their defaults
    // of 8 and 5.
    QCOMPARE(profile_fixture::section("autoCrop"),
             QString("crop=0\ndeskew=1\nfillBlank=1\nconvex=1\nautoColor=0\n"
                     "useAdvancedParam=1\nthreshold=60\nnoise=8\nindent=5"));
    Dialog_ImgProc_AutoCrop again(nullptr);
    // A new dialog reads the stored radio and threshold back.
    QVERIFY(child<QRadioButton>(again, "rbtn_defaultColor")->isChecked());
    QCOMPARE(child<QSpinBox>(again, "spin_threshold")->value(), 60);
}

void TestImageOpsDialogs::autoCropSpinBoxesKeepTheirRanges()
{
    Dialog_ImgProc_AutoCrop dialog(nullptr);
    auto* noise = child<QSpinBox>(dialog, "spin_noise");
    noise->setValue(0);
    // Values below the minimum are clamped: 0 becomes 2.
    QCOMPARE(noise->value(), 2);
    QCOMPARE(child<QSpinBox>(dialog, "spin_threshold")->maximum(), 255);
    QCOMPARE(child<QSpinBox>(dialog, "spin_indent")->maximum(), 20);
}

void TestImageOpsDialogs::textsInThreeLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("rotateTitle");
    QTest::addColumn<QString>("cropTitle");
    // Each row gives the translation name passed to install and the two window titles expected in
    // that language.
    QTest::newRow("english") << "english"
                             << "Batch rotate"
                             << "Crop/ Deskew/ Remove black box";
    QTest::newRow("chinese") << "chinese"
                             << "批量旋转"
                             << "裁切/纠偏/去黑边";
    QTest::newRow("chinese-trad") << "chinese-trad"
                                  << "批次旋轉"
                                  << "裁切/糾偏/去黑邊";
}

// Every dialog is grabbed in every language, so that the pictures can be
// looked at; the titles tell that the language took.
void TestImageOpsDialogs::textsInThreeLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, rotateTitle);
    QFETCH(QString, cropTitle);
    QVERIFY(m_translations.install(language));
    const Image page = grayPage(100);
    Dialog_MultiRotate rotate(nullptr);
    Dialog_ImgProc_AutoCrop crop(nullptr);
    Dialog_ImgProc_Adjust adjust(page.get(), nullptr);
    Dialog_ImageInfo info({"a"}, {"b"}, {"c"}, {"d"}, nullptr);
    QCOMPARE(rotate.windowTitle(), rotateTitle);
    QCOMPARE(crop.windowTitle(), cropTitle);
    // Pictures are written only when NY_SCREENSHOT_DIR is set; each is named by the dialog's
    // object name and the language.
    const QString shots = qEnvironmentVariable("NY_SCREENSHOT_DIR");
    const QList<QWidget*> dialogs = {&rotate, &crop, &adjust, &info};
    for (QWidget* dialog : dialogs) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        if (!shots.isEmpty()) {
            dialog->grab().save(
                QStringLiteral("%1/%2_%3.png").arg(shots, dialog->objectName(), language));
        }
        // Each dialog is hidden before the next one is shown and grabbed.
        dialog->hide();
    }
    // The default language is installed again so that later tests compare against its texts.
    QVERIFY(m_translations.install());
}

QTEST_MAIN(TestImageOpsDialogs)
#include "tst_imageops_dialogs.moc"
