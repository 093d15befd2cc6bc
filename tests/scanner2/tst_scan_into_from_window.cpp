// Scanning into named files from the real main window against the simulated
// scanner: the tool bar's button with the current scheme, "Scan to..." with
// its dialog, numbered names, date and colour folders, the odd/even filter,
// multi-page TIFF, PDF and OFD files, "Insert from scan..." with the
// renumbering when the scanning ends, and names that follow a move in the
// list; OCR runs, whose files become searchable documents on a thread of
// their own. Files are checked with tiffinfo, pdfinfo, pdfimages, pdftotext
// and unzip.
#include "main_window_fixture.h"
#include "sim_scenario.h"

#include "cfg_value.h"
#include "device_user.h"
#include "dialog_waitingocr.h"
#include "modal_answerer.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "scan_rules.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolBar>

#include <sys/mount.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr int kRunMs = 60000;
// Text recognition of a run's pages on a busy machine.
constexpr int kOcrRunMs = 240000;
const QString kScheme = QStringLiteral("Default scheme");

QStringList baseNames(const QStringList& files)
{
    QStringList names;
    for (const QString& file : files) {
        names << QFileInfo(file).fileName();
    }
    return names;
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int tiffPages(const QString& file)
{
    return run(QStringLiteral("tiffinfo"), {file}).count(QStringLiteral("TIFF Directory"));
}

int pdfPages(const QString& file)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(run(QStringLiteral("pdfinfo"), {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

int ofdPages(const QString& file)
{
    QProcess test;
    test.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), file});
    test.waitForFinished(30000);
    if (test.exitCode() != 0) {
        return -1;
    }
    return run(QStringLiteral("unzip"), {QStringLiteral("-l"), file})
        .count(QRegularExpression(QStringLiteral("Pages/Page_\\d+/Content.xml")));
}

QString kindOf(NyUInt imageType)
{
    return imageType == NYBASE_IMGTYPE_RGB    ? QStringLiteral("colour")
           : imageType == NYBASE_IMGTYPE_GRAY ? QStringLiteral("grey")
                                              : QStringLiteral("line art");
}

QString pageKind(NyUInt imageType, const QString& width, const QString& height)
{
    return kindOf(imageType) + QStringLiteral(" %1x%2").arg(width, height);
}

// Each page of a PDF as pdfimages tells it, in the file's order: its kind
// and size, as "colour 1654x2339".
QStringList pdfPageKinds(const QString& file)
{
    QStringList pages;
    const QStringList lines =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split('\n');
    // page num type width height color comp bpc enc ..., after two head lines
    for (const QString& line : lines.mid(2)) {
        const QStringList field = line.simplified().split(' ');
        if (field.size() < 8) {
            continue;
        }
        const NyUInt type = field[7] == QLatin1String("1")     ? NYBASE_IMGTYPE_BINARY
                            : field[5] == QLatin1String("rgb") ? NYBASE_IMGTYPE_RGB
                                                               : NYBASE_IMGTYPE_GRAY;
        pages << pageKind(type, field[3], field[4]);
    }
    return pages;
}

// The same for a TIFF file, as tiffinfo tells it.
QStringList tiffPageKinds(const QString& file)
{
    const QRegularExpression size(QStringLiteral("Image Width: (\\d+) Image Length: (\\d+)"));
    const QRegularExpression bits(QStringLiteral("Bits/Sample: (\\d+)"));
    const QRegularExpression samples(QStringLiteral("Samples/Pixel: (\\d+)"));
    QStringList pages;
    const QStringList directories =
        run(QStringLiteral("tiffinfo"), {file}).split(QStringLiteral("TIFF Directory"));
    for (const QString& directory : directories.mid(1)) {
        const NyUInt type =
            samples.match(directory).captured(1) == QLatin1String("3") ? NYBASE_IMGTYPE_RGB
            : bits.match(directory).captured(1) == QLatin1String("1")  ? NYBASE_IMGTYPE_BINARY
                                                                       : NYBASE_IMGTYPE_GRAY;
        const QRegularExpressionMatch sized = size.match(directory);
        pages << pageKind(type, sized.captured(1), sized.captured(2));
    }
    return pages;
}

// The kinds of the pages whose encoding ended, in the order they ended. Each
// sheet's colour page waits for its grey page to be encoded, and the grey
// page for the line-art page: the three are encoded side by side and end the
// other way round, however slowly the pages come (the wait gives up after a
// while, so a queue that no longer encodes side by side fails the order check
// instead of hanging).
class ReversedEncodings
{
public:
    void clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_started.clear();
        m_ended.clear();
        m_endedKinds.clear();
    }
    QStringList endedKinds()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_endedKinds;
    }
    NyResult encode(NyUInt format, NyImage page, const NyImgFmtSaveInfo* record,
                    NyImgFmtEncodedPage* encoded)
    {
        const NyUInt type = imageTypeOf(page);
        std::unique_lock<std::mutex> guard(m_lock);
        const int sheet = ++m_started[type];
        if (type != NYBASE_IMGTYPE_BINARY) {
            const NyUInt before =
                type == NYBASE_IMGTYPE_RGB ? NYBASE_IMGTYPE_GRAY : NYBASE_IMGTYPE_BINARY;
            m_endedOne.wait_for(guard, std::chrono::seconds(20),
                                [&] { return m_ended[before] >= sheet; });
        }
        guard.unlock();
        const NyResult result = NyImgFmt_EncodePage(format, page, record, encoded);
        guard.lock();
        ++m_ended[type];
        m_endedKinds << kindOf(type);
        m_endedOne.notify_all();
        return result;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_endedOne;
    std::map<NyUInt, int> m_started;
    std::map<NyUInt, int> m_ended;
    QStringList m_endedKinds;
};
ReversedEncodings g_encodings;

NyResult encodeColourLast(NyUInt format, NyImage page, const NyImgFmtSaveInfo* record,
                          NyImgFmtEncodedPage* encoded)
{
    return g_encodings.encode(format, page, record, encoded);
}

