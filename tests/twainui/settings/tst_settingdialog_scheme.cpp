// Schemes and the device: apply_scheme, the device's state read into a
// scheme, and the scheme panel's flows (selecting, Add new, Save, Delete,
// Delete all, Restore and the mismatch indicator).
#include "settings_fixture.h"

#include "modal_answerer.h"
#include "scheme/scheme_apply.h"

#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The text of the box that refuses a taken name, compared in full.
const char kExists[] = "The configuration scheme already exists";

std::string wordBytes(SANE_Word word)
{
    return std::string(reinterpret_cast<const char*>(&word), sizeof word);
}

// A named scheme with the given raw entries, added to the store.
void addScheme(gb::scanner_cfg* store, const char* name,
               const std::vector<std::pair<std::string, std::string>>& entries)
{
    auto* scheme = new gb::sane_config_schm();
    for (const auto& entry : entries) {
        std::string key = entry.first;
        // The extra flag is taken from is_option_data on the key, so callers pass only a key and
        // its bytes.
        const bool extra = gb::sane_config_schm::is_option_data(key);
        scheme->set_value(key.c_str(), entry.second.data(), entry.second.size(), extra);
    }
    QVERIFY(store->add_scheme(scheme, name));
    scheme->release();
}

// Keys in the order first_config/next_config walk them. An empty scheme gives an empty list.
QStringList keysOf(gb::sane_config_schm* scheme)
{
    QStringList keys;
    std::string key;
    std::string value;
    for (bool more = scheme->first_config(key, value); more; more = scheme->next_config(key, value))
        keys << QString::fromStdString(key);
    return keys;
}

bool storedWord(gb::sane_config_schm* scheme, const char* name, SANE_Word& word)
{
    std::string value;
    // As in the other helpers, only an entry of exactly one word's size is read.
    if (scheme == nullptr || !scheme->get_config(name, value) || value.size() != sizeof word)
        return false;
    std::memcpy(&word, value.data(), sizeof word);
    return true;
}

// The word of the option in the named scheme, as the next device open reads
// the scheme file.
bool savedWord(const StoreFile& store, const char* scheme, const char* option, SANE_Word& word)
{
    // The file is read anew. Both the scheme's reference and the store's are released before the
    // result returns.
    gb::scanner_cfg* saved = store.reload();
    gb::sane_config_schm* stored = saved->get_scheme(scheme);
    const bool found = storedWord(stored, option, word);
    if (stored != nullptr)
        stored->release();
    saved->release();
    return found;
}

QStringList items(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Types a name into the name-input box and accepts it.
ModalAnswerer::Handler typeName(const QString& name)
{
    // The handler returns without acting when the box lacks the line edit or the OK button.
    return [name](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>("lineEdit");
        auto* ok = modal->findChild<QPushButton*>("pushButton");
        if (edit == nullptr || ok == nullptr)
            return;
        edit->setText(name);
        ok->click();
    };
}

// Types a name the panel refuses and presses OK; notes whether the box then
// stays open with the name selected, and cancels it.
ModalAnswerer::Handler typeRefusedName(const QString& name, bool& keptOpen)
{
    // keptOpen is captured by reference, so it must outlive every call of the handler.
    return [name, &keptOpen](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>("lineEdit");
        auto* ok = modal->findChild<QPushButton*>("pushButton");
        auto* cancel = modal->findChild<QPushButton*>("pushButton_2");
        if (edit == nullptr || ok == nullptr || cancel == nullptr)
            return;
        edit->setText(name);
        ok->click();
        // After a refused OK the box must still be visible, with the typed name selected. Cancel
        // then closes it, so nothing is added.
        keptOpen = modal->isVisible() && edit->selectedText() == name;
        cancel->click();
    };
}

// Notes the name that the box proposes and whether all of it is selected,
// and accepts it.
ModalAnswerer::Handler takeProposal(QString& proposed, bool& selected)
{
    return [&proposed, &selected](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>("lineEdit");
        auto* ok = modal->findChild<QPushButton*>("pushButton");
        if (edit == nullptr || ok == nullptr)
            return;
        proposed = edit->text();
        // The proposal counts as selected only when the selection is the whole text.
        selected = edit->selectedText() == proposed;
        ok->click();
    };
}

// The scheme panel's widgets, looked up once by object name. A pointer is null when no child has
// that name.
struct Panel
{
    QComboBox* combo;
    QPushButton* addNew;
    QPushButton* save;
    QPushButton* remove;
    QPushButton* removeAll;
    QPushButton* restore;
    QLabel* mismatch;

    explicit Panel(const ny_settingdialog* dialog)
        : combo(dialog->findChild<QComboBox*>("comboBox_scheme")),
          addNew(dialog->findChild<QPushButton*>("pushButton_addNew")),
          save(dialog->findChild<QPushButton*>("pushButton_save")),
          remove(dialog->findChild<QPushButton*>("pushButton_delete")),
          removeAll(dialog->findChild<QPushButton*>("pushButton_deleteAll")),
          restore(dialog->findChild<QPushButton*>("pushButton_restore")),
          mismatch(dialog->findChild<QLabel*>("label_mismatch"))
    {}

    // isHidden is used rather than isVisible because isVisible also depends on the dialog itself
    // being shown. The indicator counts as shown only when both the label and the Restore button
    // are unhidden.
    bool mismatchShown() const { return !mismatch->isHidden() && !restore->isHidden(); }
};

} // namespace

