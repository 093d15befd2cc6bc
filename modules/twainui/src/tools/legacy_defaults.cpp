/*
 * Loads the legacy "default" section into the settings dialog's controls, the scan area and the
 * tone-curve block, and backs up the store's file. Each option's controls are filtered by widget
 * kind, and a value found under the option's name is set on the controls of the matching kind. A
 * second pass, run only for the first scheme item, fills the area from its four side keys and the
 * curve from base64.
 */
#include "legacy_defaults.h"
#include "atomic_file.h"
#include "option_names.h"

#include "scheme/config_dir.h"
#include "scheme/default_store.h"

#include "NyBase.h"
#include "langkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include <string>
#include <vector>

namespace nytwainui {

namespace {

constexpr char kSection[] = "default";
constexpr char kCurvesKey[] = "curves";

// Maps an area option to its store key and to the index of its side in the area array.
struct AreaKey
{
    const char* option;
    const char* key;
    size_t side;
};

constexpr AreaKey kAreaKeys[] = {
    {optname::kAreaLeft, "cutLeftvalue", 0},
    {optname::kAreaTop, "cutTopValue", 1},
    {optname::kAreaRight, "cutRightvalue", 2},
    {optname::kAreaBottom, "cutBottomvalue", 3},
};

// Keeps only the controls that qobject_cast to the asked kind, in their original order.
template <typename Control> std::vector<Control*> controlsOfKind(const OptionControls& option)
{
    std::vector<Control*> found;
    for (QWidget* widget : option.controls) {
        if (auto* control = qobject_cast<Control*>(widget)) {
            found.push_back(control);
        }
    }
    return found;
}

template <typename Control> Control* firstOfKind(const OptionControls& option)
{
    const std::vector<Control*> found = controlsOfKind<Control>(option);
    return found.empty() ? nullptr : found.front();
}

void loadControls(const OptionControls& option, bool fromStore, const LegacyDefaultsTarget& target)
{
    const char* name = option.info.name.c_str();
    // A key is read only when both the store is wanted and the key exists, so absent keys leave
    // controls as they are.
    const bool stored = fromStore && searchKeyName(kSection, name);
    switch (option.info.type) {
    case SANE_TYPE_BOOL:
        if (stored) {
            const bool on = getDefaultCfgValue(kSection, name, false);
            // Only the first checkbox is set.
            if (auto* box = firstOfKind<QCheckBox>(option)) {
                box->setChecked(on);
            }
            // The custom-gamma switch also enables or disables the tone-curve button to match.
            if (option.info.name == optname::kCustomGamma && target.toneCurveButton != nullptr) {
                target.toneCurveButton->setEnabled(on);
            }
        }
        break;
    case SANE_TYPE_INT:
        if (stored) {
            const int value = getDefaultCfgValue(kSection, name, 0);
            // Every slider and spin box of the option gets the value.
            for (auto* slider : controlsOfKind<QSlider>(option)) {
                slider->setValue(value);
            }
            for (auto* spin : controlsOfKind<QSpinBox>(option)) {
                spin->setValue(value);
            }
        }
        break;
    case SANE_TYPE_FIXED:
        if (stored) {
            const float value = getDefaultCfgValue(kSection, name, QString()).toFloat();
            if (auto* slider = firstOfKind<QSlider>(option)) {
                // Sliders for fixed values count hundredths, truncated: 1.25 gives 125 and 0.999
                // gives 99.
                slider->setValue(static_cast<int>(value * 100));
            }
            if (auto* spin = firstOfKind<QDoubleSpinBox>(option)) {
                spin->setValue(value);
            }
        }
        break;
    case SANE_TYPE_STRING:
        if (stored) {
            // Stored in the backend's language, shown in the operator's.
            const QString text = QString::fromUtf8(from_default_language(
                getDefaultCfgValue(kSection, name, QString()).toUtf8().constData(), nullptr));
            for (auto* combo : controlsOfKind<QComboBox>(option)) {
                combo->setCurrentText(text);
            }
        }
        // Line edits take their table text whether or not the store holds the key.
        for (auto* edit : controlsOfKind<QLineEdit>(option)) {
            edit->setText(option.tableText);
        }
        break;
    default:
        break;
    }
}

void loadAreaAndCurve(const OptionControls& option, const LegacyDefaultsTarget& target)
{
    for (const AreaKey& side : kAreaKeys) {
        if (option.info.name == side.option && target.area != nullptr &&
            searchKeyName(kSection, side.key)) {
            (*target.area)[side.side] =
                getDefaultCfgValue(kSection, side.key, QString()).toDouble();
        }
    }
    if (option.info.name == optname::kCustomGamma && target.toneCurve != nullptr &&
        searchKeyName(kSection, kCurvesKey)) {
        readLegacyToneCurve(*target.toneCurve);
    }
}

} // namespace

void loadLegacyDefaults(const std::vector<OptionControls>& options, bool firstItemCurrent,
                        const LegacyDefaultsTarget& target)
{
    for (const OptionControls& option : options) {
        if (!option.controls.empty()) {
            loadControls(option, firstItemCurrent, target);
        }
    }
    if (!firstItemCurrent) {
        return;
    }
    // The area and curve pass runs only after every option's controls are set, and only for the
    // first scheme item.
    for (const OptionControls& option : options) {
        if (!option.controls.empty()) {
            loadAreaAndCurve(option, target);
        }
    }
}

bool readLegacyToneCurve(ToneCurveBlock& block)
{
    const std::string text = getDefaultCfgValue(kSection, kCurvesKey, QString()).toStdString();
    if (text.empty()) {
        return false;
    }
    // The first decode passes no output buffer, only to learn the decoded size, which must equal
    // the block's.
    const auto length = static_cast<NyUInt>(text.size());
    NyUInt size = 0;
    if (NyBase_Base64Decode(text.c_str(), length, nullptr, &size) != NYBASE_ERR_OK ||
        size != block.size()) {
        return false;
    }
    // Decoding into a temporary leaves the caller's block untouched if the second pass fails.
    ToneCurveBlock decoded{};
    if (NyBase_Base64Decode(text.c_str(), length, decoded.data(), &size) != NYBASE_ERR_OK ||
        size != block.size()) {
        return false;
    }
    block = decoded;
    return true;
}

bool backupDefaultIni()
{
    const std::string dir = configDirectory();
    if (dir.empty()) {
        return false;
    }
    const nybase::FileText source = nybase::readWholeFile((dir + "default.ini").c_str());
    // True only when the file was read in full and the replacement returned 0.
    return source.status == nybase::ReadStatus::Read &&
           nybase::replaceFile((dir + "olddefault.ini").c_str(), source.text,
                               nybase::kUmaskedMode) == 0;
}

} // namespace nytwainui
