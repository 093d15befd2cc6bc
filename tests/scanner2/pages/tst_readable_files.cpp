// Checking the files the operator opens: the check runs off the GUI thread,
// the window under it takes no command, a long one shows its progress, and
// Cancel stops it at once, also inside a large file or a PDF page that takes
// long to draw, and keeps nothing.
#include "readable_files.h"

#include "NyImgFmt.h"
#include "pdf_files.h"
#include "pdf_renderers.h"
#include "test_images.h"

#include <QAction>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr int kCopies = 12;

// Noise does not compress, so that each first page takes a while to decode.
QString writeNoisePage(const QString& fileName, NyUInt width = 2480, NyUInt height = 3508)
{
    const nytest::Image page =
        nytest::paintedImage(width, height, NYBASE_IMGTYPE_RGB, [](NyUInt x, NyUInt y) {
            const NyUInt h = (x * 2654435761u) ^ (y * 40503u + 0x9E37u) ^ ((x + y) * 97u);
            const NyUInt v = h ^ (h >> 13) ^ (h << 7);
            return NyImagePixel{static_cast<NyByte>(v), static_cast<NyByte>(v >> 8),
                                static_cast<NyByte>(v >> 16), 255};
        });
    return page && NyImgFmt_SaveImage(page.get(), 0, nullptr, fileName.toUtf8().constData()) ==
                       NYBASE_ERR_OK
               ? fileName
               : QString();
}

// An uncompressed grey TIFF whose directory comes before its picture, as
// many scanners write it: cut short, it still opens.
QString writeDirectoryFirstTiff(const QString& fileName, quint16 width, quint16 height)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint16 entries = 8;
    const quint32 pictureOffset = 8 + 2 + entries * 12 + 4;
    const quint32 pictureBytes = quint32(width) * height;
    out.writeRawData("II", 2);
    out << quint16(42) << quint32(8) << entries;
    const quint16 kShort = 3;
    const quint16 kLong = 4;
    const struct
    {
        quint16 tag, type;
        quint32 value;
    } directory[entries] = {{256, kShort, width},  {257, kShort, height},
                            {258, kShort, 8},      {259, kShort, 1},
                            {262, kShort, 1},      {273, kLong, pictureOffset},
                            {278, kShort, height}, {279, kLong, pictureBytes}};
    for (const auto& entry : directory) {
        out << entry.tag << entry.type << quint32(1);
        if (entry.type == kShort) {
            out << quint16(entry.value) << quint16(0);
        } else {
            out << entry.value;
        }
    }
    out << quint32(0);
    const QByteArray picture(static_cast<int>(pictureBytes), char(0x80));
    out.writeRawData(picture.constData(), picture.size());
    return file.error() == QFile::NoError ? fileName : QString();
}

// The longest time between two turns of the event loop while `run` runs.
struct LoopWatch
{
    QTimer timer;
    QElapsedTimer sinceTurn;
    qint64 longestGapMs = 0;
    bool sawProgress = false;
    std::function<void(QProgressDialog*)> onProgress;
    // Called once, at the first turn of the loop.
    std::function<void()> onFirstTurn;

    explicit LoopWatch(QWidget& parent)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, &parent] {
            longestGapMs = qMax(longestGapMs, sinceTurn.restart());
            if (onFirstTurn) {
                std::exchange(onFirstTurn, nullptr)();
            }
            auto* dialog = parent.findChild<QProgressDialog*>();
            if (dialog != nullptr && dialog->isVisible() && !sawProgress) {
                sawProgress = true;
                if (onProgress) {
                    onProgress(dialog);
                }
            }
        });
    }

    template <typename Run> auto watch(Run&& run)
    {
        sinceTurn.start();
        timer.start();
        auto result = run();
        timer.stop();
        return result;
    }
};

} // namespace

class TestReadableFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void damagedFilesAreUnreadable_data();
    void damagedFilesAreUnreadable();
    void aLongCheckShowsItsProgressAndHoldsNothingUp();
    void cancelStopsTheCheckAndKeepsNothing();
    void cancelInsideALargeFileIsAtOnce();
    void cancelWhileAPdfPageIsDrawnEndsItsDrawing();
    void theWindowTakesNoCommandMeanwhile();

