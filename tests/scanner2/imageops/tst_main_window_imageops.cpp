// The page image operations from the real main window, as an operator uses
// them on real pages: quarter and half turns with automatic saving on and
// off, the brightness dialog accepted and cancelled, the side bar's live
// preview with Ok and Cancel, auto-crop of the simulated scanner's skewed
// page, the rotation of twenty files on disk stopped midway, and the
// information of a JPEG, a multi-page TIFF and a PDF.
#include "main_window_fixture.h"

#include "cfg_value.h"
#include "dialog_imageinfo.h"
#include "dialog_imgproc_adjust.h"
#include "dialog_imgproc_autocrop.h"
#include "dialog_multirotate.h"
#include "dialog_multirotateimagefile.h"
#include "image_facts.h"
#include "modal_answerer.h"
#include "page_fixture.h"
#include "profile_fixture.h"
#include "save_fixture.h"
#include "sim_pages.h"
#include "widget_imgproc_sidebar.h"

#include "NyImgFmt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using nytest::infoOf;
using page_fixture::bytesOf;
using page_fixture::child;
using page_fixture::grayAt;
using page_fixture::loadFile;
using save_fixture::Image;

namespace {

// Clicks the given standard button of the first QDialogButtonBox found under the dialog; the
// dialog must hold such a box with that button, as every dialog answered in these tests does.
void clickButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

// Uses one dpi for both axes, so markedPage(64, 48, 230) is a 64x48 page at 200 x 200 dpi; the
// tests read the level back at the centre (grayAt at 32, 24 gives 100 for level 100) and find a
// dark mark in the top-left corner.
Image markedPage(int width, int height, NyByte level, NyUInt dpi = 200)
{
    return page_fixture::markedPage(width, height, level, dpi, dpi);
}

// Returns the path on success and an empty string on any other result, so callers can compare the
// return value with the path and catch a failed write.
QString writeImage(const QString& name, NyImage image)
{
    return NyImgFmt_SaveImage(image, 0, nullptr, name.toUtf8().constData()) == NYBASE_ERR_OK
               ? name
               : QString();
}

// "<width>x<height>, mark at (x, y)" of an image: where the black square
// went, by the corner that is black.
QString layoutOf(NyImage image)
{
    // A null image gives "none" rather than reading pixels, so a page that never showed fails the
    // comparison with a readable message.
    if (image == nullptr) {
        return QStringLiteral("none");
    }
    const NyImageInfo info = infoOf(image);
    const int w = static_cast<int>(info.width);
    const int h = static_cast<int>(info.height);
    QString corner = QStringLiteral("none");
    // The probes sit one pixel in from each edge. Of a 64x48 page they are (1, 1), (62, 1), (1,
    // 46) and (62, 46).
    const struct
    {
        int x, y;
        const char* name;
    } corners[] = {{1, 1, "top-left"},
                   {w - 2, 1, "top-right"},
                   {1, h - 2, "bottom-left"},
                   {w - 2, h - 2, "bottom-right"}};
    // There is no break, so if several corners read dark the last one in the list wins; if none
    // reads below 60, the corner stays "none".
    for (const auto& c : corners) {
        if (grayAt(image, c.x, c.y) < 60) {
            corner = QLatin1String(c.name);
        }
    }
    // For example, a 64x48 page turned left becomes "48x64 bottom-left".
    return QStringLiteral("%1x%2 %3").arg(w).arg(h).arg(corner);
}

} // namespace

// The fixture is inherited privately. It supplies probe(), which reaches into the main window's
// actions, views and state, and it supplies window(), openWindow() and closeWindow().
class TestMainWindowImageOps : public QObject, private MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void turnsShowAndSaveThePage_data();
    void turnsShowAndSaveThePage();
    void turningLeftThenRightRestoresThePage();
    void adjustAcceptedChangesAndSavesThePage();
    void adjustCancelledRestoresThePageAndWritesNothing();
    void sideBarPreviewBecomesThePageOnOk();
    void sideBarCancelDropsOnlyThePreview();
    void sideBarOkStaysDisabledOnAPageOfSeveral();
    void sideBarCopiesThePageOnlyWhileShown();
    void autoCropStraightensTheSimulatedSkewedPage();
    void autoCropWithNothingChosenChangesNothing();
    void multiRotateOfTwentyFilesStoppedMidway();
    void multiRotateOfOddPages();
    void multiRotateTellsWhatItTurned_data();
    void multiRotateTellsWhatItTurned();
    void multiRotateStopsAtAMissingFile_data();
    void multiRotateStopsAtAMissingFile();
    void informationOfAFile_data();
    void informationOfAFile();

