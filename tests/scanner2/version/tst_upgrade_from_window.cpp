// The update check and the feedback form from the main window, as an
// operator uses them, against a local https server: an offered version is
// shown, downloaded with progress into the private folder, checked and
// handed to the upgrade program only when the operator agrees.
#include "main_window_fixture.h"

#include "dialog_feedback.h"
#include "dialog_updateprogress.h"
#include "dialog_upgrade.h"
#include "https_test_server.h"
#include "modal_answerer.h"
#include "temp_folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace {

using nytest::HttpsTestServer;

// The version named by the manifest that offer() serves. The offer dialog must show it, and the
// saved package is named after it.
const QString kVersion = QStringLiteral("9.0.0");

QString configFolder()
{
    // The buffer is zero-filled, so the string still ends cleanly if the call writes nothing.
    char folder[512] = {};
    NyBase_GetConfigPath(folder, sizeof folder);
    return QString::fromUtf8(folder);
}

QString upgradeFolder()
{
    return configFolder() + QStringLiteral("upgrade/");
}

} // namespace

class TestUpgradeFromWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_translations.install());
        // One server serves all tests. It is built before any window and destroyed in
        // cleanupTestCase.
        m_server = std::make_unique<HttpsTestServer>(3.0);
        // A 400000-byte package. The tests compare the downloaded file against these exact bytes.
        m_package = nytest::packageBytes(400000);
        m_server->serve("pkg/PelmorScan-9.0.0.run", m_package);
        m_settings = m_server->writeSettings("", 5);
    }
    void cleanupTestCase() { m_server.reset(); }

    void init()
    {
        // Runs before every test. It serves the offer with the right checksum again, because
        // aDamagedPackageIsDeleted and serviceProblemsAreTold replace the manifest on the shared
        // server.
        offer(nytest::md5Hex(m_package));
        // Each test starts without a saved package, so the download happens again.
        // nothingRunsWithoutTheOperatorsYes relies on this empty start to count exactly one
        // download.
        QDir(upgradeFolder()).removeRecursively();
        m_programFolder = std::make_unique<nytest::TempFolder>();
        m_record = m_programFolder->file("started");
        // The upgrade program of the test notes its folder and arguments.
        const std::string program = m_programFolder->file("DaRirozarUdo");
        // The script writes its working directory, then each argument on its own line, into a
        // .part file and only then renames it. Once the record exists, it is complete, so waiting
        // for the file is enough before reading it.
        std::ofstream(program) << "#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > '" << m_record
                               << ".part' && mv '" << m_record << ".part' '" << m_record << "'\n";
        // Makes the script executable so the window can start it.
        chmod(program.c_str(), 0700);
    }

    void theCommandsAreThereWithoutSignIn()
    {
        std::unique_ptr<MainWindow> window = openWindow(m_settings);
        MainWindowProbe probe(*window);
        // The two actions have differently shaped names, and both are used as they stand.
        for (const char* name : {"actionact_update", "act_feedback"}) {
            QVERIFY2(probe.action(name)->isVisible(), name);
            QVERIFY2(probe.action(name)->isEnabled(), name);
        }
    }

    void theOfferedVersionIsDownloadedWithProgressAndStarted()
    {
        std::unique_ptr<MainWindow> window = openWindow(m_settings);
        ModalAnswerer answerer(QMessageBox::Yes);
        QList<int> progress;
        QString offerText;
        answerer.setHandler([&](QWidget* modal) { workDialogs(modal, progress, offerText); });
        MainWindowProbe(*window).action("actionact_update")->trigger();

        QVERIFY(offerText.contains(kVersion));
        QVERIFY(offerText.contains(QStringLiteral("Faster scans")));
        // At least three progress values, ending at 100, show that the download reported steps
        // rather than a single jump.
        QVERIFY(progress.size() >= 3);
        QCOMPARE(progress.back(), 100);
        // Only one message box appears, the ready question. The offer and progress dialogs are
        // handled by workDialogs and are not counted here.
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes()[0].text,
                 QStringLiteral("The upgrade package is ready.\nStart the upgrade now? PelmorScan "
                                "closes while the upgrade runs."));
        const QString package = upgradeFolder() + QStringLiteral("9.0.0.run");
        QVERIFY(nytest::readWholeFile(package.toStdString()) == m_package);
        struct stat info = {};
        QCOMPARE(stat(upgradeFolder().toUtf8().constData(), &info), 0);
        // The upgrade folder is created with mode 0700.
        QCOMPARE(info.st_mode & 07777, 0700u);
        QTRY_VERIFY(QFile::exists(QString::fromStdString(m_record)));
        // pwd prints the folder without the trailing slash, so it is chopped before comparing with
        // the record's first line.
        const QString folder = upgradeFolder().chopped(1);
        QCOMPARE(QString::fromStdString(nytest::readWholeFile(m_record)),
                 folder + "\n-appName=Scanner\n-oemName=Pelmor\n-pkgpath=" + package +
                     "\n-type=upgrade\n-language=english\n");
        // The upgrade program is found inside the upgrade folder, not only in the test's program
        // folder.
        QVERIFY(QFile::exists(upgradeFolder() + QStringLiteral("DaRirozarUdo")));
        QVERIFY(!window->isVisible());
    }

    // A package whose checksum does not match is deleted and never run.
    void aDamagedPackageIsDeleted()
    {
        // Thirty-two 'a' characters have the shape of an MD5 hex digest but never match the
        // package.
        offer(std::string(32, 'a'));
        std::unique_ptr<MainWindow> window = openWindow(m_settings);
        ModalAnswerer answerer(QMessageBox::Yes);
        QList<int> progress;
        QString offerText;
        answerer.setHandler([&](QWidget* modal) { workDialogs(modal, progress, offerText); });
        MainWindowProbe(*window).action("actionact_update")->trigger();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes()[0].text,
                 QStringLiteral("The downloaded package does not match its checksum and was "
                                "deleted."));
        // No files remain in the upgrade folder at all, and nothing was started.
        QVERIFY(QDir(upgradeFolder()).entryList(QDir::Files).isEmpty());
        QVERIFY(!QFile::exists(QString::fromStdString(m_record)));
        QVERIFY(window->isVisible());
    }

    // Declined, the package stays and the next check starts it without a
    // new download.
    void nothingRunsWithoutTheOperatorsYes()
    {
        std::unique_ptr<MainWindow> window = openWindow(m_settings);
        ModalAnswerer answerer(QMessageBox::No);
        QList<int> progress;
        QString offerText;
        int downloads = 0;
        answerer.setHandler([&](QWidget* modal) {
            // Counts each progress dialog shown as one download.
            downloads += qobject_cast<Dialog_updateProgress*>(modal) != nullptr ? 1 : 0;
            workDialogs(modal, progress, offerText);
        });
        QAction* update = MainWindowProbe(*window).action("actionact_update");
        update->trigger();
        QCOMPARE(downloads, 1);
        QVERIFY(QFile::exists(upgradeFolder() + QStringLiteral("9.0.0.run")));
        QVERIFY(window->isVisible());
        // The wait gives a wrongly started program time to write its record before its absence is
        // checked.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(QString::fromStdString(m_record)));

        answerer.setAnswer(QMessageBox::Yes);
        update->trigger();
        // The second check finds the kept package, so no progress dialog appears. The program
        // starts and the window closes.
        QCOMPARE(downloads, 1);
        QTRY_VERIFY(QFile::exists(QString::fromStdString(m_record)));
        QVERIFY(!window->isVisible());
    }

    // With unsaved pages the close question comes too; No keeps the window
    // and starts nothing.
    void unsavedPagesAskTheCloseQuestion_data()
    {
        QTest::addColumn<bool>("closeAnswer");
        QTest::newRow("kept open") << false;
        QTest::newRow("closed") << true;
    }
    void unsavedPagesAskTheCloseQuestion()
    {
        QFETCH(bool, closeAnswer);
        std::unique_ptr<MainWindow> window = openWindow(m_settings);
        // Marks the window as having unsaved pages, so the upgrade raises the close question as a
        // second box.
        MainWindowProbe(*window).setModified(true);
        ModalAnswerer answerer(QMessageBox::Yes);
        // Picks the No button only for the close question, and only in the "kept open" row. For
        // every other box it returns null and chooses no button itself.
        answerer.setChooser([&](QMessageBox* box) -> QAbstractButton* {
            const bool closeQuestion = box->text().startsWith(QStringLiteral("There are pictures"));
            return closeQuestion && !closeAnswer ? box->button(QMessageBox::No) : nullptr;
        });
        QList<int> progress;
        QString offerText;
        answerer.setHandler([&](QWidget* modal) { workDialogs(modal, progress, offerText); });
        MainWindowProbe(*window).action("actionact_update")->trigger();
        QCOMPARE(answerer.seenBoxes().size(), 2);
        QCOMPARE(answerer.seenBoxes()[1].text,
                 QStringLiteral("There are pictures that have not been saved.\nAre you sure you "
                                "want to close?"));
        if (closeAnswer) {
            QTRY_VERIFY(QFile::exists(QString::fromStdString(m_record)));
            QVERIFY(!window->isVisible());
        } else {
            QTest::qWait(200);
            QVERIFY(!QFile::exists(QString::fromStdString(m_record)));
            QVERIFY(window->isVisible());
        }
        // Still two boxes: answering the close question brings no further message.
        QCOMPARE(answerer.seenBoxes().size(), 2);
    }

    void aMissingUpgradeProgramIsToldAndTheWindowStays()
    {
        std::unique_ptr<MainWindow> window = openWindow(m_settings);
        // The program is removed after openWindow has pointed the window at its folder, so
        // starting it has to fail.
        QFile::remove(QString::fromStdString(m_programFolder->file("DaRirozarUdo")));
        ModalAnswerer answerer(QMessageBox::Yes);
        QList<int> progress;
        QString offerText;
        answerer.setHandler([&](QWidget* modal) { workDialogs(modal, progress, offerText); });
        MainWindowProbe(*window).action("actionact_update")->trigger();
        QCOMPARE(answerer.seenBoxes().size(), 2);
        // The start failure is reported in a second box. The window stays open and the package is
        // kept.
        QCOMPARE(answerer.seenBoxes()[1].text, QStringLiteral("Start failed!"));
        QVERIFY(window->isVisible());
        QVERIFY(QFile::exists(upgradeFolder() + QStringLiteral("9.0.0.run")));
    }

    void serviceProblemsAreTold_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("manifest");
        QTest::addColumn<QString>("message");
        // A [version] section without a server entry.
        QTest::newRow("not configured") << "[version]\n"
                                        << QString()
                                        << "Service unavailable: no version server is "
                                           "configured for this installation.";
        // A server address taken from downUrl.
        QTest::newRow("down") << "[version]\nserver=" +
                                     QString::fromStdString(HttpsTestServer::downUrl())
                              << QString()
                              << "Service unavailable: the version server cannot be reached.";
        // An HTML body where the version list is expected.
        QTest::newRow("garbage") << QString() << "<html>bad gateway</html>"
                                 << "Service unavailable: the version server's answer cannot be "
                                    "read.";
        // A well-formed answer with an empty version list.
        QTest::newRow("nothing on offer") << QString() << R"({"versions":[]})"
                                          << "Other versions not available";
    }
    void serviceProblemsAreTold()
    {
        QFETCH(QString, settings);
        QFETCH(QString, manifest);
        QFETCH(QString, message);
        std::string settingsFile = m_settings;
        nytest::TempFolder folder;
        // A non-empty settings row replaces the shared settings file with a file written into a
        // temporary folder.
        if (!settings.isEmpty()) {
            settingsFile = folder.file("first.cfg");
            std::ofstream(settingsFile) << settings.toStdString() << "\ntimeout=3\n";
        }
        if (!manifest.isEmpty()) {
            m_server->serve("versions/Scanner/Pelmor.json", manifest.toStdString());
        }
        std::unique_ptr<MainWindow> window = openWindow(settingsFile);
        ModalAnswerer answerer;
        bool dialogSeen = false;
        // Any dialog at all counts. For these problems the check must end with a single "Prompt"
        // box and open no dialog.
        answerer.setHandler([&](QWidget*) { dialogSeen = true; });
        MainWindowProbe(*window).action("actionact_update")->trigger();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes()[0].title, QStringLiteral("Prompt"));
        QCOMPARE(answerer.seenBoxes()[0].text, message);
        QVERIFY(!dialogSeen);
    }

    void feedbackPostsFromTheWindow()
    {
        std::unique_ptr<MainWindow> window = openWindow(m_settings);
        // The posts made before this test are counted first, so only the post from this form is
        // checked.
        const size_t before = m_server->posts().size();
        ModalAnswerer answerer;
        answerer.setHandler([](QWidget* modal) {
            auto* dialog = qobject_cast<Dialog_Feedback*>(modal);
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Opinions and feedback"));
            dialog->findChild<QTextEdit*>(QStringLiteral("textEdit"))
                ->setPlainText(QStringLiteral("The feeder jams on thin paper"));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit")),
                             QStringLiteral("ops@example.org"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pbtn_submit")),
                              Qt::LeftButton);
        });
        MainWindowProbe(*window).action("act_feedback")->trigger();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes()[0].text, QStringLiteral("Submitted."));
        const auto posts = m_server->posts();
        QCOMPARE(posts.size(), before + 1);
        QCOMPARE(QString::fromStdString(posts.back().first), QStringLiteral("feedback"));
        // The body must hold the text and the contact in that order, as adjacent JSON fields.
        QVERIFY(posts.back().second.find(R"("text":"The feeder jams on thin paper","contact":)"
                                         R"("ops@example.org")") != std::string::npos);
    }

