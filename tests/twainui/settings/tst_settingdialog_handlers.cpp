// Option controls of the settings dialog: every change is SET at once and
// answered by the backend's status and info bits (GOOD, UNSUPPORTED, INVAL,
// INEXACT, RELOAD), checked against the simulated scanner's call log.
#include "settings_fixture.h"

#include "modal_answerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

// The message the dialog shows when the backend answers UNSUPPORTED, compared character for
// character with what the answerer saw.
const char kUnsupported[] = "The funtion is unsupported";
// The message shown when a filter that slows drawing is switched on; speedWarning expects it both
// for a check box and for a combo box choice.
const char kSpeedWarning[] = "This function may cause a decrease in the speed of drawing.";

// Collects the text of each message box the answerer closed, in the order they appeared, so a test
// can compare all messages with one list.
QStringList texts(const ModalAnswerer& answerer)
{
    QStringList seen;
    for (const ModalAnswerer::SeenBox& box : answerer.seenBoxes())
        seen << box.text;
    return seen;
}

// A backend of three options whose descriptors move at every reload: the old
// ones are overwritten, as a backend that frees them would leave them.
class MovingDescriptors
{
public:
    // s_self is set before rebuild and before the callbacks are wired, because the static
    // callbacks reach this instance only through it; so only one instance may live at a time.
    // Every other entry of m_api stays null.
    MovingDescriptors()
    {
        s_self = this;
        rebuild();
        m_api.get_option_descriptor = &descriptor;
        m_api.control_option = &control;
    }
    // Clears the shared pointer so it does not point at an instance that is gone.
    ~MovingDescriptors() { s_self = nullptr; }

    SANEAPI* api() { return &m_api; }
    SANE_Word area() const { return m_area; }

private:
    // Before a new array is made, every descriptor of the current one is turned into a
    // nameless-looking group of size 0 named "stale", so a reader still holding old pointers sees
    // nonsense instead of the real option. The old array is kept in m_old, so those pointers stay
    // valid memory. On the first call m_current is null and a null entry is pushed.
    void rebuild()
    {
        if (m_current)
            for (SANE_Option_Descriptor& stale : *m_current) {
                stale.name = "stale";
                stale.title = "stale";
                stale.type = SANE_TYPE_GROUP;
                stale.size = 0;
            }
        m_old.push_back(std::move(m_current));
        m_current = std::make_unique<std::array<SANE_Option_Descriptor, 3>>();
        // Element 0 becomes option 1, a group without a name; element 2 stays zeroed and is never
        // handed out.
        SANE_Option_Descriptor& group = (*m_current)[0];
        group.title = "Area";
        group.type = SANE_TYPE_GROUP;
        SANE_Option_Descriptor& area = (*m_current)[1];
        area.name = "is-custom-area";
        area.title = "Custom area";
        area.desc = "Scan only the custom area";
        area.type = SANE_TYPE_BOOL;
        area.size = sizeof(SANE_Word);
        area.cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
    }

    // Option numbers 1 and 2 map to elements 0 and 1 of the current array; option 0 and any other
    // number give null. Each call reads m_current afresh, so after a reload it returns the new
    // descriptors.
    static const SANE_Option_Descriptor* descriptor(SANE_Handle, SANE_Int n)
    {
        return n >= 1 && n <= 2 ? &(*s_self->m_current)[static_cast<size_t>(n) - 1] : nullptr;
    }

    // info is zeroed first so callers never see a previous call's bits.
    static SANE_Status control(SANE_Handle, SANE_Int n, SANE_Int action, void* value,
                               SANE_Int* info)
    {
        if (info != nullptr)
            *info = 0;
        auto* word = static_cast<SANE_Word*>(value);
        // Option 0 reports a count of 3: option 0 itself, the group and the custom area check box.
        if (n == 0 && action == SANE_ACTION_GET_VALUE) {
            *word = 3;
            return SANE_STATUS_GOOD;
        }
        // Only option 2 carries a value; any other option, or a null buffer, answers INVAL.
        if (n != 2 || word == nullptr)
            return SANE_STATUS_INVAL;
        // A SET stores the word, moves the descriptors and asks the caller to reload them, just as
        // a backend that rebuilds its option list would.
        if (action == SANE_ACTION_SET_VALUE) {
            s_self->m_area = *word;
            s_self->rebuild();
            if (info != nullptr)
                *info = SANE_INFO_RELOAD_OPTIONS;
            return SANE_STATUS_GOOD;
        }
        *word = action == SANE_ACTION_GET_VALUE ? s_self->m_area : 0;
        return SANE_STATUS_GOOD;
    }

