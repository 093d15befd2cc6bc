// How the settings dialog ends: OK stores the device's state into the chosen
// scheme and saves the file, any other close SETs the opening values back, a
// running scan keeps it open, and the result reaches the host once.
#include "settings_fixture.h"

#include "modal_answerer.h"

#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

struct Results
{
    std::shared_ptr<QList<int>> seen = std::make_shared<QList<int>>();

    ui_result_func callable() const
    {
        auto list = seen;
        return [list](ui_result result) { list->append(result); };
    }
};

// The stored value of one option of a scheme, as its 32-bit word.
bool storedWord(gb::sane_config_schm* scheme, const char* name, SANE_Word& word)
{
    std::string value;
    if (scheme == nullptr || !scheme->get_config(name, value) || value.size() != sizeof word)
        return false;
    std::memcpy(&word, value.data(), sizeof word);
    return true;
}

// The margin that the file's current scheme holds, as the next device open
// reads it; -1 when it holds none.
SANE_Word savedMargin(const StoreFile& file)
{
    gb::scanner_cfg* saved = file.reload();
    gb::sane_config_schm* current = saved->get_scheme(nullptr);
    SANE_Word margin = -1;
    if (!storedWord(current, "margin", margin))
        margin = -1;
    if (current != nullptr)
        current->release();
    saved->release();
    return margin;
}

// "SET <name>" for every value option in option order, as a cancel sends
// them.
QStringList everyValueOption(ScannerUnderTest& scanner)
{
    QStringList sets;
    SANE_Int count = 0;
    scanner.api()->control_option(scanner.handle(), 0, SANE_ACTION_GET_VALUE, &count, nullptr);
    for (int n = 1; n < count; ++n) {
        const SANE_Option_Descriptor* desc =
            scanner.api()->get_option_descriptor(scanner.handle(), n);
        if (desc == nullptr || desc->type == SANE_TYPE_BUTTON || desc->type == SANE_TYPE_GROUP)
            continue;
        sets << QString("SET %1").arg(desc->name);
        if (std::strcmp(desc->name, "is-custom-gamma") == 0)
            sets << QString("SET %1").arg(OPT_ID_GAMMA_TABLE);
    }
    return sets;
}

} // namespace

class SettingDialogClosingTest : public QObject
{
    Q_OBJECT

private slots:
    void okOnTheDefaultItemStoresAndSaves()
    {
        Results results;
        DialogOnScanner opened(QString(), false, results.callable());
        auto& [scanner, store, dialog, dialogOwner] = opened;
        controlOf<QSlider>(dialog, scanner, "margin")->setValue(25);
        dialog->findChild<QPushButton*>("pushButton_ok")->click();
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(*results.seen, QList<int>({UI_RESULT_CLOSE_SETTING}));
        QCOMPARE(scanner.word("margin"), 25);

        QCOMPARE(savedMargin(store), 25);
    }

    // Opening the device again gives up the library's store while the
    // dialog is open; OK still stores into the store it opened with.
    void okAfterTheStoreWasGivenUp()
    {
        SimulatedScanner scanner;
        StoreFile file;
        gb::scanner_cfg* store = file.reload();
        QPointer<ny_settingdialog> dialog = openDialog(scanner, store);
        const auto dialogOwner = nytest::owned(dialog.data());
        store->release();
        controlOf<QSlider>(dialog, scanner, "margin")->setValue(25);
        dialog->findChild<QPushButton*>("pushButton_ok")->click();
        QTRY_VERIFY(dialog.isNull());

        QCOMPARE(savedMargin(file), 25);
    }

