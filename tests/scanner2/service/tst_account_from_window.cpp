// The administrator account, about and help as an operator uses them from
// the main window on the simulated scanner: sign in with the installation's
// default password, change it, sign out, sign in again; the service
// commands stay out of reach while signed out; no password reaches a log.
#include "main_window_fixture.h"

#include "admin_password.h"
#include "cfg_value.h"
#include "debug_output_recorder.h"
#include "dialog_admin.h"
#include "dialog_passwordchange.h"
#include "modal_answerer.h"
#include "sane_ui_types.h"
#include "scoped_environment.h"
#include "service_fixture.h"
#include "sim_scenario.h"

#include "NyBase.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace service_fixture;

namespace {

// Accepted at sign-in while the stored password is empty, which init sets before each case;
// kChanged is the password the change dialog stores in its place.
const QString kDefault = QStringLiteral("tivbos");
const QString kChanged = QStringLiteral("N3w_pass!");
// The order here fixes the order of the characters in serviceCommandStates, so "0100" would mean
// only act_signOut is enabled.
const char* const kServiceCommands[] = {"act_passwordChange", "act_signOut", "act_log",
                                        "act_clrCache"};

// Types each queued password into the sign-in or password-change dialog in
// turn and confirms it; with none left it cancels. Message boxes get OK,
// or the answer set on the answerer.
class AccountOperator
{
public:
    // The handler keeps this pointer, so the operator must stay alive while the window can still
    // open dialogs; every case declares it after its answerer and before its window.
    explicit AccountOperator(ModalAnswerer& answerer)
    {
        answerer.setHandler([this](QWidget* modal) { act(modal); });
    }
    // Entries are used oldest first, one for each sign-in dialog handed over. Queuing a wrong
    // password and then kDefault lets a single trigger end signed in, because a refused attempt
    // brings the dialog back to the next entry.
    void queueSignIn(const QString& typed) { m_signIns << typed; }
    // The new password is typed into both the new and the confirm field, so a mismatch between
    // them never causes a refusal.
    void queueChange(const QString& oldTyped, const QString& newTyped)
    {
        m_changes << QStringList{oldTyped, newTyped};
    }
    // Counts every modal handed to act, including ones that are neither dialog type, so zero means
    // nothing modal opened at all.
    int dialogsSeen() const { return m_seen; }

private:
    void act(QWidget* modal)
    {
        ++m_seen;
        // With the queue empty the dialog is cancelled rather than left open; an unplanned dialog
        // would otherwise block the trigger that opened it.
        if (auto* signIn = qobject_cast<Dialog_Admin*>(modal)) {
            if (m_signIns.isEmpty()) {
                clickButton(modal, "btn_cancel");
                return;
            }
            // The sign-in field is set directly, while the change dialog's fields receive real key
            // clicks through setField.
            modal->findChild<QLineEdit*>(QStringLiteral("lineEdit"))
                ->setText(m_signIns.takeFirst());
            clickButton(signIn, "btn_signIn");
        } else if (auto* change = qobject_cast<Dialog_PasswordChange*>(modal)) {
            if (m_changes.isEmpty()) {
                clickButton(modal, "btn_cancel");
                return;
            }
            // typed[0] is the old password and typed[1] the new one, as queueChange stored them.
            const QStringList typed = m_changes.takeFirst();
            setField(change, "lineEdit_oldPassword", typed[0]);
            setField(change, "lineEdit_newPassword", typed[1]);
            setField(change, "lineEdit_confirmPassword", typed[1]);
            clickButton(change, "btn_ok");
        }
    }
    // The field is cleared first so that text already in it is not kept, then typed key by key so
    // the line edit sees the same events as when an operator types.
    static void setField(QWidget* dialog, const char* name, const QString& text)
    {
        auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(name));
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    static void clickButton(QWidget* dialog, const char* name)
    {
        dialog->findChild<QPushButton*>(QLatin1String(name))->click();
    }

    QStringList m_signIns;
    QList<QStringList> m_changes;
    int m_seen = 0;
};

// One character per service command: '1' enabled, '0' not.
QString serviceCommandStates(const MainWindowProbe& probe)
{
    // Each action adds one character, so the result always has as many characters as
    // kServiceCommands has names.
    QString states;
    for (const char* name : kServiceCommands) {
        states += probe.action(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return states;
}

// Four characters each, one for each entry in kServiceCommands.
const QString kAllEnabled = QStringLiteral("1111");
const QString kNoneEnabled = QStringLiteral("0000");

// Everything the diagnostic logger wrote so far.
QByteArray logContent()
{
    // Every file under the log folder and its subfolders is appended raw, and a file that cannot
    // be opened is skipped. A search therefore looks at all the log text at once.
    QByteArray content;
    QDirIterator files(logFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) {
            content += file.readAll();
        }
    }
    return content;
}

} // namespace

class TestAccountFromWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void serviceCommandsNeedSignIn();
    void signInChangeSignOutAndBackWithTheNewPassword();
    void signOutReachesTheDeviceOnlyWhenConfirmed_data();
    void signOutReachesTheDeviceOnlyWhenConfirmed();
    void earlierFormIsStoredAgainAsADigest();
    void noPasswordReachesALog();
    void aboutShowsTheVersion();
    void helpOpensTheShippedManual();
    void helpWithoutTheManualWarns();

private:
    // Installed once in initTestCase; every expected title and message below is the English text.
    Translations m_translations;
};