private:
    // Lists the files and makes the first one current.
    void open(const QStringList& files);
    void setAutoSave(bool on);
    NyImage shown() const;

    // Installed once for the whole run in initTestCase. The message texts compared below are the
    // English ones it provides.
    Translations m_translations;
    // A new folder for each test function and each data row, made in init and dropped in cleanup,
    // so files written by one case never reach another.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestMainWindowImageOps::initTestCase()
{
    QVERIFY(m_translations.install());
}

void TestMainWindowImageOps::init()
{
    // Settings go back to the profile's defaults before the window opens. Tests that expect
    // automatic saving to be on, and the auto-crop options to start unchecked, rely on this.
    profile_fixture::reset();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // A failed verification here skips the test body; cleanup still runs.
    QVERIFY(openWindow());
}

void TestMainWindowImageOps::cleanup()
{
    // The window closes while the folder and its files still exist; only then is the folder
    // removed.
    closeWindow();
    m_folder.reset();
}

void TestMainWindowImageOps::open(const QStringList& files)
{
    // The list must not be empty, since files.first() is compared below. The call waits for the
    // page to be shown, so every test starts with a page on view.
    QCOMPARE(probe()->thumb()->addItems(files, true), NyResult(NYBASE_ERR_OK));
    QCOMPARE(probe()->thumb()->setCurrItem(0), NyResult(NYBASE_ERR_OK));
    QCOMPARE(probe()->currFilePath(), files.first());
    QVERIFY(probe()->waitForShownPage());
    QVERIFY(shown() != nullptr);
}

void TestMainWindowImageOps::setAutoSave(bool on)
{
    // The action flips the setting, so it is triggered only when the current state differs; the
    // final compare proves the state was reached.
    if (probe()->autoSave() != on) {
        probe()->action("act_autoSave")->trigger();
    }
    QCOMPARE(probe()->autoSave(), on);
}

NyImage TestMainWindowImageOps::shown() const
{
    // Stays null if the view holds no image, which layoutOf and the checks below turn into
    // failures.
    NyImage image = nullptr;
    probe()->view()->getImage(&image);
    return image;
}

void TestMainWindowImageOps::turnsShowAndSaveThePage_data()
{
    // The layout column is what layoutOf must report for a 64x48 page whose mark starts top-left.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<QString>("layout");
    // Each turn runs once with saving on and once with it off, which gives six rows.
    for (const bool autoSave : {true, false}) {
        const char* saving = autoSave ? "saving" : "not saving";
        // A quarter turn left carries the top-left corner to the bottom-left and swaps the sides,
        // giving 48x64. A right turn carries it to the top-right. A half turn keeps 64x48 and
        // carries it to the bottom-right.
        QTest::addRow("left, %s", saving) << "act_90Left" << autoSave << "48x64 bottom-left";
        QTest::addRow("right, %s", saving) << "act_90Right" << autoSave << "48x64 top-right";
        QTest::addRow("180, %s", saving) << "act_180" << autoSave << "64x48 bottom-right";
    }
}

void TestMainWindowImageOps::turnsShowAndSaveThePage()
{
    QFETCH(QString, action);
    QFETCH(bool, autoSave);
    QFETCH(QString, layout);
    const QString file = writeImage(m_folder->filePath("page.png"), markedPage(64, 48, 230).get());
    open({file});
    setAutoSave(autoSave);
    // Action names are looked up by their object names, as Latin-1 bytes.
    QAction* turn = probe()->action(action.toLatin1());
    QVERIFY(turn->isEnabled());
    turn->trigger();

    QCOMPARE(layoutOf(shown()), layout);
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    // The turn must keep the page's 200 dpi.
    NyBase_GetImageDpi(shown(), &xDpi, &yDpi);
    QCOMPARE(xDpi, 200u);
    // With saving on, the turn is written at once and the page is clean. With it off, the page
    // stays modified and the file keeps the unturned layout.
    QCOMPARE(probe()->modified(), !autoSave);
    QCOMPARE(layoutOf(loadFile(file).get()), autoSave ? layout : QStringLiteral("64x48 top-left"));
}

void TestMainWindowImageOps::turningLeftThenRightRestoresThePage()
{
    const QString file = writeImage(m_folder->filePath("page.png"), markedPage(64, 48, 230).get());
    open({file});
    setAutoSave(false);
    probe()->action("act_90Left")->trigger();
    // The pixels match the loaded page again, yet the page still counts as modified: two edits are
    // not treated as none.
    probe()->action("act_90Right")->trigger();
    QCOMPARE(layoutOf(shown()), QString("64x48 top-left"));
    QVERIFY(probe()->modified());
}

