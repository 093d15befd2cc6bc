/*
 * Reads and writes the tone-curve block as a flat byte array. Byte 1 packs preset and channel,
 * bytes 4 to 8 hold each curve's key count, and bytes 12 to 31 hold the key x values, four per
 * curve. From byte 32 come five 256-byte tables in the order grey, RGB, red, green, blue. Key
 * lists are rebuilt from the x bytes plus the tables, so keys and tables have to be stored
 * together.
 */
#include "tone_curve_block.h"

#include <algorithm>
#include <cstring>

namespace nytwainui::tone_curve_block {
namespace {

enum Curve
{
    GrayCurve = 0,
    RgbCurve = 1,
    RedCurve = 2,
    GreenCurve = 3,
    BlueCurve = 4,
    CurveCount = 5
};

constexpr int kCountOffset = 4;
constexpr int kKeyXOffset = 12;

size_t countOffset(Curve curve)
{
    return size_t{kCountOffset} + curve;
}

size_t keyXOffset(Curve curve, size_t key)
{
    return size_t{kKeyXOffset} + size_t{kMaxKeys} * curve + key;
}

size_t tableOffset(Curve curve, size_t input)
{
    return size_t{kGrayTableOffset} + size_t{kTableSize} * curve + input;
}

QList<QPoint> keysOf(const ToneCurveBlock& block, Curve curve)
{
    // For RGB (curve 1) the count is byte 5, key i's x is byte 16 + i, and its y is byte 288 + x.
    const int count = block[countOffset(curve)];
    QList<QPoint> keys;
    for (int i = 0; i < count; ++i) {
        const int x = block[keyXOffset(curve, static_cast<size_t>(i))];
        keys.append(QPoint(x, block[tableOffset(curve, static_cast<size_t>(x))]));
    }
    return keys;
}

void storeKeys(ToneCurveBlock& block, Curve curve, const QList<QPoint>& keys)
{
    // Keys past the fourth are dropped and only x is stored; on reading, a key's y is whatever its
    // table holds at that x.
    const int count = std::min(static_cast<int>(keys.size()), kMaxKeys);
    block[countOffset(curve)] = static_cast<unsigned char>(count);
    for (int i = 0; i < count; ++i) {
        block[keyXOffset(curve, static_cast<size_t>(i))] = static_cast<unsigned char>(keys[i].x());
    }
}

} // namespace

ToneCurveBlock identity()
{
    // Each table entry i holds i, so every curve maps each input to itself.
    ToneCurveBlock block{};
    for (int curve = 0; curve < CurveCount; ++curve) {
        for (int i = 0; i < kTableSize; ++i) {
            block[tableOffset(static_cast<Curve>(curve), static_cast<size_t>(i))] =
                static_cast<unsigned char>(i);
        }
    }
    return block;
}

int presetOf(const ToneCurveBlock& block)
{
    return block[1] & 0x0F;
}

int channelOf(const ToneCurveBlock& block)
{
    return block[1] >> 4;
}

void storePresetAndChannel(ToneCurveBlock& block, int preset, int channel)
{
    // Each index keeps its low four bits: preset 3 with channel 2 packs to 0x23.
    block[1] = static_cast<unsigned char>((preset & 0x0F) | ((channel & 0x0F) << 4));
    block[2] = 0;
    block[3] = 0;
}

QList<QPoint> grayKeysOf(const ToneCurveBlock& block)
{
    return keysOf(block, GrayCurve);
}

QVector<QList<QPoint>> colorKeysOf(const ToneCurveBlock& block)
{
    return {keysOf(block, RgbCurve), keysOf(block, RedCurve), keysOf(block, GreenCurve),
            keysOf(block, BlueCurve)};
}

bool allListsHoldKeys(const QVector<QList<QPoint>>& lists)
{
    return std::none_of(lists.begin(), lists.end(),
                        [](const QList<QPoint>& keys) { return keys.isEmpty(); });
}

void storeGrayCurve(ToneCurveBlock& block, const QList<QPoint>& keys,
                    const std::array<unsigned char, kTableSize>& table)
{
    storeKeys(block, GrayCurve, keys);
    std::memcpy(block.data() + kGrayTableOffset, table.data(), table.size());
}

void storeColorCurves(ToneCurveBlock& block, const QVector<QList<QPoint>>& keys,
                      const std::array<unsigned char, kColorTablesSize>& tables)
{
    const Curve curves[] = {RgbCurve, RedCurve, GreenCurve, BlueCurve};
    // With fewer than four lists the missing curves keep their old keys, but all four tables are
    // still copied.
    for (int c = 0; c < 4 && c < keys.size(); ++c) {
        storeKeys(block, curves[c], keys[c]);
    }
    std::memcpy(block.data() + kColorTablesOffset, tables.data(), tables.size());
}

bool isGrayColorMode(const QString& mode)
{
    // Compared as UTF-8 bytes against the device's mode texts; any other text counts as colour.
    const QByteArray utf8 = mode.toUtf8();
    return utf8 == "256级灰度" || utf8 == "黑白" || utf8 == "灰度+黑白";
}

} // namespace nytwainui::tone_curve_block
