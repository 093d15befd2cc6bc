// Opening, walking, moving, closing and deleting files from the real main
// window, as an operator does: JPEG, PNG, multi-page TIFF, PDF and OFD files
// written by our own writers and by ImageMagick, img2pdf and tiffcp. The
// file dialogs, questions and page dialogs are answered as they appear.
#include "main_window_fixture.h"

#include "crafted_pdf.h"
#include "dialog_clrcache.h"
#include "dialog_moveto.h"
#include "dialog_openimageindex.h"
#include "dialog_saveas.h"
#include "dialog_savemessagebox.h"
#include "modal_answerer.h"
#include "pdf_renderers.h"
#include "save_fixture.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

using save_fixture::writeDocument;
using save_fixture::writePage;

namespace {

// Runs an outside tool and reports success only when it finishes within 60 seconds, exits normally
// and returns code 0. A tool that cannot be started, crashes, hangs or fails makes this false, so
// a missing ImageMagick, tiffcp or img2pdf shows up as a failed check in init() rather than as a
// missing file later.
bool runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Picks files in the open dialog (typed into its name field, as an operator
// may) and accepts it; an empty list cancels it.
ModalAnswerer::Handler pickFiles(const QStringList& files, QString* caption = nullptr)
{
    // The lists are captured by value and the caption pointer as given, so the pointed-to string
    // must outlive the handler. Any modal that is not a QFileDialog is left untouched by this
    // handler.
    return [files, caption](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            return;
        }
        // The caption is recorded before deciding to cancel, so a test can check the dialog's
        // title even when it answers with an empty list.
        if (caption != nullptr) {
            *caption = dialog->windowTitle();
        }
        if (files.isEmpty()) {
            dialog->reject();
            return;
        }
        // Each name is given as a full path and quoted, so several names joined by spaces in one
        // field stay apart, and a name with spaces stays whole.
        dialog->setDirectory(QFileInfo(files.first()).absolutePath());
        QStringList quoted;
        for (const QString& file : files) {
            quoted << QLatin1Char('"') + file + QLatin1Char('"');
        }
        // Typed without completion: once the dialog's folder has loaded, its
        // completion selects the names in the list's order instead of the
        // typed one, and whether it has loaded is a matter of timing.
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Blocking the field's signals while its text is set keeps the dialog's completion from
        // reacting to the change; the blocker releases them when the handler returns.
        const QSignalBlocker noCompletion(nameEdit);
        nameEdit->setText(quoted.join(' '));
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Types a number into a page dialog's spin box and accepts it, or rejects
// the dialog for 0.
ModalAnswerer::Handler answerPageDialog(int oneBased, QString* seenValue = nullptr)
{
    // Modals that are not dialogs, or that hold no spin box named "spinBox", are ignored. The spin
    // box's text is recorded before any change, so a test sees the value the dialog opened with,
    // such as "3" when item index 2 is current.
    return [oneBased, seenValue](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        auto* spin = modal->findChild<QSpinBox*>(QStringLiteral("spinBox"));
        if (dialog == nullptr || spin == nullptr) {
            return;
        }
        if (seenValue != nullptr) {
            *seenValue = spin->text();
        }
        if (oneBased == 0) {
            dialog->reject();
            return;
        }
        // QSpinBox clamps the value to its range, so a number beyond the range is not set as
        // given.
        spin->setValue(oneBased);
        dialog->accept();
    };
}

// Drops files from outside onto a widget at a point, as a file manager does.
void dropFiles(QWidget* target, const QPoint& point, const QStringList& files)
{
    // The three events go to the target synchronously and in the order a real drag produces them:
    // enter, move, then drop, all at the same point in the target's own coordinates. The mime data
    // lives on the stack, so it is gone once this returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files) {
        urls << QUrl::fromLocalFile(file);
    }
    data.setUrls(urls);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Counts the times a file is opened, through inotify. Closes are watched too:
// inotify folds an event into an unread one just like it, so two opens in a
// row would count once.
class OpenCounter
{
public:
    // The descriptor is non-blocking so take() stops when the queue is empty instead of waiting,
    // and close-on-exec keeps it out of processes the tests start. When inotify cannot be set up,
    // m_fd stays negative, no watch is added and isValid() reports it.
    explicit OpenCounter(const QString& file) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0) {
            inotify_add_watch(m_fd, QFile::encodeName(file).constData(),
                              IN_OPEN | IN_CLOSE_NOWRITE);
        }
    }
    // Closing the descriptor also drops the watch added in the constructor.
    ~OpenCounter()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // Copies are refused so that one descriptor is closed once, by one owner.
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool isValid() const { return m_fd >= 0; }

    // The opens reported since the last call.
    int take()
    {
        // Reads until read() returns nothing more, which on this non-blocking descriptor happens
        // as soon as the queue is empty. Every event in each read is walked, but only IN_OPEN adds
        // to the count; close events are consumed and ignored.
        int opens = 0;
        // The buffer is aligned for inotify_event so each event can be read through a pointer into
        // it.
        alignas(inotify_event) char buffer[4096];
        ssize_t size = 0;
        while ((size = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                // Each event takes its fixed header plus `len` bytes of name; for a watch on the
                // file itself `len` is 0, so every event advances by sizeof(inotify_event), 16
                // bytes on Linux.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opens;
    }

    // Waits until nobody has opened the file for quietMs.
    void waitForQuiet(int quietMs)
    {
        // Each time events arrive within quietMs they are drained and the wait starts over; it
        // ends once a full quietMs passes with nothing new, or when poll() returns an error.
        pollfd watched{m_fd, POLLIN, 0};
        while (::poll(&watched, 1, quietMs) > 0) {
            take();
        }
    }

private:
    // The inotify descriptor; negative when it could not be created.
    int m_fd;
};

// Reduces paths to their file names, for comparisons that should not depend on the folder part of
// the listed paths.
QStringList baseNames(const QStringList& files)
{
    QStringList names;
    for (const QString& file : files) {
        names << QFileInfo(file).fileName();
    }
    return names;
}

} // namespace

// Qt Test runs each private slot below as a test, with init() before and cleanup() after every
// one, so each test gets a fresh folder of files, a new main window and a new answerer. The window
// is reached through the privately inherited MainWindowFixture: createWindow(), showWindow(),
// probe(), window() and closeWindow().
class TestPagesFromWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Each slot ending in _data fills the table of rows that the slot of the same name then runs
    // once per row, reading the columns with QFETCH.
    void opensEveryKindOfFile_data();
    void opensEveryKindOfFile();
    void cancellingTheFileDialogChangesNothing();
    void walksTheFiles();
    void walksThePagesOfATiff();
    void thePageFieldShowsATypedPage_data();
    void thePageFieldShowsATypedPage();
    void jumpsToAnItem();
    void insertsBeforeTheCurrentItem();
    void insertsAtTheEndWithoutACurrentItem();
    void movesTheSelectionWithMoveTo();
    void dragsInsideTheListRenameScanIntoFiles();
    void dropsFromOutside();
    void unsupportedDropsAreNamed();
    void dropsDuringAScanAreRefused();
    void sortsAsABook();
    void commandsWaitForTheScan();
    void closesTheSelection();
    void closingCachedPagesAsksOnce();
    void closesAll();
    void deletesOnlyAfterTheQuestion();
    void reportsAFileItCouldNotDelete();
    void offersToDropALostFile_data();
    void offersToDropALostFile();
    void aDamagedFileLeavesTheListUsable();
    void aPageThatCannotBeReadIsNamed_data();
    void aPageThatCannotBeReadIsNamed();
    void aFileAwayForAMomentCostsOnlyThePageAskedFor_data();
    void aFileAwayForAMomentCostsOnlyThePageAskedFor();
    void everyPageOfALyingPageTreeIsShownOrNamed();
    void closingDuringASlowPageDoesNotWaitForIt();
    void aNewlyCurrentDocumentIsReadOnce();
    void pagesArriveWithoutHoldingTheWindow();
    void leavingAnEditedPageAsks_data();
    void leavingAnEditedPageAsks();
    void aCancelledSaveKeepsTheEditedPage();
    void aFailedSaveKeepsTheEditedPage();
    void closingAfterAFailedSaveClosesNothing();
    void deletingAsksAboutTheEditFirst();
    void scanningOffersTheEditedPageFirst_data();
    void scanningOffersTheEditedPageFirst();

private:
    void openFiles(const QStringList& files);
    QStringList cachedPages(int count);
    QString copyOf(int file, const QString& name);
    void makeCurrent(int index);
    void showByPageField(int page);
    void verifyShownPage(int page);
    void verifyShownOrNamed(int page);

    // Installed once for the whole run in initTestCase(); the tests compare visible captions,
    // questions and status texts against these strings.
    Translations m_translations;
    // Recreated by every init() and removed by every cleanup(), so a test may damage, rename or
    // delete its files freely.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Created last in init(), with Yes as the answer to message boxes, and destroyed first in
    // cleanup(), so no handler outlives the window it answers.
    std::unique_ptr<ModalAnswerer> m_answerer;

    // name -> pages, written once for the whole run
    QStringList m_files;
    // Parallel to m_files and filled anew by each init(): index 0 ours.jpg (1 page), 1 ours.png
    // (1), 2 ours.tif (5), 3 ours.pdf (3), 4 ours.ofd (2), 5 magick.jpg (1), 6 magick.png (1), 7
    // tiffcp.tif (3), 8 img2pdf.pdf (2). Tests pick files by these indices.
    QList<int> m_pages;
};

void TestPagesFromWindow::initTestCase()
{
    // A failure here stops the whole run before any test, since every test compares translated
    // texts.
    QVERIFY(m_translations.install());
}

void TestPagesFromWindow::init()
{
    // A new folder per test, so no test sees the files another one changed or removed.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString dir = m_dir->path() + QLatin1Char('/');
    // One page goes through writePage and more through writeDocument; an empty result means the
    // writer failed. The path the writer returns is what is listed, with its page count beside it.
    const auto ours = [&](const QString& name, int pages, int width, int height, NyUInt type) {
        const QString written = pages == 1 ? writePage(dir + name, width, height, type)
                                           : writeDocument(dir + name, pages, width, height, type);
        QVERIFY2(!written.isEmpty(), qPrintable(name));
        m_files << written;
        m_pages << pages;
    };
    // init() runs before every test, so the lists are emptied first or they would grow by nine
    // entries each time.
    m_files.clear();
    m_pages.clear();
    ours(QStringLiteral("ours.jpg"), 1, 160, 120, NYBASE_IMGTYPE_RGB);
    ours(QStringLiteral("ours.png"), 1, 120, 160, NYBASE_IMGTYPE_GRAY);
    ours(QStringLiteral("ours.tif"), 5, 100, 140, NYBASE_IMGTYPE_BINARY);
    ours(QStringLiteral("ours.pdf"), 3, 100, 140, NYBASE_IMGTYPE_RGB);
    ours(QStringLiteral("ours.ofd"), 2, 100, 140, NYBASE_IMGTYPE_GRAY);

    // Records the path the tool was told to write, together with the page count it is expected to
    // produce.
    const auto theirs = [&](const QString& name, int pages, const QString& program,
                            const QStringList& arguments) {
        QVERIFY2(runTool(program, arguments), qPrintable(program));
        m_files << dir + name;
        m_pages << pages;
    };
    // A 90 x 70 gradient JPEG and a 70 x 90 plasma PNG; both must exist before img2pdf below reads
    // them.
    theirs(QStringLiteral("magick.jpg"), 1, QStringLiteral("convert"),
           {"-size", "90x70", "gradient:red-blue", dir + "magick.jpg"});
    theirs(QStringLiteral("magick.png"), 1, QStringLiteral("convert"),
           {"-size", "70x90", "plasma:", dir + "magick.png"});
    // t1.tif (80 x 60) and t2.tif (60 x 80) are only inputs and are never listed; tiffcp joins t1,
    // t2, t1 into three pages of 80 x 60, 60 x 80 and 80 x 60, which
    // pagesArriveWithoutHoldingTheWindow() tells apart by size.
    QVERIFY(runTool(QStringLiteral("convert"), {"-size", "80x60", "xc:white", dir + "t1.tif"}));
    QVERIFY(runTool(QStringLiteral("convert"), {"-size", "60x80", "xc:gray", dir + "t2.tif"}));
    theirs(QStringLiteral("tiffcp.tif"), 3, QStringLiteral("tiffcp"),
           {dir + "t1.tif", dir + "t2.tif", dir + "t1.tif", dir + "tiffcp.tif"});
    // Two pages built from magick.jpg and magick.png, which is why those are written first.
    theirs(QStringLiteral("img2pdf.pdf"), 2, QStringLiteral("img2pdf"),
           {dir + "magick.jpg", dir + "magick.png", "-o", dir + "img2pdf.pdf"});

    // The window comes after the files. Automatic saving is turned off so an edited page is saved
    // only when a test asks for it, and message boxes are answered Yes unless a test says
    // otherwise.
    createWindow();
    probe()->setAutoSave(false);
    QVERIFY(showWindow());
    m_answerer = std::make_unique<ModalAnswerer>(QMessageBox::Yes);
}

void TestPagesFromWindow::cleanup()
{
    // The answerer goes first so nothing answers modals while the window closes; closing is then
    // allowed even if a test refused it, provided a window was created at all.
    m_answerer.reset();
    if (probe() != nullptr) {
        probe()->setCanClose(true);
    }
    closeWindow();
    // The folder is removed last, once the window that listed its files has closed.
    m_dir.reset();
}

void TestPagesFromWindow::openFiles(const QStringList& files)
{
    // The handler answers the file dialog opened by "Open..." and is dropped afterwards, so later
    // modals are not taken for a file pick. With an empty list the dialog is cancelled and the
    // page already shown must still be there.
    m_answerer->setHandler(pickFiles(files));
    QVERIFY(probe()->triggerAndWait("act_open"));
    m_answerer->setHandler(nullptr);
    QVERIFY(probe()->waitForShownPage());
}

// Page files of this run in the page cache, as a scan leaves them.
QStringList TestPagesFromWindow::cachedPages(int count)
{
    // Pages go in the cache folder of this run, named page0.png, page1.png and so on, each 80 x 60
    // RGB. The window treats them as unsaved scans, which is what makes closing them ask first.
    const QString folder = Dialog_ClrCache::getCachePath() + probe()->runId() + QLatin1Char('/');
    QDir().mkpath(folder);
    QStringList pages;
    for (int i = 0; i < count; ++i) {
        pages << writePage(folder + QStringLiteral("page%1.png").arg(i), 80, 60,
                           NYBASE_IMGTYPE_RGB);
    }
    return pages;
}

// A copy of one of the files, for a test to edit, replace or lose; empty
// when it could not be made.
QString TestPagesFromWindow::copyOf(int file, const QString& name)
{
    // The name may hold a subfolder, as in "gone/edited.jpg", which is created first. QFile::copy
    // does not overwrite, so a name already present gives an empty result.
    const QString copy = m_dir->path() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(copy).absolutePath());
    return QFile::copy(m_files[file], copy) ? copy : QString();
}

