// Preloaded (LD_PRELOAD) into an installed PelmorScan by the installed-layout
// test. Once the main window shows, it does what an operator would to see
// that the installation is complete: reads the status bar, asks for the
// help manual and signs in with the installation's default password; the
// manual's first page it has the program's own image-file library draw. It
// writes what it saw, one "key: value" line each, to the file named by
// NY_PROBE_REPORT, adds the project libraries the process mapped and the
// program's PDF renderer, and ends the program. It knows the program only by
// its objects' names and its libraries' interface.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include "NyImgFmt.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr int kTickMs = 50;

QWidget* shownMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->inherits("QMainWindow")) {
            return widget;
        }
    }
    return nullptr;
}

QAbstractButton* buttonNamed(QWidget* parent, const char* name)
{
    return parent->findChild<QAbstractButton*>(QLatin1String(name));
}

} // namespace

class InstalledProgramProbe : public QObject
{
    Q_OBJECT
public:
    InstalledProgramProbe(const QString& reportPath, const QString& password)
        : m_report(reportPath), m_password(password)
    {
        m_report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        connect(&m_timer, &QTimer::timeout, this, &InstalledProgramProbe::tick);
        m_timer.start(kTickMs);
    }

public slots:
    void openUrl(const QUrl& url)
    {
        report("opened", url.toLocalFile());
        reportFirstPageDrawn(url.toLocalFile());
    }

private:
    void report(const char* key, const QString& value)
    {
        QTextStream(&m_report) << key << ": " << value << '\n';
        m_report.flush();
    }

    // Keeps running in the nested loops of the dialogs that the steps open;
    // the steps run from a timer of their own, since a timer does not fire
    // again while its own handler runs.
    void tick()
    {
        if (answerModal() || m_started) {
            return;
        }
        if (QWidget* window = shownMainWindow()) {
            m_started = true;
            QTimer::singleShot(0, this, [this, window] { runSteps(window); });
        }
    }

    void runSteps(QWidget* window)
    {
        reportStatusBar(window);
        trigger(window, "act_help");
        trigger(window, "act_signIn");
        const QAction* signOut = window->findChild<QAction*>(QStringLiteral("act_signOut"));
        report("signed in", signOut != nullptr && signOut->isEnabled() ? "yes" : "no");
        reportProjectLibraries();
        m_timer.stop();
        QCoreApplication::exit(0);
    }

    void trigger(QWidget* window, const char* name)
    {
        if (auto* action = window->findChild<QAction*>(QLatin1String(name))) {
            action->trigger();
        } else {
            report("missing action", QLatin1String(name));
        }
    }

    void reportStatusBar(QWidget* window)
    {
        for (QObject* child : window->findChildren<QWidget*>()) {
            if (!child->inherits("Widget_StatusBar")) {
                continue;
            }
            for (const QLabel* label : child->findChildren<QLabel*>()) {
                if (!label->text().isEmpty()) {
                    report("status", label->text());
                }
            }
        }
    }

    // Answers the administrator dialog with the password once (and cancels
    // it when it asks again) and closes every message box. The answers are
    // queued, so that the dialog's own loop runs them while this timer goes
    // on; a dialog already answered is left to close.
    bool answerModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return false;
        }
        if (modal == m_answered) {
            return true;
        }
        m_answered = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            report("message", box->text());
            QMetaObject::invokeMethod(box->buttons().value(0), "click", Qt::QueuedConnection);
        } else if (modal->inherits("Dialog_Admin") && !m_passwordTyped) {
            m_passwordTyped = true;
            modal->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(m_password);
            QMetaObject::invokeMethod(buttonNamed(modal, "btn_signIn"), "click",
                                      Qt::QueuedConnection);
        } else if (qobject_cast<QDialog*>(modal) != nullptr) {
            report("dialog closed", QLatin1String(modal->metaObject()->className()));
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        }
        return true;
    }

    // Through the library the program loaded, found as the program finds it.
    void reportFirstPageDrawn(const QString& document)
    {
        using Load =
            NyResult (*)(const NyChar*, NyUInt, NyImgFmtLoadInfo*, NyUInt, NyUInt, NyImage*);
        using Destroy = NyResult (*)(NyImage);
        const auto load = reinterpret_cast<Load>(dlsym(RTLD_DEFAULT, "NyImgFmt_LoadImage"));
        const auto destroy = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "NyBase_DestroyImage"));
        if (load == nullptr || destroy == nullptr) {
            report("first page", QStringLiteral("no image-file library"));
            return;
        }
        NyImage page = nullptr;
        const NyResult result =
            load(document.toUtf8().constData(), 0, nullptr, 0, NYBASE_IMGORIGIN_TOP, &page);
        destroy(page);
        report("first page", result == NYBASE_ERR_OK ? QStringLiteral("drawn")
                                                     : QStringLiteral("result %1").arg(result));
        reportChildPrograms();
    }

    // The programs this process started: its PDF renderer's zygote.
    void reportChildPrograms()
    {
        DIR* proc = opendir("/proc");
        while (dirent* entry = proc != nullptr ? readdir(proc) : nullptr) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QLatin1String(entry->d_name)));
            if (!stat.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QString line = QString::fromLocal8Bit(stat.readAll());
            const QStringList afterName = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (afterName.size() > 1 && afterName[1].toLongLong() == getpid()) {
                report("child",
                       QFile::symLinkTarget(
                           QStringLiteral("/proc/%1/exe").arg(QLatin1String(entry->d_name))));
            }
        }
        if (proc != nullptr) {
            closedir(proc);
        }
    }

    void reportProjectLibraries()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly | QIODevice::Text)) {
            report("maps", maps.errorString());
            return;
        }
        const QRegularExpression projectLibrary(
            QStringLiteral("(/\\S*/(libTav|liblangkit|libsane-tavsanesim)\\S*)$"));
        QSet<QString> seen;
        const QStringList lines = QString::fromLocal8Bit(maps.readAll()).split('\n');
        for (const QString& line : lines) {
            const QRegularExpressionMatch match = projectLibrary.match(line);
            if (match.hasMatch() && !seen.contains(match.captured(1))) {
                seen.insert(match.captured(1));
                report("library", match.captured(1));
            }
        }
    }

    QFile m_report;
    QString m_password;
    QTimer m_timer;
    QPointer<QWidget> m_answered;
    bool m_started = false;
    bool m_passwordTyped = false;
};

namespace {

void startProbe()
{
    const QString reportPath = qEnvironmentVariable("NY_PROBE_REPORT");
    if (!reportPath.isEmpty()) {
        auto* probe =
            new InstalledProgramProbe(reportPath, qEnvironmentVariable("NY_PROBE_PASSWORD"));
        probe->setParent(QCoreApplication::instance());
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)

#include "installed_program_probe.moc"