    // The one live instance, used by the static callbacks.
    static MovingDescriptors* s_self;
    SANEAPI m_api{};
    std::unique_ptr<std::array<SANE_Option_Descriptor, 3>> m_current;
    // Superseded arrays, kept so stale descriptor pointers still point at allocated memory.
    std::vector<std::unique_ptr<std::array<SANE_Option_Descriptor, 3>>> m_old;
    // The custom area's value, starting at 0, so the check box opens unchecked.
    SANE_Word m_area = 0;
};

MovingDescriptors* MovingDescriptors::s_self = nullptr;

} // namespace

// Each slot opens a dialog, clears the scanner's log where SETs are counted, moves one control and
// checks the log, the control and the device value.
class SettingDialogHandlersTest : public QObject
{
    Q_OBJECT

private slots:
    // A check box under each answer the backend can give.
    void checkBoxAnswers_data()
    {
        // scenario is handed to the simulated scanner to choose its answer; sets is the expected
        // SET log after one click; shown is the box's check state afterwards; device is the value
        // the scanner then holds; messages are the texts of the message boxes.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<SANE_Word>("device");
        QTest::addColumn<QStringList>("messages");
        const QStringList once{"SET is-split"};
        QTest::newRow("good") << QString() << once << true << SANE_TRUE << QStringList();
        QTest::newRow("unsupported: the device's value and a message")
            << outcome("is-split", "UNSUPPORTED") << once << false << SANE_FALSE
            << QStringList({kUnsupported});
        // INVAL leaves the device at FALSE, yet the box stays checked and no message appears.
        QTest::newRow("invalid goes on as success")
            << outcome("is-split", "INVAL") << once << true << SANE_FALSE << QStringList();
        // The backend takes 0 instead: the box unchecks, and the dialog SETs the taken value,
        // giving two entries.
        QTest::newRow("inexact: the value taken, SET once more")
            << outcome("is-split", "INEXACT", "0") << (once + once) << false << SANE_FALSE
            << QStringList();
        QTest::newRow("reload: refreshed from the device")
            << outcome("is-split", "RELOAD") << once << true << SANE_TRUE << QStringList();
    }