// Printed pages of the simulated scanner have dark text; its empty pages
// have none. The dark backing around the paper is left out.
bool viewShowsPrint(NyImgView* view)
{
    NyImage image = nullptr;
    NyImageInfo info{};
    NyByte* data = nullptr;
    if (view->getImage(&image) != NYBASE_ERR_OK || image == nullptr ||
        NyBase_GetImageInfo(image, &info) != NYBASE_ERR_OK ||
        NyBase_GetImageData(image, &data) != NYBASE_ERR_OK) {
        return false;
    }
    const NyUInt step = info.type == NYBASE_IMGTYPE_GRAY ? 1 : 3;
    size_t dark = 0;
    for (NyUInt y = info.height / 4; y < info.height * 3 / 4; ++y) {
        const NyByte* row = data + static_cast<size_t>(y) * info.widthStep;
        for (NyUInt x = info.width / 4; x < info.width * 3 / 4; ++x) {
            dark += row[x * step] < 96 ? 1 : 0;
        }
    }
    return dark > static_cast<size_t>(info.width) * info.height / 1000;
}

// The current scheme, as the scan-into dialog stores it.
struct Scheme
{
    QString folder;
    int digit = 2; // three digits
    int startIndex = 1;
    int format = 0;
    bool multiFile = false;
    bool multiAll = true;
    int multiPages = 1;
    bool byTime = false;
    bool byColour = false;
    bool byBlank = false;
    int evenOdd = 0;
};

void storeScheme(const Scheme& scheme)
{
    const QByteArray section = kScheme.toUtf8();
    saveCfgValue("aquire", "currentKeyName", kScheme);
    saveCfgValue(section.constData(), "aquireIntoPath", scheme.folder);
    saveCfgValue(section.constData(), "namePrefix", QStringLiteral("DOVozu"));
    saveCfgValue(section.constData(), "subFolderByTime", scheme.byTime);
    saveCfgValue(section.constData(), "subFolderByBlank", scheme.byBlank);
    saveCfgValue(section.constData(), "subFolderByColor", scheme.byColour);
    saveCfgValue(section.constData(), "startIndex", scheme.startIndex);
    saveCfgValue(section.constData(), "digit", scheme.digit);
    saveCfgValue(section.constData(), "evenOdd", scheme.evenOdd);
    saveCfgValue(section.constData(), "format", scheme.format);
    saveCfgValue(section.constData(), "multiFile", scheme.multiFile);
    saveCfgValue(section.constData(), "multiAll", scheme.multiAll);
    saveCfgValue(section.constData(), "multiPages", scheme.multiPages);
    saveCfgValue(section.constData(), "multiCustom", !scheme.multiAll);
}

// A scheme whose run goes into one file of this format, written out when
// the run ends.
void storeOneFileOfTheRun(const QString& folder, int format)
{
    Scheme scheme{folder};
    scheme.format = format;
    scheme.multiFile = true;
    storeScheme(scheme);
}

int storedStartIndex()
{
    return getCfgValue(kScheme.toUtf8().constData(), "startIndex", -7);
}

QStringList filesIn(const QString& folder)
{
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        files << folder + name;
    }
    return files;
}

// Each file's size on disk: tells the pages of one run apart after renames.
QList<qint64> fileSizes(const QStringList& files)
{
    QList<qint64> sizes;
    for (const QString& file : files) {
        sizes << QFileInfo(file).size();
    }
    return sizes;
}

QByteArray headOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.read(4) : QByteArray();
}

// A record that the scan-into dialog never makes: its pages become
// searchable PDF documents.
AquireIntoSaveParam ocrRecord(const QString& folder, bool onePerRun)
{
    AquireIntoSaveParam param;
    param.savePath = folder;
    param.namePrefix = QStringLiteral("DOVozu");
    param.extension = QStringLiteral("pdf");
    param.isOcr = true;
    param.isSaveAsMultiPage = onePerRun;
    param.multiPagesType = 0;
    return param;
}

NyResult refuseThread(NyThreadFunc, NyPointer, NyThread*)
{
    return NYBASE_ERR_FAIL;
}

// Threads of the window that wait for the test before they run.
struct ThreadGate
{
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> asked{false};
    NyThreadFunc func = nullptr;
    NyPointer param = nullptr;
};
ThreadGate g_gate;

void gatedThreadBody(NyThread thread, NyPointer)
{
    {
        std::unique_lock<std::mutex> guard(g_gate.lock);
        g_gate.opened.wait(guard, [] { return g_gate.open; });
    }
    g_gate.func(thread, g_gate.param);
}

NyResult openGatedThread(NyThreadFunc func, NyPointer param, NyThread* thread)
{
    g_gate.func = func;
    g_gate.param = param;
    g_gate.asked = true;
    return NyBase_OpenThread(&gatedThreadBody, nullptr, thread);
}

void closeTheGate()
{
    std::lock_guard<std::mutex> guard(g_gate.lock);
    g_gate.open = false;
    g_gate.asked = false;
}

void openTheGate()
{
    std::lock_guard<std::mutex> guard(g_gate.lock);
    g_gate.open = true;
    g_gate.opened.notify_all();
}

// A volume of 1.5 MB, which a few scanned pages fill. Without the right to
// mount one, mounted() is false.
class TinyVolume
{
public:
    explicit TinyVolume(const QString& folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted =
            ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1500k") == 0;
    }
    ~TinyVolume()
    {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        }
    }
    TinyVolume(const TinyVolume&) = delete;
    TinyVolume& operator=(const TinyVolume&) = delete;

    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

// Picks a place in the insert dialog and accepts it.
ModalAnswerer::Handler insertAt(const char* radio)
{
    return [radio](QWidget* modal) {
        auto* choice = modal->findChild<QRadioButton*>(QLatin1String(radio));
        if (choice == nullptr) {
            return;
        }
        choice->click();
        modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok)
            ->click();
    };
}

} // namespace

class TestScanIntoFromWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void toolBarButtonWritesNumberedFiles();
    void dateAndColourFoldersWithOddPages();
    void blankPagesOpenBatches();
    void multiPageFiles_data();
    void multiPageFiles();
    void aFileOfTheRunHoldsItsPagesInScanOrder_data();
    void aFileOfTheRunHoldsItsPagesInScanOrder();
    void scanToShowsTheDialog();
    void refusedFolderIsNotKeptForLaterScans();
    void insertFromScanRenumbers();
    void insertScanContinuesAfterItsPages();
    void lowDiskQuestion_data();
    void lowDiskQuestion();
    void movedFilesTakeTheNamesInListOrder();
    void cacheRunAfterAScanIntoRunStoresNothing();
    void ocrRunWritesDocuments_data();
    void ocrRunWritesDocuments();
    void ocrRunWithoutPagesWritesNothing();
    void ocrThreadThatCannotStartIsReported();
    void windowDestroyedDuringAnOcrRunCompletesItsDocument();
    void theFinishDoesNotWaitForTheMultiPageFile();
    void theViewShowsEachPageAsItIsTaken_data();
    void theViewShowsEachPageAsItIsTaken();
    void aFinishWithoutThreadsCompletesTheFileItself();
    void toolBarSchemeListFollowsTheStore();
    void aFileThatCannotBeCompletedReportsItsPages_data();
    void aFileThatCannotBeCompletedReportsItsPages();
    void aWindowDestroyedWhileItsFileIsClosedAccountsForItsPages_data();
    void aWindowDestroyedWhileItsFileIsClosedAccountsForItsPages();
    void aFullDestinationSaysWhereThePagesAre_data();
    void aFullDestinationSaysWhereThePagesAre();
    void aWindowDestroyedDuringARunOntoAFullDestinationAccountsForEachPage_data();
    void aWindowDestroyedDuringARunOntoAFullDestinationAccountsForEachPage();

private:
    void useScenario(const QByteArray& json);
    void useThreeOneSidedSheetsWithOneDigit();
    static void fullDestinationRows();
    QString storeFullDestination();
    void scanAndAnswerNo(MainWindow& window, QAction* command);

    Translations m_translations;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TinyVolume> m_volume;
    QString m_into;
    ModalAnswerer* m_answerer = nullptr;
};

void TestScanIntoFromWindow::initTestCase()
{
    QVERIFY(m_translations.install());
}

void TestScanIntoFromWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_into = m_dir->filePath(QStringLiteral("Into/"));
    saveCfgValue("save", "cachePath", m_dir->filePath(QStringLiteral("Cache/")));
    useScenario(R"({"sheets": 3})");
}

void TestScanIntoFromWindow::cleanup()
{
    qunsetenv("TAVSANESIM_SCENARIO");
    m_volume.reset();
    m_dir.reset();
}

void TestScanIntoFromWindow::useScenario(const QByteArray& json)
{
    QVERIFY(useSimScenario(m_dir->path(), json));
}

// Three one-sided sheets into a scheme whose numbers have one digit.
void TestScanIntoFromWindow::useThreeOneSidedSheetsWithOneDigit()
{
    useScenario(R"({"sheets": 3, "start_values": {"page": "单面"}})");
    Scheme scheme{m_into};
    scheme.digit = 1;
    storeScheme(scheme);
}

// Six pages numbered from the scheme's number; a name already on disk is
// passed over, and the next number is stored in the scheme at the end.
void TestScanIntoFromWindow::toolBarButtonWritesNumberedFiles()
{
    storeScheme(Scheme{m_into});
    QVERIFY(QDir().mkpath(m_into));
    QFile existing(m_into + QStringLiteral("DOVozu001.jpg"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    QVERIFY(probe.acquireInto2()->isEnabled());
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    const QStringList expected = {"DOVozu002.jpg", "DOVozu003.jpg", "DOVozu004.jpg",
                                  "DOVozu005.jpg", "DOVozu006.jpg", "DOVozu007.jpg"};
    QCOMPARE(baseNames(probe.listedFiles()), expected);
    QCOMPARE(probe.scanIntoFiles(), probe.listedFiles());
    QCOMPARE(filesIn(m_into).size(), 7);
    QCOMPARE(storedStartIndex(), 8);
    QCOMPARE(probe.scanType(), int(ScanType_ScanInto));
    QCOMPARE(answerer.seenBoxes().size(), 1);
}

// Gray pages of a run go below the date of the command and the colour
// folder; only the odd ones are written.
void TestScanIntoFromWindow::dateAndColourFoldersWithOddPages()
{
    useScenario(R"({"sheets": 3, "start_values": {"mode": "256级灰度"}})");
    Scheme scheme{m_into};
    scheme.byTime = true;
    scheme.byColour = true;
    scheme.evenOdd = 1;
    storeScheme(scheme);

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    const QString folder =
        m_into + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + "/Grayscale/";
    QCOMPARE(probe.listedFiles(), filesIn(folder));
    QCOMPARE(baseNames(probe.listedFiles()),
             (QStringList{"DOVozu001.jpg", "DOVozu002.jpg", "DOVozu003.jpg"}));
    QCOMPARE(storedStartIndex(), 4);
}

// A leading blank page stays in batch 0; the pages after a blank one open
// the next batch.
void TestScanIntoFromWindow::blankPagesOpenBatches()
{
    useScenario(R"({"sheets": 5, "start_values": {"page": "单面"}, "blank_frames": [1, 3]})");
    Scheme scheme{m_into};
    scheme.byBlank = true;
    storeScheme(scheme);

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    QCOMPARE(baseNames(filesIn(m_into + "batch0/")), QStringList{"DOVozu001.jpg"});
    QCOMPARE(baseNames(filesIn(m_into + "batch1/")),
             (QStringList{"DOVozu002.jpg", "DOVozu003.jpg"}));
    QCOMPARE(baseNames(filesIn(m_into + "batch2/")),
             (QStringList{"DOVozu004.jpg", "DOVozu005.jpg"}));
    QCOMPARE(probe.listedFiles().size(), 5);
}

void TestScanIntoFromWindow::multiPageFiles_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("perFile");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("TIFF of 4 pages") << 6 << false << 4 << QList<int>{4, 2};
    QTest::newRow("TIFF of the run") << 6 << true << 1 << QList<int>{6};
    QTest::newRow("PDF of 4 pages") << 7 << false << 4 << QList<int>{4, 2};
    QTest::newRow("PDF of the run") << 7 << true << 1 << QList<int>{6};
    QTest::newRow("OFD of the run") << 8 << true << 1 << QList<int>{6};
}

// A file joins the list once it is complete; the last one is completed by
// the finish. Each complete file takes one number.
void TestScanIntoFromWindow::multiPageFiles()
{
    QFETCH(int, format);
    QFETCH(bool, all);
    QFETCH(int, perFile);
    QFETCH(QList<int>, pages);
    Scheme scheme{m_into};
    scheme.format = format;
    scheme.multiFile = true;
    scheme.multiAll = all;
    scheme.multiPages = perFile;
    storeScheme(scheme);

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    const QStringList listed = probe.listedFiles();
    QCOMPARE(listed, filesIn(m_into));
    QCOMPARE(listed.size(), pages.size());
    for (int i = 0; i < listed.size(); ++i) {
        const int counted = format == 6   ? tiffPages(listed[i])
                            : format == 7 ? pdfPages(listed[i])
                                          : ofdPages(listed[i]);
        QCOMPARE(counted, pages[i]);
        QCOMPARE(QFileInfo(listed[i]).baseName(),
                 QStringLiteral("DOVozu%1").arg(i + 1, 3, 10, QLatin1Char('0')));
    }
    QCOMPARE(storedStartIndex(), 1 + pages.size());
}

void TestScanIntoFromWindow::aFileOfTheRunHoldsItsPagesInScanOrder_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("all pages into one PDF") << 7;
    QTest::newRow("all pages into one TIFF") << 6;
}