class SettingDialogSchemeTest : public QObject
{
    Q_OBJECT

private slots:
    // ---- apply_scheme ----

    void applyWithoutSchemeOnlyRestores()
    {
        SimulatedScanner scanner;
        // 25 is moved away from the driver default of 0, so the restore's effect is visible.
        scanner.setWord("margin", 25);
        scanner.clearLog();
        ny_settingdialog::apply_scheme(scanner.handle(), scanner.api(), nullptr);
        QCOMPARE(scanner.sets(), QStringList({"PRESS restore"}));
        // A null scheme leads only to the restore press, which returns the margin to 0.
        QCOMPARE(scanner.word("margin"), 0);
    }

    // "restore" first, then the stored values in stored order; keys that
    // name no option are skipped.
    void applyRestoresThenSetsStoredValues()
    {
        SimulatedScanner scanner;
        auto* scheme = new gb::sane_config_schm();
        const std::string a5 = "A5";
        scheme->set_value("margin", wordBytes(20).data(), 4, false);
        scheme->set_value("no-such-option", wordBytes(1).data(), 4, false);
        scheme->set_value("paper", a5.data(), a5.size(), false);
        // This entry is stored as extra data. It is never SET; instead it sets the shared
        // m_customCutAreaUnit to 1.
        scheme->set_value("is-custom-area", wordBytes(1).data(), 4, true);
        scanner.clearLog();
        // m_customCutAreaUnit is shared, so it is reset before and after the call to keep other
        // tests from seeing its value.
        m_customCutAreaUnit = 0;
        ny_settingdialog::apply_scheme(scanner.handle(), scanner.api(), scheme);
        scheme->release();
        // The order is restore, margin, paper. The key that names no option and the extra entry
        // send nothing.
        QCOMPARE(scanner.sets(), QStringList({"PRESS restore", "SET margin", "SET paper"}));
        QCOMPARE(scanner.word("margin"), 20);
        QCOMPARE(scanner.text("paper"), QString("A5"));
        QCOMPARE(int(m_customCutAreaUnit), 1);
        m_customCutAreaUnit = 0;
    }

