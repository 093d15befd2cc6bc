// The sign-in and password-change dialogs as the administrator types into
// them: when their buttons are usable, what the password rule refuses, and
// what they accept.
#include "admin_password.h"
#include "dialog_admin.h"
#include "dialog_passwordchange.h"
#include "main_window_fixture.h"
#include "modal_answerer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace {

// The template keyword is needed because Dialog is a dependent type; a missing name gives null.
template <typename Dialog> QLineEdit* field(Dialog& dialog, const char* name)
{
    return dialog.template findChild<QLineEdit*>(QLatin1String(name));
}

template <typename Dialog> QPushButton* button(Dialog& dialog, const char* name)
{
    return dialog.template findChild<QPushButton*>(QLatin1String(name));
}

// Clears the field, then types key by key, so the field's input rules and per-keystroke handling
// run as they would for a user, unlike setText.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

class TestAccountDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signInButtonFollowsTheField();
    void signInAcceptsOnlyTheMatchingPassword_data();
    void signInAcceptsOnlyTheMatchingPassword();
    void signInShowsThePasswordOnRequest();
    void passwordRuleRefusesKeystrokesWithATip_data();
    void passwordRuleRefusesKeystrokesWithATip();
    void okNeedsEightCharactersInTheChangedAndBothNewFields();
    void changeChecksOldPasswordAndConfirmation_data();
    void changeChecksOldPasswordAndConfirmation();
    void changeShowsAllThreeFieldsOnRequest();
    void cancelGivesNothing();

private:
    // Installed once in initTestCase and kept for every test function.
    Translations m_translations;
};

void TestAccountDialogs::initTestCase()
{
    // A failed install stops the whole test case before any dialog is made.
    QVERIFY(m_translations.install());
}

void TestAccountDialogs::signInButtonFollowsTheField()
{
    Dialog_Admin dialog(QStringLiteral("tivbos"), nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("User login"));
    QCOMPARE(field(dialog, "lineEdit")->echoMode(), QLineEdit::Password);
    QCOMPARE(field(dialog, "lineEdit")->maxLength(), 20);
    QPushButton* signIn = button(dialog, "btn_signIn");
    // Sign-in is enabled only while the field holds text: one letter enables it, and Backspace
    // back to empty disables it again.
    QVERIFY(!signIn->isEnabled());
    QTest::keyClick(field(dialog, "lineEdit"), Qt::Key_A);
    QVERIFY(signIn->isEnabled());
    QTest::keyClick(field(dialog, "lineEdit"), Qt::Key_Backspace);
    QVERIFY(!signIn->isEnabled());
}

void TestAccountDialogs::signInAcceptsOnlyTheMatchingPassword_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // Stored passwords come as clear text or as a digest. A digest matches the password it came
    // from but never its own text, and clear text must match exactly, letter case and length
    // included.
    const QString digest = admin_password::digest(QStringLiteral("Secret_88"));
    QTest::newRow("the clear default") << "tivbos"
                                       << "tivbos" << true;
    QTest::newRow("another letter case") << "tivbos"
                                         << "Tivbos" << false;
    QTest::newRow("a digest's password") << digest << "Secret_88" << true;
    QTest::newRow("a digest typed as text") << digest << digest << false;
    QTest::newRow("a longer text") << "tivbos"
                                   << "tivbos1" << false;
}

void TestAccountDialogs::signInAcceptsOnlyTheMatchingPassword()
{
    QFETCH(QString, current);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // Made before the dialog; its seenBoxes is checked below for each warning box raised.
    ModalAnswerer answerer;
    Dialog_Admin dialog(current, nullptr);
    dialog.show();
    QLineEdit* edit = field(dialog, "lineEdit");
    // setText keeps at most 20 characters because of the field's maximum length, so a typed digest
    // longer than that is cut, as the last check expects.
    edit->setText(typed);
    // Wrong attempts may be repeated; each gets the same warning.
    for (int attempt = 0; attempt < (accepted ? 1 : 2); ++attempt) {
        QTest::mouseClick(button(dialog, "btn_signIn"), Qt::LeftButton);
    }
    // A refused password leaves the dialog open, exposes no typed password, raises two identical
    // warnings and leaves the field's text in place.
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(dialog.typedPassword(), accepted ? typed : QString());
    if (accepted) {
        QVERIFY(answerer.seenBoxes().isEmpty());
        return;
    }
    QCOMPARE(answerer.seenBoxes().size(), 2);
    for (const ModalAnswerer::SeenBox& box : answerer.seenBoxes()) {
        QCOMPARE(box.title, QStringLiteral("Warning"));
        QCOMPARE(box.text, QStringLiteral("Password incorrect. Please try again."));
    }
    QCOMPARE(edit->text(), typed.left(20));
}