// Every sheet gives a colour, a grey and a line-art page, whose encoding
// ends in the opposite order: the file still holds them as scanned.
void TestScanIntoFromWindow::aFileOfTheRunHoldsItsPagesInScanOrder()
{
    QFETCH(int, format);
    useScenario(R"({"sheets": 4, "start_values": {"page": "单面", "is-multiout": 1}})");
    storeOneFileOfTheRun(m_into, format);
    g_encodings.clear();

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.intake()->setPageEncoder(encodeColourLast);
    // Side by side also where the machine has too few processors for it.
    probe.intake()->setWriteThreads(3);
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    const QStringList sheet{QStringLiteral("colour"), QStringLiteral("grey"),
                            QStringLiteral("line art")};
    const QStringList scanned = sheet + sheet + sheet + sheet;
    const QStringList reversed{QStringLiteral("line art"), QStringLiteral("grey"),
                               QStringLiteral("colour")};
    QCOMPARE(g_encodings.endedKinds(), reversed + reversed + reversed + reversed);
    const QStringList listed = probe.listedFiles();
    QCOMPARE(listed.size(), 1);
    QStringList expected;
    for (const QString& kind : scanned) {
        // A4 at 200 dpi, the simulated scanner's paper.
        expected << kind + QStringLiteral(" 1654x2339");
    }
    QCOMPARE(format == 7 ? pdfPageKinds(listed[0]) : tiffPageKinds(listed[0]), expected);
}

// The dialog shows the scheme; "Ok and Scan" starts the run with what it
// shows, and the tool bar's scheme list follows what it stored.
void TestScanIntoFromWindow::scanToShowsTheDialog()
{
    storeScheme(Scheme{m_into});
    int dialogs = 0;
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    answerer.setHandler([&dialogs](QWidget* modal) {
        auto* ok = modal->findChild<QPushButton*>(QStringLiteral("pushButton_okAndScan"));
        if (ok != nullptr) {
            ++dialogs;
            ok->click();
        }
    });
    probe.action("act_acquireInto")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    QCOMPARE(dialogs, 1);
    QCOMPARE(baseNames(probe.listedFiles()).first(), QStringLiteral("DOVozu001.jpg"));
    QCOMPARE(probe.listedFiles().size(), 6);
    QCOMPARE(storedStartIndex(), 7);
}

// "Ok and Scan" with a folder that cannot be written is refused in the dialog
// and stores nothing: the tool bar's scan still writes into the scheme's
// folder.
void TestScanIntoFromWindow::refusedFolderIsNotKeptForLaterScans()
{
    storeScheme(Scheme{m_into});
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    answerer.setHandler([](QWidget* modal) {
        auto* ok = modal->findChild<QPushButton*>(QStringLiteral("pushButton_okAndScan"));
        if (ok == nullptr) {
            return;
        }
        modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_directory"))
            ->setText(QStringLiteral("/proc/nyscan/"));
        ok->click();
        modal->findChild<QPushButton*>(QStringLiteral("pushButton_Cancel"))->click();
    });
    probe.action("act_acquireInto")->trigger();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().text,
             QStringLiteral("The directory cannot be created or written, please choose it "
                            "again: /proc/nyscan/"));
    QVERIFY(probe.listedFiles().isEmpty());

    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    QCOMPARE(filesIn(m_into).size(), 6);
    QCOMPARE(answerer.seenBoxes().size(), 2);
}

// Three pages inserted before the second of three numbered files take the
// names from the second on when the scanning ends; the files after them
// move on to the next numbers; the list order stays.
void TestScanIntoFromWindow::insertFromScanRenumbers()
{
    useThreeOneSidedSheetsWithOneDigit();

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    const QStringList first = probe.listedFiles();
    QCOMPARE(baseNames(first), (QStringList{"DOVozu01.jpg", "DOVozu02.jpg", "DOVozu03.jpg"}));
    QCOMPARE(storedStartIndex(), 4);

    // Each file keeps its page: the sides of one sheet are told apart by
    // their size on disk.
    const QList<qint64> sizes = fileSizes(first);
    probe.thumb()->setCurrItem(1);
    answerer.clear();
    answerer.setHandler(insertAt("rbtn_beforeCurr"));
    probe.action("act_insertFromScanner")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    const QStringList listed = probe.listedFiles();
    QCOMPARE(baseNames(listed), (QStringList{"DOVozu01.jpg", "DOVozu02.jpg", "DOVozu03.jpg",
                                             "DOVozu04.jpg", "DOVozu05.jpg", "DOVozu06.jpg"}));
    QCOMPARE(filesIn(m_into), listed);
    QCOMPARE(QFileInfo(listed[4]).size(), sizes[1]);
    QCOMPARE(QFileInfo(listed[5]).size(), sizes[2]);
    QVERIFY(probe.insertFiles().isEmpty());
    QCOMPARE(probe.scanIntoFiles().size(), 6);
    QCOMPARE(storedStartIndex(), 7);
}

