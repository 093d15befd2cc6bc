// The settings dialog on Debian's own "test" backend with its test options
// on: a fitting control for every option type and constraint it offers,
// SETs of each kind, its reloads and its inactive options.
#include "settings_fixture.h"

#include "settings/option_controls.h"
#include "settings/option_info.h"

#include "modal_answerer.h"

#include "gb/sane_config_schm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>

#include <set>
#include <vector>

using namespace nytwainui;

namespace {

// Reads option n's descriptor from the backend; a null descriptor (for instance an n past the last
// option) gives a default OptionInfo instead of a crash.
OptionInfo describe(ScannerUnderTest& scanner, int n)
{
    const SANE_Option_Descriptor* desc = scanner.api()->get_option_descriptor(scanner.handle(), n);
    return desc != nullptr ? OptionInfo::from(*desc) : OptionInfo();
}

// By the SANE standard option 0 holds the number of options, itself included, so the tests loop
// from 1. If the GET fails, count stays 0.
int optionCount(ScannerUnderTest& scanner)
{
    SANE_Int count = 0;
    scanner.api()->control_option(scanner.handle(), 0, SANE_ACTION_GET_VALUE, &count, nullptr);
    return count;
}

// Reads an option's current value as raw words. For example, a wordBufferSize of 5 with 4-byte
// words rounds up to (5 + 3) / 4 = 2 words.
std::vector<SANE_Word> words(ScannerUnderTest& scanner, const char* name)
{
    const OptionInfo info = describe(scanner, scanner.option(name));
    // Whole words that hold the option's bytes: a text's size need not be a multiple of one.
    std::vector<SANE_Word> value((info.wordBufferSize() + sizeof(SANE_Word) - 1) /
                                 sizeof(SANE_Word));
    scanner.api()->control_option(scanner.handle(), scanner.option(name), SANE_ACTION_GET_VALUE,
                                  value.data(), nullptr);
    return value;
}

// The class names of the controls that a row of this kind carries.
QStringList controlClasses(OptionRowKind kind)
{
    // The order matters: the test compares these lists in order against find_control, and range
    // rows list the slider first, so index 1 in control() is the spin box. Kinds not listed, such
    // as groups and backend buttons, give an empty list, so the test expects no controls for them.
    switch (kind) {
    case OptionRowKind::CheckBox:
        return {"QCheckBox"};
    case OptionRowKind::IntRange:
        return {"QSlider", "QSpinBox"};
    case OptionRowKind::IntSpin:
        return {"QSpinBox"};
    case OptionRowKind::WordList:
    case OptionRowKind::StringList:
        return {"QComboBox"};
    case OptionRowKind::FixedRange:
        return {"QSlider", "QDoubleSpinBox"};
    case OptionRowKind::FixedSpin:
        return {"QDoubleSpinBox"};
    case OptionRowKind::LineEdit:
        return {"QLineEdit"};
    default:
        return {};
    }
}

// Climbs from a control to the widget placed directly in a QFormLayout row and reports that
// widget's own hidden flag. isHidden does not depend on whether the dialog or tab is shown. Some
// ancestor must sit in a form layout, or the walk reaches a null parent.
bool rowHidden(QWidget* control)
{
    QWidget* field = control;
    while (qobject_cast<QFormLayout*>(field->parentWidget()->layout()) == nullptr)
        field = field->parentWidget();
    return field->isHidden();
}

} // namespace

// Each test runs on a fresh backend, settings store and dialog, made in init and torn down in
// cleanup.
class SettingDialogTestBackendTest : public QObject
{
    Q_OBJECT

private:
    // Owned per test; cleanup resets it after the dialog is gone, so the dialog never outlives the
    // scanner it was opened on.
    std::unique_ptr<DebianTestScanner> m_scanner;
    std::unique_ptr<StoreFile> m_store;
    // A QPointer clears itself when the dialog deletes itself on OK or Cancel, which the tests
    // poll for. The delete in cleanup is then a delete of null and does nothing.
    QPointer<ny_settingdialog> m_dialog;

