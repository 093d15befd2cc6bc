/*
 * Sets up and tears down the real main window and its probe for tests, and installs translations.
 * It also offers helpers that count the message boxes an answerer saw, fake free-space readers
 * that record the path they were asked about, and a reader that gathers the diagnostic logs.
 * openWindow() is createWindow() followed by showWindow().
 */
#include "main_window_fixture.h"

#include "app_language.h"
#include "modal_answerer.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <algorithm>

bool Translations::install(const QString& language)
{
    // Fresh translators on each call; resetting the pointers destroys those installed before. Only
    // the program's own load result is returned.
    m_qt = std::make_unique<QTranslator>();
    m_app = std::make_unique<QTranslator>();
    return installTranslations(languageResources(language), *m_qt, *m_app).app;
}

void MainWindowFixture::createWindow()
{
    // Closing first lets a repeated call replace any earlier window and probe.
    closeWindow();
    m_window = std::make_unique<MainWindow>(QStringLiteral("english"));
    m_probe = std::make_unique<MainWindowProbe>(*m_window);
}

bool MainWindowFixture::showWindow()
{
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get());
}

bool MainWindowFixture::openWindow()
{
    createWindow();
    return showWindow();
}

void MainWindowFixture::closeWindow()
{
    // The probe holds a reference to the window, so it goes first.
    m_probe.reset();
    if (m_window != nullptr) {
        m_window->hide();
    }
    m_window.reset();
}

int boxesWithText(const ModalAnswerer& answerer, const QString& text)
{
    const QList<ModalAnswerer::SeenBox>& boxes = answerer.seenBoxes();
    return static_cast<int>(
        std::count_if(boxes.begin(), boxes.end(),
                      [&](const ModalAnswerer::SeenBox& box) { return box.text == text; }));
}

QString& spaceAskedFor()
{
    // One static path shared by both readers; it keeps the last path asked about until it is
    // overwritten.
    static QString path;
    return path;
}

qint64 nearlyFullVolume(const QString& path)
{
    spaceAskedFor() = path;
    // 2^30 - 1 bytes, one byte under 1 GiB; roomyVolume returns exactly 2^30.
    return Q_INT64_C(1073741823);
}

qint64 roomyVolume(const QString& path)
{
    spaceAskedFor() = path;
    return Q_INT64_C(1073741824);
}

QByteArray diagnosticLog()
{
    char folder[1024] = {};
    if (NyBase_GetLogFilePath(folder, sizeof(folder)) != NYBASE_ERR_OK) {
        return {};
    }
    QByteArray logs;
    // Joins every readable file under the log folder, subfolders included; files that do not open
    // are skipped.
    QDirIterator files(QString::fromUtf8(folder), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile log(files.next());
        if (log.open(QIODevice::ReadOnly)) {
            logs += log.readAll();
        }
    }
    return logs;
}
