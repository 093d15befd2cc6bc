// The "Move To..." and "Jump to..." dialogs: where they start, the range
// they accept, what they answer, and their texts in three languages.
#include "dialog_moveto.h"
#include "dialog_openimageindex.h"
#include "main_window_fixture.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Null when the dialog has no child named spinBox.
QSpinBox* spinOf(QDialog& dialog)
{
    return dialog.findChild<QSpinBox*>(QStringLiteral("spinBox"));
}

QPushButton* button(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // Uses the first QDialogButtonBox child found.
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

// Types into the spin box as an operator does: select all, type, Return.
void typeInto(QSpinBox* spin, const QString& text)
{
    // Focus first so the keys reach the spin box; selectAll makes the typed text replace the shown
    // value rather than add to it.
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Return);
}

using Answer = std::function<int(QDialog&)>;

struct DialogKind
{
    // Builds a dialog for count items with the zero-based current one.
    std::function<std::unique_ptr<QDialog>(int count, int current)> make;
    Answer answer;
};

DialogKind kindOf(const QString& name)
{
    // Any other name gives the "Jump to" dialog.
    if (name == QLatin1String("move")) {
        return {[](int count, int current) {
                    return std::make_unique<Dialog_MoveTo>(count, current, nullptr);
                },
                [](QDialog& d) { return static_cast<Dialog_MoveTo&>(d).getMoveToIndex(); }};
    }
    return {[](int count, int current) {
                return std::make_unique<Dialog_OpenImageIndex>(count, current, nullptr);
            },
            [](QDialog& d) { return static_cast<Dialog_OpenImageIndex&>(d).getIndex(); }};
}

} // namespace

class TestPageDialogs : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheCurrentItem_data();
    void startsOnTheCurrentItem();
    void typedValuesAreHeldToTheRange_data();
    void typedValuesAreHeldToTheRange();
    void anEmptyListGivesTheFirstPlace();
    void closingRejects_data();
    void closingRejects();
    void hasNoHelpButton();
    void textsInThreeLanguages_data();
    void textsInThreeLanguages();
};

void TestPageDialogs::startsOnTheCurrentItem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("answer");
    for (const char* kind : {"move", "open"}) {
        for (int typed = 1; typed <= 5; ++typed) {
            // The spin box counts from one and the answer from zero: typing 4 answers 3.
            QTest::addRow("%s to %d", kind, typed) << kind << typed << typed - 1;
        }
    }
}

void TestPageDialogs::startsOnTheCurrentItem()
{
    QFETCH(QString, kind);
    QFETCH(int, typed);
    QFETCH(int, answer);
    const DialogKind dialogKind = kindOf(kind);
    // Five items with current index 2, shown as 3 in a spin box running 1 to 5.
    const auto dialog = dialogKind.make(5, 2);
    dialog->show();
    QSpinBox* spin = spinOf(*dialog);
    QCOMPARE(spin->value(), 3);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 5);
    typeInto(spin, QString::number(typed));
    // Accepted through OK before the answer is read.
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialogKind.answer(*dialog), answer);
}

void TestPageDialogs::typedValuesAreHeldToTheRange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    // After selectAll, each keystroke that would put the value outside 1 to 5 is refused: 9, 0 and
    // x leave the shown 3 (answer 2), while 40 keeps the 4 and drops the 0 (answer 3).
    for (const char* kind : {"move", "open"}) {
        QTest::addRow("%s beyond the end", kind) << kind << "9" << 2; // refused, 3 stays
        QTest::addRow("%s zero", kind) << kind << "0" << 2;
        QTest::addRow("%s two digits", kind) << kind << "40" << 3; // "4" is taken
        QTest::addRow("%s letters", kind) << kind << "x" << 2;
    }
}

void TestPageDialogs::typedValuesAreHeldToTheRange()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    const DialogKind dialogKind = kindOf(kind);
    const auto dialog = dialogKind.make(5, 2);
    dialog->show();
    typeInto(spinOf(*dialog), typed);
    // The range is checked as well as the answer, so nothing outside 1 to 5 is held.
    QVERIFY(spinOf(*dialog)->value() >= 1 && spinOf(*dialog)->value() <= 5);
    QCOMPARE(dialogKind.answer(*dialog), answer);
}

