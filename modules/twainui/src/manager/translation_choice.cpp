/*
 * Maps the current code page to resource paths: traditional and simplified Chinese get both a
 * library and a Qt translation file, while every other page gets only the library's default file.
 */
#include "translation_choice.h"

#include "langkit.h"

namespace nytwainui {

TranslationChoice translationForCodePage(unsigned codePage)
{
    switch (codePage) {
    case LANG_CODE_PAGE_TRADITIONAL_CHINESE:
        return {QStringLiteral(":translation/TwainUI_zh_TW.qm"),
                QStringLiteral(":translation/qt_zh_TW.qm")};
    case LANG_CODE_PAGE_SIMPLIFIED_CHINESE:
        return {QStringLiteral(":translation/TwainUI_zh_CN.qm"),
                QStringLiteral(":translation/qt_zh_CN.qm")};
    default:
        return {QStringLiteral(":translation/TwainUI_zh_EN.qm"), QString()};
    }
}

} // namespace nytwainui