void TestPagesFromWindow::makeCurrent(int index)
{
    // Sets the list's current item and checks that the window follows before waiting for the page
    // to be shown.
    probe()->thumb()->setCurrItem(index);
    QCOMPARE(probe()->currIndex(), index);
    QVERIFY(probe()->waitForShownPage());
}

void TestPagesFromWindow::opensEveryKindOfFile_data()
{
    // The row names must follow the order init() writes m_files in, since each row's value is the
    // index of its file.
    QTest::addColumn<int>("file");
    const QStringList names = {"ours.jpg",   "ours.png",   "ours.tif",   "ours.pdf",   "ours.ofd",
                               "magick.jpg", "magick.png", "tiffcp.tif", "img2pdf.pdf"};
    for (int i = 0; i < names.size(); ++i) {
        QTest::newRow(qPrintable(names[i])) << i;
    }
}

// A freshly opened file is the only item, current at index 0 and on its first page; the loop then
// shows every later page with "next page", so a file of 5 pages is checked at indices 1 to 4.
void TestPagesFromWindow::opensEveryKindOfFile()
{
    QFETCH(int, file);
    QString caption;
    m_answerer->setHandler(pickFiles({m_files[file]}, &caption));
    QVERIFY(probe()->triggerAndWait("act_open"));
    QCOMPARE(caption, QString("Open image"));
    QCOMPARE(probe()->listedFiles(), QStringList{m_files[file]});
    QCOMPARE(probe()->currIndex(), 0);
    QCOMPARE(probe()->pageCount(), m_pages[file]);
    QCOMPARE(probe()->multiIndex(), 0);
    // getImage() writes the shown image, or null when the view holds none.
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    QVERIFY(shown != nullptr);
    // Every page of the file can be shown.
    for (int page = 1; page < m_pages[file]; ++page) {
        QVERIFY(probe()->triggerAndWait("act_nextPage"));
        QCOMPARE(probe()->multiIndex(), page);
        probe()->view()->getImage(&shown);
        QVERIFY(shown != nullptr);
    }
    // The page field is shown only for files of more than one page.
    QCOMPARE(probe()->pageEditorItem()->isVisible(), m_pages[file] > 1);
}