// Continuing an insert scan inserts the next run's pages after those of
// the first, without asking the place again; the names follow the list
// once, when the scanning ends.
void TestScanIntoFromWindow::insertScanContinuesAfterItsPages()
{
    useThreeOneSidedSheetsWithOneDigit();

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    const QList<qint64> sizes = fileSizes(probe.listedFiles());

    probe.thumb()->setCurrItem(1);
    answerer.clear();
    int placesAsked = 0;
    answerer.setHandler([&placesAsked, place = insertAt("rbtn_beforeCurr")](QWidget* modal) {
        if (modal->findChild<QRadioButton*>(QStringLiteral("rbtn_beforeCurr")) != nullptr) {
            ++placesAsked;
            place(modal);
        }
    });
    bool continued = false;
    answerer.setChooser([&continued](QMessageBox* box) -> QAbstractButton* {
        if (box->text() != kContinueQuestion || continued) {
            return nullptr;
        }
        continued = true;
        return box->button(QMessageBox::Yes);
    });
    probe.action("act_insertFromScanner")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 2, kRunMs);
    QTRY_VERIFY(!probe.scanning());

    QCOMPARE(placesAsked, 1);
    const QStringList listed = probe.listedFiles();
    QStringList expected;
    for (int number = 1; number <= 9; ++number) {
        expected << QStringLiteral("DOVozu%1.jpg").arg(number, 2, 10, QLatin1Char('0'));
    }
    QCOMPARE(baseNames(listed), expected);
    QCOMPARE(filesIn(m_into), listed);
    // Both runs' sheets in scan order between the first file and the two
    // that were after the place.
    const QList<qint64> after = fileSizes(listed);
    QCOMPARE(after.mid(1, 3), sizes);
    QCOMPARE(after.mid(4, 3), sizes);
    QCOMPARE(after.mid(7), sizes.mid(1));
    QVERIFY(probe.insertFiles().isEmpty());
    QCOMPARE(storedStartIndex(), 10);
}

void TestScanIntoFromWindow::lowDiskQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("written");
    QTest::newRow("go on") << int(QMessageBox::Yes) << 6;
    QTest::newRow("stop") << int(QMessageBox::No) << 0;
}

// The tool bar's button asks about the scheme's folder, once it is known
// to be writable; "Insert from scan..." asks nothing.
void TestScanIntoFromWindow::lowDiskQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, written);
    storeScheme(Scheme{m_into});
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    answerer.setChooser([answer](QMessageBox* box) -> QAbstractButton* {
        return box->text() == kLowDiskQuestion ? box->button(QMessageBox::StandardButton(answer))
                                               : nullptr;
    });
    answerer.setHandler(insertAt("rbtn_last"));
    probe.freeBytesWith(&nearlyFullVolume);
    spaceAskedFor().clear();
    probe.acquireInto2()->trigger();
    QCOMPARE(boxesWithText(answerer, kLowDiskQuestion), 1);
    QVERIFY2(spaceAskedFor().startsWith(m_into), qPrintable(spaceAskedFor()));
    if (written > 0) {
        QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    } else {
        QVERIFY(!probe.scanning());
    }
    QCOMPARE(probe.listedFiles().size(), written);

    answerer.clear();
    probe.action("act_insertFromScanner")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    QCOMPARE(boxesWithText(answerer, kLowDiskQuestion), 0);
    QCOMPARE(probe.listedFiles().size(), written + 6);
}

// Moving the third file to the front gives it the first name; the others
// follow in list order.
void TestScanIntoFromWindow::movedFilesTakeTheNamesInListOrder()
{
    useThreeOneSidedSheetsWithOneDigit();

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    const QStringList first = probe.listedFiles();
    const QList<qint64> sizes = fileSizes(first);

    emit probe.thumb()->drop(probe.thumb(), QStringList{first[2]}, 0);
    const QStringList listed = probe.listedFiles();
    QCOMPARE(baseNames(listed), (QStringList{"DOVozu01.jpg", "DOVozu02.jpg", "DOVozu03.jpg"}));
    QCOMPARE(QFileInfo(listed[0]).size(), sizes[2]);
    QCOMPARE(QFileInfo(listed[1]).size(), sizes[0]);
    QCOMPARE(QFileInfo(listed[2]).size(), sizes[1]);
    QCOMPARE(filesIn(m_into), listed);
    QCOMPARE(storedStartIndex(), 4);

    // Already in order: nothing is renamed or stored.
    saveCfgValue(kScheme.toUtf8().constData(), "startIndex", 40);
    emit probe.thumb()->drop(probe.thumb(), QStringList{listed[0]}, 0);
    QCOMPARE(probe.listedFiles(), listed);
    QCOMPARE(storedStartIndex(), 40);
}

// A page-cache run keeps the scheme's number as the scan-into run left it.
void TestScanIntoFromWindow::cacheRunAfterAScanIntoRunStoresNothing()
{
    storeScheme(Scheme{m_into});
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    answerer.setChooser([](QMessageBox* box) -> QAbstractButton* {
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QLatin1String("Do not clear and start scan")) {
                return button;
            }
        }
        return nullptr;
    });
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    QCOMPARE(storedStartIndex(), 7);
    saveCfgValue(kScheme.toUtf8().constData(), "startIndex", 3);
    probe.action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 2, kRunMs);
    QCOMPARE(storedStartIndex(), 3);
    QCOMPARE(probe.listedFiles().size(), 12);
}

