// The device's tone-curve block (1312 bytes, private option 0x885A): the
// chosen preset and channel, the x of up to four key points per curve and
// five 256-entry output tables. A key's y is not stored; it is the value of
// its own table at its x.
#ifndef NYTWAINUI_TOOLS_TONE_CURVE_BLOCK_H
#define NYTWAINUI_TOOLS_TONE_CURVE_BLOCK_H

#include "sane_ui_types.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QVector>

#include <array>

namespace nytwainui {

using ToneCurveBlock = std::array<unsigned char, GAMMA_TABLE_SIZE>;

namespace tone_curve_block {

constexpr int kTableSize = 256;
constexpr int kMaxKeys = 4;
constexpr int kGrayTableOffset = 32;
// RGB, red, green and blue tables one after another.
constexpr int kColorTablesOffset = 288;
constexpr int kColorTablesSize = 4 * kTableSize;

// Every byte 0 but the five tables, which hold the identity ramp.
ToneCurveBlock identity();

// The two indices of byte 1: preset (low nibble) and channel (high nibble).
int presetOf(const ToneCurveBlock& block);
int channelOf(const ToneCurveBlock& block);
// Bytes 1 to 3; byte 0 keeps its value.
void storePresetAndChannel(ToneCurveBlock& block, int preset, int channel);

QList<QPoint> grayKeysOf(const ToneCurveBlock& block);
// Four lists in the order RGB, red, green, blue.
QVector<QList<QPoint>> colorKeysOf(const ToneCurveBlock& block);
// True when every list holds a key, the condition for handing them over.
bool allListsHoldKeys(const QVector<QList<QPoint>>& lists);

// The first four keys and the 256-byte grey table.
void storeGrayCurve(ToneCurveBlock& block, const QList<QPoint>& keys,
                    const std::array<unsigned char, kTableSize>& table);
// Four key lists (RGB, red, green, blue) and their four tables.
void storeColorCurves(ToneCurveBlock& block, const QVector<QList<QPoint>>& keys,
                      const std::array<unsigned char, kColorTablesSize>& tables);

// The grey colour modes of the device's "mode" option take a grey curve.
bool isGrayColorMode(const QString& mode);

} // namespace tone_curve_block

} // namespace nytwainui

#endif
