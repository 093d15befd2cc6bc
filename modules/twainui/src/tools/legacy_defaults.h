// The legacy default store: section "default" of "default.ini" in the
// settings library's configuration directory. It holds the values that the
// first scheme item shows, the scan area and the tone-curve block. It is only
// read here.
#ifndef NYTWAINUI_TOOLS_LEGACY_DEFAULTS_H
#define NYTWAINUI_TOOLS_LEGACY_DEFAULTS_H

#include "scan_area.h"
#include "settings/option_info.h"
#include "tone_curve_block.h"

#include <QString>

#include <vector>

class QWidget;

namespace nytwainui {

// One option of the settings dialog with the controls that show it.
struct OptionControls
{
    OptionInfo info;
    std::vector<QWidget*> controls;
    // The text that a line edit shows: the option's value as last read.
    QString tableText;
};

struct LegacyDefaultsTarget
{
    ScanAreaMM* area = nullptr;
    ToneCurveBlock* toneCurve = nullptr;
    QWidget* toneCurveButton = nullptr;
};

// Sets the controls from the store while the first scheme item is current;
// their handlers stay connected, so every change reaches the device. Line
// edits always take their table text. Keys that are missing change nothing;
// the area and the tone curve are loaded without reaching the device.
void loadLegacyDefaults(const std::vector<OptionControls>& options, bool firstItemCurrent,
                        const LegacyDefaultsTarget& target);

// The block under key "curves" when it decodes to exactly 1312 bytes; the
// block is left alone otherwise.
bool readLegacyToneCurve(ToneCurveBlock& block);

// "default.ini" copied to "olddefault.ini" beside it; false when there is
// nothing to copy or the copy fails.
bool backupDefaultIni();

} // namespace nytwainui

#endif
