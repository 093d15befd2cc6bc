// PelmorScan: settles the language, installs its translations, then runs the
// main window centred on the primary screen.
#include "app_language.h"
#include "mainwindow.h"
#include "window_geometry.h"

#include "langkit.h"

#include <QApplication>
#include <QScreen>
#include <QTranslator>

namespace {

// Qt has removed its own options from argv by now; the rest is UTF-8.
QStringList remainingArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromUtf8(argv[i]);
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    lang_initialize(nullptr);

    const QString language = settleStartupLanguage(remainingArguments(argc, argv));
    const LanguageResources resources = languageResources(language);
    QTranslator qtTranslator;
    QTranslator appTranslator;
    installTranslations(resources, qtTranslator, appTranslator);
    applyProcessLanguage(resources);

    MainWindow window(language, nullptr);
    window.move(centredWindowPosition(QGuiApplication::primaryScreen()->size(), window.size()));
    window.show();
    return application.exec();
}