void TestScanIntoFromWindow::ocrRunWritesDocuments_data()
{
    QTest::addColumn<bool>("onePerRun");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("a document a page") << false << QList<int>{1, 1, 1};
    QTest::newRow("one document of the run") << true << QList<int>{3};
}

// Every file of the run is rewritten in place as a PDF document while the
// waiting window is up; no temporary file is left beside them.
void TestScanIntoFromWindow::ocrRunWritesDocuments()
{
    QFETCH(bool, onePerRun);
    QFETCH(QList<int>, pages);
    useScenario(R"({"sheets": 3, "start_values": {"page": "单面"}})");
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.scanIntoWith(ocrRecord(m_into, onePerRun));
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kOcrRunMs);

    const QStringList listed = probe.listedFiles();
    QCOMPARE(listed, filesIn(m_into));
    QCOMPARE(listed.size(), pages.size());
    for (int i = 0; i < listed.size(); ++i) {
        QCOMPARE(headOf(listed[i]), QByteArray("%PDF"));
        QCOMPARE(pdfPages(listed[i]), pages[i]);
    }
    auto* waiting = window.findChild<Dialog_WaitingOcr*>();
    QVERIFY(waiting != nullptr);
    QCOMPARE(waiting->result(), int(QDialog::Accepted));
    QVERIFY(!waiting->isVisible());
    QVERIFY(!probe.scanning());
}

// The run's only page is filtered out (even pages only): the thread runs
// and is waited for, and no file appears.
void TestScanIntoFromWindow::ocrRunWithoutPagesWritesNothing()
{
    useScenario(R"({"sheets": 1, "start_values": {"page": "单面"}})");
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    AquireIntoSaveParam record = ocrRecord(m_into, true);
    record.evenOdd = 2;
    probe.scanIntoWith(record);
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    QVERIFY(filesIn(m_into).isEmpty());
    QVERIFY(probe.listedFiles().isEmpty());
    auto* waiting = window.findChild<Dialog_WaitingOcr*>();
    QVERIFY(waiting != nullptr);
    QCOMPARE(waiting->result(), int(QDialog::Accepted));
}

// The files keep their scanned pages (TIFF) and the operator is told in
// red; the finish does not wait for a thread that never ran.
void TestScanIntoFromWindow::ocrThreadThatCannotStartIsReported()
{
    useScenario(R"({"sheets": 2, "start_values": {"page": "单面"}})");
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.openThreadsWith(refuseThread);
    probe.scanIntoWith(ocrRecord(m_into, false));
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    const QStringList listed = probe.listedFiles();
    QCOMPARE(listed, filesIn(m_into));
    QCOMPARE(listed.size(), 2);
    for (const QString& file : listed) {
        QCOMPARE(tiffPages(file), 1);
    }
    QCOMPARE(probe.statusText(), QStringLiteral("Text recognition could not start: the files of "
                                                "this scan keep their scanned pages"));
    QCOMPARE(probe.statusLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(window.findChild<Dialog_WaitingOcr*>() == nullptr);
}

// Closing the device stops the run; the open file is completed and the
// OCR thread makes its document before the window is gone.
void TestScanIntoFromWindow::windowDestroyedDuringAnOcrRunCompletesItsDocument()
{
    useScenario(R"({"sheets": 20, "start_values": {"page": "单面"}, "read_delay_ms": 20})");
    ModalAnswerer answerer(QMessageBox::No);
    auto window = std::make_unique<MainWindow>(QStringLiteral("english"));
    MainWindowProbe probe(*window);
    window->show();
    probe.scanIntoWith(ocrRecord(m_into, true));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&probe] {
            NyImage shown = nullptr;
            probe.view()->getImage(&shown);
            return shown != nullptr;
        }(),
        kRunMs);
    window.reset();

    const QStringList written = filesIn(m_into);
    QCOMPARE(written.size(), 1);
    QCOMPARE(headOf(written[0]), QByteArray("%PDF"));
    QVERIFY(pdfPages(written[0]) >= 1);
    QCOMPARE(boxesWithText(answerer, kContinueQuestion), 0);
}

// The PDF of the run is written out on a thread of its own: while that
// thread is held, the window answers, still counts as scanning and has not
// listed the file nor asked to go on.
void TestScanIntoFromWindow::theFinishDoesNotWaitForTheMultiPageFile()
{
    storeOneFileOfTheRun(m_into, 7);
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.openThreadsWith(openGatedThread);
    probe.acquireInto2()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(g_gate.asked, kRunMs);

    QTest::qWait(300);
    QVERIFY(probe.scanning());
    QVERIFY(!probe.acquireInto2()->isEnabled());
    QVERIFY(probe.listedFiles().isEmpty());
    QCOMPARE(boxesWithText(answerer, kContinueQuestion), 0);
    openTheGate();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    const QStringList listed = probe.listedFiles();
    QCOMPARE(listed, filesIn(m_into));
    QCOMPARE(listed.size(), 1);
    QCOMPARE(pdfPages(listed[0]), 6);
    QVERIFY(!probe.scanning());
    QCOMPARE(storedStartIndex(), 2);
}

void TestScanIntoFromWindow::theViewShowsEachPageAsItIsTaken_data()
{
    QTest::addColumn<bool>("oneFile");
    QTest::newRow("numbered files") << false;
    QTest::newRow("one PDF") << true;
}

// Printed and empty pages take turns, slowly enough for the window to keep
// up: when the window hears of a page, the view shows that page, not the
// one before it.
void TestScanIntoFromWindow::theViewShowsEachPageAsItIsTaken()
{
    QFETCH(bool, oneFile);
    useScenario(R"({"sheets": 4, "start_values": {"page": "单面"}, "blank_frames": [1, 3],
                    "start_delay_ms": 300})");
    Scheme scheme{m_into};
    scheme.format = oneFile ? 7 : 0;
    scheme.multiFile = oneFile;
    storeScheme(scheme);

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    QList<bool> printed;
    // Only what the intake says counts: the finish names the PDF itself.
    const auto notePage = [&window, &printed, view = probe.view()] {
        if (QThread::currentThread() != window.thread()) {
            QMetaObject::invokeMethod(
                &window, [&printed, view] { printed << viewShowsPrint(view); },
                Qt::QueuedConnection);
        }
    };
    connect(probe.intake(), &ScanIntake::pageWritten, &window, notePage, Qt::DirectConnection);
    connect(probe.intake(), &ScanIntake::pageToShow, &window, notePage, Qt::DirectConnection);
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    QCOMPARE(printed, (QList<bool>{false, true, false, true}));
    QCOMPARE(probe.listedFiles().size(), oneFile ? 1 : 4);
}