void TestMainWindowImageOps::adjustAcceptedChangesAndSavesThePage()
{
    const QString file =
        writeImage(m_folder->filePath("page.png"), markedPage(64, 48, 100, 300).get());
    open({file});
    QVERIFY(probe()->autoSave());
    int shownWhileOpen = -1;
    ModalAnswerer answerer;
    // The handler runs while the modal dialog is open. It checks the box that applies changes to
    // the page, sets the brightness, reads the view and then accepts.
    answerer.setHandler([&](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog_ImgProc_Adjust*>(modal);
        QVERIFY(dialog != nullptr);
        child<QCheckBox>(*dialog, "cbtn_applyImg")->setChecked(true);
        child<QSpinBox>(*dialog, "spin_brightness")->setValue(50);
        // This read shows the live preview: level 100 plus brightness 50 reads 150 before Ok is
        // pressed.
        shownWhileOpen = grayAt(shown(), 32, 24);
        clickButton(dialog, QDialogButtonBox::Ok);
    });
    probe()->action("act_adjust")->trigger();

    QCOMPARE(shownWhileOpen, 150);
    QCOMPARE(grayAt(shown(), 32, 24), 150);
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(shown(), &xDpi, &yDpi);
    QCOMPARE(xDpi, 300u);
    // Automatic saving is on by default after the profile reset, so accepting writes the file and
    // leaves the page clean. Both the view and the file then hold 150 at 300 dpi.
    QVERIFY(!probe()->modified()); // saved at once
    const Image saved = loadFile(file);
    QCOMPARE(grayAt(saved.get(), 32, 24), 150);
    NyBase_GetImageDpi(saved.get(), &xDpi, &yDpi);
    QCOMPARE(yDpi, 300u);
}

void TestMainWindowImageOps::adjustCancelledRestoresThePageAndWritesNothing()
{
    const QString file = writeImage(m_folder->filePath("page.png"), markedPage(64, 48, 100).get());
    open({file});
    QVERIFY(probe()->autoSave());
    // The file's bytes are kept so the test can prove that Cancel writes nothing at all.
    const QByteArray before = bytesOf(file);
    int shownWhileOpen = -1;
    ModalAnswerer answerer;
    answerer.setHandler([&](QWidget* modal) {
        child<QCheckBox>(*modal, "cbtn_applyImg")->setChecked(true);
        child<QSpinBox>(*modal, "spin_contrast")->setValue(60);
        shownWhileOpen = grayAt(shown(), 32, 24);
        clickButton(modal, QDialogButtonBox::Cancel);
    });
    probe()->action("act_adjust")->trigger();

    // The contrast change must show while the dialog is open. Cancel must then bring back the
    // loaded level of 100.
    QVERIFY(shownWhileOpen != 100);
    QCOMPARE(grayAt(shown(), 32, 24), 100);
    QVERIFY(!probe()->modified());
    QCOMPARE(bytesOf(file), before);
    // No message box may appear on Cancel.
    QVERIFY(answerer.seenBoxes().isEmpty());
}

void TestMainWindowImageOps::sideBarPreviewBecomesThePageOnOk()
{
    const QString file = writeImage(m_folder->filePath("page.png"), markedPage(64, 48, 100).get());
    open({file});
    // The push button must be visible once a page is open; clicking it brings out the side bar.
    QVERIFY(probe()->pushButton()->isVisible());
    probe()->pushButton()->click();
    QVERIFY(probe()->sideBarShown());
    Widget_Imgproc_SideBar* bar = probe()->sideBar();

    child<QSpinBox>(*bar, "spin_brightness")->setValue(40);
    // The bar previews at once: 100 plus 40 reads 140 on view, while the file still reads 100.
    QCOMPARE(grayAt(shown(), 32, 24), 140);
    QVERIFY(probe()->sideBarAdjusting());
    // While the bar is adjusting, the adjust dialog's action is off, and it is back on after Ok.
    QVERIFY(!probe()->action("act_adjust")->isEnabled());
    QVERIFY(child<QPushButton>(*bar, "pbtn_ok")->isEnabled());
    QCOMPARE(grayAt(loadFile(file).get(), 32, 24), 100);

    child<QPushButton>(*bar, "pbtn_ok")->click();
    QCOMPARE(grayAt(shown(), 32, 24), 140);
    // Ok makes the preview the page, saves it under the default automatic saving, resets the
    // brightness spin box to 0, hides the bar and disables Ok again.
    QCOMPARE(child<QSpinBox>(*bar, "spin_brightness")->value(), 0);
    QVERIFY(!probe()->sideBarAdjusting());
    QVERIFY(!probe()->sideBarShown());
    QVERIFY(!child<QPushButton>(*bar, "pbtn_ok")->isEnabled());
    QVERIFY(probe()->action("act_adjust")->isEnabled());
    QCOMPARE(grayAt(loadFile(file).get(), 32, 24), 140);

    // The next preview starts from the accepted page.
    child<QSpinBox>(*bar, "spin_brightness")->setValue(10);
    // 140 plus 10 gives 150: the new preview builds on the accepted page, not on the loaded 100.
    QCOMPARE(grayAt(shown(), 32, 24), 150);
}

