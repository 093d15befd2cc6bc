// The dialog's save and apply routines outside its own flows (save_scheme,
// the save into the user default, the open-time values re-read, the device's
// values shown without handlers, cancel_setting) and its small accessors.
#include "settings_fixture.h"

#include "modal_answerer.h"

#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <cstring>
#include <string>

using namespace nytwainui;

namespace {

// The raw bytes of a SANE_Word in host byte order. The schemes in these tests hold word options in
// this form, which storedWord reads back.
std::string wordBytes(SANE_Word word)
{
    return std::string(reinterpret_cast<const char*>(&word), sizeof word);
}

// A named scheme holding the option's word.
void addScheme(gb::scanner_cfg* store, const char* name, const char* option, SANE_Word word)
{
    // The local reference from new is dropped with release() once add_scheme has been given the
    // scheme.
    auto* scheme = new gb::sane_config_schm();
    const std::string bytes = wordBytes(word);
    scheme->set_value(option, bytes.data(), bytes.size(), false);
    // A failing QVERIFY returns from this helper only, so the calling test goes on to its own
    // checks.
    QVERIFY(store->add_scheme(scheme, name));
    scheme->release();
}

// An entry counts as a word only when it exists and is exactly sizeof word bytes long. A text
// value or a null scheme gives false, and word is left untouched.
bool storedWord(gb::sane_config_schm* scheme, const char* name, SANE_Word& word)
{
    std::string value;
    if (scheme == nullptr || !scheme->get_config(name, value) || value.size() != sizeof word)
        return false;
    std::memcpy(&word, value.data(), sizeof word);
    return true;
}

// The stored word of an option in a scheme of the store; -1 when absent.
SANE_Word wordIn(gb::scanner_cfg* store, const std::string& scheme, const char* option)
{
    // get_scheme may return null for an unknown name. storedWord handles that, and the reference
    // is released only when one was given.
    gb::sane_config_schm* found = store->get_scheme(scheme.c_str());
    // -1 stands for "absent" in the comparisons of this file.
    SANE_Word word = -1;
    if (!storedWord(found, option, word))
        word = -1;
    if (found != nullptr)
        found->release();
    return word;
}

const std::string& userDefault()
{
    // The user default's name is fetched once, on the first call, and kept in a function-local
    // static.
    static const std::string name = gb::scanner_cfg::user_default_scheme_name();
    return name;
}

// Selects the named item of the scheme panel as the operator does.
void selectItem(ny_settingdialog* dialog, const QString& name)
{
    // findText gives -1 for an unknown name, and index -1 leaves the combo with no current item.
    // Changing the index emits the same signals an operator's pick does.
    auto* combo = dialog->findChild<QComboBox*>("comboBox_scheme");
    combo->setCurrentIndex(combo->findText(name));
}

} // namespace

class SettingDialogRoutinesTest : public QObject
{
    Q_OBJECT

private slots:
    // ---- accessors ----

    void closeReason_data()
    {
        // The column holds the button's object name. An empty name means no button is pressed.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("reason");
        // The expected codes are 2 when nothing was pressed, 0 for OK and 1 for Cancel.
        QTest::newRow("none pressed") << QString() << 2;
        QTest::newRow("OK") << QString("pushButton_ok") << 0;
        QTest::newRow("Cancel") << QString("pushButton_cancel") << 1;
    }

    void closeReason()
    {
        QFETCH(QString, button);
        QFETCH(int, reason);
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        if (!button.isEmpty())
            dialog->findChild<QPushButton*>(button)->click();
        // The dialog must still exist after the click, because the QPointer would read null once
        // it is deleted.
        QVERIFY(!dialog.isNull());
        QCOMPARE(dialog->getCloseButtonCliked(), reason);
    }