private:
    std::optional<readable_files::Split> check(LoopWatch& watch);

    QTemporaryDir m_dir;
    QStringList m_files;
    QString m_cut;
    QWidget m_window;
};

void TestReadableFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString page = writeNoisePage(m_dir.filePath(QStringLiteral("noise.png")));
    QVERIFY(!page.isEmpty());
    m_cut = m_dir.filePath(QStringLiteral("cut.png"));
    QVERIFY(QFile::copy(page, m_cut));
    QVERIFY(QFile::resize(m_cut, QFileInfo(page).size() / 2));
    for (int i = 0; i < kCopies; ++i) {
        m_files << page;
    }
    m_files << m_cut;
    m_window.resize(400, 300);
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
}

void TestReadableFiles::damagedFilesAreUnreadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("kept"); // the part of the file kept; 1 for all of it
    QTest::addColumn<bool>("readable");
    QTest::newRow("whole jpeg") << "page.jpg" << 1.0 << true;
    QTest::newRow("jpeg cut in half") << "page.jpg" << 0.5 << false;
    QTest::newRow("whole tiff") << "page.tif" << 1.0 << true;
    QTest::newRow("tiff cut short") << "page.tif" << 0.6 << false;
    QTest::newRow("png cut in half") << "page.png" << 0.5 << false;
    QTest::newRow("empty jpeg") << "page.jpg" << 0.0 << false;
}

// A file cut off after its header still opens; its page must load to count
// as readable.
void TestReadableFiles::damagedFilesAreUnreadable()
{
    QFETCH(QString, name);
    QFETCH(double, kept);
    QFETCH(bool, readable);
    QTemporaryDir dir;
    const QString file = name.endsWith(".tif")
                             ? writeDirectoryFirstTiff(dir.filePath(name), 640, 480)
                             : writeNoisePage(dir.filePath(name), 640, 480);
    QVERIFY(!file.isEmpty());
    QVERIFY(QFile::resize(file, static_cast<qint64>(QFileInfo(file).size() * kept)));
    const readable_files::Split split = readable_files::split({file});
    QCOMPARE(split.kept, readable ? QStringList{file} : QStringList{});
    QCOMPARE(split.unreadable, readable ? QStringList{} : QStringList{file});
}

std::optional<readable_files::Split> TestReadableFiles::check(LoopWatch& watch)
{
    return watch.watch([this] {
        return readable_files::splitShowingProgress(m_files, &m_window, QStringLiteral("Checking"),
                                                    QStringLiteral("Stop"));
    });
}

// Each page takes a good part of a second to decode, so the dialog comes;
// the event loop turns all along, and the cut-off copy is named.
void TestReadableFiles::aLongCheckShowsItsProgressAndHoldsNothingUp()
{
    LoopWatch watch(m_window);
    QElapsedTimer checking;
    checking.start();
    const std::optional<readable_files::Split> split = check(watch);
    // A page decoded on this thread would hold the loop for as long as a
    // page takes, which the thread checker's build and a loaded machine
    // make longer still.
    const qint64 pageMs = checking.elapsed() / m_files.size();

    QVERIFY(split.has_value());
    QCOMPARE(split->kept, m_files.mid(0, kCopies));
    QCOMPARE(split->unreadable, QStringList{m_cut});
    QVERIFY(watch.sawProgress);
    QVERIFY2(
        watch.longestGapMs < std::max<qint64>(250, pageMs / 2),
        qPrintable(QStringLiteral("%1 ms, a page in %2 ms").arg(watch.longestGapMs).arg(pageMs)));
    QVERIFY(m_window.findChild<QProgressDialog*>() == nullptr);
}

void TestReadableFiles::cancelStopsTheCheckAndKeepsNothing()
{
    LoopWatch watch(m_window);
    QElapsedTimer sinceCancel;
    watch.onProgress = [&sinceCancel](QProgressDialog* dialog) {
        auto* stop = dialog->findChild<QPushButton*>();
        QVERIFY(stop != nullptr);
        QCOMPARE(stop->text(), QStringLiteral("Stop"));
        QTest::mouseClick(stop, Qt::LeftButton);
        sinceCancel.start();
    };
    const std::optional<readable_files::Split> split = check(watch);

    QVERIFY(!split.has_value());
    QVERIFY(watch.sawProgress);
    // The file being read when Cancel came is the last one.
    QVERIFY2(sinceCancel.elapsed() < 2000, qPrintable(QString::number(sinceCancel.elapsed())));
}