    void checkBoxAnswers()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, sets);
        QFETCH(bool, shown);
        QFETCH(SANE_Word, device);
        QFETCH(QStringList, messages);
        ModalAnswerer answerer;
        DialogOnScanner opened(scenario);
        auto& [scanner, store, dialog, dialogOwner] = opened;
        // Cleared after opening, so only the SETs of the click are compared.
        scanner.clearLog();
        auto* box = controlOf<QCheckBox>(dialog, scanner, "is-split");
        box->click();
        QCOMPARE(scanner.sets(), sets);
        QCOMPARE(box->isChecked(), shown);
        QCOMPARE(scanner.word("is-split"), device);
        QCOMPARE(texts(answerer), messages);
    }

    // The speed warning comes with switching a slow filter on, not off.
    void speedWarning()
    {
        ModalAnswerer answerer;
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* grid = controlOf<QCheckBox>(dialog, scanner, "is-rid-grid");
        // The first click switches the filter on and gives one warning titled "Prompt"; the second
        // switches it off and adds none; the direction choice adds a second one.
        grid->click();
        QCOMPARE(texts(answerer), QStringList({kSpeedWarning}));
        QCOMPARE(answerer.seenBoxes().front().title, QString("Prompt"));
        grid->click();
        QCOMPARE(texts(answerer), QStringList({kSpeedWarning}));
        controlOf<QComboBox>(dialog, scanner, "direction")
            ->setCurrentText(shownText("自动文本方向识别°"));
        QCOMPARE(texts(answerer), QStringList({kSpeedWarning, kSpeedWarning}));
    }

    // A slider and its spin box SET once per change, whichever moves.
    void sliderPairSetsOncePerChange()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* slider = controlOf<QSlider>(dialog, scanner, "margin");
        auto* spin = controlOf<QSpinBox>(dialog, scanner, "margin", 1);
        // The log is cleared before each change, so each comparison sees only that change's SET,
        // and the other control following along adds none.
        scanner.clearLog();
        slider->setValue(12);
        QCOMPARE(scanner.sets(), QStringList({"SET margin"}));
        QCOMPARE(spin->value(), 12);
        QCOMPARE(scanner.word("margin"), 12);
        scanner.clearLog();
        spin->setValue(20);
        QCOMPARE(scanner.sets(), QStringList({"SET margin"}));
        QCOMPARE(slider->value(), 20);
        QCOMPARE(scanner.word("margin"), 20);
    }

    // The backend takes another value: both controls show it, and it is
    // SET once more on the same path.
    void sliderAfterInexact()
    {
        // Whatever is entered, the backend answers INEXACT and keeps 7: entering 12 gives two SETs
        // and both controls end at 7.
        DialogOnScanner opened(outcome("margin", "INEXACT", "7"));
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* slider = controlOf<QSlider>(dialog, scanner, "margin");
        auto* spin = controlOf<QSpinBox>(dialog, scanner, "margin", 1);
        scanner.clearLog();
        spin->setValue(12);
        QCOMPARE(scanner.sets(), QStringList({"SET margin", "SET margin"}));
        QCOMPARE(slider->value(), 7);
        QCOMPARE(spin->value(), 7);
        QCOMPARE(scanner.word("margin"), 7);
    }

    // The margin opens at 5; a refused 12 puts the slider and its spin box back to 5 and shows the
    // unsupported message.
    void sliderRefused()
    {
        ModalAnswerer answerer;
        DialogOnScanner opened(outcome("margin", "UNSUPPORTED"));
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* slider = controlOf<QSlider>(dialog, scanner, "margin");
        slider->setValue(12);
        QCOMPARE(slider->value(), 5);
        QCOMPARE(controlOf<QSpinBox>(dialog, scanner, "margin", 1)->value(), 5);
        QVERIFY(texts(answerer).contains(kUnsupported));
        QCOMPARE(scanner.word("margin"), 5);
    }

    // A spin box without slider keeps what was entered when refused, and
    // shows the value taken otherwise, without a second SET.
    void spinBoxWithoutSlider_data()
    {
        // Each row expects exactly one SET; shown is what the spin box holds afterwards and
        // messages the number of message boxes.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("messages");
        QTest::newRow("good") << QString() << 40 << 0;
        QTest::newRow("unsupported") << outcome("scan-count", "UNSUPPORTED") << 40 << 1;
        QTest::newRow("inexact") << outcome("scan-count", "INEXACT", "3") << 3 << 0;
    }

    void spinBoxWithoutSlider()
    {
        QFETCH(QString, scenario);
        QFETCH(int, shown);
        QFETCH(int, messages);
        ModalAnswerer answerer;
        DialogOnScanner opened(scenario);
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* spin = controlOf<QSpinBox>(dialog, scanner, "scan-count");
        scanner.clearLog();
        spin->setValue(40);
        QCOMPARE(scanner.sets(), QStringList({"SET scan-count"}));
        QCOMPARE(spin->value(), shown);
        QCOMPARE(answerer.seenBoxes().size(), messages);
    }

    void comboBoxAnswers_data()
    {
        // setCount counts only the SETs of the named option, other options in the log are ignored;
        // an empty shown means the device's text at opening time.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("setCount");
        QTest::newRow("words") << QString() << "resolution"
                               << "300"
                               << "300" << 1;
        // Choosing 600 while the backend keeps 240: the combo shows 240 after a second SET.
        QTest::newRow("words taken inexactly")
            << outcome("resolution", "INEXACT", "240") << "resolution"
            << "600"
            << "240" << 2;
        QTest::newRow("text refused: the device's text, SET once more")
            << outcome("double-feed", "UNSUPPORTED") << "double-feed"
            << shownText("上传图像并停止扫描") << QString() << 2;
        QTest::newRow("text with reload") << QString() << "paper"
                                          << "A5"
                                          << "A5" << 1;
    }

    void comboBoxAnswers()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, option);
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        QFETCH(int, setCount);
        ModalAnswerer answerer;
        DialogOnScanner opened(scenario);
        auto& [scanner, store, dialog, dialogOwner] = opened;
        const QByteArray name = option.toUtf8();
        auto* combo = controlOf<QComboBox>(dialog, scanner, name.constData());
        QVERIFY(combo != nullptr);
        // No text expected: the device's value of opening time.
        if (shown.isEmpty())
            shown = shownText(scanner.text(name.constData()).toUtf8().constData());
        // Cleared after the opening text was read, so the count below holds only what the choice
        // caused.
        scanner.clearLog();
        combo->setCurrentText(chosen);
        QCOMPARE(combo->currentText(), shown);
        QCOMPARE(scanner.sets().count("SET " + option), setCount);
    }

    // Counting sheets needs a count of at least one.
    void scanModeKeepsCountUsable_data()
    {
        // count is written into scan-count by the setup callback; after is scan-count once the
        // mode is chosen. A count of 0 or 1 makes the dialog SET scan-count too and leave it at 1,
        // while 5 is left alone.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("sets");
        const QStringList both{"SET scan-mode", "SET scan-count"};
        QTest::newRow("0") << 0 << 1 << both;
        QTest::newRow("1") << 1 << 1 << both;
        QTest::newRow("5") << 5 << 5 << QStringList({"SET scan-mode"});
    }

    void scanModeKeepsCountUsable()
    {
        QFETCH(int, count);
        QFETCH(int, after);
        QFETCH(QStringList, sets);
        DialogOnScanner opened(
            [&](SimulatedScanner& scanner, StoreFile&) { scanner.setWord("scan-count", count); });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        scanner.clearLog();
        controlOf<QComboBox>(dialog, scanner, "scan-mode")
            ->setCurrentText(shownText("扫描指定张数"));
        QCOMPARE(scanner.sets(), sets);
        QCOMPARE(scanner.word("scan-count"), after);
    }

    // The device's own "restore" resets it and is pressed once more by the
    // reset to defaults; every control then shows the driver defaults.
    void backendRestoreButton()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* margin = controlOf<QSlider>(dialog, scanner, "margin");
        // Moved away from its opening value of 5 first, so the reset is visible.
        margin->setValue(25);
        scanner.clearLog();
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        auto restore = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* button) {
            return button->text() == QString::fromUtf8("恢复默认设置");
        });
        QVERIFY(restore != buttons.end());
        (*restore)->click();
        // One click presses the device's restore twice, and the margin ends at 0, the driver
        // default, not at 5.
        QCOMPARE(scanner.sets(), QStringList({"PRESS restore", "PRESS restore"}));
        QCOMPARE(margin->value(), 0);
        QCOMPARE(scanner.word("margin"), 0);
    }

    // The dialog reads its own copy of an option after a reload, never the
    // descriptor that the reload made invalid.
    void reloadDoesNotReadStaleDescriptors()
    {
        MovingDescriptors backend;
        StoreFile store;
        // The dialog is built straight on MovingDescriptors' callbacks, without the simulated
        // scanner.
        auto* dialog = new ny_settingdialog(nullptr, backend.api(), false, "moving", store.store(),
                                            nullptr, nullptr);
        const auto dialogOwner = nytest::owned(dialog);
        // The controls of option 2, the custom area check box first; the crop button sits beside
        // it in the same parent and is enabled only while the box is checked.
        auto* area = qobject_cast<QCheckBox*>(dialog->find_control(2).front());
        auto* crop = area->parentWidget()->findChild<QPushButton*>();
        QVERIFY(!crop->isEnabled());
        // The SET makes the backend overwrite the old descriptors and ask for a reload; the checks
        // below pass only if the dialog reads the new ones or its own copies.
        area->click();
        QCOMPARE(backend.area(), SANE_TRUE);
        QVERIFY(area->isChecked());
        QVERIFY(crop->isEnabled());
        area->click();
        QVERIFY(!crop->isEnabled());
        // The dialog's own copy of the option still carries the real title after two reloads,
        // while every superseded descriptor now reads "stale".
        QCOMPARE(dialog->find_option_description("is-custom-area", nullptr)->title,
                 std::string("Custom area"));
    }
};

// Creates the application object and runs each private slot in turn, every data-driven one once
// per row.
QTEST_MAIN(SettingDialogHandlersTest)
#include "tst_settingdialog_handlers.moc"