    // Cancel SETs every value of opening time in option order, the tone
    // curve right after its switch.
    void cancelPutsTheOpeningValuesBack()
    {
        Results results;
        QString openingMode;
        DialogOnScanner opened([&openingMode](SimulatedScanner& scanner,
                                              StoreFile&) { openingMode = scanner.text("mode"); },
                               QString(), false, results.callable());
        auto& [scanner, store, dialog, dialogOwner] = opened;
        controlOf<QSlider>(dialog, scanner, "margin")->setValue(25);
        auto* mode = controlOf<QComboBox>(dialog, scanner, "mode");
        mode->setCurrentIndex((mode->currentIndex() + 1) % mode->count());
        controlOf<QCheckBox>(dialog, scanner, "is-split")->click();
        QVERIFY(scanner.text("mode") != openingMode);
        scanner.clearLog();
        dialog->findChild<QPushButton*>("pushButton_cancel")->click();
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(scanner.sets(), everyValueOption(scanner));
        QCOMPARE(scanner.word("margin"), 5);
        QCOMPARE(scanner.text("mode"), openingMode);
        QCOMPARE(scanner.word("is-split"), SANE_FALSE);
        QCOMPARE(*results.seen, QList<int>({UI_RESULT_CLOSE_SETTING}));
        QVERIFY(!QFile::exists(store.path()));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("saved");
        QTest::newRow("return is OK") << int(Qt::Key_Return) << true;
        QTest::newRow("enter is OK") << int(Qt::Key_Enter) << true;
        QTest::newRow("escape is Cancel") << int(Qt::Key_Escape) << false;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, saved);
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        controlOf<QSlider>(dialog, scanner, "margin")->setValue(25);
        QTest::keyClick(dialog, static_cast<Qt::Key>(key));
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(QFile::exists(store.path()), saved);
        QCOMPARE(scanner.word("margin"), saved ? 25 : 5);
    }

    // The window's own close button is no OK: the opening values go back.
    void windowCloseCancels()
    {
        Results results;
        DialogOnScanner opened(QString(), false, results.callable());
        auto& [scanner, store, dialog, dialogOwner] = opened;
        controlOf<QSlider>(dialog, scanner, "margin")->setValue(25);
        dialog->close();
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(scanner.word("margin"), 5);
        QVERIFY(!QFile::exists(store.path()));
        QCOMPARE(*results.seen, QList<int>({UI_RESULT_CLOSE_SETTING}));
    }

    // While a scan runs the dialog is disabled and stays; the end of the
    // scan shows its message and closes it, restoring the opening values.
    void scanKeepsTheDialogOpen()
    {
        Results results;
        ModalAnswerer answerer;
        DialogOnScanner opened(QString(), /*withScan=*/true, results.callable());
        auto& [scanner, store, dialog, dialogOwner] = opened;
        dialog->findChild<QPushButton*>("pushButton_scan")->click();
        QCOMPARE(*results.seen, QList<int>({UI_RESULT_START_SCAN}));
        controlOf<QSlider>(dialog, scanner, "margin")->setValue(25);

        dialog->on_scan_status(QString(), true);
        QVERIFY(!dialog->isEnabled());
        dialog->close();
        QTest::qWait(20);
        QVERIFY(!dialog.isNull());
        QVERIFY(dialog->isVisible());
        QVERIFY(answerer.seenBoxes().isEmpty());

        dialog->on_scan_status("Paper jam", false);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().front().text, QString("Paper jam"));
        QCOMPARE(*results.seen, QList<int>({UI_RESULT_START_SCAN, UI_RESULT_CLOSE_NORMAL}));
        QCOMPARE(scanner.word("margin"), 5);
    }

    // A dialog that Manager silences reports nothing when deleted.
    void silencedDialogReportsNothing()
    {
        SimulatedScanner scanner;
        StoreFile store;
        Results results;
        auto* dialog = openDialog(scanner, store.store(), results.callable(), true);
        dialog->silence();
        dialog->findChild<QPushButton*>("pushButton_scan")->click();
        delete dialog;
        QVERIFY(results.seen->isEmpty());
    }
};

QTEST_MAIN(SettingDialogClosingTest)
#include "tst_settingdialog_closing.moc"