// The second call cancels the dialog; the list keeps both files and the current item stays the
// last one opened, index 1.
void TestPagesFromWindow::cancellingTheFileDialogChangesNothing()
{
    openFiles(m_files.mid(0, 2));
    openFiles({});
    QCOMPARE(probe()->listedFiles(), m_files.mid(0, 2));
    QCOMPARE(probe()->currIndex(), 1);
}

void TestPagesFromWindow::walksTheFiles()
{
    openFiles(m_files);
    QCOMPARE(probe()->listedFiles(), m_files);
    // Opening several files leaves the last one current.
    QCOMPARE(probe()->currIndex(), m_files.size() - 1);
    const int last = m_files.size() - 1;

    struct Step
    {
        const char* action;
        int expected;
    };
    // The steps trace the edges: "next" at the last item stays at the last, "previous" at the
    // first stays at the first, and neither wraps around.
    const Step steps[] = {{"act_next", last}, {"act_first", 0},          {"act_previous", 0},
                          {"act_next", 1},    {"act_next", 2},           {"act_previous", 1},
                          {"act_last", last}, {"act_previous", last - 1}};
    for (const Step& step : steps) {
        QVERIFY(probe()->triggerAndWait(step.action));
        QVERIFY2(probe()->currIndex() == step.expected, step.action);
        QCOMPARE(probe()->currFilePath(), m_files[step.expected]);
        QCOMPARE(probe()->pageCount(), m_pages[step.expected]);
    }
    // With no current item, "previous" and "next" start at the first.
    for (const char* action : {"act_previous", "act_next"}) {
        // resetCurrItem() leaves no current item, which the window reports as index -1.
        probe()->thumb()->resetCurrItem();
        QCOMPARE(probe()->currIndex(), -1);
        QVERIFY(probe()->triggerAndWait(action));
        QVERIFY2(probe()->currIndex() == 0, action);
    }
}

void TestPagesFromWindow::walksThePagesOfATiff()
{
    openFiles({m_files[2]});
    QCOMPARE(probe()->pageCount(), 5);
    // The page field is one-based: page index 0 of 5 reads "1/5".
    QCOMPARE(probe()->pageEditor()->text(), QString("1/5"));
    QVERIFY(!probe()->action("act_previousPage")->isEnabled());
    for (int page = 1; page <= 4; ++page) {
        QVERIFY(probe()->triggerAndWait("act_nextPage"));
        QCOMPARE(probe()->multiIndex(), page);
    }
    QCOMPARE(probe()->pageEditor()->text(), QString("5/5"));
    // At the last page "next page" is disabled; triggering it anyway must leave the page where it
    // is.
    QVERIFY(!probe()->action("act_nextPage")->isEnabled());
    QVERIFY(probe()->triggerAndWait("act_nextPage"));
    QCOMPARE(probe()->multiIndex(), 4);
    QVERIFY(probe()->triggerAndWait("act_firstPage"));
    QCOMPARE(probe()->multiIndex(), 0);
    QVERIFY(probe()->triggerAndWait("act_lastPage"));
    QCOMPARE(probe()->multiIndex(), 4);
    QVERIFY(probe()->triggerAndWait("act_previousPage"));
    QCOMPARE(probe()->multiIndex(), 3);
    QCOMPARE(probe()->pageEditor()->text(), QString("4/5"));

    // Pages of a one-page file go nowhere.
    openFiles({m_files[0]});
    for (const char* action : {"act_nextPage", "act_lastPage", "act_previousPage"}) {
        QVERIFY(probe()->triggerAndWait(action));
        QCOMPARE(probe()->multiIndex(), 0);
    }
}

void TestPagesFromWindow::thePageFieldShowsATypedPage_data()
{
    // "typed" is what goes into the page field and "shown" the 0-based page expected after Return.
    // The test starts at page index 1, so "3" shows index 2 and "5" index 4, while "0", "9"
    // (beyond five pages) and "-" leave index 1 and the field reads "2/5".
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");
    QTest::newRow("3") << "3" << 2;
    QTest::newRow("5") << "5" << 4;
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("9") << "9" << 1;
    QTest::newRow("no number") << "-" << 1;
}

void TestPagesFromWindow::thePageFieldShowsATypedPage()
{
    QFETCH(QString, typed);
    QFETCH(int, shown);
    openFiles({m_files[2]});
    QVERIFY(probe()->triggerAndWait("act_nextPage"));
    QLineEdit* field = probe()->pageEditor();
    field->setFocus();
    // Selecting all first makes the typed text replace the "2/5" already in the field.
    field->selectAll();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(probe()->multiIndex(), shown);
    QCOMPARE(field->text(), QStringLiteral("%1/5").arg(shown + 1));
}

void TestPagesFromWindow::jumpsToAnItem()
{
    openFiles(m_files.mid(0, 5));
    makeCurrent(2);
    QString seen;
    // The page dialog opens at the current item, one-based, so item 2 reads "3"; answering 5 makes
    // item index 4 current.
    m_answerer->setHandler(answerPageDialog(5, &seen));
    probe()->action("act_openPageNum")->trigger();
    QCOMPARE(seen, QString("3"));
    QCOMPARE(probe()->currIndex(), 4);
    QCOMPARE(probe()->currFilePath(), m_files[4]);

    // Answering 0 rejects the dialog, and the current item stays at index 4.
    m_answerer->setHandler(answerPageDialog(0));
    probe()->action("act_openPageNum")->trigger();
    QCOMPARE(probe()->currIndex(), 4);
}

void TestPagesFromWindow::insertsBeforeTheCurrentItem()
{
    openFiles(m_files.mid(0, 4));
    makeCurrent(2);
    QString caption;
    // Two files are inserted before item 2. The last one inserted becomes current: it lands at
    // index 3 and is m_files[6].
    m_answerer->setHandler(pickFiles(m_files.mid(5, 2), &caption));
    QVERIFY(probe()->triggerAndWait("act_insert"));
    QCOMPARE(caption, QString("Insert image"));
    const QStringList expected = QStringList{m_files[0], m_files[1]} + m_files.mid(5, 2) +
                                 QStringList{m_files[2], m_files[3]};
    QCOMPARE(baseNames(probe()->listedFiles()), baseNames(expected));
    QCOMPARE(probe()->currIndex(), 3);
    QCOMPARE(probe()->currFilePath(), m_files[6]);

    // A listed file offered again may move before the current item.
    m_answerer->setHandler(pickFiles({m_files[0]}));
    QVERIFY(probe()->triggerAndWait("act_insert"));
    QCOMPARE(m_answerer->seenBoxes().size(), 1);
    QCOMPARE(m_answerer->seenBoxes().first().text,
             QString("File loaded; move it to the specified location?"));
}

void TestPagesFromWindow::insertsAtTheEndWithoutACurrentItem()
{
    openFiles(m_files.mid(0, 2));
    // With no current item the inserted file goes to the end and becomes current, at index 2.
    probe()->thumb()->resetCurrItem();
    m_answerer->setHandler(pickFiles({m_files[4]}));
    QVERIFY(probe()->triggerAndWait("act_insert"));
    QCOMPARE(probe()->listedFiles(), (QStringList{m_files[0], m_files[1], m_files[4]}));
    QCOMPARE(probe()->currIndex(), 2);
}

void TestPagesFromWindow::movesTheSelectionWithMoveTo()
{
    openFiles(m_files.mid(0, 5));
    makeCurrent(1);
    // The second argument adds item 3 to the selection, so items 1 and 3 are selected while 1
    // stays current.
    probe()->thumb()->selectItem(3, true);
    QString seen;
    // The dialog shows the current item one-based, "2". Answering 1 moves both selected items to
    // the front in their list order, so the current file m_files[1] ends up at index 0, followed
    // by m_files[3] and the rest.
    m_answerer->setHandler(answerPageDialog(1, &seen));
    QVERIFY(probe()->moveTo()->isEnabled());
    probe()->moveTo()->trigger();
    QCOMPARE(seen, QString("2"));
    QCOMPARE(baseNames(probe()->listedFiles()),
             baseNames({m_files[1], m_files[3], m_files[0], m_files[2], m_files[4]}));
    QCOMPARE(probe()->currFilePath(), m_files[1]);
    QCOMPARE(probe()->currIndex(), 0);

    // Answering 0 cancels the move and the first item stays as it is.
    m_answerer->setHandler(answerPageDialog(0));
    probe()->moveTo()->trigger();
    QCOMPARE(probe()->listedFiles().first(), m_files[1]);
}