void TestAccountDialogs::signInShowsThePasswordOnRequest()
{
    Dialog_Admin dialog(QStringLiteral("tivbos"), nullptr);
    dialog.show();
    auto* show = dialog.findChild<QCheckBox*>(QStringLiteral("cbtn_showPassword"));
    // Each click toggles the checkbox, and the echo mode changes with it.
    QTest::mouseClick(show, Qt::LeftButton);
    QCOMPARE(field(dialog, "lineEdit")->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(show, Qt::LeftButton);
    QCOMPARE(field(dialog, "lineEdit")->echoMode(), QLineEdit::Password);
}

void TestAccountDialogs::passwordRuleRefusesKeystrokesWithATip_data()
{
    QTest::addColumn<QString>("fieldName");
    for (const char* name :
         {"lineEdit_oldPassword", "lineEdit_newPassword", "lineEdit_confirmPassword"}) {
        // Adds one row for each field of the change dialog; all three share one input rule.
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestAccountDialogs::passwordRuleRefusesKeystrokesWithATip()
{
    QFETCH(QString, fieldName);
    Dialog_PasswordChange dialog(QStringLiteral("tivbos"), nullptr);
    dialog.show();
    // Waits for the window to be exposed before typing, because the check below reads a tooltip
    // shown for the field.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* edit = dialog.findChild<QLineEdit*>(fieldName);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    const QString allowed = QStringLiteral("aZ09!@#%^&*()_");
    QTest::keyClicks(edit, allowed);
    QCOMPARE(edit->text(), allowed);
    for (const char* refused : {"$", "-", " ", "+", "~"}) {
        // The tip is hidden before each refused key, so the retried comparison can only pass on a
        // tip shown for this key.
        QToolTip::hideText();
        QTest::keyClicks(edit, QString::fromLatin1(refused));
        QCOMPARE(edit->text(), allowed);
        QTRY_COMPARE(QToolTip::text(),
                     QStringLiteral("Password only allowed to use numbers, English and "
                                    "special characters."));
    }
    QTest::keyClicks(edit, QStringLiteral("abcdefg"));
    // The 14 allowed characters plus 7 more make 21, and the field keeps 20.
    QCOMPARE(edit->text().size(), 20);
}

void TestAccountDialogs::okNeedsEightCharactersInTheChangedAndBothNewFields()
{
    Dialog_PasswordChange dialog(QStringLiteral("tivbos"), nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Change password"));
    QLineEdit* oldField = field(dialog, "lineEdit_oldPassword");
    QLineEdit* newField = field(dialog, "lineEdit_newPassword");
    QLineEdit* confirm = field(dialog, "lineEdit_confirmPassword");
    QPushButton* ok = button(dialog, "btn_ok");
    QVERIFY(!ok->isEnabled());

    // A short old password typed first does not block OK.
    typeInto(oldField, QStringLiteral("tivbos"));
    typeInto(newField, QStringLiteral("12345678"));
    QVERIFY(!ok->isEnabled());
    // Seven characters in the confirmation keep OK disabled; the eighth enables it.
    typeInto(confirm, QStringLiteral("1234567"));
    QVERIFY(!ok->isEnabled());
    QTest::keyClick(confirm, Qt::Key_8);
    QVERIFY(ok->isEnabled());

    // Typed after both new fields, it does, until a new field changes.
    typeInto(oldField, QStringLiteral("tivbo"));
    QVERIFY(!ok->isEnabled());
    // Backspace leaves the new field at 7 characters. Typing 8 again enables OK even though the
    // old field still holds 5, so the old length counts only while it is the field last changed.
    QTest::keyClick(newField, Qt::Key_Backspace);
    QVERIFY(!ok->isEnabled());
    QTest::keyClick(newField, Qt::Key_8);
    QVERIFY(ok->isEnabled());
}

void TestAccountDialogs::changeChecksOldPasswordAndConfirmation_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("oldTyped");
    QTest::addColumn<QString>("newTyped");
    QTest::addColumn<QString>("confirmTyped");
    QTest::addColumn<QString>("warning");
    // An empty warning column marks a row that must be accepted; each other row names the one
    // warning it expects.
    const QString digest = admin_password::digest(QStringLiteral("Old_pass1"));
    const QString wrongOld = QStringLiteral("Old password incorrect.\nPlease try again.");
    const QString mismatch =
        QStringLiteral("New password and confirm password are not matched.\nPlease make sure "
                       "the two passwords are the same.");
    QTest::newRow("accepted") << digest << "Old_pass1"
                              << "New_pass2"
                              << "New_pass2" << QString();
    QTest::newRow("the new may equal the old") << digest << "Old_pass1"
                                               << "Old_pass1"
                                               << "Old_pass1" << QString();
    // The old-password comparison is case-sensitive, and a clear stored default is compared
    // against the text as typed.
    QTest::newRow("old in another letter case") << digest << "old_pass1"
                                                << "New_pass2"
                                                << "New_pass2" << wrongOld;
    QTest::newRow("old against a clear default") << "tivbos"
                                                 << "tivbos12"
                                                 << "New_pass2"
                                                 << "New_pass2" << wrongOld;
    // A mismatch between new password and confirmation is refused even when the old password is
    // correct.
    QTest::newRow("confirmation differs") << digest << "Old_pass1"
                                          << "New_pass2"
                                          << "New_pass3" << mismatch;
}

void TestAccountDialogs::changeChecksOldPasswordAndConfirmation()
{
    QFETCH(QString, current);
    QFETCH(QString, oldTyped);
    QFETCH(QString, newTyped);
    QFETCH(QString, confirmTyped);
    QFETCH(QString, warning);
    ModalAnswerer answerer;
    Dialog_PasswordChange dialog(current, nullptr);
    dialog.show();
    typeInto(field(dialog, "lineEdit_oldPassword"), oldTyped);
    typeInto(field(dialog, "lineEdit_newPassword"), newTyped);
    typeInto(field(dialog, "lineEdit_confirmPassword"), confirmTyped);
    // A single click; a refused change leaves the dialog open with no new password and exactly one
    // warning box.
    QTest::mouseClick(button(dialog, "btn_ok"), Qt::LeftButton);
    if (warning.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.getNewPassword(), newTyped);
        QVERIFY(answerer.seenBoxes().isEmpty());
        return;
    }
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.getNewPassword(), QString());
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().title, QStringLiteral("Warning"));
    QCOMPARE(answerer.seenBoxes().first().text, warning);
}