void TestMainWindowImageOps::sideBarCancelDropsOnlyThePreview()
{
    const QString file = writeImage(m_folder->filePath("page.png"), markedPage(64, 48, 100).get());
    open({file});
    // With saving off, the quarter turn right leaves the page modified and different from the file
    // on disk.
    setAutoSave(false);
    probe()->action("act_90Right")->trigger();
    QVERIFY(probe()->modified());
    const QByteArray before = bytesOf(file);

    probe()->pushButton()->click();
    Widget_Imgproc_SideBar* bar = probe()->sideBar();
    // Text enhancement and a brightness of -60 change the turned page's centre, which lies near
    // (20, 32) on a 48x64 page.
    child<QCheckBox>(*bar, "checkBox_enhanceText")->setChecked(true);
    child<QSpinBox>(*bar, "spin_brightness")->setValue(-60);
    QVERIFY(grayAt(shown(), 20, 32) != 100);
    child<QPushButton>(*bar, "pbtn_cancel")->click();

    // The turned page, not the page as it was loaded, nor the preview.
    QCOMPARE(layoutOf(shown()), QString("48x64 top-right"));
    QCOMPARE(grayAt(shown(), 20, 32), 100);
    QVERIFY(probe()->modified());
    QVERIFY(!probe()->sideBarAdjusting());
    QVERIFY(!probe()->sideBarShown());
    // Cancel writes nothing: the file is still the one from before the turn.
    QCOMPARE(bytesOf(file), before);
}

void TestMainWindowImageOps::sideBarOkStaysDisabledOnAPageOfSeveral()
{
    // A three-page gray TIFF, 64x48 per page.
    const QString tiff = save_fixture::writeDocument(m_folder->filePath("three.tif"), 3, 64, 48,
                                                     NYBASE_IMGTYPE_GRAY);
    open({tiff});
    QCOMPARE(probe()->pageCount(), 3);
    probe()->pushButton()->click();
    Widget_Imgproc_SideBar* bar = probe()->sideBar();
    child<QSpinBox>(*bar, "spin_brightness")->setValue(30);
    QVERIFY(probe()->sideBarAdjusting());
    // The preview still runs on a page of a document with several pages, but Ok stays disabled
    // there.
    QVERIFY(!child<QPushButton>(*bar, "pbtn_ok")->isEnabled());
}

// A copy of every new page made on the GUI thread held up the window at the
// end of a scan: the bar copies the page when it comes out, and follows new
// pages only while it is out.
void TestMainWindowImageOps::sideBarCopiesThePageOnlyWhileShown()
{
    // The three pages differ only in level (100, 60 and 20), so the centre reading tells which
    // page the bar is working on.
    const QString first =
        writeImage(m_folder->filePath("first.png"), markedPage(64, 48, 100).get());
    const QString second =
        writeImage(m_folder->filePath("second.png"), markedPage(64, 48, 60).get());
    const QString third = writeImage(m_folder->filePath("third.png"), markedPage(64, 48, 20).get());
    open({first, second, third});
    Widget_Imgproc_SideBar* bar = probe()->sideBar();
    // While the bar is hidden it holds no copy, even after the current page changes.
    QVERIFY(!bar->hasImage());
    const auto makeCurrent = [this](int index) {
        QCOMPARE(probe()->thumb()->setCurrItem(index), NyResult(NYBASE_ERR_OK));
        QVERIFY(probe()->waitForShownPage());
    };
    makeCurrent(1);
    QVERIFY(!bar->hasImage());

    probe()->pushButton()->click();
    QVERIFY(probe()->sideBarShown());
    // Bringing the bar out copies the current page, the second one at level 60. So brightness 40
    // reads 100 on view.
    QVERIFY(bar->hasImage());
    child<QSpinBox>(*bar, "spin_brightness")->setValue(40);
    QCOMPARE(grayAt(shown(), 32, 24), 100);

    // Out: a new page is the one it adjusts, from the defaults.
    makeCurrent(2);
    // A new page while the bar is out resets the brightness to 0. Then 30 on the third page's
    // level of 20 reads 50.
    QCOMPARE(child<QSpinBox>(*bar, "spin_brightness")->value(), 0);
    child<QSpinBox>(*bar, "spin_brightness")->setValue(30);
    QCOMPARE(grayAt(shown(), 32, 24), 50);
    child<QPushButton>(*bar, "pbtn_cancel")->click();
    QVERIFY(!probe()->sideBarShown());

    // In again: the copy goes with the next page and comes back with the bar.
    makeCurrent(0);
    // Changing page while the bar is hidden drops the copy. Bringing the bar out again copies the
    // first page, so 100 plus 10 reads 110.
    QVERIFY(!bar->hasImage());
    probe()->pushButton()->click();
    QVERIFY(bar->hasImage());
    child<QSpinBox>(*bar, "spin_brightness")->setValue(10);
    QCOMPARE(grayAt(shown(), 32, 24), 110);
}