void TestPagesFromWindow::dragsInsideTheListRenameScanIntoFiles()
{
    // Three files of a scan-into run; the third is dragged to the front
    // and then "Move To..." puts the first back at the end.
    const QString dir = m_dir->path() + QStringLiteral("/scans/");
    // Widths 70, 80 and 90 make the three pages tell apart by their frame description, so where
    // each content went can be checked.
    QDir().mkpath(dir);
    QStringList scans;
    for (int i = 1; i <= 3; ++i) {
        scans << writePage(dir + QStringLiteral("DOVozu0%1.jpg").arg(i), 60 + 10 * i, 50,
                           NYBASE_IMGTYPE_RGB);
    }
    openFiles(scans);
    probe()->setScanIntoFiles(scans);
    const auto widthOf = [](const QString& file) { return save_fixture::identifyFrames(file); };
    const QStringList sizes = {widthOf(scans[0]).first(), widthOf(scans[1]).first(),
                               widthOf(scans[2]).first()};

    // A drag inside the list to position 0. The names stay in place and the contents move instead:
    // the first file now holds what the third held, the second what the first held, the third what
    // the second held.
    emit probe()->thumb()->drop(probe()->thumb(), {scans[2]}, 0);
    QCOMPARE(probe()->listedFiles(), scans);
    QCOMPARE(widthOf(scans[0]).first(), sizes[2]);
    QCOMPARE(widthOf(scans[1]).first(), sizes[0]);
    QCOMPARE(widthOf(scans[2]).first(), sizes[1]);
    QCOMPARE(probe()->scanIntoFiles(), scans);

    // Moving the first item to position 3, the end, puts every content back in its own file, and
    // the folder still holds exactly three files, so no extra copy is left behind.
    makeCurrent(0);
    m_answerer->setHandler(answerPageDialog(3));
    probe()->moveTo()->trigger();
    QCOMPARE(probe()->listedFiles(), scans);
    QCOMPARE(widthOf(scans[0]).first(), sizes[0]);
    QCOMPARE(widthOf(scans[1]).first(), sizes[1]);
    QCOMPARE(widthOf(scans[2]).first(), sizes[2]);
    QCOMPARE(QDir(dir).entryList(QDir::Files).size(), 3);

    // Dragging list items onto the view changes nothing.
    emit probe()->view()->drop(probe()->thumb(), {scans[1]});
    QCOMPARE(probe()->listedFiles(), scans);
}

void TestPagesFromWindow::dropsFromOutside()
{
    // The point (20, 5) lies at the top of the list, so the dropped file goes before the first
    // item.
    openFiles(m_files.mid(0, 2));
    // Onto the top of the list: before the first item, which becomes current.
    dropFiles(probe()->thumb(), QPoint(20, 5), {m_files[3]});
    QCOMPARE(probe()->listedFiles(), (QStringList{m_files[3], m_files[0], m_files[1]}));
    QCOMPARE(probe()->currIndex(), 0);
    QVERIFY(probe()->waitForShownPage());
    QCOMPARE(probe()->pageCount(), m_pages[3]);
    // Onto the view: appended, the last one current.
    dropFiles(probe()->view(), QPoint(50, 50), {m_files[4], m_files[8]});
    QCOMPARE(probe()->listedFiles().mid(3), (QStringList{m_files[4], m_files[8]}));
    QCOMPARE(probe()->currFilePath(), m_files[8]);
    QVERIFY(probe()->waitForShownPage());
    QCOMPARE(probe()->pageCount(), 2);
}

void TestPagesFromWindow::unsupportedDropsAreNamed()
{
    const QString text = m_dir->path() + QStringLiteral("/notes.txt");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    openFiles({m_files[0]});
    // The box naming the supported formats is answered Ok; the answerer is cleared for each target
    // so each drop must raise exactly one box of its own.
    m_answerer->setAnswer(QMessageBox::Ok);
    for (QWidget* target :
         {static_cast<QWidget*>(probe()->thumb()), static_cast<QWidget*>(probe()->view())}) {
        m_answerer->clear();
        dropFiles(target, QPoint(20, 5), {text});
        // QTRY_COMPARE waits for the box, in case it comes after the drop event has returned.
        QTRY_COMPARE(m_answerer->seenBoxes().size(), 1);
        QCOMPARE(m_answerer->seenBoxes().first().text,
                 QString("Drag and drop only supports jpg, bmp, png, pnm, tif/tiff, gif, pdf "
                         "and ofd format"));
        QCOMPARE(probe()->listedFiles(), QStringList{m_files[0]});
    }
}

// As "Open..." is: the run owns the list until it ends. The drops are not
// even checked: a half-cut photo among them would be named.
void TestPagesFromWindow::dropsDuringAScanAreRefused()
{
    const QString cut = copyOf(0, QStringLiteral("cut.jpg"));
    QVERIFY(!cut.isEmpty());
    // Cutting the copy to half its size gives a photo that would be reported if it were checked.
    QVERIFY(QFile::resize(cut, QFileInfo(cut).size() / 2));
    openFiles(m_files.mid(0, 2));
    m_answerer->clear();
    // Both drops happen while the window thinks a scan is running; neither may change the list or
    // raise a box.
    probe()->setScanning(true);
    dropFiles(probe()->thumb(), QPoint(20, 5), {m_files[3], cut});
    dropFiles(probe()->view(), QPoint(50, 50), {cut, m_files[4]});
    probe()->setScanning(false);
    QCOMPARE(probe()->listedFiles(), m_files.mid(0, 2));
    QVERIFY(m_answerer->seenBoxes().isEmpty());
}

void TestPagesFromWindow::sortsAsABook()
{
    const QStringList six = m_files.mid(0, 6);
    openFiles(six);
    probe()->action("act_sortPages")->trigger();
    // Six items are reordered as the items at even positions in order followed by those at odd
    // positions in reverse: 0, 2, 4, 5, 3, 1. The current file, the last opened, follows its item
    // to index 3.
    QCOMPARE(probe()->listedFiles(), (QStringList{six[0], six[2], six[4], six[5], six[3], six[1]}));
    QCOMPARE(probe()->currFilePath(), six[5]);
    QCOMPARE(probe()->currIndex(), 3);
}

void TestPagesFromWindow::commandsWaitForTheScan()
{
    openFiles(m_files.mid(0, 3));
    probe()->thumb()->selectItem(0, true);
    probe()->setScanning(true);
    // A file dialog opening here would insert m_files[5] and change the list, so any command that
    // ignored the scan would show up in the check below.
    m_answerer->setHandler(pickFiles({m_files[5]}));
    for (const char* command : {"on_act_sortPages_triggered", "on_act_insert_triggered",
                                "on_act_open_triggered", "on_act_closeFile_triggered",
                                "on_act_closeAll_triggered", "on_act_deleteFile_triggered"}) {
        // The slots are called by name through the meta-object, past any disabled action, so each
        // command's own check of the scan is what is tested.
        QVERIFY(QMetaObject::invokeMethod(window(), command));
        QVERIFY2(probe()->listedFiles() == m_files.mid(0, 3), command);
    }
    QVERIFY(m_answerer->seenBoxes().isEmpty());
    probe()->setScanning(false);
    // Deleting, too, must have left every file on disk.
    for (const QString& file : m_files.mid(0, 3)) {
        QVERIFY(QFileInfo::exists(file));
    }
}

void TestPagesFromWindow::closesTheSelection()
{
    openFiles(m_files.mid(0, 4));
    probe()->setScanIntoFiles({m_files[1], m_files[2], m_files[3]});
    // Item 1 is current and item 2 is added to the selection, so both are closed.
    makeCurrent(1);
    probe()->thumb()->selectItem(2, true);
    probe()->action("act_closeFile")->trigger();
    QVERIFY(m_answerer->seenBoxes().isEmpty());
    // Opened files close without a question; they also leave the scan-into list, and afterwards no
    // item is current and the view is empty.
    QCOMPARE(probe()->listedFiles(), (QStringList{m_files[0], m_files[3]}));
    QCOMPARE(probe()->scanIntoFiles(), QStringList{m_files[3]});
    QCOMPARE(probe()->currIndex(), -1);
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    QVERIFY(shown == nullptr);
    // Closing removes items from the list only; the files stay on disk.
    for (const QString& file : m_files.mid(0, 4)) {
        QVERIFY(QFileInfo::exists(file));
    }
}