void TestAccountFromWindow::initTestCase()
{
    // The comparisons below need the English texts, so the run stops here if they cannot be
    // installed.
    QVERIFY(m_translations.install());
    // Switched on once for the whole run; noPasswordReachesALog searches whatever the logger
    // writes.
    NyBase_EnableInfo();
}

void TestAccountFromWindow::init()
{
    // Each case starts with no stored password, so kDefault signs in and no digest is left over
    // from an earlier case.
    saveCfgValue("login", "password", QString());
}

void TestAccountFromWindow::serviceCommandsNeedSignIn()
{
    // The answerer has no answer set, so message boxes receive OK.
    ModalAnswerer answerer;
    AccountOperator op(answerer);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    QVERIFY(probe.action("act_signIn")->isEnabled());
    QCOMPARE(serviceCommandStates(probe), kNoneEnabled);

    // Called directly, as a shortcut would, they open nothing.
    for (const char* slot : {"on_act_passwordChange_triggered", "on_act_signOut_triggered",
                             "on_act_log_triggered", "on_act_clrCache_triggered"}) {
        // invokeMethod goes past the disabled actions and returns false if no slot has that name,
        // which fails the check. The short wait gives a dialog time to open before the count is
        // checked.
        QVERIFY2(QMetaObject::invokeMethod(&window, slot), slot);
        QTest::qWait(50);
        QVERIFY2(op.dialogsSeen() == 0 && answerer.seenBoxes().isEmpty(), slot);
    }
    // Refused commands must not touch the stored password either.
    QCOMPARE(getCfgValue("login", "password", QString()), QString());
}

void TestAccountFromWindow::signInChangeSignOutAndBackWithTheNewPassword()
{
    // Yes is the answer to the sign-out question further down.
    ModalAnswerer answerer(QMessageBox::Yes);
    AccountOperator op(answerer);
    {
        MainWindow window(QStringLiteral("english"));
        MainWindowProbe probe(window);

        // A wrong password first, then the installation's default.
        op.queueSignIn(QStringLiteral("TIVBOS"));
        op.queueSignIn(kDefault);
        probe.action("act_signIn")->trigger();
        QCOMPARE(serviceCommandStates(probe), kAllEnabled);
        QVERIFY(!probe.action("act_signIn")->isEnabled());
        // Only the wrong attempt produces a box; a successful sign-in shows none.
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().first().text,
                 QStringLiteral("Password incorrect. Please try again."));
        // Signing in with the default stores nothing; a value appears only after a change.
        QCOMPARE(getCfgValue("login", "password", QString()), QString());

        op.queueChange(kDefault, kChanged);
        probe.action("act_passwordChange")->trigger();
        // The stored value must be a digest that does not contain the typed text, must equal the
        // copy the window holds, and must still verify against kChanged.
        const QString stored = getCfgValue("login", "password", QString());
        QVERIFY2(admin_password::isDigest(stored), qPrintable(stored));
        QVERIFY(!stored.contains(kChanged));
        QCOMPARE(probe.password(), stored);
        QVERIFY(admin_password::matches(kChanged, stored));

        // Cleared so that the count below covers only the sign-out question.
        answerer.clear();
        probe.action("act_signOut")->trigger();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().first().title, QStringLiteral("Question"));
        QCOMPARE(answerer.seenBoxes().first().text,
                 QStringLiteral("Are you sure you want to sign out of the administrator account?"));
        QCOMPARE(serviceCommandStates(probe), kNoneEnabled);
        QVERIFY(probe.action("act_signIn")->isEnabled());

        // The old password no longer signs in; the new one does.
        answerer.clear();
        // The refused attempt produces one error box. If its dialog comes back, the queue is empty
        // and it is cancelled, so the next trigger starts a fresh sign-in.
        op.queueSignIn(kDefault);
        probe.action("act_signIn")->trigger();
        QCOMPARE(serviceCommandStates(probe), kNoneEnabled);
        QCOMPARE(answerer.seenBoxes().size(), 1);
        op.queueSignIn(kChanged);
        probe.action("act_signIn")->trigger();
        QCOMPARE(serviceCommandStates(probe), kAllEnabled);
    }
    // Also after a restart, which begins signed out.
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    QCOMPARE(serviceCommandStates(probe), kNoneEnabled);
    op.queueSignIn(kChanged);
    probe.action("act_signIn")->trigger();
    QCOMPARE(serviceCommandStates(probe), kAllEnabled);
}