    // index picks among a row's controls in the order controlClasses lists them.
    template <typename Control> Control* control(const char* name, size_t index = 0) const
    {
        return controlOf<Control>(m_dialog, *m_scanner, name, index);
    }

private slots:
    void init()
    {
        m_scanner = std::make_unique<DebianTestScanner>();
        // A failure here leaves the store and dialog unmade for this test; cleanup still copes,
        // since it only deletes and resets.
        QVERIFY2(m_scanner->isOpen(), qPrintable(m_scanner->error()));
        m_store = std::make_unique<StoreFile>();
        m_dialog = openDialog(*m_scanner, m_store->store());
    }

    void cleanup()
    {
        // Dialog first, then store and scanner, the reverse of how init builds them.
        delete m_dialog;
        m_store.reset();
        m_scanner.reset();
    }

    // Every option gets the controls its type and constraint call for, with
    // the backend's ranges and values; inactive ones hide.
    void everyOptionHasAFittingControl()
    {
        std::set<OptionRowKind> kinds;
        const int count = optionCount(*m_scanner);
        // A smaller count means the backend is not running with the option set this test expects.
        QVERIFY(count > 40);
        for (int n = 1; n < count; ++n) {
            const OptionInfo info = describe(*m_scanner, n);
            const OptionRowKind kind = rowKindFor(info);
            kinds.insert(kind);
            const std::vector<QWidget*> controls = m_dialog->find_control(n);
            QStringList classes;
            for (QWidget* widget : controls)
                classes << widget->metaObject()->className();
            // Class names are compared in order, so a range row with its spin box before its
            // slider fails.
            QCOMPARE(classes, controlClasses(kind));
            // Rows without controls, groups and buttons, have nothing further to check.
            if (controls.empty())
                continue;
            // The four geometry options stay hidden even when active; every other row hides
            // exactly when the option is inactive.
            QCOMPARE(rowHidden(controls.front()), info.isInactive() || info.name == "tl-x" ||
                                                      info.name == "tl-y" || info.name == "br-x" ||
                                                      info.name == "br-y");
            // The backend answers no value for an inactive option.
            if (info.isInactive())
                continue;
            const std::vector<SANE_Word> value = words(*m_scanner, info.name.c_str());
            // Only range rows put a slider first. For fixed options, bounds and value are compared
            // after fixedToHundredths, the scale the slider uses for them.
            if (auto* slider = qobject_cast<QSlider*>(controls.front())) {
                const bool fixed = info.type == SANE_TYPE_FIXED;
                QCOMPARE(slider->minimum(),
                         fixed ? fixedToHundredths(info.range.min) : info.range.min);
                QCOMPARE(slider->maximum(),
                         fixed ? fixedToHundredths(info.range.max) : info.range.max);
                QVERIFY2(slider->value() == (fixed ? fixedToHundredths(value[0]) : value[0]),
                         info.name.c_str());
            } else if (auto* check = qobject_cast<QCheckBox*>(controls.front())) {
                // A SANE bool is true for any nonzero word.
                QCOMPARE(check->isChecked(), value[0] != 0);
            } else if (auto* combo = qobject_cast<QComboBox*>(controls.front())) {
                // The combo holds one entry per string-list or word-list item.
                QCOMPARE(combo->count(), int(info.texts.size() + info.words.size()));
            }
        }
        // std::set::count is 0 or 1, so this checks that each of the ten kinds appeared at least
        // once.
        for (OptionRowKind kind :
             {OptionRowKind::CheckBox, OptionRowKind::IntRange, OptionRowKind::IntSpin,
              OptionRowKind::WordList, OptionRowKind::FixedRange, OptionRowKind::FixedSpin,
              OptionRowKind::StringList, OptionRowKind::LineEdit, OptionRowKind::BackendButton,
              OptionRowKind::Group})
            QVERIFY2(kinds.count(kind) == 1, "the backend offers every kind of row");
    }