    void currentSchemeAndChangeCounter()
    {
        // The setup lambda runs before the dialog opens, so s1 is already in the store's list.
        DialogOnScanner opened([](SimulatedScanner&, StoreFile& store) {
            addScheme(store.store(), "s1", "margin", 12);
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        // No item has changed yet, so the counter starts at 0.
        QCOMPARE(dialog->get_changed_items(), 0);
        selectItem(dialog, "s1");
        gb::sane_config_schm* s1 = store.store()->get_scheme("s1");
        // The comparison is by pointer: the scheme the dialog holds for the selected item must be
        // the store's own object. The extra reference from get_scheme is released afterwards.
        QCOMPARE(dialog->getCurScheme(), s1);
        s1->release();

        auto* remove = dialog->findChild<QPushButton*>("pushButton_delete");
        // The answerer must exist before the click, since the confirmation box is modal and
        // click() returns only after it is answered, here with Yes.
        ModalAnswerer answerer(QMessageBox::Yes);
        remove->click();
        // One deletion counts as one changed item.
        QCOMPARE(dialog->get_changed_items(), 1);
    }

    void md5OfUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        // Empty text must give the MD5 digest of zero bytes.
        QTest::newRow("empty") << QString() << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz"
                                  << "c3fcd3d76192e4007dfb496cca67e13b";
        // The expected digest is computed from the UTF-8 bytes, so md5 must hash the UTF-8
        // encoding of the text.
        const QByteArray utf8("方案");
        QTest::newRow("non-ASCII")
            << QString::fromUtf8(utf8)
            << QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Md5).toHex());
    }

    void md5OfUtf8()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(ny_settingdialog::md5(text), digest);
    }

    void optionDescriptionByNumber()
    {
        SimulatedScanner scanner;
        // A null store opens the dialog without a scheme store, which this lookup does not need.
        QPointer<ny_settingdialog> dialog = openDialog(scanner, nullptr);
        const auto dialogOwner = nytest::owned(dialog.data());
        // The option's number is taken from the simulated scanner by name.
        const int threshold = scanner.option("threshold");
        const OptionInfo* info = dialog->find_option_description(threshold);
        QVERIFY(info != nullptr);
        QCOMPARE(info->name, std::string("threshold"));
        QCOMPARE(info->type, SANE_TYPE_INT);

        SANE_Int count = 0;
        // In SANE, option 0's value is the number of options, so the valid numbers run from 1 to
        // count - 1.
        scanner.api()->control_option(scanner.handle(), 0, SANE_ACTION_GET_VALUE, &count, nullptr);
        // -1, 0 and count all lie outside that range, and each must give null. The failure message
        // names the number that failed.
        for (int unlisted : {-1, 0, int(count)})
            QVERIFY2(dialog->find_option_description(unlisted) == nullptr,
                     qPrintable(QString::number(unlisted)));
    }

    // ---- cancel_setting ----

    void cancelSettingDropsTheEditsOfTheCurrentScheme()
    {
        DialogOnScanner opened([](SimulatedScanner&, StoreFile& store) {
            addScheme(store.store(), "s1", "margin", 12);
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        selectItem(dialog, "s1");
        // With s1 selected, the current scheme is s1's.
        gb::sane_config_schm* scheme = dialog->getCurScheme();
        // begin_setting starts the pending edit that cancel_setting must drop.
        scheme->begin_setting(false);
        const std::string bytes = wordBytes(20);
        scheme->set_value("margin", bytes.data(), bytes.size(), false);
        dialog->cancel_setting();
        // The pending 20 is gone, and the store still reads 12 for s1.
        QCOMPARE(wordIn(store.store(), "s1", "margin"), 12);
    }

    // ---- save_scheme ----

    void saveSchemeWithItemZeroDoesNothing()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        // With item zero, the default item, selected, save_scheme must change nothing: not the
        // current scheme, not the user default and not the file.
        gb::sane_config_schm* before = dialog->getCurScheme();
        // The device's margin is moved to 12, so any save would leave a trace.
        scanner.setWord("margin", 12);
        dialog->save_scheme();
        QCOMPARE(dialog->getCurScheme(), before);
        QCOMPARE(wordIn(store.store(), userDefault(), "margin"), -1);
        QVERIFY(!QFile::exists(store.path()));
    }

    // The file gets the device's values, without the scheme's unfinished
    // edits; the selection reaches the store only after the write.
    void saveSchemeStoresTheDeviceIntoTheItemsScheme()
    {
        DialogOnScanner opened([](SimulatedScanner&, StoreFile& store) {
            addScheme(store.store(), "s1", "margin", 12);
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        selectItem(dialog, "s1");
        // The store's selection is cleared to an empty name, so that the checks below can see
        // save_scheme select s1.
        store.store()->select_scheme("");
        gb::sane_config_schm* s1 = dialog->getCurScheme();
        s1->begin_setting(false);
        const std::string pending = wordBytes(3);
        // This pending edit on a key that names no option must not reach the file.
        s1->set_value("no-such-option", pending.data(), pending.size(), false);
        // The device's 17 differs from the 12 stored in s1. The save must take the device's value.
        scanner.setWord("margin", 17);
        dialog->save_scheme();

        QCOMPARE(QString::fromStdString(dialog->getCurScheme()->get_scheme_name()), QString("s1"));
        QCOMPARE(QString::fromStdString(store.store()->get_current_scheme_name()), QString("s1"));
        // reload() reads the file anew, as the next open would.
        gb::scanner_cfg* saved = store.reload();
        QCOMPARE(wordIn(saved, "s1", "margin"), 17);
        QCOMPARE(wordIn(saved, "s1", "no-such-option"), -1);
        // The file was written before s1 became selected, so the selection it holds is still the
        // earlier one.
        QVERIFY(saved->get_current_scheme_name() != "s1");
        saved->release();
    }

    // ---- save_to_default_if_ui_not_equal_scheme ----

    void saveToDefault_data()
    {
        // given: whether s1 is passed. equal: whether the device still matches s1. select: the
        // second argument. defaultFilled: whether the user default is expected to receive the
        // device's 17.
        QTest::addColumn<bool>("given");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("defaultFilled");
        // Only the rows where the device equals the given scheme leave the user default empty.
        QTest::newRow("equal, selected") << true << true << true << false;
        QTest::newRow("equal, not selected") << true << true << false << false;
        QTest::newRow("different, selected") << true << false << true << true;
        QTest::newRow("none given, selected") << false << false << true << true;
        QTest::newRow("none given, not selected") << false << false << false << true;
    }

    void saveToDefault()
    {
        QFETCH(bool, given);
        QFETCH(bool, equal);
        QFETCH(bool, select);
        QFETCH(bool, defaultFilled);
        DialogOnScanner opened([](SimulatedScanner&, StoreFile& store) {
            addScheme(store.store(), "s1", "margin", 12);
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;
        selectItem(dialog, "s1");
        // Only the "different" rows move the device's margin to 17, away from s1's 12.
        if (!equal)
            scanner.setWord("margin", 17);
        // This reference from get_scheme is released at the end.
        gb::sane_config_schm* scheme = given ? store.store()->get_scheme("s1") : nullptr;

        dialog->save_to_default_if_ui_not_equal_scheme(scheme, select);

        // s1 itself is never changed; only the user default may take the device's value.
        QCOMPARE(wordIn(store.store(), userDefault(), "margin"), defaultFilled ? 17 : -1);
        QCOMPARE(wordIn(store.store(), "s1", "margin"), 12);
        // The file is written only when select is true.
        QCOMPARE(QFile::exists(store.path()), select);
        if (select) {
            gb::scanner_cfg* saved = store.reload();
            // In the reloaded file, s1 stays selected only when the user default was left empty.
            QCOMPARE(saved->get_current_scheme_name() == "s1", !defaultFilled);
            QCOMPARE(wordIn(saved, userDefault(), "margin"), defaultFilled ? 17 : -1);
            saved->release();
        }
        if (scheme != nullptr)
            scheme->release();
    }

    // ---- saveOriginDeviceScheme ----

    // Cancel puts back the values of the last re-read, not those of opening.
    void cancelAfterRereadPutsBackTheRereadValues()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* mode = controlOf<QComboBox>(dialog, scanner, "mode");
        // Takes the next item, wrapping to item 0 after the last one. For example, current item 2
        // of 3 gives item 0.
        const QString rereadMode = mode->itemText((mode->currentIndex() + 1) % mode->count());
        scanner.setWord("margin", 12);
        // backendTextOf turns the shown text back into the device's own text.
        scanner.setText("mode", backendTextOf(rereadMode));
        // The device's state (margin 12 and the other mode) becomes the new origin that Cancel
        // must restore.
        dialog->saveOriginDeviceScheme();

        // The device is moved away from the re-read state: margin 20 and the original mode.
        scanner.setWord("margin", 20);
        scanner.setText("mode", backendTextOf(mode->itemText(mode->currentIndex())));
        dialog->findChild<QPushButton*>("pushButton_cancel")->click();
        // QTRY_VERIFY keeps processing events until the QPointer reads null, because the dialog's
        // deletion follows the click only later.
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(scanner.word("margin"), 12);
        QCOMPARE(scanner.text("mode"), backendTextOf(rereadMode));
    }

    // ---- applyDeviceScheme ----

    void deviceValuesShownWithoutHandlers()
    {
        SimulatedScanner scanner;
        QPointer<ny_settingdialog> dialog = openDialog(scanner, nullptr);
        const auto dialogOwner = nytest::owned(dialog.data());
        auto* mode = controlOf<QComboBox>(dialog, scanner, "mode");
        // The next mode is chosen as in the test above, so the combo has to change.
        const QString newMode = mode->itemText((mode->currentIndex() + 1) % mode->count());
        auto* status = controlOf<QLineEdit>(dialog, scanner, "device-status");
        QVERIFY(status != nullptr);
        const QString statusText = status->text();
        {
            // The blocker keeps "typed" from reaching the device through the edit's handler.
            // applyDeviceScheme must then put back the device's text.
            const QSignalBlocker blocker(status);
            status->setText("typed");
        }
        QPushButton* toneCurve = nullptr;
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "custom tone curve")
                toneCurve = button;
        // The tone-curve button starts disabled while "is-custom-gamma" is off.
        QVERIFY(toneCurve != nullptr && !toneCurve->isEnabled());
        scanner.setWord("margin", 12);
        scanner.setWord("is-custom-gamma", SANE_TRUE);
        scanner.setWord("is-custom-area", SANE_TRUE);
        // SANE_FIX(12.5) is 12.5 in SANE's fixed-point format.
        scanner.setWord("tl-x", SANE_FIX(12.5));
        scanner.setText("mode", backendTextOf(newMode));
        // The log is cleared so the check below sees only what applyDeviceScheme sends, which must
        // be nothing.
        scanner.clearLog();

        dialog->applyDeviceScheme();

        QCOMPARE(scanner.sets(), QStringList());
        QCOMPARE(mode->currentText(), newMode);
        QCOMPARE(controlOf<QSlider>(dialog, scanner, "margin")->value(), 12);
        // Index 1 selects the option's second control, the spin box beside the slider.
        QCOMPARE(controlOf<QSpinBox>(dialog, scanner, "margin", 1)->value(), 12);
        QVERIFY(controlOf<QCheckBox>(dialog, scanner, "is-custom-gamma")->isChecked());
        // The dependent button is enabled, even though no handler ran.
        QVERIFY(toneCurve->isEnabled());
        // The slider counts hundredths, so 12.5 shows as 1250, while the spin box shows 12.5
        // itself.
        QCOMPARE(controlOf<QSlider>(dialog, scanner, "tl-x")->value(), 1250);
        QCOMPARE(controlOf<QDoubleSpinBox>(dialog, scanner, "tl-x", 1)->value(), 12.5);
        QCOMPARE(status->text(), statusText);
    }
};

QTEST_MAIN(SettingDialogRoutinesTest)
#include "tst_settingdialog_routines.moc"
