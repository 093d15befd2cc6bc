// Frames that no page can be made of: the run reports a clear status, or
// counts the frame and hands it to nobody, instead of allocating from an
// unknown size or passing on pixels of the wrong depth.
#include "NySane.h"
#include "progress_dialog_probe.h"
#include "sim_session.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

constexpr int kRunTimeoutMs = 20000;

QString imageCountText()
{
    QWidget* dialog = visibleProgressDialog();
    auto* label = dialog != nullptr ? dialog->findChild<QLabel*>("label_imgRecived") : nullptr;
    return label != nullptr ? label->text() : QString();
}

} // namespace

class OddFramesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void frameIsRefusedOrHandedToNobody_data();
    void frameIsRefusedOrHandedToNobody();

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

void OddFramesTest::frameIsRefusedOrHandedToNobody_data()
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
    // 16-bit colour is read and counted but is no RGB page: the run ends
    // normally with no page handed over.
    QTest::newRow("16-bit colour") << QByteArray("rgb16") << QString();
}

void OddFramesTest::frameIsRefusedOrHandedToNobody()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, finishText);
    qputenv("TAVSANEODD_FRAME", kind);

    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder recorder;
    QCOMPARE(NySane_StartDevice(session.device, nullptr, &ScanRecorder::onEvent, &recorder,
                                &ScanRecorder::onImage, &recorder),
             NYBASE_ERR_OK);
    if (finishText.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(imageCountText().endsWith(" 1"), kRunTimeoutMs);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(progressStatusText(), finishText, kRunTimeoutMs);
        QVERIFY(imageCountText().endsWith(" 0"));
        QVERIFY(clickProgressButton("pbtn_close"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
    QVERIFY(recorder.pages().empty());
}

QTEST_MAIN(OddFramesTest)
#include "tst_odd_frames.moc"
