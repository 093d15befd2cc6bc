// The feedback, upgrade and download dialogs as an operator works them,
// against the version service's library and a local https server.
#include "VersionDll.h"
#include "dialog_feedback.h"
#include "dialog_updateprogress.h"
#include "dialog_upgrade.h"

#include "https_test_server.h"
#include "main_window_fixture.h"
#include "modal_answerer.h"
#include "temp_folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using nytest::HttpsTestServer;

// A binding whose manager reads the given settings.
std::unique_ptr<VersionDll> bindingFor(const std::string& settingsFile)
{
    // The settings path reaches the service's manager through the environment; it is set only
    // while the binding is constructed and removed at once, so later bindings built without this
    // helper do not see it.
    setenv("TAVVERSION_CONFIG", settingsFile.c_str(), 1);
    auto binding = std::make_unique<VersionDll>();
    unsetenv("TAVVERSION_CONFIG");
    return binding;
}

// Fills only the version, the release notes and the package URL; the other three fields, the
// package MD5 among them, stay empty.
NyVersionInfo offer(const char* version, const char* contents)
{
    return NyVersionInfo{version, contents, "", "https://h/p.run", "", ""};
}

} // namespace

// Drives each dialog through its child widgets, found by object name, against one shared binding
// configured for the local server; cases that need a refusing service or a missing library build a
// binding of their own.
class TestVersionDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<HttpsTestServer>(3.0);
        m_binding = bindingFor(m_server->writeSettings("", 5));
        QVERIFY(m_binding->IsValid());
    }
    void cleanupTestCase()
    {
        // The binding is released before the server that its settings name.
        m_binding.reset();
        m_server.reset();
    }

    // Both fields are required; spaces count as filled in.
    void feedbackNeedsBothFields_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("posted");
        // The comment is checked before the contact, so with both empty only the comment's message
        // is shown.
        QTest::newRow("both empty")
            << QString() << QString() << "Comments and suggestions cannot be empty." << false;
        QTest::newRow("contact empty")
            << "Scans are slow" << QString() << "The contact information column cannot be empty."
            << false;
        // Whitespace passes the emptiness check, so the dialog posts it and closes like any
        // filled-in form.
        QTest::newRow("spaces only") << "   "
                                     << " "
                                     << "submit succeed." << true;
        QTest::newRow("filled in") << "Scans are slow\nat noon"
                                   << "ops@example.org"
                                   << "submit succeed." << true;
    }
    void feedbackNeedsBothFields()
    {
        QFETCH(QString, comment);
        QFETCH(QString, contact);
        QFETCH(QString, message);
        QFETCH(bool, posted);
        // The server keeps the posts of every earlier row, so the count is taken now and compared
        // as a difference.
        const size_t before = m_server->posts().size();
        Dialog_Feedback dialog(m_binding.get());
        dialog.show();
        dialog.findChild<QTextEdit*>(QStringLiteral("textEdit"))->setPlainText(comment);
        // The contact is typed key by key, as an operator would, while the comment is set in one
        // step.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit")), contact);
        // Made just before the click, so that it records the message box the click opens and the
        // test goes on past it.
        ModalAnswerer answerer;
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pbtn_submit")),
                          Qt::LeftButton);
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes()[0].text, message);
        // A successful post closes the dialog; a refused form leaves it open.
        QCOMPARE(dialog.isVisible(), !posted);
        const auto posts = m_server->posts();
        QCOMPARE(posts.size(), before + (posted ? 1 : 0));
        if (posted) {
            // The body must hold both fields as JSON text with the comment's newline escaped:
            // "Scans are slow\nat noon" is searched for with a backslash and n in place of the
            // line break. replace rewrites comment itself, which is not used again.
            QVERIFY(posts.back().second.find(
                        "\"text\":\"" +
                        comment.replace(QLatin1Char('\n'), QStringLiteral("\\n")).toStdString() +
                        "\",\"contact\":\"" + contact.toStdString() + "\"") != std::string::npos);
        }
    }

    // A failed submission is told with its reason; the dialog stays open with
    // the typed text, so that it can be sent again.
    void feedbackFailureKeepsTheText_data()
    {
        QTest::addColumn<QString>("basePath");
        QTest::addColumn<QString>("message");
        // The row's message shows the service's reason joined to the base text on a new line.
        QTest::newRow("refused") << "/status/500"
                                 << "submit failed.\nService unavailable: the version server "
                                    "refused the request.";
        // An empty base path selects a library name that cannot be loaded, and that failure
        // carries no reason.
        QTest::newRow("not installed") << QString() << "submit failed.";
    }
    void feedbackFailureKeepsTheText()
    {
        QFETCH(QString, basePath);
        QFETCH(QString, message);
        // Each row needs its own binding: either an unloadable library or one configured for the
        // row's base path on the same server.
        std::unique_ptr<VersionDll> binding =
            basePath.isEmpty() ? std::make_unique<VersionDll>("libTavVersionNowhere.so")
                               : bindingFor(m_server->writeSettings(basePath.toStdString(), 5));
        Dialog_Feedback dialog(binding.get());
        dialog.show();
        auto* comment = dialog.findChild<QTextEdit*>(QStringLiteral("textEdit"));
        auto* contact = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        comment->setPlainText(QStringLiteral("Scans are slow\nat noon"));
        contact->setText(QStringLiteral("ops@example.org"));
        ModalAnswerer answerer;
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pbtn_submit")),
                          Qt::LeftButton);
        QCOMPARE(answerer.seenBoxes().size(), 1);
        // Failures use a critical box; the dialog stays open and both typed fields survive, ready
        // to be sent again.
        QCOMPARE(answerer.seenBoxes()[0].icon, QMessageBox::Critical);
        QCOMPARE(answerer.seenBoxes()[0].text, message);
        QVERIFY(dialog.isVisible());
        QCOMPARE(comment->toPlainText(), QStringLiteral("Scans are slow\nat noon"));
        QCOMPARE(contact->text(), QStringLiteral("ops@example.org"));
    }

    void feedbackCancelSendsNothing()
    {
        // Cancel must close the dialog without posting, even with a comment typed in.
        const size_t before = m_server->posts().size();
        Dialog_Feedback dialog(m_binding.get());
        dialog.show();
        dialog.findChild<QTextEdit*>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("x"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pbtn_cancel")),
                          Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_server->posts().size(), before);
    }

    // The installed version is the library's release.
    void upgradeOffersOnlyANewerVersion_data()
    {
        // NYVERSION_RELEASE is what the dialog reports as the current version, so every expected
        // text is built from it.
        const QString current = QStringLiteral(NYVERSION_RELEASE);
        QTest::addColumn<QByteArray>("offered");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("button");
        // Notes follow a blank line and end with a newline; the bold tags must show literally,
        // since the label is later checked to be plain text.
        QTest::newRow("newer with notes")
            << QByteArray("9.0.0") << QByteArray("Faster scans\n<b>not bold</b>")
            << "Discover the new version : 9.0.0 ,the current version is : " + current +
                   "\n\nupgrade contents: \nFaster scans\n<b>not bold</b>\n"
            << true;
        // Without notes the text stops at the current version, with nothing appended.
        QTest::newRow("newer without notes")
            << QByteArray("9.0.0") << QByteArray()
            << "Discover the new version : 9.0.0 ,the current version is : " + current << true;
        // An offer equal to the current version is not newer: the latest-version text is shown and
        // the upgrade button is hidden.
        QTest::newRow("the same")
            << current.toUtf8() << QByteArray("notes")
            << "The current version is the latest!  The current version number is : " + current
            << false;
        QTest::newRow("older") << QByteArray("0.1") << QByteArray()
                               << "The current version is the latest!  The current version "
                                  "number is : " +
                                      current
                               << false;
    }
    void upgradeOffersOnlyANewerVersion()
    {
        QFETCH(QByteArray, offered);
        QFETCH(QByteArray, contents);
        QFETCH(QString, text);
        QFETCH(bool, button);
        // offered and contents own the strings the entry points to, and they live until the test
        // ends.
        NyVersionInfo entry = offer(offered.constData(), contents.constData());
        Dialog_upgrade dialog(m_binding.get(), &entry);
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("label_detectResult"));
        QCOMPARE(label->text(), text);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        auto* upgrade = dialog.findChild<QPushButton*>(QStringLiteral("pbtn_upgrade"));
        // exec runs its own event loop and blocks, so the visibility check and the click are
        // queued to run inside that loop, after the dialog is shown.
        QTimer::singleShot(0, &dialog, [&] {
            QCOMPARE(upgrade->isVisible(), button);
            if (button) {
                QTest::mouseClick(upgrade, Qt::LeftButton);
            } else {
                dialog.close();
            }
        });
        // Clicking upgrade ends exec with 1 and keeps the offered version; closing ends it with 0
        // and keeps no version number.
        QCOMPARE(dialog.exec(), button ? 1 : 0);
        QCOMPARE(dialog.getVersionNum(), button ? QString::fromUtf8(offered) : QString());
    }

    void downloadShowsItsProgressAndEnds()
    {
        // 300000 bytes served under the /trickle prefix, from which the bar is expected to get at
        // least three updates.
        const std::string package = nytest::packageBytes(300000);
        m_server->serve("pkg/9.0.0.run", package);
        nytest::TempFolder folder;
        const QString path = QString::fromStdString(folder.file("9.0.0.run"));
        Dialog_updateProgress dialog(
            m_binding.get(), QString::fromStdString(m_server->url("/trickle/pkg/9.0.0.run")), path);
        // The spy is attached before exec, because the download and its progress happen while
        // exec's loop runs.
        QSignalSpy values(dialog.findChild<QProgressBar*>(QStringLiteral("progressBar")),
                          &QProgressBar::valueChanged);
        // The dialog ends itself with 1 once the download finishes.
        QCOMPARE(dialog.exec(), 1);
        QCOMPARE(dialog.downloadResult(), NyResult(NYBASE_ERR_OK));
        QVERIFY(nytest::readWholeFile(path.toStdString()) == package);
        // Values must rise strictly and end at 100, and three or more updates show the bar moved
        // in steps.
        QVERIFY(values.size() >= 3);
        QCOMPARE(values.back().at(0).toInt(), 100);
        for (int i = 1; i < values.size(); ++i) {
            QVERIFY(values[i].at(0).toInt() > values[i - 1].at(0).toInt());
        }
    }

    void aDownloadWithoutTotalNeverMovesTheBar()
    {
        // Under the /nolength prefix the three bytes come without a total size, so there is
        // nothing to scale by: the bar stays at 0 and never emits, yet the download succeeds.
        m_server->serve("pkg/nolength.run", "abc");
        nytest::TempFolder folder;
        const QString path = QString::fromStdString(folder.file("nolength.run"));
        Dialog_updateProgress dialog(
            m_binding.get(), QString::fromStdString(m_server->url("/nolength/pkg/nolength.run")),
            path);
        auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QSignalSpy values(bar, &QProgressBar::valueChanged);
        QCOMPARE(dialog.exec(), 1);
        QCOMPARE(dialog.downloadResult(), NyResult(NYBASE_ERR_OK));
        QCOMPARE(bar->value(), 0);
        QVERIFY(values.isEmpty());
    }

    // A failed download removes what lay at the path and still ends the
    // dialog normally, with the service's result.
    void aFailedDownloadLeavesNoFile()
    {
        nytest::TempFolder folder;
        const std::string target = folder.file("9.0.0.run");
        // A file already at the target shows that a failed download removes it rather than leaving
        // stale bytes behind.
        std::ofstream(target) << "earlier";
        Dialog_updateProgress dialog(m_binding.get(),
                                     QString::fromStdString(m_server->url("/pkg/missing.run")),
                                     QString::fromStdString(target));
        QCOMPARE(dialog.exec(), 1);
        // The unserved path ends as NYVERSION_ERR_REFUSED, yet exec still returns 1.
        QCOMPARE(dialog.downloadResult(), NyResult(NYVERSION_ERR_REFUSED));
        QVERIFY(folder.entries().empty());
    }

    // Stop, the close button and Escape end the dialog at once; the worker
    // stops the transfer at its next report and leaves nothing behind.
    void stoppingEndsTheTransfer_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("stop button") << 0;
        QTest::newRow("close button") << 1;
        QTest::newRow("escape") << 2;
    }
    void stoppingEndsTheTransfer()
    {
        QFETCH(int, how);
        m_server->serve("pkg/big.run", nytest::packageBytes(2000000));
        nytest::TempFolder folder;
        const QString path = QString::fromStdString(folder.file("big.run"));
        {
            Dialog_updateProgress dialog(
                m_binding.get(), QString::fromStdString(m_server->url("/trickle/pkg/big.run")),
                path);
            auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
            // Stops at the first nonzero progress value, so that the transfer is under way when
            // the dialog ends.
            connect(bar, &QProgressBar::valueChanged, &dialog, [&](int value) {
                if (value == 0) {
                    return;
                }
                // 0 clicks the stop button, 1 closes the dialog, 2 presses Escape.
                if (how == 0) {
                    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton")),
                                      Qt::LeftButton);
                } else if (how == 1) {
                    dialog.close();
                } else {
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                }
            });
            // Every way of stopping ends exec with 0.
            QCOMPARE(dialog.exec(), 0);
        }
        // Checked after the closing brace has destroyed the dialog, so the folder must be empty
        // once the dialog is gone.
        QVERIFY(folder.entries().empty());
    }

    // Nothing is cut off in any language; NY_SCREENSHOT_DIR keeps a picture
    // of each dialog.
    void everyTextFitsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << "english";
        QTest::newRow("simplified") << "chinese";
        QTest::newRow("traditional") << "chinese-trad";
    }
    void everyTextFitsInEveryLanguage()
    {
        QFETCH(QString, language);
        // The translations are installed before any dialog is built, so each dialog's texts come
        // out in this row's language.
        Translations translations;
        QVERIFY(translations.install(language));
        NyVersionInfo entry = offer("9.0.0", "Faster scans\nFewer jams");
        Dialog_Feedback feedback(m_binding.get());
        Dialog_upgrade upgrade(m_binding.get(), &entry);
        nytest::TempFolder folder;
        Dialog_updateProgress progress(m_binding.get(),
                                       QString::fromStdString(m_server->url("/slow/pkg/none.run")),
                                       QString::fromStdString(folder.file("none.run")));
        const QList<QDialog*> dialogs = {&feedback, &upgrade, &progress};
        for (QDialog* dialog : dialogs) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY(!dialog->windowTitle().isEmpty());
            // Only visible labels and buttons are measured; each must be at least its minimum size
            // hint in both directions, and a failure names the dialog and the widget.
            for (QWidget* widget : dialog->findChildren<QWidget*>()) {
                if ((qobject_cast<QLabel*>(widget) != nullptr ||
                     qobject_cast<QPushButton*>(widget) != nullptr) &&
                    widget->isVisible()) {
                    QVERIFY2(widget->width() >= widget->minimumSizeHint().width() &&
                                 widget->height() >= widget->minimumSizeHint().height(),
                             qPrintable(dialog->objectName() + "/" + widget->objectName()));
                }
            }
            // When the variable is set, each dialog is saved as <dir>/<language>-<dialog object
            // name>.png, for example with chinese-trad as the language part.
            const char* screenshots = std::getenv("NY_SCREENSHOT_DIR");
            if (screenshots != nullptr) {
                dialog->grab().save(
                    QStringLiteral("%1/%2-%3.png")
                        .arg(QString::fromUtf8(screenshots), language, dialog->objectName()));
            }
            // Hidden again before the next dialog is shown, so that only one is on screen at a
            // time.
            dialog->hide();
        }
    }

private:
    // Both live for the whole run; the server gathers the posts of every case, which is why the
    // cases compare post counts rather than totals.
    std::unique_ptr<HttpsTestServer> m_server;
    std::unique_ptr<VersionDll> m_binding;
};

QTEST_MAIN(TestVersionDialogs)
#include "tst_version_dialogs.moc"
