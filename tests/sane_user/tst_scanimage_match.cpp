// The pages the library hands over equal, byte for byte, what Debian's own
// front end reads through SANE's dll meta-backend from the same simulated
// device with the same options. Line art is compared with its bits turned:
// SANE's set bit is black, a binary page's is white.
#include "NySaneImpl.h"
#include "sim_session.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace {

constexpr int kRunTimeoutMs = 30000;

struct Pnm
{
    std::string magic;
    int width = 0;
    int height = 0;
    std::vector<NyByte> data;
};

// Header tokens are separated by white space; '#' starts a comment line.
std::string nextToken(const std::string& bytes, size_t& at)
{
    for (;;) {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) {
            ++at;
        }
        if (at < bytes.size() && bytes[at] == '#') {
            at = bytes.find('\n', at);
            continue;
        }
        break;
    }
    const size_t begin = at;
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) {
        ++at;
    }
    return bytes.substr(begin, at - begin);
}

bool parsePnm(const std::string& bytes, Pnm& pnm)
{
    size_t at = 0;
    pnm.magic = nextToken(bytes, at);
    pnm.width = std::atoi(nextToken(bytes, at).c_str());
    pnm.height = std::atoi(nextToken(bytes, at).c_str());
    if (pnm.magic != "P4") {
        nextToken(bytes, at); // the maximum value
    }
    ++at; // the single white space before the raster
    if (at > bytes.size()) {
        return false;
    }
    pnm.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    return true;
}

std::string runScanimage(const std::string& arguments, const std::string& scenarioPath)
{
    const std::string command = "TAVSANESIM_SCENARIO='" + scenarioPath +
                                "' scanimage -d 'tavsanesim:TavScan-S600 1' --format=pnm " +
                                arguments + " 2>/dev/null";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[65536];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, got);
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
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
    if (std::system("command -v scanimage >/dev/null") != 0) {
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
    QVERIFY(parsePnm(runScanimage(arguments, scenario.folder() + "/scenario.json"), reference));
    QCOMPARE(QString::fromStdString(reference.magic), magic);

    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    if (!mode.isEmpty()) {
        QVERIFY(session.options().setNamedText("mode", mode.toStdString()));
    }
    ScanRecorder recorder;
    QCOMPARE(NySane_StartDevice(session.device, nullptr, &ScanRecorder::onEvent, &recorder,
                                &ScanRecorder::onImage, &recorder),
             NYBASE_ERR_OK);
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
