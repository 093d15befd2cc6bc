// What the real main window tells the operator when something did not work,
// and what it shows afterwards: files that cannot be read, a help manual no
// program opens, a red status that a later success replaces, the page shown
// after deleting the last item, where the file choosers start, and the
// firmware classification.
#include "main_window_fixture.h"

#include "NyImgFmt.h"
#include "cfg_value.h"
#include "modal_answerer.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "pdf_files.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString writeJpeg(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image.save(path, "JPEG", 90) ? path : QString();
}

// The first 4000 bytes of a good JPEG: its header reads, its picture not.
QString writeCutJpeg(const QString& path, const QString& whole)
{
    QFile source(whole);
    QFile target(path);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) {
        return QString();
    }
    target.write(source.read(4000));
    return path;
}

QString writeText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    file.write("This is a letter, not a PDF document.\n");
    return path;
}

// A PDF whose page tree nests deeper than the stack of any reader holds.
QString writeDeepPdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    file.write(QByteArray::fromStdString(nytest::pdfWithPageTree({60000, 1, -1, false})));
    return path;
}

// Accepts the next file chooser with the named files of its folder, after
// noting the folder it started in. The names are typed without completion,
// so that the chooser hands them over in the typed order: completion selects
// them in the chooser's list, and the list's sorting, which may come even
// after the chooser is accepted, puts that selection in the list's order.
ModalAnswerer::Handler chooseFiles(const QString& folder, const QStringList& names,
                                   QStringList* startFolders)
{
    return [folder, names, startFolders](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        if (chooser == nullptr) {
            return;
        }
        startFolders->append(chooser->directory().absolutePath());
        if (names.isEmpty()) {
            chooser->reject();
            return;
        }
        chooser->setDirectory(folder);
        QStringList quoted;
        for (const QString& name : names) {
            quoted << QLatin1Char('"') + name + QLatin1Char('"');
        }
        auto* nameEdit = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QSignalBlocker noCompletion(nameEdit);
        nameEdit->setText(quoted.join(QLatin1Char(' ')));
        QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
    };
}

QColor statusColour(const MainWindowProbe& probe)
{
    return probe.statusLabel()->palette().color(QPalette::WindowText);
}

QString pageField(const MainWindow& window)
{
    return window.findChild<QLabel*>(QStringLiteral("lbl_page"))->text();
}

} // namespace

class TestFailureReports : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unreadableFilesStayOutAndAreNamed_data();
    void unreadableFilesStayOutAndAreNamed();
    void helpManualThatNoProgramOpens();
    void statusErrorStaysUntilASuccess();
    void deletingTheLastItemShowsTheNewLast();
    void choosersStartInTheLastFolderOfTheirCommand();
    void firmwareClassification_data();
    void firmwareClassification();

private:
    Translations m_translations;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_good;
    QString m_cut;
    QString m_text;
    QString m_deep;
};

void TestFailureReports::initTestCase()
{
    QVERIFY(m_translations.install());
    QVERIFY(QDir::home().mkpath(QStringLiteral("Documents")));
}

void TestFailureReports::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    saveCfgValue("save", "cachePath", m_dir->filePath(QStringLiteral("Cache/")));
    m_good = writeJpeg(m_dir->filePath(QStringLiteral("good.jpg")), 640, 480);
    m_cut = writeCutJpeg(m_dir->filePath(QStringLiteral("cut.jpg")), m_good);
    m_text = writeText(m_dir->filePath(QStringLiteral("letter.pdf")));
    m_deep = writeDeepPdf(m_dir->filePath(QStringLiteral("deep.pdf")));
    QVERIFY(!m_good.isEmpty() && !m_cut.isEmpty() && !m_text.isEmpty() && !m_deep.isEmpty());
    QVERIFY(openWindow());
}

void TestFailureReports::cleanup()
{
    closeWindow();
    m_dir.reset();
}

void TestFailureReports::unreadableFilesStayOutAndAreNamed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("open") << "open";
    QTest::newRow("insert local file") << "insert";
    QTest::newRow("drop on the list") << "list drop";
    QTest::newRow("drop on the view") << "view drop";
}

// A cut-off JPEG, a text file named .pdf and a PDF with a page tree nested
// too deep are not listed; one message names them in the order they were
// chosen in, and the readable file of the same choice joins the list and is
// shown.
void TestFailureReports::unreadableFilesStayOutAndAreNamed()
{
    QFETCH(QString, how);
    ModalAnswerer answerer(QMessageBox::Ok);
    QStringList startFolders;
    const QStringList names{QStringLiteral("cut.jpg"), QStringLiteral("good.jpg"),
                            QStringLiteral("letter.pdf"), QStringLiteral("deep.pdf")};
    answerer.setHandler(chooseFiles(m_dir->path(), names, &startFolders));
    const QStringList files{m_cut, m_good, m_text, m_deep};
    if (how == QLatin1String("open")) {
        probe()->action("act_open")->trigger();
    } else if (how == QLatin1String("insert")) {
        probe()->action("act_insert")->trigger();
    } else if (how == QLatin1String("list drop")) {
        emit probe()->thumb()->drop(nullptr, files, 0);
    } else {
        emit probe()->view()->drop(nullptr, files);
    }

    QTRY_COMPARE(probe()->listedFiles(), QStringList{m_good});
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QStringLiteral("These files cannot be read and were not added:\n%1\n%2\n%3")
                 .arg(QDir::toNativeSeparators(m_cut), QDir::toNativeSeparators(m_text),
                      QDir::toNativeSeparators(m_deep)));
    QCOMPARE(probe()->currFilePath(), m_good);
    QVERIFY(probe()->waitForShownPage());
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    QVERIFY(shown != nullptr);
    QCOMPARE(window()->findChild<QLabel*>(QStringLiteral("lbl_size"))->text(),
             QStringLiteral("640*480*24"));
}