private:
    void offer(const std::string& md5)
    {
        // The manifest offers a single version, with its contents, a package URL on the same
        // server under /trickle/, and the given checksum.
        m_server->serve("versions/Scanner/Pelmor.json",
                        R"({"versions":[{"version":"9.0.0","contents":"Faster scans","url":")" +
                            m_server->url("/trickle/pkg/PelmorScan-9.0.0.run") + R"(","md5":")" +
                            md5 + R"("}]})");
    }

    std::unique_ptr<MainWindow> openWindow(const std::string& settingsFile)
    {
        // The variable is set only while the window is being built, so that is when the given
        // settings file is read. It is unset again so it does not reach later windows.
        setenv("TAVVERSION_CONFIG", settingsFile.c_str(), 1);
        // This answerer is in scope for the whole construction, for any modal box it opens.
        ModalAnswerer answerer;
        auto window = std::make_unique<MainWindow>(QStringLiteral("english"));
        unsetenv("TAVVERSION_CONFIG");
        // Points the window at the test's program folder, so the recording script is what gets
        // started.
        MainWindowProbe(*window).setUpgradeProgramFolder(
            QString::fromStdString(m_programFolder->dir()));
        window->show();
        return window;
    }

    // Takes the offer and watches the download.
    static void workDialogs(QWidget* modal, QList<int>& progress, QString& offerText)
    {
        if (auto* upgrade = qobject_cast<Dialog_upgrade*>(modal)) {
            // Saves the offer text for the test's checks, then accepts the offer.
            offerText = upgrade->findChild<QLabel*>(QStringLiteral("label_detectResult"))->text();
            QTest::mouseClick(upgrade->findChild<QPushButton*>(QStringLiteral("pbtn_upgrade")),
                              Qt::LeftButton);
        } else if (auto* download = qobject_cast<Dialog_updateProgress*>(modal)) {
            // Using the dialog as the context object ends the connection when the dialog goes
            // away. The progress list belongs to the calling test and outlives the trigger call.
            QObject::connect(download->findChild<QProgressBar*>(QStringLiteral("progressBar")),
                             &QProgressBar::valueChanged, download,
                             [&progress](int value) { progress.append(value); });
        }
    }

    Translations m_translations;
    std::unique_ptr<HttpsTestServer> m_server;
    std::string m_package;
    std::string m_settings;
    std::unique_ptr<nytest::TempFolder> m_programFolder;
    // The path where the script writes its folder and arguments. Its existence means the upgrade
    // program was started.
    std::string m_record;
};

// Defines main for this test class, and the moc include below supports the Q_OBJECT class defined
// in this file.
QTEST_MAIN(TestUpgradeFromWindow)
#include "tst_upgrade_from_window.moc"
