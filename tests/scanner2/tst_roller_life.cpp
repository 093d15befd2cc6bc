// The roller warning on the simulated scanner: the device attached at start
// and a device chosen later are checked against the roller life they report.
#include "main_window_fixture.h"

#include "modal_answerer.h"
#include "sim_scenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Compared word for word with the text of the box that was asked.
const QString kWarning = QStringLiteral(
    "The device has reached the end of its roller life. Please order a replacement roller.");

// Passed to the scenario as roller_count and roller_life. It is an aggregate, so {count, life}
// builds it.
struct Roller
{
    int count;
    int life;
};

// Builds one entry of the scenario's "devices" array.
QJsonObject deviceEntry(const QString& name, Roller roller)
{
    return QJsonObject{
        {"name", name}, {"roller_count", roller.count}, {"roller_life", roller.life}};
}

// Chooses a row of the device-choice dialog.
ModalAnswerer::Handler chooseDevice(int row)
{
    // Runs for every modal window. Modals without a listWidget, such as message boxes, are left
    // alone, so only the device choice is answered.
    return [row](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>(QStringLiteral("listWidget"));
        if (list == nullptr) {
            return;
        }
        list->setCurrentRow(row);
        // Choosing the row alone does not commit; the OK button does.
        modal->findChild<QPushButton*>(QStringLiteral("pbtn_ok"))->click();
    };
}

} // namespace

class TestRollerLife : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void warningAtStart_data();
    void warningAtStart();
    void chosenDeviceIsChecked();

private:
    // Names the scenario for the backend that the next window opens.
    bool useScenario(const QJsonObject& scenario);

    Translations m_translations;
    // Holds the scenario written by useSimScenario, for every test of the case.
    QTemporaryDir m_folder;
};

void TestRollerLife::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(m_translations.install());
}

void TestRollerLife::cleanup()
{
    // Clears the variable after each test, so that a later window does not find the previous
    // test's scenario.
    qunsetenv("TAVSANESIM_SCENARIO");
}

bool TestRollerLife::useScenario(const QJsonObject& scenario)
{
    // Serialises the scenario to JSON text before handing it on.
    return useSimScenario(m_folder.path(), QJsonDocument(scenario).toJson());
}

// A warning is expected only when life is above 0 and count is at least life. For example, 9/10
// gives none, while 10/10 and 11/10 warn. A life of 0 never warns, even at a count of 500. The
// rows whose names say a query fails expect no warning, even at 500/10.
void TestRollerLife::warningAtStart_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("life");
    QTest::addColumn<QStringList>("failingQueries");
    QTest::addColumn<bool>("warned");
    QTest::newRow("new roller") << 0 << 200000 << QStringList{} << false;
    QTest::newRow("one sheet short") << 9 << 10 << QStringList{} << false;
    QTest::newRow("count at life") << 10 << 10 << QStringList{} << true;
    QTest::newRow("count beyond life") << 11 << 10 << QStringList{} << true;
    QTest::newRow("worn far past life") << 250000 << 200000 << QStringList{} << true;
    QTest::newRow("no life reported") << 0 << 0 << QStringList{} << false;
    QTest::newRow("no life, sheets fed") << 500 << 0 << QStringList{} << false;
    QTest::newRow("life query fails") << 500 << 10 << QStringList{"0x885B"} << false;
    QTest::newRow("count query fails") << 500 << 10 << QStringList{"0x9902"} << false;
    QTest::newRow("both queries fail") << 500 << 10 << QStringList{"0x885B", "0x9902"} << false;
}

void TestRollerLife::warningAtStart()
{
    QFETCH(int, count);
    QFETCH(int, life);
    QFETCH(QStringList, failingQueries);
    QFETCH(bool, warned);
    // get_failures lists the queries that the simulated device fails.
    QVERIFY(useScenario(QJsonObject{
        {"devices", QJsonArray{deviceEntry(QStringLiteral("Worn S600"), {count, life})}},
        {"get_failures", QJsonArray::fromStringList(failingQueries)}}));

    // The window is never shown: the check happens while it is built, so the boxes are counted
    // right after construction.
    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);

    // The device stays attached whether or not it warned and whether or not its queries failed.
    QVERIFY(probe.deviceUser() != nullptr);
    QCOMPARE(probe.statusText(), QStringLiteral("Device Worn S600 is open"));
    QCOMPARE(answerer.seenBoxes().size(), warned ? 1 : 0);
    if (warned) {
        const ModalAnswerer::SeenBox& box = answerer.seenBoxes().at(0);
        QCOMPARE(box.title, QStringLiteral("Prompt"));
        QCOMPARE(box.text, kWarning);
        QCOMPARE(box.icon, QMessageBox::Information);
    }
}

// Choosing a device checks that device's roller, once, and keeps it attached.
void TestRollerLife::chosenDeviceIsChecked()
{
    // The first entry, Fresh at 9/10, is the device opened at start, so no box is asked then.
    QVERIFY(useScenario(
        QJsonObject{{"devices", QJsonArray{deviceEntry(QStringLiteral("Fresh S600"), {9, 10}),
                                           deviceEntry(QStringLiteral("Worn S600"), {10, 10})}}}));

    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    QCOMPARE(probe.statusText(), QStringLiteral("Device Fresh S600 is open"));
    QVERIFY(answerer.seenBoxes().isEmpty());

    // Row 1 is Worn at 10/10, which must warn exactly once.
    answerer.setHandler(chooseDevice(1));
    probe.action("act_selectDevice")->trigger();
    QCOMPARE(probe.statusText(), QStringLiteral("Device Worn S600 is open"));
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text, kWarning);
    QVERIFY(probe.deviceUser() != nullptr);
    QVERIFY(window.isEnabled());

    // Cleared so that the empty check below covers only the choice of row 0, Fresh at 9/10.
    answerer.clear();
    answerer.setHandler(chooseDevice(0));
    probe.action("act_selectDevice")->trigger();
    QCOMPARE(probe.statusText(), QStringLiteral("Device Fresh S600 is open"));
    QVERIFY(answerer.seenBoxes().isEmpty());
}

QTEST_MAIN(TestRollerLife)
#include "tst_roller_life.moc"
