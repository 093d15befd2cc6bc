// The name-input box: an empty name is refused with a message and the box
// stays open; blanks cannot be typed; the accepted name is read back.
#include "dialog_input.h"
#include "modal_answerer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The helpers find widgets by object name and return null if a name differs, which would crash the
// test that uses them.
QLineEdit* edit(Dialog_Input& dialog)
{
    return dialog.findChild<QLineEdit*>("lineEdit");
}

QPushButton* okButton(Dialog_Input& dialog)
{
    return dialog.findChild<QPushButton*>("pushButton");
}

QPushButton* cancelButton(Dialog_Input& dialog)
{
    return dialog.findChild<QPushButton*>("pushButton_2");
}

} // namespace

class DialogInputTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyNameIsRefusedAndTheBoxStaysOpen();
    void prefilledNameWithBlanks();
    void typingIsLimited_data();
    void typingIsLimited();
    void cancelRejects();
    void execAnswersOneOnlyAfterOk();
    void initValueSelectsTheText();
    void noContextHelpButton();
};

void DialogInputTest::emptyNameIsRefusedAndTheBoxStaysOpen()
{
    // Created before the dialog so that the message box raised by OK is recorded in seenBoxes with
    // its title, text and icon.
    ModalAnswerer answerer;
    Dialog_Input dialog;
    dialog.show();
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().title, QString("tips"));
    QCOMPARE(answerer.seenBoxes().first().text, QString("The content can not be empty"));
    QCOMPARE(answerer.seenBoxes().first().icon, QMessageBox::Information);
    QVERIFY(dialog.isVisible());
    // An OK on an empty name neither closes the box nor changes its result from the initial
    // Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    QTest::keyClicks(edit(dialog), "scheme2");
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    // Still one box: the second OK, with a name, raises no message.
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getText(), QString("scheme2"));
    QCOMPARE(dialog.get_inputting_value(), QString("scheme2"));
}

void DialogInputTest::prefilledNameWithBlanks()
{
    Dialog_Input dialog;
    // Text set this way is not filtered like typing, so blanks and a tab get in and the whole text
    // is selected.
    dialog.setEditText(QString::fromUtf8("my  scan\tname"));
    QCOMPARE(edit(dialog)->selectedText(), QString::fromUtf8("my  scan\tname"));
    dialog.show();
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getText(), QString::fromUtf8("my  scan\tname"));
    // getText keeps the text as entered, while get_inputting_value drops every blank: "my
    // scan\tname" becomes "myscanname".
    QCOMPARE(dialog.get_inputting_value(), QString("myscanname"));
}

void DialogInputTest::typingIsLimited_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Typed blanks are dropped, and the field's maximum length of 20 drops the 21st character.
    QTest::newRow("blank refused") << "a b"
                                   << "ab";
    QTest::newRow("21st character refused") << QString(21, 'x') << QString(20, 'x');
}

void DialogInputTest::typingIsLimited()
{
    QFETCH(QString, typed);
    Dialog_Input dialog;
    dialog.show();
    QTest::keyClicks(edit(dialog), typed);
    QTEST(edit(dialog)->text(), "shown");
}

void DialogInputTest::cancelRejects()
{
    Dialog_Input dialog;
    dialog.init_value("old");
    dialog.show();
    // Typing replaces the selected "old", but after Cancel get_inputting_value still reports
    // "old", so the typed text is not taken up.
    QTest::keyClicks(edit(dialog), "new");
    QTest::mouseClick(cancelButton(dialog), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.get_inputting_value(), QString("old"));
}

void DialogInputTest::execAnswersOneOnlyAfterOk()
{
    ModalAnswerer answerer;
    int attempts = 0;
    // The handler runs once the dialog is shown modally by exec; it must see only the dialog,
    // since a call with the message box would fail the cast check.
    answerer.setHandler([&attempts](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog_Input*>(modal);
        QVERIFY(dialog != nullptr);
        ++attempts;
        // The message box from this click is recorded by the answerer without reaching the
        // handler, which is why attempts stays 1.
        okButton(*dialog)->click(); // empty: a message, the box stays
        QVERIFY(dialog->isVisible());
        QTest::keyClicks(edit(*dialog), "name");
        okButton(*dialog)->click();
    });
    Dialog_Input dialog;
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(attempts, 1);
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(dialog.getText(), QString("name"));
}

void DialogInputTest::initValueSelectsTheText()
{
    Dialog_Input dialog;
    // The blank in "scheme 1" survives because only typed blanks are refused.
    dialog.init_value("scheme 1");
    QCOMPARE(edit(dialog)->text(), QString("scheme 1"));
    QCOMPARE(edit(dialog)->selectedText(), QString("scheme 1"));
    QCOMPARE(dialog.get_inputting_value(), QString("scheme 1"));
}

void DialogInputTest::noContextHelpButton()
{
    Dialog_Input dialog;
    // The context-help hint must be off while the close button stays, and the field length limit
    // is 20.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(edit(dialog)->maxLength(), 20);
}

QTEST_MAIN(DialogInputTest)
#include "dialog_input_test.moc"