void TestPagesFromWindow::closingCachedPagesAsksOnce()
{
    const QStringList pages = cachedPages(3);
    openFiles(pages);
    probe()->thumb()->selectItem(0, true);
    probe()->thumb()->selectItem(1, true);
    // All three cached pages are selected; the last selection is checked for success before
    // closing.
    QVERIFY(probe()->thumb()->selectItem(2, true) == NYBASE_ERR_OK);
    // One question covers all three unsaved pages; No keeps every one of them listed.
    m_answerer->setAnswer(QMessageBox::No);
    probe()->action("act_closeFile")->trigger();
    QCOMPARE(m_answerer->seenBoxes().size(), 1);
    QCOMPARE(m_answerer->seenBoxes().first().title, QString("Question"));
    QCOMPARE(m_answerer->seenBoxes().first().text,
             QString("There are pictures that have not been saved.\nAre you sure you want to close "
                     "this image?"));
    QCOMPARE(probe()->listedFiles(), pages);

    m_answerer->clear();
    // With Yes all three close after a single question, and their files stay in the cache.
    m_answerer->setAnswer(QMessageBox::Yes);
    probe()->action("act_closeFile")->trigger();
    QCOMPARE(m_answerer->seenBoxes().size(), 1);
    QVERIFY(probe()->listedFiles().isEmpty());
    for (const QString& page : pages) {
        QVERIFY(QFileInfo::exists(page));
    }
}

void TestPagesFromWindow::closesAll()
{
    // Only opened files: no question, the next save starts afresh.
    openFiles(m_files.mid(0, 3));
    // Closing everything also empties the scan-into list.
    probe()->setScanIntoFiles(m_files.mid(1, 2));
    probe()->action("act_closeAll")->trigger();
    QVERIFY(m_answerer->seenBoxes().isEmpty());
    QVERIFY(probe()->listedFiles().isEmpty());
    QVERIFY(probe()->scanIntoFiles().isEmpty());
    QCOMPARE(probe()->currIndex(), -1);
    // With nothing listed the page count is 0, the page index -1 and "Close All" is disabled.
    QCOMPARE(probe()->pageCount(), 0);
    QCOMPARE(probe()->multiIndex(), -1);
    QVERIFY(!probe()->action("act_closeAll")->isEnabled());

    // Cached pages ask first; No keeps them.
    const QStringList pages = cachedPages(2);
    // One opened file and two cached pages: the cached ones make "Close All" ask, and No keeps all
    // three.
    openFiles(QStringList{m_files[0]} + pages);
    m_answerer->setAnswer(QMessageBox::No);
    probe()->action("act_closeAll")->trigger();
    QCOMPARE(m_answerer->seenBoxes().size(), 1);
    QCOMPARE(m_answerer->seenBoxes().first().text,
             QString("There are pictures that have not been saved.\nAre you sure you want to close "
                     "all images?"));
    QCOMPARE(probe()->listedFiles().size(), 3);
    m_answerer->setAnswer(QMessageBox::Yes);
    // Closing after Yes leaves the cached page files on disk.
    probe()->action("act_closeAll")->trigger();
    QVERIFY(probe()->listedFiles().isEmpty());
    QVERIFY(QFileInfo::exists(pages[0]));
}

void TestPagesFromWindow::deletesOnlyAfterTheQuestion()
{
    const QStringList files = m_files.mid(0, 3);
    openFiles(files);
    probe()->setScanIntoFiles(files);
    makeCurrent(1);
    // Deleting asks first, under the title "Tips"; No leaves both the list and the file alone.
    m_answerer->setAnswer(QMessageBox::No);
    probe()->action("act_deleteFile")->trigger();
    QCOMPARE(m_answerer->seenBoxes().size(), 1);
    QCOMPARE(m_answerer->seenBoxes().first().title, QString("Tips"));
    QCOMPARE(m_answerer->seenBoxes().first().text,
             QString("Are you sure to delete the selected file completely?"));
    QCOMPARE(probe()->listedFiles(), files);
    QVERIFY(QFileInfo::exists(files[1]));

    // The Delete key of the list does the same.
    m_answerer->setAnswer(QMessageBox::Yes);
    // The key press goes to the list, which must have focus to act on it; Yes then deletes the
    // current item's file from disk, from the list and from the scan-into list.
    probe()->thumb()->setFocus();
    QTest::keyClick(probe()->thumb(), Qt::Key_Delete);
    QCOMPARE(probe()->listedFiles(), (QStringList{files[0], files[2]}));
    QVERIFY(!QFileInfo::exists(files[1]));
    QVERIFY(QFileInfo::exists(files[0]) && QFileInfo::exists(files[2]));
    QCOMPARE(probe()->scanIntoFiles(), (QStringList{files[0], files[2]}));
    // The answerer was not cleared, so the two boxes are the question from each attempt.
    QCOMPARE(m_answerer->seenBoxes().size(), 2);
}

void TestPagesFromWindow::reportsAFileItCouldNotDelete()
{
    // A folder took the listed file's place: it cannot be removed as a file.
    const QString taken = copyOf(1, QStringLiteral("taken.png"));
    QVERIFY(!taken.isEmpty());
    openFiles({m_files[0], taken});
    // The listed file is replaced by a folder with something inside, so removing it as a file
    // fails.
    QVERIFY(QFile::remove(taken));
    QVERIFY(QDir().mkpath(taken + QStringLiteral("/inside")));
    makeCurrent(0);
    // Both items are selected: the first one, which can be deleted, and the one that is now a
    // folder.
    probe()->thumb()->selectItem(1, true);
    probe()->action("act_deleteFile")->trigger();
    // Two boxes: the question, then a warning naming only the path that could not be deleted, in
    // native separators. The other file is gone from disk, and both items leave the list.
    QCOMPARE(m_answerer->seenBoxes().size(), 2);
    QCOMPARE(m_answerer->seenBoxes().last().icon, QMessageBox::Warning);
    QVERIFY(m_answerer->seenBoxes().last().text.contains(QDir::toNativeSeparators(taken)));
    QVERIFY(!m_answerer->seenBoxes().last().text.contains(m_files[0]));
    QVERIFY(!QFileInfo::exists(m_files[0]));
    QVERIFY(QFileInfo(taken).isDir());
    QVERIFY(probe()->listedFiles().isEmpty());
}