// With no program for PDF files the operator is told where the manual is.
void TestFailureReports::helpManualThatNoProgramOpens()
{
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    const QString manual = m_dir->filePath(QStringLiteral("manual.pdf"));
    QVERIFY(!writeText(manual).isEmpty());
    ModalAnswerer answerer(QMessageBox::Ok);
    probe()->openHelpManual(manual);
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QStringLiteral("The help manual could not be opened. It is here:\n%1")
                 .arg(QDir::toNativeSeparators(manual)));
}

// A scan refused for a cache folder that cannot be made leaves its error in
// red; a second refusal keeps it, and the next scan that succeeds replaces it
// with the device's state.
void TestFailureReports::statusErrorStaysUntilASuccess()
{
    ModalAnswerer answerer(QMessageBox::No);
    const QString deviceState = probe()->statusText();
    QVERIFY(deviceState.startsWith(QStringLiteral("Device ")));
    saveCfgValue("save", "cachePath", m_good + QStringLiteral("/Cache/"));
    probe()->action("act_acquire")->trigger();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(statusColour(*probe()), QColor(Qt::red));
    const QString error = probe()->statusText();

    probe()->action("act_acquire")->trigger();
    QCOMPARE(answerer.seenBoxes().size(), 2);
    QCOMPARE(probe()->statusText(), error);

    saveCfgValue("save", "cachePath", m_dir->filePath(QStringLiteral("Cache/")));
    probe()->action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, 60000);
    QCOMPARE(probe()->statusText(), deviceState);
    QCOMPARE(statusColour(*probe()), QColor(Qt::black));
}

// Deleting the shown last item makes the new last item current, as deleting
// any other item makes the one that takes its place current.
void TestFailureReports::deletingTheLastItemShowsTheNewLast()
{
    QStringList files;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        files << writeJpeg(m_dir->filePath(QLatin1String(name)), 64, 48);
    }
    probe()->thumb()->addItems(files, true);
    probe()->thumb()->setCurrItem(2);
    QCOMPARE(probe()->currIndex(), 2);
    ModalAnswerer answerer(QMessageBox::Yes);

    emit probe()->thumb()->keyDeleteDown();
    QCOMPARE(probe()->listedFiles(), files.mid(0, 2));
    QCOMPARE(probe()->currIndex(), 1);
    QCOMPARE(probe()->currFilePath(), files.at(1));
    QCOMPARE(pageField(*window()), QStringLiteral("2/2"));
    QVERIFY(probe()->waitForShownPage());
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    QVERIFY(shown != nullptr);

    probe()->thumb()->setCurrItem(0);
    probe()->action("act_deleteFile")->trigger();
    QCOMPARE(probe()->listedFiles(), QStringList{files.at(1)});
    QCOMPARE(probe()->currFilePath(), files.at(1));
    QCOMPARE(pageField(*window()), QStringLiteral("1/1"));
}

// "Open..." and "Insert local file..." start in the documents folder, and
// each then in the folder it was last used in.
void TestFailureReports::choosersStartInTheLastFolderOfTheirCommand()
{
    const QString documents = QDir::home().filePath(QStringLiteral("Documents"));
    ModalAnswerer answerer(QMessageBox::Ok);
    QStringList startFolders;
    answerer.setHandler(chooseFiles(m_dir->path(), {QStringLiteral("good.jpg")}, &startFolders));
    probe()->action("act_open")->trigger();
    QTRY_COMPARE(probe()->listedFiles(), QStringList{m_good});

    answerer.setHandler(chooseFiles(m_dir->path(), {}, &startFolders));
    probe()->action("act_open")->trigger();
    probe()->action("act_insert")->trigger();
    QCOMPARE(startFolders, QStringList({documents, QDir(m_dir->path()).absolutePath(), documents}));
}

void TestFailureReports::firmwareClassification_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("flag");
    QTest::newRow("below the threshold") << "PMS40A2099"
                                         << "PMS40/A0000-A9999" << false;
    QTest::newRow("at the threshold") << "PMS40A2100"
                                      << "PMS40/A0000-A9999" << true;
    QTest::newRow("second range") << "PMS40B0000"
                                  << "PMS40/B0000-B9999" << true;
    QTest::newRow("range over two letters") << "TVF10A9999"
                                            << "TVF10/A0000-B9999" << false;
    QTest::newRow("unknown family") << "XXS40A2100"
                                    << "" << false;
    QTest::newRow("outside every range") << "PMS60B0001"
                                         << "" << false;
    QTest::newRow("nine characters") << "PMS40A210"
                                     << "" << false;
    QTest::newRow("eleven characters") << "PMS40A21000"
                                       << "" << false;
    QTest::newRow("digit for the letter") << "PMS4012100"
                                          << "" << false;
}

void TestFailureReports::firmwareClassification()
{
    QFETCH(QString, firmware);
    QFETCH(QString, type);
    QFETCH(bool, flag);
    bool reached = !flag;
    QCOMPARE(MainWindow::GetDevType(firmware, reached), type);
    QCOMPARE(reached, flag);
}

QTEST_MAIN(TestFailureReports)
#include "tst_failure_reports.moc"
