// The set-up that the program's window and dialog tests share: Qt's and the
// program's texts of a language, and the real main window shown on the
// offscreen screen with its probe.
#ifndef NY_TEST_MAIN_WINDOW_FIXTURE_H
#define NY_TEST_MAIN_WINDOW_FIXTURE_H

#include "main_window_probe.h"
#include "modal_answerer.h"

#include <QString>
#include <QTranslator>

#include <memory>

// The translations stay installed while the object lives.
class Translations
{
public:
    // Replaces what this object installed by the language's translations;
    // false when the program's own do not load.
    bool install(const QString& language = QStringLiteral("english"));

private:
    std::unique_ptr<QTranslator> m_qt;
    std::unique_ptr<QTranslator> m_app;
};

// The window starts in English on the devices the test environment offers.
// A test class takes the fixture as its second base.
class MainWindowFixture
{
public:
    MainWindowFixture() = default;
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;
    ~MainWindowFixture() { closeWindow(); }

    // Builds the window and its probe without showing them.
    void createWindow();
    // Shows the window; false when it is not exposed.
    bool showWindow();
    // createWindow() and showWindow().
    bool openWindow();
    // Drops the probe, then hides and destroys the window, if there is one.
    void closeWindow();

    MainWindow* window() const { return m_window.get(); }
    MainWindowProbe* probe() const { return m_probe.get(); }

private:
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MainWindowProbe> m_probe;
};

// A test's own English window, shown, with its probe. The answerer says No
// to every box unless the test chooses otherwise; it is made before the
// window and outlives it, so that no box of the window goes unanswered.
// A test takes the parts by name: auto& [answerer, window, probe] = shown;
struct ShownWindow
{
    ModalAnswerer answerer{QMessageBox::No};
    MainWindow window{QStringLiteral("english")};
    MainWindowProbe probe{window};

    ShownWindow() { window.show(); }
};

// The question that ends every scan run of the window.
inline const QString kContinueQuestion =
    QStringLiteral("This scan is complete. Do you want to continue scanning?");

// The question that ends a run whose pages did not all reach their
// destination.
inline const QString kMissedQuestion = QStringLiteral(
    "The scan has ended, but not every page reached its destination. Do you want to continue "
    "scanning?");

// The question before a scan on a volume with less than 1 GiB free.
inline const QString kLowDiskQuestion =
    QStringLiteral("Detected that there is less than 1GB of disk space. Do you want to continue?");

// Free-space readers of a volume just under and just at 1 GiB free, for
// MainWindowProbe::freeBytesWith(); both note the path asked about.
qint64 nearlyFullVolume(const QString& path);
qint64 roomyVolume(const QString& path);
QString& spaceAskedFor();

// Everything the diagnostic log holds so far.
QByteArray diagnosticLog();

// How many of the boxes the answerer saw said exactly this.
int boxesWithText(const ModalAnswerer& answerer, const QString& text);

#endif
