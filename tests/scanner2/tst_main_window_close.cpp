// Closing the main window: the question it asks depends on unsaved scanned
// pages and edits; No keeps everything; Yes removes only this run's cache.
#include "main_window_fixture.h"

#include "dialog_clrcache.h"
#include "modal_answerer.h"
#include "nyimgthumb.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes the parent folders first, because QImage::save does not create them, then writes a 40×30
// white page. It returns the path on success and an empty string on failure, so callers can test
// isEmpty().
QString writePage(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page.save(path) ? path : QString();
}

// Wraps the out-parameter of getItemCount. The count starts at 0, so it stays 0 if the call does
// not set it.
int itemCount(NyImgThumb* thumb)
{
    int count = 0;
    thumb->getItemCount(&count);
    return count;
}

} // namespace

class TestMainWindowClose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void questionDependsOnUnsavedWork_data();
    void questionDependsOnUnsavedWork();
    void yesRemovesOnlyThisRunsCache();
    void withoutARunIdTheCacheStays();
    void refusedWhileChoosingADevice();
    void refusedWhileScanning();

private:
    // Installed once in initTestCase and shared by every test of the case.
    Translations m_translations;
    // Holds the files that stand for opened pages, outside the page cache. Every row writes the
    // same opened.png here, so each row overwrites the previous one.
    QTemporaryDir m_opened;
};

void TestMainWindowClose::initTestCase()
{
    QVERIFY(m_translations.install());
    QVERIFY(m_opened.isValid());
}

// Only the two unsaved-work conditions change the box. Neither gives the title "Tips" with the
// short text; either one alone gives "Question" with the longer text. Every row answers No.
void TestMainWindowClose::questionDependsOnUnsavedWork_data()
{
    QTest::addColumn<bool>("cachedPage");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString unsaved = QStringLiteral(
        "There are pictures that have not been saved.\nAre you sure you want to close?");
    QTest::newRow("only opened files") << false << false << "Tips"
                                       << "Are you sure you want to close?";
    QTest::newRow("a scanned page in the cache") << true << false << "Question" << unsaved;
    QTest::newRow("an edited page") << false << true << "Question" << unsaved;
}

void TestMainWindowClose::questionDependsOnUnsavedWork()
{
    QFETCH(bool, cachedPage);
    QFETCH(bool, modified);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // Answers every message box with No, which must refuse the close.
    ModalAnswerer answerer(QMessageBox::No);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList files{writePage(m_opened.filePath(QStringLiteral("opened.png")))};
    // A page under the cache root plus this run's id counts as scanned and unsaved. For the cached
    // row, files then holds two paths.
    const QString runCache = Dialog_ClrCache::getCachePath() + probe.runId() + "/";
    if (cachedPage) {
        files << writePage(runCache + "page1.png");
    }
    QCOMPARE(probe.thumb()->addItems(files, true), NyResult(NYBASE_ERR_OK));
    probe.setModified(modified);

    // No refuses the close, and exactly one box must have been asked.
    QVERIFY(!window.close());
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).title, title);
    QCOMPARE(answerer.seenBoxes().at(0).text, text);
    QCOMPARE(answerer.seenBoxes().at(0).icon, QMessageBox::Question);
    QVERIFY(window.isVisible());
    // No also keeps everything: both the list and the files on disk are unchanged, the cached page
    // included.
    QCOMPARE(itemCount(probe.thumb()), files.size());
    for (const QString& file : files) {
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    }
}

void TestMainWindowClose::yesRemovesOnlyThisRunsCache()
{
    ModalAnswerer answerer(QMessageBox::Yes);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The cache root is shared by every start. The earlier-run folder stands for pages that
    // another start left behind.
    const QString cache = Dialog_ClrCache::getCachePath();
    const QString earlierRun = writePage(cache + "earlier-run/page1.png");
    const QString thisRun = writePage(cache + probe.runId() + "/page1.png");
    QCOMPARE(probe.thumb()->addItem(thisRun, true), NyResult(NYBASE_ERR_OK));

    // Yes closes the window. The test checks that this run's whole folder is gone, not just its
    // page, and that the other run's page remains.
    QVERIFY(window.close());
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QVERIFY(!QFileInfo::exists(cache + probe.runId()));
    QVERIFY(QFileInfo::exists(earlierRun));
}

// A start that got no run id has no cache sub-folder of its own; the cache
// folder itself, with the pages of earlier starts, must survive its close.
void TestMainWindowClose::withoutARunIdTheCacheStays()
{
    ModalAnswerer answerer(QMessageBox::Yes);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString earlierRun = writePage(Dialog_ClrCache::getCachePath() + "earlier-run/page1.png");
    QVERIFY(!earlierRun.isEmpty());
    // With an empty id, cache + runId names the cache root itself. The check below requires that
    // root, and the earlier page in it, to survive.
    probe.setRunId(QString());

    QVERIFY(window.close());
    QVERIFY(QFileInfo::exists(earlierRun));
}

void TestMainWindowClose::refusedWhileChoosingADevice()
{
    ModalAnswerer answerer(QMessageBox::Yes);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    // With closing refused here, close() fails without asking anything, even though the answerer
    // would say Yes.
    probe.setCanClose(false);
    QVERIFY(!window.close());
    QVERIFY(answerer.seenBoxes().isEmpty());
    QVERIFY(window.isVisible());
}

void TestMainWindowClose::refusedWhileScanning()
{
    // During a scan the close is refused with a single Warning box, which is answered Ok.
    ModalAnswerer answerer(QMessageBox::Ok);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    probe.setScanning(true);
    QVERIFY(!window.close());
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).title, QStringLiteral("Warning"));
    QCOMPARE(answerer.seenBoxes().at(0).icon, QMessageBox::Warning);
    QVERIFY(window.isVisible());
    probe.setScanning(false);
}

// QTEST_MAIN builds main() to run every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestMainWindowClose)
#include "tst_main_window_close.moc"
