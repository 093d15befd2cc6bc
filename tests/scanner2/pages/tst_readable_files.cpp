// Checking the files the operator opens: the check runs off the GUI thread,
// a long one shows its progress, and Cancel stops it and keeps nothing.
#include "readable_files.h"

#include "NyImgFmt.h"
#include "test_images.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr int kCopies = 12;

// Noise does not compress, so that each first page takes a while to decode.
QString writeNoisePage(const QString& fileName)
{
    const nytest::Image page =
        nytest::paintedImage(2480, 3508, NYBASE_IMGTYPE_RGB, [](NyUInt x, NyUInt y) {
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

// The longest time between two turns of the event loop while `run` runs.
struct LoopWatch
{
    QTimer timer;
    QElapsedTimer sinceTurn;
    qint64 longestGapMs = 0;
    bool sawProgress = false;
    std::function<void(QProgressDialog*)> onProgress;

    explicit LoopWatch(QWidget& parent)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, &parent] {
            longestGapMs = qMax(longestGapMs, sinceTurn.restart());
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
    void aLongCheckShowsItsProgressAndHoldsNothingUp();
    void cancelStopsTheCheckAndKeepsNothing();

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
    const std::optional<readable_files::Split> split = check(watch);

    QVERIFY(split.has_value());
    QCOMPARE(split->kept, m_files.mid(0, kCopies));
    QCOMPARE(split->unreadable, QStringList{m_cut});
    QVERIFY(watch.sawProgress);
    QVERIFY2(watch.longestGapMs < 250, qPrintable(QString::number(watch.longestGapMs)));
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

QTEST_MAIN(TestReadableFiles)
#include "tst_readable_files.moc"