void TestAccountFromWindow::signOutReachesTheDeviceOnlyWhenConfirmed_data()
{
    // Each row gives the answer to the sign-out question, the command states that must follow and
    // how many logout calls must reach the simulated device.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("commandsAfter");
    QTest::addColumn<int>("deviceLogouts");
    QTest::newRow("yes") << int(QMessageBox::Yes) << kNoneEnabled << 1;
    QTest::newRow("no") << int(QMessageBox::No) << kAllEnabled << 0;
}

void TestAccountFromWindow::signOutReachesTheDeviceOnlyWhenConfirmed()
{
    QFETCH(int, answer);
    QFETCH(QString, commandsAfter);
    QFETCH(int, deviceLogouts);
    // Pairs TAVSANESIM_SCENARIO with null for the length of this case, so the scenario chosen
    // below does not carry over to later cases.
    const nytest::ScopedEnvironment noScenarioAfter{{"TAVSANESIM_SCENARIO", nullptr}};
    QTemporaryDir folder;
    // The simulator is told to write its calls into this file, which logoutsSent reads back.
    const QString callLog = folder.filePath(QStringLiteral("calls.log"));
    QVERIFY(
        useSimScenario(folder.path(), QJsonDocument(QJsonObject{{"call_log", callLog}}).toJson()));
    // The trailing space keeps "action=1" from also matching a longer value that begins with it.
    const QByteArray logoutCall =
        "control_option option=" + QByteArray::number(OPT_ID_LOGOUT) + " action=1 ";
    // A missing call log gives -1, which fails the comparison with 0 instead of passing as no
    // calls.
    const auto logoutsSent = [&] {
        QFile log(callLog);
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count(logoutCall)) : -1;
    };

    // The data column holds an int, so it is turned back into a button here.
    ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
    AccountOperator op(answerer);
    {
        MainWindow window(QStringLiteral("english"));
        MainWindowProbe probe(window);
        // There must be a device to send the logout to, or the row with one logout could not pass.
        QVERIFY(probe.deviceUser() != nullptr);
        op.queueSignIn(kDefault);
        probe.action("act_signIn")->trigger();
        QCOMPARE(serviceCommandStates(probe), kAllEnabled);
        // Signing in alone sends no logout.
        QCOMPARE(logoutsSent(), 0);

        probe.action("act_signOut")->trigger();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        // With Yes the commands turn off and one logout is sent; with No everything stays as it
        // was and none is sent.
        QCOMPARE(serviceCommandStates(probe), commandsAfter);
        QCOMPARE(logoutsSent(), deviceLogouts);
    }
}

void TestAccountFromWindow::earlierFormIsStoredAgainAsADigest()
{
    // "admin123" in the earlier transposition.
    saveCfgValue("login", "password", QStringLiteral("a1d2m3i~n~"));
    // With a value in the earlier form stored, the default no longer signs in, but the password
    // that matches that form does.
    ModalAnswerer answerer;
    AccountOperator op(answerer);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    op.queueSignIn(kDefault);
    probe.action("act_signIn")->trigger();
    QCOMPARE(serviceCommandStates(probe), kNoneEnabled);
    op.queueSignIn(QStringLiteral("admin123"));
    probe.action("act_signIn")->trigger();
    QCOMPARE(serviceCommandStates(probe), kAllEnabled);
    // The successful sign-in rewrote the earlier form as a digest of the same password, and the
    // window holds the same digest.
    const QString stored = getCfgValue("login", "password", QString());
    QVERIFY2(admin_password::isDigest(stored), qPrintable(stored));
    QVERIFY(admin_password::matches(QStringLiteral("admin123"), stored));
    QCOMPARE(probe.password(), stored);
}

void TestAccountFromWindow::noPasswordReachesALog()
{
    const QString wrong = QStringLiteral("Wr0ng_guess");
    // Records debug output from here to the end of the case, including the window's lifetime in
    // the block below.
    DebugOutputRecorder debug;
    {
        ModalAnswerer answerer(QMessageBox::Yes);
        AccountOperator op(answerer);
        MainWindow window(QStringLiteral("english"));
        MainWindowProbe probe(window);
        op.queueSignIn(wrong);
        op.queueSignIn(kDefault);
        probe.action("act_signIn")->trigger();
        op.queueChange(kDefault, kChanged);
        probe.action("act_passwordChange")->trigger();
        probe.action("act_signOut")->trigger();
        QVERIFY(admin_password::isDigest(getCfgValue("login", "password", QString())));
    }
    // The logger's files and the recorded debug lines are searched together, joined by newlines.
    const QByteArray logs = logContent() + debug.lines().join('\n').toUtf8();
    // Each password is searched for as UTF-8 bytes, the wrong guess included.
    for (const QString& secret : {wrong, kDefault, kChanged}) {
        QVERIFY2(!logs.contains(secret.toUtf8()), qPrintable(secret));
    }
}

