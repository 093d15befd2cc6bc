// Odd frames end to end. Those that no page can be made of end the run with
// a clear status in the progress dialog, with no page counted and none
// handed over; 16-bit samples and three-pass colours become 8-bit pages
// equal to what scanimage writes for the same frames.
#include "NySane.h"
#include "progress_dialog_probe.h"
#include "scanimage_reference.h"
#include "sim_session.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

constexpr int kRunTimeoutMs = 20000;
constexpr int kWidth = 8;
constexpr int kLines = 4;

QString imageCountText()
{
    QWidget* dialog = visibleProgressDialog();
    auto* label = dialog != nullptr ? dialog->findChild<QLabel*>("label_imgRecived") : nullptr;
    return label != nullptr ? label->text() : QString();
}

// The backend's sample (x, y) of a colour, as the page must hold it.
std::vector<NyByte> expectedPixels(int channels)
{
    std::vector<NyByte> pixels;
    for (int y = 0; y < kLines; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int colour = 0; colour < channels; ++colour) {
                pixels.push_back(static_cast<NyByte>(x * 16 + colour * 4 + y));
            }
        }
    }
    return pixels;
}

// Opens the device of the backend that delivers frames of this kind and
// starts a run into the recorder; the first error on the way.
NyResult startOddRun(SimSession& session, ScanRecorder& recorder, const QByteArray& kind)
{
    qputenv("TAVSANEODD_FRAME", kind);
    const NyResult opened = session.openDevice();
    return opened == NYBASE_ERR_OK ? startRun(session, recorder) : opened;
}

} // namespace

class OddFramesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void frameEndsTheRunWithAnError_data();
    void frameEndsTheRunWithAnError();
    void framesBecomeEightBitPages_data();
    void framesBecomeEightBitPages();

private:
    QTemporaryDir m_config;
    QByteArray m_oldConfig;
};

void OddFramesTest::initTestCase()
{
    QVERIFY(QDir(m_config.path()).mkpath("dll.d"));
    QFile list(m_config.filePath("dll.d/odd"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("tavsaneodd\n");
    list.close();
    m_oldConfig = qgetenv("SANE_CONFIG_DIR");
    qputenv("SANE_CONFIG_DIR", m_config.path().toUtf8());
}

void OddFramesTest::cleanupTestCase()
{
    qputenv("SANE_CONFIG_DIR", m_oldConfig);
    qunsetenv("TAVSANEODD_FRAME");
}

void OddFramesTest::frameEndsTheRunWithAnError_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("finishText");
    // A line count of -1: nothing is allocated, the run ends as unsupported.
    QTest::newRow("unknown line count") << QByteArray("unknown-lines") << "status 1";
    // A backend that claims more bytes than it had room for is not trusted.
    QTest::newRow("read claims too much") << QByteArray("overreport") << "status 9";
    // More bytes than the frame announced end the page with an error
    // instead of reads of nothing for ever.
    QTest::newRow("read delivers more than announced") << QByteArray("overdeliver") << "status 9";
    QTest::newRow("format SANE does not have") << QByteArray("format77") << "status 4";
    // Refused as out of memory before anything is reserved.
    QTest::newRow("frame over 2 GiB") << QByteArray("huge") << "status 10";
    // Frames that were read and dropped while the run said it completed.
    QTest::newRow("lines too short for their pixels") << QByteArray("short-lines") << "status 4";
    QTest::newRow("4-bit gray") << QByteArray("depth4") << "status 1";
    QTest::newRow("three-pass sheet without blue")
        << QByteArray("three-pass-missing") << "status 4";
    QTest::newRow("three-pass sheet with green twice")
        << QByteArray("three-pass-twice") << "status 4";
}

void OddFramesTest::frameEndsTheRunWithAnError()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, finishText);
    SimSession session;
    ScanRecorder recorder;
    QCOMPARE(startOddRun(session, recorder, kind), NYBASE_ERR_OK);
    // The dialog stays open with the status until the operator closes it.
    QTRY_COMPARE_WITH_TIMEOUT(progressStatusText(), finishText, kRunTimeoutMs);
    QVERIFY(imageCountText().endsWith(" 0"));
    QCOMPARE(recorder.finishCount(), 0);
    QVERIFY(clickProgressButton("pbtn_close"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
    QVERIFY(recorder.pages().empty());
}

void OddFramesTest::framesBecomeEightBitPages_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<NyUInt>("type");
    // scanimage assembles three-pass frames of 8 bits only.
    QTest::addColumn<bool>("scanimageReads");
    QTest::newRow("16-bit gray") << QByteArray("gray16") << NYBASE_IMGTYPE_GRAY << true;
    QTest::newRow("16-bit colour") << QByteArray("rgb16") << NYBASE_IMGTYPE_RGB << true;
    QTest::newRow("three-pass, red first")
        << QByteArray("three-pass-rgb") << NYBASE_IMGTYPE_RGB << true;
    QTest::newRow("three-pass 16-bit, green first")
        << QByteArray("three-pass-gbr16") << NYBASE_IMGTYPE_RGB << false;
}

void OddFramesTest::framesBecomeEightBitPages()
{
    QFETCH(QByteArray, kind);
    QFETCH(NyUInt, type);
    QFETCH(bool, scanimageReads);
    SimSession session;
    ScanRecorder recorder;
    QCOMPARE(startOddRun(session, recorder, kind), NYBASE_ERR_OK);
    // A normal end: the dialog closes by itself after "Scan completed".
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
    const std::vector<RecordedPage> pages = recorder.pages();
    QCOMPARE(pages.size(), size_t{1});
    const RecordedPage& page = pages.front();
    QCOMPARE(page.info.type, type);
    QCOMPARE(page.info.width, NyUInt{kWidth});
    QCOMPARE(page.info.height, NyUInt{kLines});
    QVERIFY2(page.pixels == expectedPixels(type == NYBASE_IMGTYPE_RGB ? 3 : 1),
             "the page does not hold the frames' high bytes");

    if (!scanimageReads || !scanimageInstalled()) {
        return;
    }
    Pnm reference;
    QVERIFY(parsePnm(
        runScanimage("tavsaneodd:odd", std::string(), "TAVSANEODD_FRAME=" + kind.toStdString()),
        reference));
    QCOMPARE(reference.width, kWidth);
    QCOMPARE(reference.height, kLines);
    QVERIFY2(page.pixels == reference.eightBitData(), "the page differs from scanimage's");
}

QTEST_MAIN(OddFramesTest)
#include "tst_odd_frames.moc"