void TestMainWindowImageOps::autoCropStraightensTheSimulatedSkewedPage()
{
    imgproc_test::SimPage sim;
    // The simulated scan is at 100 dpi with the sheet skewed by 4 degrees, so its edges show the
    // darker backing before the crop.
    sim.dpi = 100;
    sim.skewDegrees = 4;
    const imgproc_test::Image page = imgproc_test::scanSimPage(sim);
    const QString file = writeImage(m_folder->filePath("skewed.png"), page.get());
    open({file});
    const NyImageInfo original = infoOf(shown());
    ModalAnswerer answerer;
    // The handler turns on crop, skew correction and blank fill, then accepts.
    answerer.setHandler([](QWidget* modal) {
        child<QCheckBox>(*modal, "cbtn_crop")->setChecked(true);
        child<QCheckBox>(*modal, "cbtn_corrSkew")->setChecked(true);
        child<QGroupBox>(*modal, "gbox_fillBlank")->setChecked(true);
        clickButton(modal, QDialogButtonBox::Ok);
    });
    probe()->action("act_autoCrop")->trigger();

    const NyImageInfo cropped = infoOf(shown());
    // The result must be smaller on both sides. On failure the message gives the size reached.
    QVERIFY2(cropped.width < original.width && cropped.height < original.height,
             qPrintable(QStringLiteral("%1x%2").arg(cropped.width).arg(cropped.height)));
    // Deskewed and cropped to the sheet: no dark backing along any edge.
    for (const auto& at : {std::pair<NyUInt, NyUInt>{1, 1},
                           {cropped.width - 2, 1},
                           {1, cropped.height - 2},
                           {cropped.width - 2, cropped.height - 2}}) {
        // After deskewing and cropping, each corner one pixel in from the edges must read above
        // 150, that is the sheet and not the backing.
        QVERIFY2(grayAt(shown(), at.first, at.second) > 150,
                 qPrintable(QStringLiteral("corner %1,%2").arg(at.first).arg(at.second)));
    }
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(shown(), &xDpi, &yDpi);
    QCOMPARE(xDpi, 100u);
    // The default automatic saving writes the cropped page, so the file's layout matches the view.
    QCOMPARE(layoutOf(loadFile(file).get()), layoutOf(shown()));
    // Accepting stores the deskew choice in the settings under autoCrop/deskew.
    QCOMPARE(getCfgValue("autoCrop", "deskew", false), true);
}

void TestMainWindowImageOps::autoCropWithNothingChosenChangesNothing()
{
    const QString file = writeImage(m_folder->filePath("page.png"), markedPage(64, 48, 230).get());
    open({file});
    const QByteArray before = bytesOf(file);
    ModalAnswerer answerer;
    // With the options as the profile reset left them, accepting changes neither the view nor the
    // page's state nor the file's bytes.
    answerer.setHandler([](QWidget* modal) { clickButton(modal, QDialogButtonBox::Ok); });
    probe()->action("act_autoCrop")->trigger();
    QCOMPARE(layoutOf(shown()), QString("64x48 top-left"));
    QVERIFY(!probe()->modified());
    QCOMPARE(bytesOf(file), before);
}

void TestMainWindowImageOps::multiRotateOfTwentyFilesStoppedMidway()
{
    QStringList files;
    for (int i = 0; i < 20; ++i) {
        // Two-digit names p00 to p19. Each page is 1000x800.
        files << writeImage(m_folder->filePath(QStringLiteral("p%1.png").arg(i, 2, 10, QChar('0'))),
                            markedPage(1000, 800, 200).get());
    }
    open(files);
    ModalAnswerer answerer;
    answerer.setHandler([&files](QWidget* modal) {
        // The first modal is the choice dialog, answered with all pages and Ok. Any later modal
        // must be the dialog that runs the rotation.
        if (auto* choice = qobject_cast<Dialog_MultiRotate*>(modal)) {
            child<QRadioButton>(*choice, "rbtn_allPage")->click();
            clickButton(choice, QDialogButtonBox::Ok);
            return;
        }
        auto* run = qobject_cast<Dialog_MultiRotateImageFile*>(modal);
        QVERIFY(run != nullptr);
        // The run is held after the tenth file, and the stop button is clicked when that file is
        // reported. Passing the button as the connection's context ties the connection to the
        // button's lifetime.
        page_fixture::pauseRunAfter(*run, files.at(9));
        auto* stop = child<QPushButton>(*run, "pushButton");
        connect(run, &Dialog_MultiRotateImageFile::refreshImageFile, stop,
                [&files, stop](const QString& name) {
                    if (name == files.at(9)) {
                        stop->click();
                    }
                });
    });
    probe()->action("act_multiRotate")->trigger();

    // Only the closing box appears. It counts the ten files before the stop.
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QString("Rotation stopped: 10 of 20 files were handled.\nFiles turned: 10 of 20"));
    const int handled = 10;
    // Files 0 to 9 are turned right, to 800x1000 with the mark top-right; files 10 to 19 stay as
    // written.
    for (int i = 0; i < files.size(); ++i) {
        QCOMPARE(layoutOf(loadFile(files.at(i)).get()),
                 QString(i < handled ? "800x1000 top-right" : "1000x800 top-left"));
    }
    // The page on view is shown as its file now is, and so is its size.
    QCOMPARE(layoutOf(shown()), QString("800x1000 top-right"));
    // The shown page and the size label follow the turned file: 800*1000*8 is width, height and
    // depth.
    QCOMPARE(window()->findChild<QLabel*>(QStringLiteral("lbl_size"))->text(),
             QString("800*1000*8"));
    QVERIFY(!probe()->modified());
}