    // The tone-curve block goes to the device only when it is exactly 1312
    // bytes, whatever the stored switch says.
    void applyToneCurveBlock_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("sent");
        QTest::newRow("1312") << 1312 << true;
        QTest::newRow("1311") << 1311 << false;
        QTest::newRow("1313") << 1313 << false;
        QTest::newRow("empty") << 0 << false;
    }

    void applyToneCurveBlock()
    {
        QFETCH(int, size);
        QFETCH(bool, sent);
        SimulatedScanner scanner;
        auto* scheme = new gb::sane_config_schm();
        // The block is filled with one repeated byte. Only its length decides whether it is sent.
        const std::string block(static_cast<size_t>(size), '\x11');
        scheme->set_value("is-custom-gamma", block.data(), block.size(), true);
        scanner.clearLog();
        ny_settingdialog::apply_scheme(scanner.handle(), scanner.api(), scheme);
        scheme->release();
        // The table is logged under its option number, not under a name.
        QCOMPARE(scanner.sets().contains(QString("SET %1").arg(OPT_ID_GAMMA_TABLE)), sent);
    }

    // ---- the device into a scheme ----

    void deviceAtDriverDefaultsGivesAnEmptyScheme()
    {
        DialogOnScanner opened([](SimulatedScanner& scanner, StoreFile&) {
            // The two options whose start values are not their driver defaults.
            scanner.setWord("anti-noise-level", 5);
            // With these two options at their driver defaults, the whole device is at its
            // defaults.
            scanner.setWord("margin", 0);
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* scheme = new gb::sane_config_schm();
        // Only values that differ from the driver defaults are stored, so the scheme stays empty.
        dialog->updateSchemeFromUi(scheme);
        QCOMPARE(keysOf(scheme), QStringList());
        scanner.setWord("margin", 3);
        // The same scheme is reused. After the device's margin moves to 3, margin is its only key.
        dialog->updateSchemeFromUi(scheme);
        QCOMPARE(keysOf(scheme), QStringList({"margin"}));
        scheme->release();
    }

    // The area edges are kept with "is-custom-area" on, with the tool's unit
    // beside them; with it off they are dropped.
    void customAreaKeepsTheEdges_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("keys");
        // With the switch on, the scheme keeps the switch, the one edge moved away from its
        // default and the unit entry. With it off, even tl-x is dropped.
        QTest::newRow("on") << true
                            << QStringList({"is-custom-area", "tl-x", "is-custom-area_data"});
        QTest::newRow("off") << false << QStringList();
    }

    void customAreaKeepsTheEdges()
    {
        QFETCH(bool, on);
        QFETCH(QStringList, keys);
        DialogOnScanner opened([&](SimulatedScanner& scanner, StoreFile&) {
            scanner.setWord("anti-noise-level", 5);
            scanner.setWord("margin", 0);
            scanner.setWord("is-custom-area", on ? SANE_TRUE : SANE_FALSE);
            // 10 << 16 is 10.0 in SANE's fixed-point format, away from its default of zero.
            scanner.setWord("tl-x", 10 << 16);
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        // The unit is set to 2 before the read and is expected back in the "_data" entry.
        m_customCutAreaUnit = 2;
        auto* scheme = new gb::sane_config_schm();
        dialog->updateSchemeFromUi(scheme);
        QStringList stored = keysOf(scheme);
        // Both lists are sorted, so the scheme's key order does not matter here.
        stored.sort();
        keys.sort();
        QCOMPARE(stored, keys);
        SANE_Word unit = 0;
        QCOMPARE(storedWord(scheme, "is-custom-area_data", unit), on);
        if (on)
            QCOMPARE(unit, 2);
        m_customCutAreaUnit = 0;
        scheme->release();
    }

    void customToneCurveStoresTheBlock()
    {
        DialogOnScanner opened([](SimulatedScanner& scanner, StoreFile&) {
            scanner.setWord("is-custom-gamma", SANE_TRUE);
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* scheme = new gb::sane_config_schm();
        dialog->updateSchemeFromUi(scheme);
        std::string block;
        QVERIFY(scheme->get_config("is-custom-gamma_data", block));
        // The block stored beside the switch must have exactly GAMMA_TABLE_SIZE bytes.
        QCOMPARE(block.size(), size_t(GAMMA_TABLE_SIZE));
        scheme->release();
    }

    // ---- the panel ----

    void enableRules()
    {
        SimulatedScanner scanner;
        // Both phases share the scanner and the store: first an empty store, then one holding A.
        StoreFile store;
        {
            QPointer<ny_settingdialog> dialog = openDialog(scanner, store.store());
            const auto dialogOwner = nytest::owned(dialog.data());
            Panel panel(dialog);
            // An empty store shows only the default item. Only Add new is enabled.
            QCOMPARE(panel.combo->count(), 1);
            QVERIFY(panel.addNew->isEnabled());
            QVERIFY(!panel.save->isEnabled());
            QVERIFY(!panel.remove->isEnabled());
            QVERIFY(!panel.removeAll->isEnabled());
            // The first dialog is deleted before the second opens on the same scanner and store.
            delete dialog;
        }
        addScheme(store.store(), "A", {{"margin", wordBytes(10)}});
        QPointer<ny_settingdialog> dialog = openDialog(scanner, store.store());
        const auto dialogOwner = nytest::owned(dialog.data());
        Panel panel(dialog);
        // The default item is listed first as "default_setting" and is the one selected at open.
        QCOMPARE(items(panel.combo), QStringList({"default_setting", "A"}));
        QCOMPARE(panel.combo->currentIndex(), 0);
        QVERIFY(!panel.save->isEnabled());
        QVERIFY(!panel.remove->isEnabled());
        // Delete all is enabled as soon as the store holds any named scheme, even while the
        // default item is selected.
        QVERIFY(panel.removeAll->isEnabled());
        panel.combo->setCurrentIndex(1);
        // Selecting the named scheme enables Save and Delete.
        QVERIFY(panel.save->isEnabled());
        QVERIFY(panel.remove->isEnabled());
        QVERIFY(panel.removeAll->isEnabled());
    }

    // Selecting an item presses "restore" and applies the item's scheme.
    void selectingAnItemAppliesIt()
    {
        DialogOnScanner opened([](SimulatedScanner&, StoreFile& store) {
            addScheme(store.store(), "A", {{"margin", wordBytes(10)}});
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        Panel panel(dialog);
        scanner.clearLog();
        panel.combo->setCurrentIndex(1);
        // The restore press comes first, then the only stored value.
        QCOMPARE(scanner.sets(), QStringList({"PRESS restore", "SET margin"}));
        QCOMPARE(controlOf<QSlider>(dialog, scanner, "margin")->value(), 10);
        // The device now equals the applied scheme, so no indicator is shown.
        QVERIFY(!panel.mismatchShown());
    }

    // Names already taken, the default item's names in every language and
    // the store's own "global" are refused while the box stays open with the
    // name selected; nothing changes.
    void addNewRefusesTakenNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("existing item") << "A";
        QTest::newRow("english default") << "Default setting";
        QTest::newRow("source default") << "default_setting";
        QTest::newRow("stored default") << QString::fromUtf8("默认设置");
        QTest::newRow("the store's own entry") << "global";
    }

    void addNewRefusesTakenNames()
    {
        QFETCH(QString, name);
        DialogOnScanner opened([](SimulatedScanner&, StoreFile& store) {
            addScheme(store.store(), "A", {{"margin", wordBytes(10)}});
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        Panel panel(dialog);
        // The handler answers the name box. Any message box shown meanwhile is recorded in
        // seenBoxes.
        ModalAnswerer answerer;
        bool keptOpen = false;
        answerer.setHandler(typeRefusedName(name, keptOpen));
        panel.addNew->click();
        // Exactly one refusal box appears, with its fixed text and the title "tips".
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().front().text, QString(kExists));
        QCOMPARE(answerer.seenBoxes().front().title, QString("tips"));
        QVERIFY(keptOpen);
        QCOMPARE(items(panel.combo), QStringList({"default_setting", "A"}));
        std::vector<std::string> names;
        store.store()->get_all_schemes(names);
        // The store lists the user default among its schemes, so 2 means the default plus A, with
        // nothing added.
        QCOMPARE(names.size(), size_t(2));
    }

    // The new scheme is the device's state: it becomes current, nothing is
    // SET, the mismatch is gone and the file holds it.
    // The box proposes a free name, selected, from the current item's name.
    void addNewProposesAFreeName_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("proposed");
        // From the default item the proposal is "Scheme". From A, where A_2 is already taken, the
        // proposal is A_3.
        QTest::newRow("default item") << 0 << "Scheme";
        QTest::newRow("named item") << 1 << "A_3";
    }

    void addNewProposesAFreeName()
    {
        QFETCH(int, item);
        QFETCH(QString, proposed);
        DialogOnScanner opened([](SimulatedScanner&, StoreFile& store) {
            addScheme(store.store(), "A", {{"margin", wordBytes(10)}});
            addScheme(store.store(), "A_2", {{"margin", wordBytes(11)}});
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        Panel panel(dialog);
        panel.combo->setCurrentIndex(item);
        ModalAnswerer answerer;
        QString shown;
        bool selected = false;
        answerer.setHandler(takeProposal(shown, selected));
        panel.addNew->click();
        QCOMPARE(shown, proposed);
        QVERIFY(selected);
        // No message box appears, because the proposed name is free.
        QVERIFY(answerer.seenBoxes().isEmpty());
        QCOMPARE(panel.combo->currentText(), proposed);
    }

    void addNewTakesTheDeviceState()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        Panel panel(dialog);
        // Moving the slider as an operator would sends 22 to the device and shows the indicator.
        controlOf<QSlider>(dialog, scanner, "margin")->setValue(22);
        QVERIFY(panel.mismatchShown());
        // The indicator's text names the default item twice, in single quotes.
        QCOMPARE(panel.mismatch->text().count("'default_setting'"), 2);
        ModalAnswerer answerer;
        answerer.setHandler(typeName("office"));
        scanner.clearLog();
        panel.addNew->click();
        QCOMPARE(items(panel.combo), QStringList({"default_setting", "office"}));
        QCOMPARE(panel.combo->currentText(), QString("office"));
        // The new scheme is read from the device, so nothing is sent to it.
        QCOMPARE(scanner.sets(), QStringList());
        QVERIFY(!panel.mismatchShown());
        QVERIFY(panel.save->isEnabled());

        SANE_Word margin = 0;
        // The written file holds the device's 22 under the new name.
        QVERIFY(savedWord(store, "office", "margin", margin));
        QCOMPARE(margin, 22);
    }

    // Any change away from the selected scheme shows the indicator; Restore
    // and Save both clear it.
    void mismatchAppearsAndClears()
    {
        DialogOnScanner opened([](SimulatedScanner& scanner, StoreFile& store) {
            addScheme(store.store(), "A", {{"margin", wordBytes(10)}});
            // A is selected and applied to the device, as a device open would do, so the device
            // starts equal to A.
            store.store()->select_scheme("A");
            // The device opened with the selected scheme.
            gb::sane_config_schm* selected = store.store()->get_scheme("A");
            ny_settingdialog::apply_scheme(scanner.handle(), scanner.api(), selected);
            selected->release();
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        Panel panel(dialog);
        QCOMPARE(panel.combo->currentText(), QString("A"));
        QVERIFY(!panel.mismatchShown());

        auto* margin = controlOf<QSlider>(dialog, scanner, "margin");
        margin->setValue(12);
        QVERIFY(panel.mismatchShown());
        QVERIFY(panel.mismatch->text().contains("'A'"));
        // Restore re-applies A: the device and the slider go back to 10, and the indicator clears.
        panel.restore->click();
        QVERIFY(!panel.mismatchShown());
        QCOMPARE(scanner.word("margin"), 10);
        QCOMPARE(margin->value(), 10);

        margin->setValue(14);
        QVERIFY(panel.mismatchShown());
        // Save writes the device's 14 into A and clears the indicator.
        panel.save->click();
        QVERIFY(!panel.mismatchShown());
        SANE_Word stored = 0;
        QVERIFY(savedWord(store, "A", "margin", stored));
        QCOMPARE(stored, 14);
    }

    // A fresh profile: the device opened with the empty default scheme equals
    // it, so the dialog opens without the indicator, and Restore clears it
    // after a change.
    void freshProfileOpensWithoutMismatch()
    {
        DialogOnScanner opened([](SimulatedScanner& scanner, StoreFile& store) {
            // What the device open does.
            gb::sane_config_schm* current = store.store()->get_scheme(nullptr);
            ny_settingdialog::apply_scheme(scanner.handle(), scanner.api(), current);
            if (current != nullptr)
                current->release();
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        Panel panel(dialog);
        QCOMPARE(panel.combo->currentIndex(), 0);
        QVERIFY(!panel.mismatchShown());

        controlOf<QSlider>(dialog, scanner, "margin")->setValue(12);
        QVERIFY(panel.mismatchShown());
        panel.restore->click();
        QVERIFY(!panel.mismatchShown());
    }

    // What Save wrote stays when Add new follows.
    void saveThenAddNewKeepsTheSavedValues()
    {
        DialogOnScanner opened([](SimulatedScanner& scanner, StoreFile& store) {
            addScheme(store.store(), "A", {{"margin", wordBytes(10)}});
            store.store()->select_scheme("A");
            // The device starts equal to A.
            scanner.setWord("margin", 10);
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        Panel panel(dialog);
        controlOf<QSlider>(dialog, scanner, "margin")->setValue(18);
        // Save writes 18 into A. Add new then takes B from the same device state, so both files
        // hold 18.
        panel.save->click();
        ModalAnswerer answerer;
        answerer.setHandler(typeName("B"));
        panel.addNew->click();
        QCOMPARE(panel.combo->currentText(), QString("B"));

        for (const char* name : {"A", "B"}) {
            SANE_Word stored = 0;
            QVERIFY2(savedWord(store, name, "margin", stored), name);
            QCOMPARE(stored, 18);
        }
    }

    void deleteAsksAndAppliesTheNextItem_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("yes") << int(QMessageBox::Yes) << QStringList({"default_setting", "A"});
        QTest::newRow("no") << int(QMessageBox::No) << QStringList({"default_setting", "A", "B"});
    }

    void deleteAsksAndAppliesTheNextItem()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        DialogOnScanner opened([](SimulatedScanner&, StoreFile& store) {
            addScheme(store.store(), "A", {{"margin", wordBytes(10)}});
            addScheme(store.store(), "B", {{"margin", wordBytes(20)}});
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        Panel panel(dialog);
        // Item 2 is B. Its margin of 20 reaches the device when it is selected.
        panel.combo->setCurrentIndex(2);
        // The int column is cast back to the button the answerer presses.
        ModalAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
        panel.remove->click();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().front().title,
                 QString("be sure to delete the configuration"));
        QCOMPARE(answerer.seenBoxes().front().text,
                 QString("Are you sure you want to delete the configuration \"B\" ?"));
        QCOMPARE(items(panel.combo), left);
        // On Yes, the next item, A, becomes current and its 10 goes to the device, and B is gone
        // from the file. On No, B stays current and the device keeps B's 20.
        if (answer == QMessageBox::Yes) {
            // The item that became current is on the device.
            QCOMPARE(panel.combo->currentText(), QString("A"));
            QCOMPARE(scanner.word("margin"), 10);
            gb::scanner_cfg* saved = store.reload();
            gb::sane_config_schm* b = saved->get_scheme("B");
            QVERIFY(b == nullptr);
            saved->release();
        } else {
            QCOMPARE(scanner.word("margin"), 20);
        }
    }

    // A scheme file that cannot be written is reported; the panel goes on.
    void saveFailureIsReported()
    {
        DialogOnScanner opened([](SimulatedScanner&, StoreFile& store) {
            // mkpath creates store.path() itself as a directory, with "taken" inside, so the
            // scheme file cannot be written at that path.
            QVERIFY(QDir().mkpath(store.path() + "/taken"));
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        Panel panel(dialog);
        ModalAnswerer answerer;
        answerer.setHandler(typeName("office"));
        panel.addNew->click();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        // The one box is a warning whose text begins with this prefix, followed by the reason.
        QVERIFY(answerer.seenBoxes().front().text.startsWith(
            "The configuration schemes could not be saved: "));
        QCOMPARE(answerer.seenBoxes().front().icon, QMessageBox::Warning);
        // The new item stays current in the panel even though the write failed.
        QCOMPARE(panel.combo->currentText(), QString("office"));
    }

    // Delete all leaves the default item alone, an empty default scheme and
    // the device at its driver defaults.
    void deleteAllGoesBackToTheDefaults()
    {
        DialogOnScanner opened([](SimulatedScanner&, StoreFile& store) {
            addScheme(store.store(), "A", {{"margin", wordBytes(10)}});
            addScheme(store.store(), "B", {{"margin", wordBytes(20)}});
            gb::sane_config_schm* userDefault =
                store.store()->get_scheme(gb::scanner_cfg::user_default_scheme_name().c_str());
            // The user default is given margin 3, so that Delete all can be seen to empty it.
            userDefault->set_value("margin", wordBytes(3).data(), 4, false);
            userDefault->release();
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        Panel panel(dialog);
        // A is selected before Delete all, so the default item has to become current again.
        panel.combo->setCurrentIndex(1);
        ModalAnswerer answerer(QMessageBox::Yes);
        panel.removeAll->click();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().front().text,
                 QString("Are you sure you want to delete the configuration?"));
        // Only the default item is left, and Delete all is disabled again.
        QCOMPARE(items(panel.combo), QStringList({"default_setting"}));
        QVERIFY(!panel.removeAll->isEnabled());
        // The device and the slider show the driver default 0, not the user default's former 3.
        QCOMPARE(scanner.word("margin"), 0);
        QCOMPARE(controlOf<QSlider>(dialog, scanner, "margin")->value(), 0);

        gb::scanner_cfg* saved = store.reload();
        std::vector<std::string> names;
        saved->get_all_schemes(names);
        // The file keeps a single scheme, and the current one has no keys.
        QCOMPARE(names.size(), size_t(1));
        gb::sane_config_schm* current = saved->get_scheme(nullptr);
        QCOMPARE(keysOf(current), QStringList());
        current->release();
        saved->release();
    }
};

QTEST_MAIN(SettingDialogSchemeTest)
#include "tst_settingdialog_scheme.moc"