// No thread for the close: the finish closes the file itself, as before.
void TestScanIntoFromWindow::aFinishWithoutThreadsCompletesTheFileItself()
{
    storeOneFileOfTheRun(m_into, 7);
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.openThreadsWith(refuseThread);
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    const QStringList listed = probe.listedFiles();
    QCOMPARE(listed, filesIn(m_into));
    QCOMPARE(listed.size(), 1);
    QCOMPARE(pdfPages(listed[0]), 6);
}

// The tool bar's scheme list: the operator's choice becomes the current
// scheme in config.ini; after the dialog changed the schemes, the reload
// lists them anew with the stored current one chosen, and stores nothing.
void TestScanIntoFromWindow::toolBarSchemeListFollowsTheStore()
{
    saveCfgValue("aquire", "cfgNameList", QStringLiteral("office,home"));
    saveCfgValue("aquire", "currentKeyName", QStringLiteral("home"));
    MainWindow window(QStringLiteral("english"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* schemes = window.findChild<QToolBar*>(QStringLiteral("toolBar"))->findChild<QComboBox*>();
    QVERIFY(schemes != nullptr);
    const auto listed = [schemes] {
        QStringList names;
        for (int i = 0; i < schemes->count(); ++i) {
            names << schemes->itemText(i);
        }
        return names;
    };
    QCOMPARE(listed(), (QStringList{"Default scheme", "office", "home"}));
    QCOMPARE(schemes->currentText(), QStringLiteral("home"));

    schemes->setFocus();
    QTest::keyClick(schemes, Qt::Key_Up);
    QCOMPARE(schemes->currentText(), QStringLiteral("office"));
    QCOMPARE(getCfgValue("aquire", "currentKeyName", QString()), QStringLiteral("office"));

    saveCfgValue("aquire", "cfgNameList", QStringLiteral("office,home,lab"));
    saveCfgValue("aquire", "currentKeyName", QStringLiteral("lab"));
    QVERIFY(QMetaObject::invokeMethod(&window, "on_reloadAcquireIntoCfg"));
    QCOMPARE(listed(), (QStringList{"Default scheme", "office", "home", "lab"}));
    QCOMPARE(schemes->currentText(), QStringLiteral("lab"));
    QCOMPARE(getCfgValue("aquire", "cfgNameList", QString()), QStringLiteral("office,home,lab"));
    QCOMPARE(getCfgValue("aquire", "currentKeyName", QString()), QStringLiteral("lab"));
}

void TestScanIntoFromWindow::aFileThatCannotBeCompletedReportsItsPages_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("TIFF") << 6;
    QTest::newRow("PDF") << 7;
    QTest::newRow("OFD") << 8;
}

// The run's one file is written out when it closes; its folder vanished
// while the run went on, so the six pages in it are lost, and the finish
// says so in a box and in the status bar before it asks to go on, without
// calling the scan complete.
void TestScanIntoFromWindow::aFileThatCannotBeCompletedReportsItsPages()
{
    QFETCH(int, format);
    storeOneFileOfTheRun(m_into, format);
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    closeTheGate();
    probe.openThreadsWith(openGatedThread);
    probe.acquireInto2()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(g_gate.asked, kRunMs);

    QVERIFY(QDir(m_into).removeRecursively());
    openTheGate();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kMissedQuestion), 1, kRunMs);

    const QString lost = QStringLiteral("Scanned pages that could not be written: 6");
    QCOMPARE(boxesWithText(answerer, lost), 1);
    QCOMPARE(probe.statusText(), lost);
    QVERIFY(probe.listedFiles().isEmpty());
    QVERIFY(!QFileInfo::exists(m_into));
}

void TestScanIntoFromWindow::aWindowDestroyedWhileItsFileIsClosedAccountsForItsPages_data()
{
    QTest::addColumn<bool>("folderKept");
    QTest::newRow("written") << true;
    QTest::newRow("folder vanished") << false;
}

// The window goes while the finish's thread closes the run's one file: the
// window waits for that thread, then the six pages are in the file or the
// diagnostic log names them as lost.
void TestScanIntoFromWindow::aWindowDestroyedWhileItsFileIsClosedAccountsForItsPages()
{
    QFETCH(bool, folderKept);
    storeOneFileOfTheRun(m_into, 7);
    const int logBefore = diagnosticLog().size();
    ModalAnswerer answerer(QMessageBox::No);
    auto window = std::make_unique<MainWindow>(QStringLiteral("english"));
    MainWindowProbe probe(*window);
    window->show();
    closeTheGate();
    probe.openThreadsWith(openGatedThread);
    probe.acquireInto2()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(g_gate.asked, kRunMs);
    if (!folderKept) {
        QVERIFY(QDir(m_into).removeRecursively());
    }
    openTheGate();
    window.reset();

    const QByteArray log = diagnosticLog().mid(logBefore);
    if (folderKept) {
        const QStringList written = filesIn(m_into);
        QCOMPARE(written.size(), 1);
        QCOMPARE(pdfPages(written[0]), 6);
        QVERIFY(!log.contains("lost"));
    } else {
        QVERIFY(!QFileInfo::exists(m_into));
        QVERIFY2(log.contains("its pages are lost: 1 2 3 4 5 6"), log.constData());
    }
    QCOMPARE(boxesWithText(answerer, kContinueQuestion), 0);
}