void TestPageDialogs::anEmptyListGivesTheFirstPlace()
{
    // With no items the spin box still runs 1 to 1, and the answer is 0, the first place.
    Dialog_MoveTo dialog(0, 0, nullptr);
    QCOMPARE(spinOf(dialog)->minimum(), 1);
    QCOMPARE(spinOf(dialog)->maximum(), 1);
    QCOMPARE(dialog.getMoveToIndex(), 0);
}

void TestPageDialogs::closingRejects_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("move") << "move";
    QTest::newRow("open") << "open";
}

void TestPageDialogs::closingRejects()
{
    QFETCH(QString, kind);
    const auto dialog = kindOf(kind).make(5, 2);
    // The zero-time timer fires inside exec's event loop, so the window is closed while the dialog
    // runs; closing counts as rejected.
    QTimer::singleShot(0, dialog.get(), [&dialog] { dialog->close(); });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    const auto cancelled = kindOf(kind).make(5, 2);
    // Clicking Cancel from inside exec is also rejected.
    QTimer::singleShot(0, cancelled.get(), [&cancelled] {
        QTest::mouseClick(button(*cancelled, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QCOMPARE(cancelled->exec(), int(QDialog::Rejected));
}

void TestPageDialogs::hasNoHelpButton()
{
    Dialog_MoveTo move(3, 0, nullptr);
    Dialog_OpenImageIndex open(3, 0, nullptr);
    for (QDialog* dialog : {static_cast<QDialog*>(&move), static_cast<QDialog*>(&open)}) {
        // No context-help button in the title bar, but the close button stays.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    }
    // "Move To" has its spin box fixed at 100 pixels wide; "Jump to" has one at least 121 wide.
    QCOMPARE(spinOf(move)->minimumWidth(), 100);
    QCOMPARE(spinOf(move)->maximumWidth(), 100);
    QVERIFY(spinOf(open)->minimumWidth() >= 121);
}

void TestPageDialogs::textsInThreeLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("moveTexts"); // title, label
    QTest::addColumn<QStringList>("openTexts"); // title, label, OK, Cancel
    QTest::newRow("english") << "english" << QStringList{"Move to", "Target location: "}
                             << QStringList{"Jump to...", "Page number:", "OK", "Cancel"};
    QTest::newRow("chinese") << "chinese" << QStringList{"移动到", "目标位置："}
                             << QStringList{"跳转到...", "页码：", "确定", "取消"};
    QTest::newRow("chinese-trad") << "chinese-trad" << QStringList{"移動到", "目標位置："}
                                  << QStringList{"跳至...", "頁碼：", "確定", "取消"};
}

void TestPageDialogs::textsInThreeLanguages()
{
    QFETCH(QString, language);
    QFETCH(QStringList, moveTexts);
    QFETCH(QStringList, openTexts);
    // Installed before the dialogs are built, and the row fails if the language cannot be
    // installed.
    Translations translations;
    QVERIFY(translations.install(language));

    // Twelve items with current index 3; the texts do not depend on these numbers.
    Dialog_MoveTo move(12, 3, nullptr);
    QCOMPARE(move.windowTitle(), moveTexts[0]);
    QCOMPARE(move.findChild<QLabel*>(QStringLiteral("label"))->text(), moveTexts[1]);

    Dialog_OpenImageIndex open(12, 3, nullptr);
    QCOMPARE(open.windowTitle(), openTexts[0]);
    QCOMPARE(open.findChild<QLabel*>(QStringLiteral("label"))->text(), openTexts[1]);
    QCOMPARE(button(open, QDialogButtonBox::Ok)->text(), openTexts[2]);
    QCOMPARE(button(open, QDialogButtonBox::Cancel)->text(), openTexts[3]);

    // Nothing cut off: every label gets the width its text needs.
    for (QDialog* dialog : {static_cast<QDialog*>(&move), static_cast<QDialog*>(&open)}) {
        dialog->show();
        // Waits until the window is exposed so the layout has given each label its real width.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
        // When NY_SCREENSHOT_DIR is set, each dialog is saved there as objectName_language.png.
        const QString shot = qEnvironmentVariable("NY_SCREENSHOT_DIR");
        if (!shot.isEmpty()) {
            dialog->grab().save(
                QStringLiteral("%1/%2_%3.png").arg(shot, dialog->objectName(), language));
        }
        // Hidden before the next dialog is shown.
        dialog->hide();
    }
}

// QTEST_MAIN supplies the application and main needed for widgets; the moc include provides the
// meta-object code behind the slots.
QTEST_MAIN(TestPageDialogs)
#include "tst_page_dialogs.moc"