void TestAccountDialogs::changeShowsAllThreeFieldsOnRequest()
{
    Dialog_PasswordChange dialog(QStringLiteral("tivbos"), nullptr);
    dialog.show();
    auto* show = dialog.findChild<QCheckBox*>(QStringLiteral("cbtn_showPassword"));
    // Each pass clicks once, first switching the fields to Normal and then back to Password.
    for (const QLineEdit::EchoMode mode : {QLineEdit::Normal, QLineEdit::Password}) {
        // On the box itself: the row is wider than the box and its text.
        QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(6, show->height() / 2));
        for (const char* name :
             {"lineEdit_oldPassword", "lineEdit_newPassword", "lineEdit_confirmPassword"}) {
            QVERIFY2(field(dialog, name)->echoMode() == mode, name);
        }
    }
}

void TestAccountDialogs::cancelGivesNothing()
{
    Dialog_Admin admin(QStringLiteral("tivbos"), nullptr);
    admin.show();
    field(admin, "lineEdit")->setText(QStringLiteral("tivbos"));
    QTest::mouseClick(button(admin, "btn_cancel"), Qt::LeftButton);
    // Cancel gives no password even when the typed one is right; the change dialog likewise gives
    // no new password after all three fields are filled.
    QCOMPARE(admin.result(), int(QDialog::Rejected));
    QCOMPARE(admin.typedPassword(), QString());

    Dialog_PasswordChange change(QStringLiteral("tivbos"), nullptr);
    change.show();
    typeInto(field(change, "lineEdit_oldPassword"), QStringLiteral("tivbos"));
    typeInto(field(change, "lineEdit_newPassword"), QStringLiteral("New_pass2"));
    typeInto(field(change, "lineEdit_confirmPassword"), QStringLiteral("New_pass2"));
    QTest::mouseClick(button(change, "btn_cancel"), Qt::LeftButton);
    QCOMPARE(change.result(), int(QDialog::Rejected));
    QCOMPARE(change.getNewPassword(), QString());
}

// Generates main for this test class; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestAccountDialogs)
#include "tst_account_dialogs.moc"