void TestMainWindowImageOps::multiRotateOfOddPages()
{
    QStringList files;
    // Files are named 1.png to 5.png, each 64x48.
    for (int i = 1; i <= 5; ++i) {
        files << writeImage(m_folder->filePath(QStringLiteral("%1.png").arg(i)),
                            markedPage(64, 48, 200).get());
    }
    open(files);
    ModalAnswerer answerer;
    answerer.setHandler([](QWidget* modal) {
        if (auto* choice = qobject_cast<Dialog_MultiRotate*>(modal)) {
            // The half turn, with the choice named rbtn_evenPage, turns the files at zero-based
            // positions 0, 2 and 4, which are 1.png, 3.png and 5.png. The box counts them as 3 of
            // 3.
            child<QRadioButton>(*choice, "rbtn_180degree")->click();
            child<QRadioButton>(*choice, "rbtn_evenPage")->click();
            clickButton(choice, QDialogButtonBox::Ok);
        }
    });
    probe()->action("act_multiRotate")->trigger();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QString("Operation successful\nFiles turned: 3 of 3"));
    QStringList layouts;
    for (const QString& file : files) {
        layouts << layoutOf(loadFile(file).get());
    }
    QCOMPARE(layouts, QStringList({"64x48 bottom-right", "64x48 top-left", "64x48 bottom-right",
                                   "64x48 top-left", "64x48 bottom-right"}));
}

void TestMainWindowImageOps::multiRotateTellsWhatItTurned_data()
{
    // The files are named in the folder; the answer goes to any question box; the boxes column
    // lists the texts of every box in order; unchanged names the files whose bytes must stay the
    // same.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("unchanged");
    const int no = QMessageBox::No;
    const int yes = QMessageBox::Yes;
    const QString question =
        QStringLiteral("These documents will be saved as images and their text will be lost: %1\n"
                       "Turn them anyway?");
    const QString skipped = QStringLiteral("Not turned, as only files of one page are turned: %1");
    const QString kept = QStringLiteral("Kept as they are, as answered: %1");
    // Answering No keeps the one-page PDF, so only the PNG turns: 1 of 2, the kept file is named
    // and there is no word of success.
    QTest::newRow("one-page pdf, No: kept, named and no success")
        << QStringList{"doc.pdf", "a.png"} << no
        << QStringList{question.arg("doc.pdf"), "Files turned: 1 of 2\n" + kept.arg("doc.pdf")}
        << QStringList{"doc.pdf"};
    // A PDF and an OFD share a single question naming both; Yes turns all three files.
    QTest::newRow("one-page pdf and ofd, Yes: one question, both turned")
        << QStringList{"doc.pdf", "a.png", "doc.ofd"} << yes
        << QStringList{question.arg("doc.pdf, doc.ofd"),
                       "Operation successful\nFiles turned: 3 of 3"}
        << QStringList{};
    QTest::newRow("only documents, No: nothing runs, and that is said")
        << QStringList{"doc.pdf", "doc.ofd"} << no
        << QStringList{question.arg("doc.pdf, doc.ofd"),
                       "Files turned: 0 of 2\n" + kept.arg("doc.pdf, doc.ofd")}
        << QStringList{"doc.pdf", "doc.ofd"};
    // A PDF of three pages is never asked about. It is skipped and named, and the PNG alone turns.
    QTest::newRow("three-page pdf skipped and named")
        << QStringList{"three.pdf", "a.png"} << no
        << QStringList{"Files turned: 1 of 2\n" + skipped.arg("three.pdf")}
        << QStringList{"three.pdf"};
    QTest::newRow("nothing turned is no success")
        << QStringList{"three.pdf"} << no
        << QStringList{"Files turned: 0 of 1\n" + skipped.arg("three.pdf")}
        << QStringList{"three.pdf"};
    QStringList many;
    for (int i = 1; i <= 7; ++i) {
        many << QStringLiteral("t%1.tif").arg(i);
    }
    // Seven skipped files are shown as five names plus "and 2 more".
    QTest::newRow("many skipped: five named, the rest counted")
        << many << no
        << QStringList{"Files turned: 0 of 7\n" +
                       skipped.arg("t1.tif, t2.tif, t3.tif, t4.tif, t5.tif and 2 more")}
        << many;
}