void TestAccountFromWindow::aboutShowsTheVersion()
{
    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    QVERIFY(probe.action("act_about")->isEnabled());
    probe.action("act_about")->trigger();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    const ModalAnswerer::SeenBox box = answerer.seenBoxes().first();
    QCOMPARE(box.title, QStringLiteral("About PELMOR scanning software"));
    // exactMatch needs the whole text to match, so the trailing ".*" lets the other paragraphs
    // follow the version paragraph.
    QVERIFY2(box.text.startsWith(QStringLiteral("<p>Version: 4.52.145")), qPrintable(box.text));
    QVERIFY2(QRegExp(QStringLiteral("<p>Version: 4\\.52\\.145(10|20|21)\\.\\d{5}</p>.*"))
                 .exactMatch(box.text),
             qPrintable(box.text));
    // Only the start of each line is checked, so the values after the labels may change.
    for (const char* part : {"<p>Vendor: ", "<p>Company website: <a href=", "<p>Company address: ",
                             "<p>Company telephone: ", "<p>Company location: <a href="}) {
        QVERIFY2(box.text.contains(QLatin1String(part)), part);
    }
}

void TestAccountFromWindow::helpOpensTheShippedManual()
{
    // Records the URLs the window asks to open, so the manual is checked without opening it.
    DesktopRecorder desktop;
    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    probe.action("act_help")->trigger();
    QVERIFY(answerer.seenBoxes().isEmpty());
    QCOMPARE(desktop.opened.size(), 1);
    const QString manual = desktop.opened.first().toLocalFile();
    // Canonical paths make the "/../" and any symbolic link resolve the same way on both sides.
    QCOMPARE(
        QFileInfo(manual).canonicalFilePath(),
        QFileInfo(QCoreApplication::applicationDirPath() + "/../doc/PelmorScan_App_Help_manual.pdf")
            .canonicalFilePath());

    // The tool is optional: without it the case is skipped after the path has been checked.
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty()) {
        QSKIP("pdfinfo is not installed");
    }
    QProcess info;
    info.start(pdfinfo, {manual});
    QVERIFY(info.waitForFinished(30000));
    QCOMPARE(info.exitCode(), 0);
    const QString output = QString::fromUtf8(info.readAllStandardOutput());
    // The manual's metadata must contain the expected title text, which pdfinfo prints on its
    // standard output.
    QVERIFY2(output.contains(QStringLiteral("PelmorScan Help Manual")), qPrintable(output));
}

void TestAccountFromWindow::helpWithoutTheManualWarns()
{
    const QString manual =
        QCoreApplication::applicationDirPath() + "/../doc/PelmorScan_App_Help_manual.pdf";
    // The program looks for its manual in a "doc" folder next to the one that holds the
    // executable. A copy in a new temporary "bin" folder has no such folder beside it, so it runs
    // the branch below.
    if (QFileInfo::exists(manual)) {
        // The build's manual stays where it is: a copy of this test, installed
        // where no manual lies beside it, runs this case instead.
        QTemporaryDir place(QDir::tempPath() + QStringLiteral("/no-manual.XXXXXX"));
        QVERIFY(place.isValid());
        QVERIFY(QDir(place.path()).mkpath(QStringLiteral("bin")));
        const QString copy = place.filePath(QStringLiteral("bin/")) +
                             QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Naming a test function as the argument makes the copy run only that case.
        child.start(copy, {QStringLiteral("helpWithoutTheManualWarns")});
        QVERIFY(child.waitForFinished(300000));
        const QByteArray output = child.readAll();
        // On failure the copy's merged output becomes the message.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        return;
    }
    // This part runs only where no manual lies next to the executable, normally in the copy
    // started above.
    DesktopRecorder desktop;
    ModalAnswerer answerer;
    {
        MainWindow window(QStringLiteral("english"));
        // The window is destroyed at the end of the block, before the recorded calls and boxes are
        // checked.
        MainWindowProbe(window).action("act_help")->trigger();
    }
    QVERIFY(desktop.opened.isEmpty());
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().title, QStringLiteral("Error"));
    QCOMPARE(answerer.seenBoxes().first().text,
             QStringLiteral("Document missing! It may have been deleted or renamed."));
}

// Provides main, which runs the cases and honours a function name given as an argument, as the
// copy above uses.
QTEST_MAIN(TestAccountFromWindow)
#include "tst_account_from_window.moc"
