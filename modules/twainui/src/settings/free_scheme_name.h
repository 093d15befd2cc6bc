// The name that Add new proposes for a scheme: free, without blanks and short
// enough for the name-input box.
#ifndef NYTWAINUI_SETTINGS_FREE_SCHEME_NAME_H
#define NYTWAINUI_SETTINGS_FREE_SCHEME_NAME_H

#include <QString>
#include <QStringList>

namespace nytwainui {

// base with its blanks removed when that is free, else the first free
// "<stem>_<n>", counting on from the number that base already ends in
// ("A_2" gives "A_3", "A" gives "A_2"); the stem is cut so that the name
// keeps to maxLength characters.
QString freeSchemeName(const QString& base, const QStringList& taken, int maxLength);

} // namespace nytwainui

#endif