// Before a one-page PDF or OFD is rewritten as an image (losing its text)
// the operator is asked once for the run; No keeps those files byte for
// byte. The closing message counts the files turned and names those left
// alone, and says "successful" only when every file was turned.
void TestMainWindowImageOps::multiRotateTellsWhatItTurned()
{
    QFETCH(QStringList, files);
    QFETCH(int, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, unchanged);
    QStringList paths;
    for (const QString& file : files) {
        const QString path = m_folder->filePath(file);
        // The file name picks what is written: a searchable one-page PDF, a one-page RGB OFD, a
        // marked PNG, or otherwise a three-page RGB document (three.pdf and the t*.tif files).
        if (file == "doc.pdf") {
            QCOMPARE(save_fixture::writeSearchablePdf(path), path);
        } else if (file == "doc.ofd") {
            QCOMPARE(save_fixture::writeDocument(path, 1, 60, 40, NYBASE_IMGTYPE_RGB), path);
        } else if (file.endsWith(".png")) {
            QCOMPARE(writeImage(path, markedPage(64, 48, 200).get()), path);
        } else {
            QCOMPARE(save_fixture::writeDocument(path, 3, 60, 40, NYBASE_IMGTYPE_RGB), path);
        }
        paths << path;
    }
    // The bytes of every file before the run, compared after it.
    QMap<QString, QByteArray> before;
    for (const QString& path : paths) {
        before.insert(path, bytesOf(path));
    }
    open(paths);
    // The button given here answers the question box, which is why the rows' outcomes depend on
    // Yes or No.
    ModalAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
    answerer.setHandler([](QWidget* modal) {
        if (auto* choice = qobject_cast<Dialog_MultiRotate*>(modal)) {
            child<QRadioButton>(*choice, "rbtn_allPage")->click();
            clickButton(choice, QDialogButtonBox::Ok);
        }
    });
    probe()->action("act_multiRotate")->trigger();

    QStringList seen;
    for (const auto& box : answerer.seenBoxes()) {
        seen << box.text;
    }
    QCOMPARE(seen, boxes);
    for (const QString& path : paths) {
        const bool kept = unchanged.contains(QFileInfo(path).fileName());
        // A file's bytes must match its earlier bytes exactly when the row lists it as unchanged;
        // the failure message names the file.
        QVERIFY2((bytesOf(path) == before.value(path)) == kept, qPrintable(path));
    }
    const QString pdf = m_folder->filePath("doc.pdf");
    if (files.contains("doc.pdf")) {
        // The searchable words are still found by pdftotext only when the PDF was kept; a turned
        // PDF has been saved as an image.
        QCOMPARE(save_fixture::toolOutput("pdftotext", {pdf, "-"})
                     .contains(save_fixture::kSearchableWords),
                 unchanged.contains("doc.pdf"));
    }
}

void TestMainWindowImageOps::multiRotateStopsAtAMissingFile_data()
{
    // Which of the five files is deleted: the first, the middle one or the last.
    QTest::addColumn<int>("missing");
    QTest::newRow("first") << 0;
    QTest::newRow("third") << 2;
    QTest::newRow("last") << 4;
}

// A listed file deleted before its turn ends the run there with the open's
// result: the files before it are turned, the ones after it untouched.
void TestMainWindowImageOps::multiRotateStopsAtAMissingFile()
{
    QFETCH(int, missing);
    QStringList files;
    for (int i = 0; i < 5; ++i) {
        files << writeImage(m_folder->filePath(QStringLiteral("%1.png").arg(i)),
                            markedPage(64, 48, 200).get());
    }
    open(files);
    // The file is removed after listing, so the window still lists it when the run reaches it.
    QVERIFY(QFile::remove(files.at(missing)));
    ModalAnswerer answerer;
    answerer.setHandler([](QWidget* modal) {
        if (auto* choice = qobject_cast<Dialog_MultiRotate*>(modal)) {
            child<QRadioButton>(*choice, "rbtn_allPage")->click();
            clickButton(choice, QDialogButtonBox::Ok);
        }
    });
    probe()->action("act_multiRotate")->trigger();

    QCOMPARE(answerer.seenBoxes().size(), 1);
    // The count equals the missing index. For "third" (index 2), files 0 and 1 turn, giving "Files
    // turned: 2 of 5".
    QCOMPARE(
        answerer.seenBoxes().at(0).text,
        QString("Batch rotation failed: File does not exist\nFiles turned: %1 of 5").arg(missing));
    for (int i = 0; i < files.size(); ++i) {
        if (i != missing) {
            // Files before the missing one are turned right, to 48x64 with the mark top-right.
            // Files after it stay as written.
            QCOMPARE(layoutOf(loadFile(files.at(i)).get()),
                     QString(i < missing ? "48x64 top-right" : "64x48 top-left"));
        }
    }
    QVERIFY(!QFile::exists(files.at(missing)));
    // The list still holds all five paths, the deleted one included.
    QCOMPARE(probe()->listedFiles(), files);
}

