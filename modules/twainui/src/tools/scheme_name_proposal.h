// A scheme name proposed from the first values a scheme stores, such as
// "Resolution(300) + Duplex(true)".
#ifndef NYTWAINUI_TOOLS_SCHEME_NAME_PROPOSAL_H
#define NYTWAINUI_TOOLS_SCHEME_NAME_PROPOSAL_H

#include "settings/option_info.h"

#include <QString>

#include <functional>

namespace gb {
class sane_config_schm;
}

namespace nytwainui {

// The option of a number; null when the device describes none.
using OptionLookup = std::function<const OptionInfo*(int number)>;

// The prefix, then up to three terms joined by " + ", one per stored value
// whose key names an option that the device describes.
QString getCurUiShemeName(gb::sane_config_schm* scheme, const QString& prefix,
                          const OptionLookup& lookup);

} // namespace nytwainui

#endif
