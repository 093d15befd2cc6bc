/*
 * Settles this start's language and maps it to its resources. settleStartupLanguage reads the
 * stored choice, lets the command line override it and writes the result back. languageResources
 * turns the settled name into translation paths, a code page and a locale. applyProcessLanguage
 * and installTranslations then put them into effect, and the translators passed in must outlive
 * their installation.
 */
#include "app_language.h"

#include "cfg_value.h"

#include "langkit.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

const QString kLanguageOption = QStringLiteral("-language=");
const QString kEnglish = QStringLiteral("english");
const QString kTraditional = QStringLiteral("chinese-trad");
const QString kSimplified = QStringLiteral("chinese");

bool loadAndInstall(QTranslator& translator, const QString& resource)
{
    // English has no Qt translation, so its empty path counts as not installed without any attempt
    // to load it.
    if (resource.isEmpty() || !translator.load(resource)) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

} // namespace

QString settleLanguage(const QString& storedLanguage, const QStringList& arguments)
{
    QString language = storedLanguage;
    // The last matching argument wins. With "chinese" stored, "-language=english
    // -language=chinese-trad" gives chinese-trad.
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(kLanguageOption)) {
            language = arguments[i].mid(kLanguageOption.size());
        }
    }
    // The comparison is exact and case-sensitive, so "English" or any unknown value becomes
    // simplified Chinese.
    if (language != kEnglish && language != kTraditional) {
        language = kSimplified;
    }
    return language;
}

QString settleStartupLanguage(const QStringList& arguments)
{
    QString language = settleLanguage(getCfgValue("global", "language", kSimplified), arguments);
    // Written even when unchanged, which also replaces an unknown stored value with "chinese".
    saveCfgValue("global", "language", language);
    return language;
}

LanguageResources languageResources(const QString& language)
{
    if (language == kEnglish) {
        return {QString(), QStringLiteral(":translation/Scanner_zh_EN.qm"), LANG_CODE_PAGE_US_ASCII,
                QByteArrayLiteral("en")};
    }
    if (language == kTraditional) {
        return {QStringLiteral(":translation/qt_zh_TW.qm"),
                QStringLiteral(":translation/Scanner_zh_TW.qm"), LANG_CODE_PAGE_TRADITIONAL_CHINESE,
                QByteArrayLiteral("zh_TW")};
    }
    // Every language other than the two above takes the simplified Chinese resources.
    return {QStringLiteral(":translation/qt_zh_CN.qm"),
            QStringLiteral(":translation/Scanner_zh_CN.qm"), LANG_CODE_PAGE_SIMPLIFIED_CHINESE,
            QByteArrayLiteral("zh_CN")};
}

void applyProcessLanguage(const LanguageResources& resources)
{
    lang_set_code_page(resources.codePage);
    qputenv("LANGUAGE", resources.locale);
}

InstalledTranslations installTranslations(const LanguageResources& resources,
                                          QTranslator& qtTranslator, QTranslator& appTranslator)
{
    InstalledTranslations installed;
    installed.qt = loadAndInstall(qtTranslator, resources.qtTranslation);
    installed.app = loadAndInstall(appTranslator, resources.appTranslation);
    return installed;
}
