// Which compiled translations the library installs for a code page.
#ifndef NYTWAINUI_MANAGER_TRANSLATION_CHOICE_H
#define NYTWAINUI_MANAGER_TRANSLATION_CHOICE_H

#include <QString>

namespace nytwainui {

struct TranslationChoice
{
    QString library; // the library's own texts
    QString qt;      // Qt's texts; empty when none is installed
};

TranslationChoice translationForCodePage(unsigned codePage);

} // namespace nytwainui

#endif