void TestMainWindowImageOps::informationOfAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("printSize");
    // Each row gives the file name, the page count, the format, depth and colour model the dialog
    // should show, and whether DPI and print size are given.
    QTest::newRow("jpeg") << "page.jpg" << 1 << "jpg"
                          << "24"
                          << "Color" << true;
    QTest::newRow("tiff of three pages") << "pages.tif" << 3 << "tif"
                                         << "8"
                                         << "Gray" << true;
    QTest::newRow("pdf") << "doc.pdf" << 2 << "pdf"
                         << "24"
                         << "Color" << true;
    // A GIF shows "Not supported" for DPI and print size.
    QTest::newRow("gif") << "page.gif" << 1 << "gif"
                         << "24"
                         << "Color" << false;
}

void TestMainWindowImageOps::informationOfAFile()
{
    QFETCH(QString, name);
    QFETCH(int, pages);
    QFETCH(QString, format);
    QFETCH(QString, depth);
    QFETCH(QString, model);
    QFETCH(bool, printSize);
    // A depth of 8 writes a gray image and anything else RGB. Every page is 200x150.
    const NyUInt type = depth == "8" ? NYBASE_IMGTYPE_GRAY : NYBASE_IMGTYPE_RGB;
    const QString file =
        pages == 1 ? save_fixture::writePage(m_folder->filePath(name), 200, 150, type)
                   : save_fixture::writeDocument(m_folder->filePath(name), pages, 200, 150, type);
    QVERIFY(!file.isEmpty());
    open({file});
    // The size and dpi of the page on view are read before the dialog opens, to build the expected
    // rows.
    const NyImageInfo page = infoOf(shown());
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(shown(), &xDpi, &yDpi);

    QStringList fileRows;
    QStringList imageRows;
    ModalAnswerer answerer;
    answerer.setHandler([&](QWidget* modal) {
        auto* tree = child<QTreeWidget>(*modal, "treeWidget");
        // The first top-level group of the tree holds the file rows and every later group the
        // image rows. Each row is read as "name = value".
        for (int group = 0; group < tree->topLevelItemCount(); ++group) {
            QTreeWidgetItem* top = tree->topLevelItem(group);
            for (int i = 0; i < top->childCount(); ++i) {
                (group == 0 ? fileRows : imageRows)
                    << top->child(i)->text(0) + " = " + top->child(i)->text(1);
            }
        }
        clickButton(modal, QDialogButtonBox::Ok);
    });
    QVERIFY(probe()->action("act_imageInfo")->isEnabled());
    probe()->action("act_imageInfo")->trigger();

    const QFileInfo info(file);
    // There must be six file rows. Rows at index 3 and 5 are not compared.
    QCOMPARE(fileRows.size(), 6);
    QCOMPARE(fileRows.at(0), "File name = " + info.completeBaseName());
    QCOMPARE(fileRows.at(1), "File path = " + info.absoluteFilePath());
    // The size text and the print size text come from image_facts helpers, so their formatting is
    // not fixed here.
    QCOMPARE(fileRows.at(2), "File size = " + image_facts::sizeText(info.size()));
    QCOMPARE(fileRows.at(4),
             "Modified date/time = " + info.lastModified().toString("yyyy-MM-dd hh:mm:ss"));
    const QString notSupported = QStringLiteral("Not supported");
    QCOMPARE(imageRows,
             QStringList({"Format = " + format, QStringLiteral("Width = %1").arg(page.width),
                          QStringLiteral("Height = %1").arg(page.height), "Depth = " + depth,
                          "Color model = " + model,
                          "DPI = " + (printSize ? QStringLiteral("%1 x %2").arg(xDpi).arg(yDpi)
                                                : notSupported),
                          "Print size = " + (printSize ? image_facts::printSizeText(
                                                             page.width, page.height, xDpi, yDpi)
                                                       : notSupported),
                          "Frame = 0"}));
}

// Creates the application object and runs every private slot of the test object as a test.
QTEST_MAIN(TestMainWindowImageOps)
#include "tst_main_window_imageops.moc"