// Decoding a page of 600 dpi takes a good while; a cancel does not wait for
// it. The cancel comes as soon as the check has begun (the dialog's own
// button, before it shows), which makes the time saved plain.
void TestReadableFiles::cancelInsideALargeFileIsAtOnce()
{
    const QString large = writeNoisePage(m_dir.filePath(QStringLiteral("large.png")), 4960, 7016);
    QVERIFY(!large.isEmpty());
    LoopWatch watch(m_window);
    QElapsedTimer sinceCancel;
    watch.onFirstTurn = [this, &sinceCancel] {
        auto* dialog = m_window.findChild<QProgressDialog*>();
        QVERIFY(dialog != nullptr);
        dialog->findChild<QPushButton*>()->click();
        sinceCancel.start();
    };
    const std::optional<readable_files::Split> split = watch.watch([&] {
        return readable_files::splitShowingProgress({large}, &m_window, QStringLiteral("Checking"),
                                                    QStringLiteral("Stop"));
    });
    const qint64 afterCancel = sinceCancel.elapsed();

    QVERIFY(!split.has_value());
    QVERIFY2(afterCancel < 300, qPrintable(QString::number(afterCancel)));
}

// The page would take the renderer minutes; Cancel ends its drawing too.
void TestReadableFiles::cancelWhileAPdfPageIsDrawnEndsItsDrawing()
{
    const QString bomb = m_dir.filePath(QStringLiteral("bomb.pdf"));
    const std::string pdf = nytest::pdfWithFormBomb(10, 8);
    QFile file(bomb);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(pdf.data(), qint64(pdf.size())), qint64(pdf.size()));
    file.close();
    LoopWatch watch(m_window);
    bool drawn = false;
    watch.onFirstTurn = [this, &drawn] {
        QElapsedTimer waited;
        waited.start();
        while (nytest::pdfRenderers().empty() && waited.elapsed() < 10000) {
            QThread::msleep(10);
        }
        QThread::msleep(200);
        drawn = !nytest::pdfRenderers().empty();
        auto* dialog = m_window.findChild<QProgressDialog*>();
        QVERIFY(dialog != nullptr);
        dialog->findChild<QPushButton*>()->click();
    };
    const std::optional<readable_files::Split> split = watch.watch([&] {
        return readable_files::splitShowingProgress({bomb}, &m_window, QStringLiteral("Checking"),
                                                    QStringLiteral("Stop"));
    });
    QVERIFY(!split.has_value());
    QVERIFY(drawn);
    QVERIFY(nytest::noPdfRendererLeft(1000));
}

// A click and a shortcut before the progress shows reach nothing; once the
// check is over the window works again.
void TestReadableFiles::theWindowTakesNoCommandMeanwhile()
{
    auto* button = new QPushButton(QStringLiteral("Scan"), &m_window);
    button->show();
    auto* action = new QAction(QStringLiteral("Open"), &m_window);
    action->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_O));
    m_window.addAction(action);
    m_window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_window));
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy triggered(action, &QAction::triggered);
    auto command = [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(&m_window, Qt::Key_O, Qt::ControlModifier);
    };
    LoopWatch watch(m_window);
    watch.onFirstTurn = command;
    const std::optional<readable_files::Split> split = watch.watch([this] {
        return readable_files::splitShowingProgress(
            {m_files.first()}, &m_window, QStringLiteral("Checking"), QStringLiteral("Stop"));
    });

    QVERIFY(split.has_value());
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(triggered.count(), 0);
    // A check slow enough to show its progress hands activation back to the
    // window only once the dialog has gone; a shortcut needs it.
    m_window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_window));
    command();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(triggered.count(), 1);
    delete button;
    delete action;
}

QTEST_MAIN(TestReadableFiles)
#include "tst_readable_files.moc"
