// The user-interface language of one program start: settled from the profile
// and the command line before the main window exists, with the translation
// files and the language pack's code page that belong to it.
#ifndef NY_APP_LANGUAGE_H
#define NY_APP_LANGUAGE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTranslator;

struct LanguageResources
{
    QString qtTranslation; // empty: no Qt translation for this language
    QString appTranslation;
    unsigned codePage = 0;
    QByteArray locale; // what LANGUAGE names for the process
};

// The stored language replaced by every later "-language=" argument (the
// program name, arguments[0], is skipped); anything but "english" and
// "chinese-trad" becomes "chinese".
QString settleLanguage(const QString& storedLanguage, const QStringList& arguments);

// Reads section "global", key "language", settles it and writes it back, so
// a command-line choice is remembered for the next start.
QString settleStartupLanguage(const QStringList& arguments);

LanguageResources languageResources(const QString& language);

// Gives the process the language pack's code page and LANGUAGE, so that the
// SANE backends loaded from now on speak the operator's language. Runs
// before any backend is loaded.
void applyProcessLanguage(const LanguageResources& resources);

struct InstalledTranslations
{
    bool qt = false;
    bool app = false;
};

// Loads the language's translations from the resources into the two
// translators and installs each one that loaded.
InstalledTranslations installTranslations(const LanguageResources& resources,
                                          QTranslator& qtTranslator, QTranslator& appTranslator);

#endif