void TestScanIntoFromWindow::fullDestinationRows()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("oneFile");
    QTest::newRow("JPG, a file a page") << 0 << false;
    QTest::newRow("PDF, a file a page") << 7 << false;
    QTest::newRow("TIFF, one file") << 6 << true;
    QTest::newRow("PDF, one file") << 7 << true;
}

// The current scheme writes into a volume of 1.5 MB; empty when none can be
// mounted here.
QString TestScanIntoFromWindow::storeFullDestination()
{
    QFETCH(int, format);
    QFETCH(bool, oneFile);
    const QString folder = m_dir->filePath(QStringLiteral("Full/"));
    m_volume = std::make_unique<TinyVolume>(folder);
    if (!m_volume->mounted()) {
        return {};
    }
    Scheme scheme{folder};
    scheme.format = format;
    scheme.multiFile = oneFile;
    storeScheme(scheme);
    return folder;
}

void TestScanIntoFromWindow::aFullDestinationSaysWhereThePagesAre_data()
{
    fullDestinationRows();
}

// Ten pages onto a volume that holds only a few: each page is in the
// folder, in the page cache or counted as lost, and the finish says how
// many missed the folder and where they are instead, in a box and the
// status bar, without calling the scan complete; the log names each page.
void TestScanIntoFromWindow::aFullDestinationSaysWhereThePagesAre()
{
    QFETCH(int, format);
    QFETCH(bool, oneFile);
    const QString folder = storeFullDestination();
    if (folder.isEmpty()) {
        QSKIP("No small volume can be mounted here");
    }
    useScenario(R"({"sheets": 10, "start_values": {"page": "单面"}})");
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    // The operator went past the question about the small volume.
    probe.freeBytesWith(&roomyVolume);
    probe.acquireInto2()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kMissedQuestion), 1, kRunMs);
    QCOMPARE(boxesWithText(answerer, kContinueQuestion), 0);

    int inFolder = 0;
    for (const QString& file : filesIn(folder)) {
        inFolder += !oneFile ? 1 : format == 6 ? tiffPages(file) : pdfPages(file);
    }
    const QString cache = m_dir->filePath(QStringLiteral("Cache/")) + probe.runId();
    QStringList cached;
    for (const QString& file : probe.listedFiles()) {
        if (file.startsWith(cache)) {
            cached << file;
        }
    }
    QVERIFY(!cached.isEmpty());
    const int lost = 10 - inFolder - static_cast<int>(cached.size());
    QVERIFY(lost >= 0);

    QStringList report{QStringLiteral("Pages that could not be written to %1: %2. They are kept "
                                      "in the page cache: %3")
                           .arg(folder)
                           .arg(cached.size())
                           .arg(cache)};
    if (lost > 0) {
        report << QStringLiteral("Scanned pages that could not be written: %1").arg(lost);
    }
    QCOMPARE(boxesWithText(answerer, report.join(QLatin1Char('\n'))), 1);
    QCOMPARE(probe.statusText(), report.join(QLatin1Char(' ')));
    const QByteArray log = diagnosticLog();
    for (const QString& file : cached) {
        QVERIFY2(log.contains(" is kept as " + file.toUtf8()), qPrintable(file));
    }
}

void TestScanIntoFromWindow::
    aWindowDestroyedDuringARunOntoAFullDestinationAccountsForEachPage_data()
{
    fullDestinationRows();
}

// The window goes without a close event while a slow run fills a small
// volume: once it is gone, each page the device handed over is in the
// folder or the page cache, or the diagnostic log names it as lost.
void TestScanIntoFromWindow::aWindowDestroyedDuringARunOntoAFullDestinationAccountsForEachPage()
{
    QFETCH(int, format);
    QFETCH(bool, oneFile);
    const QString folder = storeFullDestination();
    if (folder.isEmpty()) {
        QSKIP("No small volume can be mounted here");
    }
    useScenario(R"({"sheets": 30, "start_values": {"page": "单面"}, "read_delay_ms": 20})");
    const int logBefore = diagnosticLog().size();
    ModalAnswerer answerer(QMessageBox::No);
    auto window = std::make_unique<MainWindow>(QStringLiteral("english"));
    MainWindowProbe probe(*window);
    const QString cache = m_dir->filePath(QStringLiteral("Cache/")) + probe.runId();
    window->show();
    probe.freeBytesWith(&roomyVolume);
    std::atomic<int> received{0};
    // Counted until the device goes: the window's own connections do not
    // outlive its destructor's first steps.
    QObject counter;
    connect(
        probe.deviceUser(), &DeviceUser::newImage, &counter, [&received](void*) { ++received; },
        Qt::DirectConnection);
    probe.acquireInto2()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(received >= 12, kRunMs);
    window.reset();

    int inFolder = 0;
    for (const QString& file : filesIn(folder)) {
        inFolder += !oneFile ? 1 : format == 6 ? tiffPages(file) : pdfPages(file);
    }
    const QString log = QString::fromUtf8(diagnosticLog().mid(logBefore));
    QSet<int> kept;
    auto keptLines =
        QRegularExpression(QStringLiteral("page (\\d+) is kept as (\\S+)")).globalMatch(log);
    while (keptLines.hasNext()) {
        const QRegularExpressionMatch line = keptLines.next();
        QVERIFY(line.captured(2).startsWith(cache));
        QVERIFY(QFileInfo::exists(line.captured(2)));
        kept << line.captured(1).toInt();
    }
    QSet<int> lost;
    auto lostLines =
        QRegularExpression(QStringLiteral("page (\\d+) is lost|pages are lost:([ \\d]*)"))
            .globalMatch(log);
    while (lostLines.hasNext()) {
        const QRegularExpressionMatch line = lostLines.next();
        for (const QString& number :
             (line.captured(1) + line.captured(2)).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            lost << number.toInt();
        }
    }
    QVERIFY(!kept.intersects(lost));
    QCOMPARE(filesIn(cache + QStringLiteral("/")).size(), kept.size());
    QCOMPARE(inFolder + kept.size() + lost.size(), received.load());
}

QTEST_MAIN(TestScanIntoFromWindow)
#include "tst_scan_into_from_window.moc"