    void tabsAreTheGroups()
    {
        QStringList groups;
        const int count = optionCount(*m_scanner);
        for (int n = 1; n < count; ++n) {
            const OptionInfo info = describe(*m_scanner, n);
            if (info.type == SANE_TYPE_GROUP)
                groups << QString::fromStdString(info.title);
        }
        // Tab titles must follow the group options in backend order.
        auto* tabs = m_dialog->findChild<QTabWidget*>("tabWidget");
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles, groups);
        QVERIFY(titles.contains("Int test options"));
    }

    // One control of each kind, and what the device holds afterwards.
    void setsReachTheDevice()
    {
        // Expects SANE_TRUE after one click, so the option must start off.
        control<QCheckBox>("bool-soft-select-soft-detect")->click();
        QCOMPARE(m_scanner->word("bool-soft-select-soft-detect"), SANE_TRUE);

        auto* rangeSpin = control<QSpinBox>("int-constraint-range", 1);
        // Setting the spin box also has to move the linked slider, which is checked next.
        rangeSpin->setValue(rangeSpin->minimum() + 2);
        QCOMPARE(m_scanner->word("int-constraint-range"), rangeSpin->value());
        QCOMPARE(control<QSlider>("int-constraint-range")->value(), rangeSpin->value());

        control<QSpinBox>("int")->setValue(42);
        QCOMPARE(m_scanner->word("int"), 42);

        auto* wordCombo = control<QComboBox>("int-constraint-word-list");
        wordCombo->setCurrentIndex(2);
        // Word-list entries show the word as a plain decimal.
        QCOMPARE(QString::number(m_scanner->word("int-constraint-word-list")),
                 wordCombo->currentText());

        auto* fixedRange = control<QDoubleSpinBox>("fixed-constraint-range", 1);
        fixedRange->setValue(fixedRange->minimum() + 1.25);
        // The tolerance allows for rounding between the spin box's decimals and SANE_Fixed.
        QVERIFY(qAbs(fixedToDouble(m_scanner->word("fixed-constraint-range")) -
                     fixedRange->value()) < 0.01);

        control<QDoubleSpinBox>("fixed")->setValue(-3.5);
        // -3.5 is exact in SANE's 16.16 fixed format, so an exact compare is fine.
        QCOMPARE(fixedToDouble(m_scanner->word("fixed")), -3.5);

        auto* fixedWords = control<QComboBox>("fixed-constraint-word-list");
        fixedWords->setCurrentIndex(1);
        // Fixed word-list entries are shown with two decimals.
        QCOMPARE(
            QString::number(fixedToDouble(m_scanner->word("fixed-constraint-word-list")), 'f', 2),
            fixedWords->currentText());

        control<QLineEdit>("string")->setText("scanned");
        QCOMPARE(m_scanner->text("string"), QString("scanned"));

        auto* texts = control<QComboBox>("string-constraint-string-list");
        texts->setCurrentIndex(1);
        QCOMPARE(m_scanner->text("string-constraint-string-list"), texts->currentText());
    }

    // An array option takes its first word from the control; the backend
    // gets the whole array with the other words as they were.
    void arrayOptionKeepsItsOtherWords()
    {
        const std::vector<SANE_Word> before = words(*m_scanner, "int-constraint-array");
        // More than one word proves the option really is an array.
        QVERIFY(before.size() > 1);
        control<QSpinBox>("int-constraint-array")->setValue(77);
        std::vector<SANE_Word> expected = before;
        expected[0] = 77;
        QCOMPARE(words(*m_scanner, "int-constraint-array"), expected);
    }

    // Sliders other than the few the dialog guards take the wheel.
    void wheelMovesOtherSliders()
    {
        auto* slider = control<QSlider>("int-constraint-range");
        const int before = slider->value();
        // An angle delta of 120 is one standard wheel notch. sendEvent delivers it synchronously,
        // so the value has already moved when the next lines run.
        QWheelEvent wheel(QPointF(5, 5), slider->mapToGlobal(QPoint(5, 5)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        QVERIFY(slider->value() != before);
        QCOMPARE(m_scanner->word("int-constraint-range"), slider->value());
    }

    // A long text is cut to what the option holds, at a whole character.
    void longTextIsCut()
    {
        const OptionInfo info = describe(*m_scanner, m_scanner->option("string"));
        // U+00E9 is two bytes in UTF-8, and the option's size includes the terminating NUL. With
        // size 32 there are 31 usable bytes, which hold 15 whole characters, or 30 bytes; half a
        // character is never stored.
        control<QLineEdit>("string")->setText(QString(info.size * 4, QChar(0x00E9)));
        const QString stored = m_scanner->text("string");
        QCOMPARE(stored.toUtf8().size(), (info.size - 1) / 2 * 2);
        QCOMPARE(stored, QString((info.size - 1) / 2, QChar(0x00E9)));
    }

    // A stored text longer than the option is cut to it when applied.
    void storedLongTextIsCut()
    {
        const OptionInfo info = describe(*m_scanner, m_scanner->option("string"));
        // Three times the option size in one-byte characters. With size 8 that is 24 'y's, cut to
        // the 7 that fit before the NUL.
        const std::string stored(static_cast<size_t>(info.size) * 3, 'y');
        auto* scheme = new gb::sane_config_schm();
        scheme->set_value("string", stored.data(), stored.size(), false);
        // Applies the scheme straight to the device through the static path, without the dialog's
        // controls.
        ny_settingdialog::apply_scheme(m_scanner->handle(), m_scanner->api(), scheme);
        scheme->release();
        QCOMPARE(m_scanner->text("string"), QString(info.size - 1, 'y'));
    }

    // Reloads show the options that became active and hide the others.
    void reloadsFollowTheActivity()
    {
        // read-limit starts off, so read-limit-size starts hidden. Each click is a SET followed by
        // a reload that re-shows or re-hides the row.
        auto* limit = control<QCheckBox>("read-limit");
        QWidget* limitSize = m_dialog->find_control(m_scanner->option("read-limit-size")).front();
        QVERIFY(rowHidden(limitSize));
        limit->click();
        QVERIFY(m_scanner->isActive("read-limit-size"));
        QVERIFY(!rowHidden(limitSize));
        limit->click();
        QVERIFY(rowHidden(limitSize));

        QWidget* threePass = m_dialog->find_control(m_scanner->option("three-pass")).front();
        QVERIFY(rowHidden(threePass));
        // three-pass becomes active only in Color mode here, so its row must appear after this
        // SET.
        control<QComboBox>("mode")->setCurrentText("Color");
        QCOMPARE(m_scanner->text("mode"), QString("Color"));
        QVERIFY(!rowHidden(threePass));
    }

    void backendButtonIsPressed()
    {
        const QList<QPushButton*> buttons = m_dialog->findChildren<QPushButton*>();
        int pressed = 0;
        for (QPushButton* button : buttons) {
            // Buttons without the property give 0 and are skipped, as are buttons for other option
            // types.
            const int n = button->property("controls_id").toInt();
            if (n > 0 && describe(*m_scanner, n).type == SANE_TYPE_BUTTON) {
                button->click();
                ++pressed;
            }
        }
        QVERIFY(pressed >= 1);
        // Pressing a backend button must not close the dialog.
        QVERIFY(m_dialog->isVisible());
    }

    // Return in a text field closes the dialog as OK.
    void returnInALineEditIsOk()
    {
        auto* edit = control<QLineEdit>("string");
        edit->setFocus();
        QTest::keyClicks(edit, "abc");
        // Return in the line edit acts as OK. The dialog goes away later, so QTRY_VERIFY polls; OK
        // also writes the store file.
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(m_dialog.isNull());
        QVERIFY(QFile::exists(m_store->path()));
    }

    void cancelPutsEveryKindBack()
    {
        const SANE_Word opening = m_scanner->word("int");
        const QString openingText = m_scanner->text("string-constraint-string-list");
        const std::vector<SANE_Word> openingArray = words(*m_scanner, "int-constraint-array");
        control<QSpinBox>("int")->setValue(opening + 5);
        control<QSpinBox>("int-constraint-array")->setValue(66);
        auto* texts = control<QComboBox>("string-constraint-string-list");
        // Moves to the next entry, wrapping to the first after the last.
        texts->setCurrentIndex((texts->currentIndex() + 1) % texts->count());
        m_dialog->findChild<QPushButton*>("pushButton_cancel")->click();
        QTRY_VERIFY(m_dialog.isNull());
        QCOMPARE(m_scanner->word("int"), opening);
        QCOMPARE(m_scanner->text("string-constraint-string-list"), openingText);
        // Cancel must restore a plain word, a text and a whole array on the device.
        QCOMPARE(words(*m_scanner, "int-constraint-array"), openingArray);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SettingDialogTestBackendTest)
#include "tst_settingdialog_test_backend.moc"
