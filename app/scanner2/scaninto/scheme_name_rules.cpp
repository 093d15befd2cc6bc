/*
 * Decides whether a scheme name can be used. The default scheme's name is collected in every
 * shipped translation by loading each language's application translation into a throwaway
 * translator. Those names, the untranslated source text, the running translation and the program's
 * own sections form the reserved set. schemeNameProblem checks a candidate in a fixed order, so a
 * name that is both listed and reserved reports AlreadyExists.
 */
#include "scheme_name_rules.h"

#include "app_language.h"

#include <QCoreApplication>
#include <QTranslator>

#include <algorithm>

namespace {

const char kContext[] = "Dialog_AquireInto";
const char kDefaultSchemeSource[] = "default scheme";

// A language whose file does not load, or which leaves the text untranslated so that translate
// returns an empty string, adds nothing here. The source text is added by the caller.
QStringList translatedDefaultSchemeNames()
{
    QStringList names;
    for (const char* language : {"english", "chinese", "chinese-trad"}) {
        QTranslator translator;
        if (translator.load(languageResources(QString::fromLatin1(language)).appTranslation)) {
            const QString name = translator.translate(kContext, kDefaultSchemeSource);
            if (!name.isEmpty()) {
                names.append(name);
            }
        }
    }
    return names;
}

// A comma would split the joined list, a bracket would open or close a section header, and a line
// break would split the entry across lines.
bool breaksTheStore(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('[') || c == QLatin1Char(']') ||
           c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

QStringList defaultSchemeNames()
{
    // The translated names are built once per process. The running-language name is looked up on
    // every call, so a translator installed later is still seen.
    static const QStringList translated = translatedDefaultSchemeNames();
    QStringList names = translated;
    names.append(QString::fromLatin1(kDefaultSchemeSource));
    names.append(runningDefaultSchemeName());
    // The running name usually repeats a translated name or the source text, so duplicates are
    // dropped.
    names.removeDuplicates();
    return names;
}

QString runningDefaultSchemeName()
{
    return QCoreApplication::translate(kContext, kDefaultSchemeSource);
}

bool isDefaultSchemeName(const QString& name)
{
    return defaultSchemeNames().contains(name);
}

const QStringList& ownedSectionNames()
{
    static const QStringList names = {
        QStringLiteral("global"),     QStringLiteral("login"),     QStringLiteral("aquire"),
        QStringLiteral("save"),       QStringLiteral("saveParam"), QStringLiteral("info"),
        QStringLiteral("insertScan"), QStringLiteral("saveAs"),    QStringLiteral("export"),
        QStringLiteral("adjust"),     QStringLiteral("autoCrop"),  QStringLiteral("mqtt"),
    };
    return names;
}

bool isReservedSchemeName(const QString& name)
{
    return ownedSectionNames().contains(name) || isDefaultSchemeName(name);
}

SchemeNameProblem schemeNameProblem(const QString& name, const QStringList& entries,
                                    const QString& cfgNameListAfter)
{
    if (entries.contains(name)) {
        return SchemeNameProblem::AlreadyExists;
    }
    if (isReservedSchemeName(name)) {
        return SchemeNameProblem::Reserved;
    }
    if (std::any_of(name.begin(), name.end(), breaksTheStore)) {
        return SchemeNameProblem::ForbiddenCharacter;
    }
    // The limit counts UTF-8 bytes, not characters: 100 Chinese characters take 300 bytes. It
    // applies to the whole list after the change, so a 500-byte list grown by a comma and an
    // 11-byte name reaches 512 bytes and fails.
    if (cfgNameListAfter.toUtf8().size() > kCfgNameListMaxBytes) {
        return SchemeNameProblem::ListTooLong;
    }
    return SchemeNameProblem::None;
}
