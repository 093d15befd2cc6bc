// The pages the library hands over equal, byte for byte, what Debian's own
// front end reads through SANE's dll meta-backend from the same simulated
// device with the same options. Line art is compared with its bits turned:
// SANE's set bit is black, a binary page's is white.
#include "NySaneImpl.h"
#include "scanimage_reference.h"
#include "sim_session.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr int kRunTimeoutMs = 30000;

std::string runSimScanimage(const std::string& arguments, const std::string& scenarioPath)
{
    return runScanimage("tavsanesim:TavScan-S600 1", arguments,
                        "TAVSANESIM_SCENARIO='" + scenarioPath + "'");
}

} // namespace

class ScanimageMatchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesEqualScanimagesFrames_data();
    void pagesEqualScanimagesFrames();
};

void ScanimageMatchTest::initTestCase()
{
    if (!scanimageInstalled()) {
        QSKIP("scanimage is not installed");
    }
}

void ScanimageMatchTest::pagesEqualScanimagesFrames_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("magic");
    QTest::addColumn<NyUInt>("imageType");
    // Colour is the freshly opened device's own mode: no option is set.
    QTest::newRow("colour, defaults") << QString() << "P6" << NYBASE_IMGTYPE_RGB;
    QTest::newRow("gray") << "256级灰度"
                          << "P5" << NYBASE_IMGTYPE_GRAY;
    QTest::newRow("line art") << "黑白"
                              << "P4" << NYBASE_IMGTYPE_BINARY;
}

void ScanimageMatchTest::pagesEqualScanimagesFrames()
{
    QFETCH(QString, mode);
    QFETCH(QString, magic);
    QFETCH(NyUInt, imageType);

    SimScenario scenario(R"({"sheets": 1})");
    const std::string arguments =
        mode.isEmpty() ? std::string() : "--mode '" + mode.toStdString() + "'";
    Pnm reference;
    QVERIFY(parsePnm(runSimScanimage(arguments, scenario.folder() + "/scenario.json"), reference));
    QCOMPARE(QString::fromStdString(reference.magic), magic);

    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    if (!mode.isEmpty()) {
        QVERIFY(session.options().setNamedText("mode", mode.toStdString()));
    }
    ScanRecorder recorder;
    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);

    const std::vector<RecordedPage> pages = recorder.pages();
    QVERIFY(!pages.empty());
    const RecordedPage& front = pages.front();
    QCOMPARE(front.info.type, imageType);
    QCOMPARE(static_cast<int>(front.info.width), reference.width);
    QCOMPARE(static_cast<int>(front.info.height), reference.height);
    std::vector<NyByte> expected = reference.data;
    if (imageType == NYBASE_IMGTYPE_BINARY) {
        for (NyByte& byte : expected) {
            byte = static_cast<NyByte>(~byte);
        }
    }
    QCOMPARE(front.pixels.size(), expected.size());
    QVERIFY2(front.pixels == expected, "the page differs from scanimage's frame");
}

QTEST_MAIN(ScanimageMatchTest)
#include "tst_scanimage_match.moc"