void TestPagesFromWindow::offersToDropALostFile_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestPagesFromWindow::offersToDropALostFile()
{
    // "remove" chooses the answer to the lost-file question: Yes drops the item, No keeps it.
    QFETCH(bool, remove);
    const QString lost = copyOf(0, QStringLiteral("lost.jpg"));
    QVERIFY(!lost.isEmpty());
    openFiles({m_files[1], lost});
    // The copy is listed as a scan-into file too, so dropping it must also take it from that list.
    probe()->setScanIntoFiles({lost});
    makeCurrent(0);
    // The file goes missing while another item is current, and the window finds out on moving to
    // it.
    QVERIFY(QFile::remove(lost));
    m_answerer->setAnswer(remove ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(probe()->triggerAndWait("act_next"));
    QCOMPARE(m_answerer->seenBoxes().size(), 1);
    QCOMPARE(m_answerer->seenBoxes().first().text, QString("File lost; delete?"));
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    QVERIFY(shown == nullptr);
    if (remove) {
        QCOMPARE(probe()->listedFiles(), QStringList{m_files[1]});
        QVERIFY(probe()->scanIntoFiles().isEmpty());
        QCOMPARE(probe()->currIndex(), -1);
        // With Yes the lost item leaves both lists, no item is current and the page field reads
        // "0/0".
        QCOMPARE(probe()->pageEditor()->text(), QString("0/0"));
    } else {
        QCOMPARE(probe()->listedFiles(), (QStringList{m_files[1], lost}));
        QCOMPARE(probe()->currIndex(), 1);
        // With No the lost item stays current at index 1 with 0 pages.
        QCOMPARE(probe()->pageCount(), 0);
    }
    // The list stays usable.
    QVERIFY(probe()->triggerAndWait("act_first"));
    QCOMPARE(probe()->currFilePath(), m_files[1]);
    probe()->view()->getImage(&shown);
    QVERIFY(shown != nullptr);
}

void TestPagesFromWindow::aDamagedFileLeavesTheListUsable()
{
    // Open refuses a damaged file; one listed otherwise (damaged on disk
    // later) must still leave the list usable.
    const QString damaged = m_dir->path() + QStringLiteral("/damaged.pdf");
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A PDF that ends before its objects are complete.
    file.write("%PDF-1.4\n1 0 obj << /Type /Catalog >>\n% cut short");
    file.close();
    // addItems() lists the damaged file beside two good ones without going through Open's check.
    probe()->thumb()->addItems({m_files[0], damaged, m_files[2]}, true);
    makeCurrent(1);
    QVERIFY(m_answerer->seenBoxes().isEmpty());
    QCOMPARE(probe()->pageCount(), 0);
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    QVERIFY(shown == nullptr);
    // The page commands must run on a file with no pages without failing.
    for (const char* action : {"act_nextPage", "act_lastPage"}) {
        QVERIFY(probe()->triggerAndWait(action));
    }
    // The next item, the five-page TIFF, is shown normally.
    QVERIFY(probe()->triggerAndWait("act_next"));
    QCOMPARE(probe()->pageCount(), 5);
    probe()->view()->getImage(&shown);
    QVERIFY(shown != nullptr);
}

void TestPagesFromWindow::aPageThatCannotBeReadIsNamed_data()
{
    QTest::addColumn<QString>("name");
    // "source" indexes m_files, "keptBytes" is used only when "content" is empty, and "content" is
    // the drawing of the single PDF page written over the copy. The two PDF rows draw a blue
    // square after a million "q" or "q [Q] " operators.
    QTest::addColumn<int>("source");         // the listed file copied
    QTest::addColumn<int>("keptBytes");      // of it, -1 for a half
    QTest::addColumn<QByteArray>("content"); // else, of the PDF page written over it
    QTest::newRow("cut in half") << "photo.jpg" << 0 << -1 << QByteArray();
    QTest::newRow("emptied") << "photo.jpg" << 0 << 0 << QByteArray();
    QTest::newRow("a PDF page nested too deep")
        << "nested.pdf" << 3 << 0
        << QByteArray("q\n").repeated(1000000) + "0 0 1 rg 20 20 60 60 re f";
    // Beyond what poppler may spend on a page, wherever its saves hide.
    QTest::newRow("a PDF page too costly to draw")
        << "costly.pdf" << 3 << 0
        << QByteArray("q [Q] ").repeated(1000000) + "0 0 1 rg 20 20 60 60 re f";
}

// A listed file damaged on disk afterwards: the operator is told which page
// of which file could not be read, in red, and the view says so; no command
// works on the missing page, and the next page takes the note away.
void TestPagesFromWindow::aPageThatCannotBeReadIsNamed()
{
    QFETCH(QString, name);
    QFETCH(int, source);
    QFETCH(int, keptBytes);
    QFETCH(QByteArray, content);
    const QString listed = copyOf(source, name);
    QVERIFY(!listed.isEmpty());
    openFiles({m_files[1], listed});
    makeCurrent(0);
    // The damage comes after the copy was listed intact, while another item is current, so only
    // moving to it reveals the damage.
    if (content.isEmpty()) {
        QFile file(listed);
        // -1 keeps half the bytes and 0 empties the file.
        QVERIFY(file.resize(keptBytes < 0 ? file.size() / 2 : keptBytes));
    } else {
        // One page holding `content`, with the page tree stating one page.
        QVERIFY(crafted_pdf::write(listed, {content}, 1));
    }

    // Making the damaged item current shows nothing and raises no box; instead the note in the
    // view and a red status line name page 1 of the file, such as "Page 1 of photo.jpg could not
    // be read".
    makeCurrent(1);
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    QVERIFY(shown == nullptr);
    QVERIFY(m_answerer->seenBoxes().isEmpty());
    const auto* note = window()->findChild<QLabel*>(QStringLiteral("lbl_unreadablePage"));
    QVERIFY(note != nullptr && note->isVisible());
    QCOMPARE(note->text(), QString("This page could not be read."));
    QCOMPARE(probe()->statusText(), QString("Page 1 of %1 could not be read").arg(name));
    QCOMPARE(probe()->statusLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Commands that need a shown page are all disabled while the page is missing.
    for (const char* command :
         {"act_save", "act_saveAs", "act_90Right", "act_autoCrop", "act_imageEdit", "act_zoomIn",
          "act_fitWindowSize", "act_imageInfo"}) {
        QVERIFY2(!probe()->action(command)->isEnabled(), command);
    }

    // Moving to a readable item hides the note, enables the commands again and turns the status
    // text back to black.
    QVERIFY(probe()->triggerAndWait("act_previous"));
    probe()->view()->getImage(&shown);
    QVERIFY(shown != nullptr);
    QVERIFY(!note->isVisible());
    QVERIFY(probe()->action("act_imageInfo")->isEnabled());
    QVERIFY(!probe()->statusText().contains(QStringLiteral("could not be read")));
    QCOMPARE(probe()->statusLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void TestPagesFromWindow::aFileAwayForAMomentCostsOnlyThePageAskedFor_data()
{
    // Indices into m_files: ours.tif of 5 pages and ours.pdf of 3.
    QTest::addColumn<int>("file");
    QTest::newRow("TIFF of 5 pages") << 2;
    QTest::newRow("PDF of 3 pages") << 3;
}

// A listed document moved away while its second page is asked for, and
// back: that page is named, and the page commands and the page field reach
// every page of it again, the one missed too.
void TestPagesFromWindow::aFileAwayForAMomentCostsOnlyThePageAskedFor()
{
    QFETCH(int, file);
    const QString document = m_files[file];
    const QString away = document + QStringLiteral(".away");
    const int pages = m_pages[file];
    openFiles({document});
    QCOMPARE(probe()->pageCount(), pages);

    // The file is renamed away while its first page is shown; asking for page index 1 then finds
    // it lost.
    QVERIFY(QFile::rename(document, away));
    // No keeps the lost file listed, so it can come back.
    m_answerer->setAnswer(QMessageBox::No);
    QVERIFY(probe()->triggerAndWait("act_nextPage"));
    // The page index still moves to 1 with nothing shown: the note names "Page 2", the list keeps
    // the file, and the page count and field still state every page, as in "2/5".
    QCOMPARE(probe()->multiIndex(), 1);
    QVERIFY(probe()->shownSize().isEmpty());
    QVERIFY(window()->findChild<QLabel*>(QStringLiteral("lbl_unreadablePage"))->isVisible());
    QCOMPARE(probe()->statusText(),
             QString("Page 2 of %1 could not be read").arg(QFileInfo(document).fileName()));
    QCOMPARE(m_answerer->seenBoxes().size(), 1);
    QCOMPARE(m_answerer->seenBoxes().first().text, QString("File lost; delete?"));
    QCOMPARE(probe()->listedFiles(), QStringList{document});
    QCOMPARE(probe()->pageCount(), pages);
    QCOMPARE(probe()->pageEditor()->text(), QStringLiteral("2/%1").arg(pages));

    // Once the file is back, "next page" reaches index 2; the page field then reaches index 1, the
    // page missed before, and the first and last pages follow. No further box appears, so the
    // count stays at 1.
    QVERIFY(QFile::rename(away, document));
    QVERIFY(probe()->triggerAndWait("act_nextPage"));
    verifyShownPage(2);
    showByPageField(1);
    verifyShownPage(1);
    QVERIFY(probe()->triggerAndWait("act_lastPage"));
    verifyShownPage(pages - 1);
    QVERIFY(probe()->triggerAndWait("act_firstPage"));
    verifyShownPage(0);
    QCOMPARE(probe()->pageEditor()->text(), QStringLiteral("1/%1").arg(pages));
    QCOMPARE(m_answerer->seenBoxes().size(), 1);
}

// Types page `page` (0-based) into the page field, as an operator does.
void TestPagesFromWindow::showByPageField(int page)
{
    // The page is typed one-based, so index 1 is typed as "2", and selecting all first replaces
    // the "k/N" text already in the field.
    QLineEdit* field = probe()->pageEditor();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::number(page + 1));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(probe()->waitForShownPage());
}

// Page `page` of the current file is in the view, with no note about it.
void TestPagesFromWindow::verifyShownPage(int page)
{
    QCOMPARE(probe()->multiIndex(), page);
    // An empty shown size means no page is in the view.
    QVERIFY(!probe()->shownSize().isEmpty());
    QVERIFY(!window()->findChild<QLabel*>(QStringLiteral("lbl_unreadablePage"))->isVisible());
}

// Shows page `page` of the current file by the page field and checks that
// it is either shown or named as unreadable.
void TestPagesFromWindow::verifyShownOrNamed(int page)
{
    // Exactly one of "shown" and "named" must hold: a page both drawn and named, or neither,
    // fails. "named" needs the note and the exact status text with a one-based page, so index 3 of
    // lying.pdf expects "Page 4 of lying.pdf could not be read".
    showByPageField(page);
    QCOMPARE(probe()->multiIndex(), page);
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    const bool named =
        window()->findChild<QLabel*>(QStringLiteral("lbl_unreadablePage"))->isVisible() &&
        probe()->statusText() == QString("Page %1 of %2 could not be read")
                                     .arg(page + 1)
                                     .arg(QFileInfo(probe()->currFilePath()).fileName());
    QVERIFY2((shown != nullptr) != named, qPrintable(QStringLiteral("page %1").arg(page + 1)));
}

// A PDF whose page tree states five pages over the two it holds: every page
// that can be chosen is shown or named, none leaves an empty view unsaid.
void TestPagesFromWindow::everyPageOfALyingPageTreeIsShownOrNamed()
{
    const QString lying = m_dir->path() + QStringLiteral("/lying.pdf");
    const QByteArray square = "0 0 1 rg 20 20 60 60 re f";
    // Two pages of a blue square, with the page tree stating five.
    QVERIFY(crafted_pdf::write(lying, {square, square}, 5));
    // Listed without Open's check; the last item given, the lying PDF, becomes current.
    probe()->thumb()->addItems({m_files[0], lying}, true);
    QVERIFY(probe()->waitForShownPage());
    QCOMPARE(probe()->currFilePath(), lying);
    // A page count of 0 means the file was refused as a whole, and only the note on its first page
    // is checked.
    if (probe()->pageCount() == 0) {
        // Refused as a whole: its first page is named.
        QVERIFY(window()->findChild<QLabel*>(QStringLiteral("lbl_unreadablePage"))->isVisible());
        return;
    }
    // Walks from the last stated page down to the first, each one chosen through the page field.
    for (int page = probe()->pageCount() - 1; page >= 0; --page) {
        verifyShownOrNamed(page);
    }
}

// The window is destroyed while its page, slow to draw, is being read: it
// takes no longer to go than one whose page is shown, and the drawing of its
// page and its thumbnail ends with it.
void TestPagesFromWindow::closingDuringASlowPageDoesNotWaitForIt()
{
    // Closing is allowed first so the window cannot refuse it; the time taken by closeWindow() is
    // returned in milliseconds.
    const auto timeClosing = [this] {
        probe()->setCanClose(true);
        QElapsedTimer timer;
        timer.start();
        closeWindow();
        return timer.elapsed();
    };
    openFiles({m_files[0]});
    // The reference time: closing a window whose JPEG page is already shown.
    const qint64 usualMs = timeClosing();

    createWindow();
    QVERIFY(showWindow());
    const QString slow = m_dir->path() + QStringLiteral("/slow.pdf");
    // One page whose drawing is slow, made with slowContent(30000).
    QVERIFY(crafted_pdf::write(slow, {crafted_pdf::slowContent(30000)}, 1));
    probe()->thumb()->addItems({slow}, true);
    // Its thumbnail and its page are both being read.
    QTest::qWait(300);
    QVERIFY(probe()->pageLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!nytest::pdfRenderers().empty(), 5000);
    const qint64 closingMs = timeClosing();
    // Closing may take at most one second more than the reference close.
    QVERIFY2(closingMs < usualMs + 1000,
             qPrintable(QStringLiteral("closing took %1 ms, %2 ms with its page shown")
                            .arg(closingMs)
                            .arg(usualMs)));
    // No PDF renderer may be left a second after the window has gone.
    QVERIFY(nytest::noPdfRendererLeft(1000));
}

// Its page count and its first page come from one reading of the file: a
// long PDF takes seconds to parse on the GUI thread.
void TestPagesFromWindow::aNewlyCurrentDocumentIsReadOnce()
{
    const QString pdf = m_files[3];
    // The counter is set up before opening, so every open of the PDF from here on is seen.
    OpenCounter opens(pdf);
    QVERIFY(opens.isValid());
    // The PDF is listed first and the JPEG last, so the JPEG is current and the PDF is read only
    // by its thumbnail at first.
    openFiles({pdf, m_files[0]});
    QCOMPARE(probe()->currIndex(), 1);
    QTest::qWait(100);
    // The thumbnail loader reads the file on its own; let it finish first.
    opens.waitForQuiet(1000);
    // The opens made by the thumbnail are discarded, so the count below covers only making the PDF
    // current.
    opens.take();

    makeCurrent(0);
    QCOMPARE(probe()->currFilePath(), pdf);
    QCOMPARE(probe()->pageCount(), 3);
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    QVERIFY(shown != nullptr);
    // Its page count of 3 and its first page together cost exactly one open.
    QCOMPARE(opens.take(), 1);
    // Pages after the first are read when they are asked for.
    QVERIFY(probe()->triggerAndWait("act_nextPage"));
    QCOMPARE(probe()->multiIndex(), 1);
    // The second page costs exactly one more open.
    QCOMPARE(opens.take(), 1);
}

// The page is read off the GUI thread: the list and the page field move at
// once, the view stays empty and its commands off until the page comes, and
// of pages asked for in quick succession only the last one is shown.
void TestPagesFromWindow::pagesArriveWithoutHoldingTheWindow()
{
    // Reads the item label, which shows the current item's place among the listed items.
    const auto pageField = [this] {
        return window()->findChild<QLabel*>(QStringLiteral("lbl_page"))->text();
    };
    openFiles({m_files[0], m_files[1], m_files[7]});
    makeCurrent(0);

    // The current item is set without waiting: the label reads "3/3" at once, third of three
    // items, while the page is still loading, the view is empty and the commands that need a page
    // are off.
    probe()->thumb()->setCurrItem(2);
    QCOMPARE(probe()->currIndex(), 2);
    QCOMPARE(pageField(), QStringLiteral("3/3"));
    QVERIFY(probe()->pageLoading());
    QVERIFY(probe()->shownSize().isEmpty());
    QVERIFY(!probe()->action("act_zoomIn")->isEnabled());
    QVERIFY(!probe()->action("act_saveAs")->isEnabled());
    QVERIFY(probe()->waitForShownPage());
    QCOMPARE(probe()->pageCount(), 3);
    // The first page of tiffcp.tif is 80 x 60.
    QCOMPARE(probe()->shownSize(), QSize(80, 60));
    QVERIFY(probe()->action("act_zoomIn")->isEnabled());
    QVERIFY(probe()->action("act_saveAs")->isEnabled());

    // Page 2 (60 x 80) is passed on the way to page 3 (80 x 60).
    probe()->action("act_nextPage")->trigger();
    probe()->action("act_nextPage")->trigger();
    QCOMPARE(probe()->multiIndex(), 2);
    QVERIFY(probe()->waitForShownPage());
    QTest::qWait(300);
    QCOMPARE(probe()->shownSize(), QSize(80, 60));

    // The photo is passed on the way to the gray page.
    probe()->thumb()->setCurrItem(0);
    probe()->thumb()->setCurrItem(1);
    QVERIFY(probe()->waitForShownPage());
    QTest::qWait(300);
    QCOMPARE(probe()->currFilePath(), m_files[1]);
    QCOMPARE(probe()->pageCount(), 1);
    QCOMPARE(probe()->shownSize(), QSize(120, 160));
    QVERIFY(probe()->action("act_90Right")->isEnabled());
}

void TestPagesFromWindow::leavingAnEditedPageAsks_data()
{
    // The answer also indexes the handler's button names, so the rows follow their order:
    // "pbtn_yes", "pbtn_yesToAll", "pbtn_No"; -1 closes the box instead. "saved" is whether the
    // file was rewritten, and "autoSaveAfter" whether automatic saving is on, and its box checked,
    // afterwards.
    QTest::addColumn<int>("answer"); // a Dialog_SaveMessageBox result, -1 for closing it
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("autoSaveAfter");
    QTest::newRow("yes") << int(Dialog_SaveMessageBox::SaveResult_Yes) << true << false;
    QTest::newRow("yes to all") << int(Dialog_SaveMessageBox::SaveResult_YesToAll) << true << true;
    QTest::newRow("no") << int(Dialog_SaveMessageBox::SaveResult_No) << false << false;
    QTest::newRow("closed") << -1 << false << false;
}

void TestPagesFromWindow::leavingAnEditedPageAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, autoSaveAfter);
    // An opened one-page file is saved over itself.
    const QString edited = copyOf(1, QStringLiteral("edited.png"));
    QVERIFY(!edited.isEmpty());
    openFiles({edited, m_files[0]});
    makeCurrent(0);
    const QDateTime before = QFileInfo(edited).lastModified();
    // The 50 ms pause lets a rewrite show as a later modification time than the one recorded.
    QTest::qWait(50); // a rewrite shows in the file time
    probe()->setModified(true);
    int questions = 0;
    // Counts only save questions and answers each by clicking the named button, or by closing the
    // box for -1.
    m_answerer->setHandler([&](QWidget* modal) {
        auto* box = qobject_cast<Dialog_SaveMessageBox*>(modal);
        if (box == nullptr) {
            return;
        }
        ++questions;
        const char* buttons[] = {"pbtn_yes", "pbtn_yesToAll", "pbtn_No"};
        if (answer < 0) {
            box->close();
        } else {
            box->findChild<QPushButton*>(QLatin1String(buttons[answer]))->click();
        }
    });
    // Leaving the edited page asks once. In every row the window moves on and the page is no
    // longer marked modified, but only Yes and Yes to All rewrite the file.
    QVERIFY(probe()->triggerAndWait("act_next"));
    QCOMPARE(questions, 1);
    QCOMPARE(probe()->currFilePath(), m_files[0]);
    QVERIFY(!probe()->modified());
    QCOMPARE(QFileInfo(edited).lastModified() != before, saved);
    QCOMPARE(probe()->autoSave(), autoSaveAfter);
    QCOMPARE(probe()->autoSaveChecked(), autoSaveAfter);
    // Moving other items around the edited page asks nothing.
    makeCurrent(0);
    probe()->setModified(true);
    probe()->thumb()->moveItemsTo({m_files[0]}, 0);
    QCOMPARE(probe()->currIndex(), 1);
    QCOMPARE(questions, 1);
    QVERIFY(probe()->modified());
}

void TestPagesFromWindow::aCancelledSaveKeepsTheEditedPage()
{
    // A scanned page in the cache: "Yes" opens the save-as dialog, which
    // the operator cancels.
    const QStringList pages = cachedPages(2);
    openFiles(pages);
    makeCurrent(0);
    probe()->setModified(true);
    int questions = 0;
    int saveDialogs = 0;
    // Yes in the save question opens the save-as dialog for the cached page, which is then
    // cancelled.
    m_answerer->setHandler([&](QWidget* modal) {
        if (auto* box = qobject_cast<Dialog_SaveMessageBox*>(modal)) {
            ++questions;
            box->findChild<QPushButton*>(QStringLiteral("pbtn_yes"))->click();
        } else if (auto* saveAs = qobject_cast<Dialog_SaveAs*>(modal)) {
            ++saveDialogs;
            saveAs->reject();
        }
    });
    // A click on the second thumbnail, 30 pixels into it; after the cancelled save both the list's
    // current item and the window's stay at 0, the page still shown and still modified.
    QTest::mouseClick(probe()->thumb(), Qt::LeftButton, Qt::NoModifier,
                      probe()->thumb()->getItemPos(1) + QPoint(30, 30));
    QCOMPARE(questions, 1);
    QCOMPARE(saveDialogs, 1);
    int listCurrent = -1;
    probe()->thumb()->getCurrItem(&listCurrent);
    QCOMPARE(listCurrent, 0);
    QCOMPARE(probe()->currIndex(), 0);
    QCOMPARE(probe()->currFilePath(), pages[0]);
    QVERIFY(probe()->modified());
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    QVERIFY(shown != nullptr);

    // Asked again at the next switch; "No" lets it go.
    m_answerer->setHandler([&](QWidget* modal) {
        if (auto* box = qobject_cast<Dialog_SaveMessageBox*>(modal)) {
            ++questions;
            box->findChild<QPushButton*>(QStringLiteral("pbtn_No"))->click();
        }
    });
    QVERIFY(probe()->triggerAndWait("act_next"));
    QCOMPARE(questions, 2);
    QCOMPARE(probe()->currFilePath(), pages[1]);
    QVERIFY(!probe()->modified());
}

void TestPagesFromWindow::aFailedSaveKeepsTheEditedPage()
{
    // Automatic saving writes over the file, whose folder is gone.
    const QString edited = copyOf(0, QStringLiteral("gone/edited.jpg"));
    QVERIFY(!edited.isEmpty());
    const QString folder = QFileInfo(edited).absolutePath();
    openFiles({edited, m_files[1]});
    makeCurrent(0);
    // With automatic saving on, leaving the page saves without asking; the folder is then removed
    // so the save fails.
    probe()->setAutoSave(true);
    probe()->setModified(true);
    QVERIFY(QDir(folder).removeRecursively());
    m_answerer->setAnswer(QMessageBox::Ok);
    QVERIFY(probe()->triggerAndWait("act_next"));
    // A single critical box reports the failure, its text also appears in the status bar, and the
    // edited page stays current and modified.
    QCOMPARE(m_answerer->seenBoxes().size(), 1);
    QCOMPARE(m_answerer->seenBoxes().first().icon, QMessageBox::Critical);
    QCOMPARE(probe()->currFilePath(), edited);
    QCOMPARE(probe()->currIndex(), 0);
    QVERIFY(probe()->modified());
    QCOMPARE(probe()->statusText(), m_answerer->seenBoxes().first().text);

    // Once the folder is back, the next switch saves and moves on.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(probe()->triggerAndWait("act_next"));
    QCOMPARE(probe()->currFilePath(), m_files[1]);
    QVERIFY(QFileInfo(edited).isFile());
    QVERIFY(!probe()->modified());
}

void TestPagesFromWindow::closingAfterAFailedSaveClosesNothing()
{
    const QString edited = copyOf(1, QStringLiteral("gone/edited.png"));
    QVERIFY(!edited.isEmpty());
    const QString folder = QFileInfo(edited).absolutePath();
    // The edited copy is listed last and so is current; automatic saving is off from init().
    openFiles({m_files[0], edited});
    probe()->setModified(true);
    QVERIFY(QDir(folder).removeRecursively());
    // Each command asks about the edit, the default answer Yes tries to save into the missing
    // folder, and the failure box follows; the command then closes or deletes nothing and the page
    // stays modified.
    for (const char* action : {"act_closeFile", "act_closeAll", "act_deleteFile"}) {
        m_answerer->clear();
        QVERIFY(probe()->triggerAndWait(action));
        QVERIFY2(m_answerer->seenBoxes().size() == 2, action); // the question, the failure
        QCOMPARE(m_answerer->seenBoxes().first().text, QString("Image modified, save changes?"));
        QCOMPARE(probe()->listedFiles(), (QStringList{m_files[0], edited}));
        QVERIFY(probe()->modified());
    }
    // Deleting did not reach the other file either.
    QVERIFY(QFileInfo::exists(m_files[0]));
}

void TestPagesFromWindow::deletingAsksAboutTheEditFirst()
{
    const QString edited = copyOf(1, QStringLiteral("edited.png"));
    QVERIFY(!edited.isEmpty());
    openFiles({m_files[0], edited});
    probe()->setModified(true);
    // No answers both boxes: the save question, whose No clears the modified mark, and then the
    // delete question, whose No keeps the list and the file.
    m_answerer->setAnswer(QMessageBox::No);
    probe()->action("act_deleteFile")->trigger();
    QCOMPARE(m_answerer->seenBoxes().size(), 2);
    QCOMPARE(m_answerer->seenBoxes()[0].text, QString("Image modified, save changes?"));
    QCOMPARE(m_answerer->seenBoxes()[1].text,
             QString("Are you sure to delete the selected file completely?"));
    QVERIFY(!probe()->modified());
    QCOMPARE(probe()->listedFiles(), (QStringList{m_files[0], edited}));
    QVERIFY(QFileInfo::exists(edited));
}

// With no device the command ends after the save question; "Clear" also
// forgets the remembered save path and empties the list.
void TestPagesFromWindow::scanningOffersTheEditedPageFirst_data()
{
    // The text of the button to pick in the clear question, and whether the list should be empty
    // afterwards.
    QTest::addColumn<QString>("clearAnswer");
    QTest::addColumn<bool>("listCleared");
    QTest::newRow("clear") << QString("Clear and start scan") << true;
    QTest::newRow("keep") << QString("Do not clear and start scan") << false;
}

void TestPagesFromWindow::scanningOffersTheEditedPageFirst()
{
    QFETCH(QString, clearAnswer);
    QFETCH(bool, listCleared);
    const QString edited = copyOf(1, QStringLiteral("edited.png"));
    QVERIFY(!edited.isEmpty());
    openFiles({edited});
    makeCurrent(0);
    probe()->setModified(true);
    // A remembered save path that the "clear" answer must forget.
    probe()->setLastSavePath(m_dir->path() + QStringLiteral("/saved.png"));
    m_answerer->setAnswer(QMessageBox::No);
    // The chooser picks the button whose text matches the row; boxes without such a button fall
    // back to the answer No.
    m_answerer->setChooser([&](QMessageBox* box) -> QAbstractButton* {
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == clearAnswer) {
                return button;
            }
        }
        return nullptr;
    });
    probe()->action("act_acquire")->trigger();
    // The save question is the second box recorded. No to it clears the modified mark without
    // saving, the list and the save path are emptied only for "clear", and the file itself stays
    // on disk.
    QTRY_COMPARE(m_answerer->seenBoxes().size(), 2);
    QCOMPARE(m_answerer->seenBoxes()[1].text, QString("Image modified, save changes?"));
    QVERIFY(!probe()->modified());
    QCOMPARE(probe()->listedFiles(), listCleared ? QStringList{} : QStringList{edited});
    QCOMPARE(probe()->lastSavePath().isEmpty(), listCleared);
    QVERIFY(QFileInfo::exists(edited));
}

// QTEST_MAIN supplies main() with an application object, and the .moc include is needed because a
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPagesFromWindow)
#include "tst_pages_from_window.moc"
