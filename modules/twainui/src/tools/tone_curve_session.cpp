/*
 * Moves tone-curve data between a ToneCurveBlock and the setPicClrTool dialog. load runs before
 * the tool is shown and store after it is accepted; in both, the gray flag picks either the grey
 * curve or the four colour curves.
 */
#include "tone_curve_session.h"

#include "setpicclrtool.h"

namespace nytwainui::tone_curve_session {

void load(setPicClrTool& tool, const ToneCurveBlock& block, bool gray)
{
    if (gray) {
        QList<QPoint> keys = tone_curve_block::grayKeysOf(block);
        if (!keys.isEmpty()) {
            tool.setGrayKeyTable(keys);
        }
    } else {
        QVector<QList<QPoint>> keys = tone_curve_block::colorKeysOf(block);
        if (tone_curve_block::allListsHoldKeys(keys)) {
            tool.setRGBKeyTable(keys);
        }
    }
    // Preset and channel are applied on every load, even when the keys were left out.
    tool.setRgbAndColorType(tone_curve_block::presetOf(block), tone_curve_block::channelOf(block));
}

void store(setPicClrTool& tool, ToneCurveBlock& block, bool gray)
{
    if (gray) {
        std::array<unsigned char, tone_curve_block::kTableSize> table{};
        tool.getGrayTable(table.data(), table.size());
        tone_curve_block::storeGrayCurve(block, tool.getGrayKeyTable(), table);
    } else {
        std::array<unsigned char, tone_curve_block::kColorTablesSize> tables{};
        tool.getRGBTable(tables.data(), tables.size());
        tone_curve_block::storeColorCurves(block, tool.getRGBKeyTable(), tables);
    }
    // Index 0 of the vector is the preset and index 1 the channel.
    const QVector<int> presetAndChannel = tool.getRgbAndColorType();
    tone_curve_block::storePresetAndChannel(block, presetAndChannel[0], presetAndChannel[1]);
}

} // namespace nytwainui::tone_curve_session
