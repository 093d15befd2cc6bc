// Packing and unpacking of the device's 1312-byte tone-curve block.
#include "tools/tone_curve_block.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace nytwainui;

namespace {

using namespace tone_curve_block;

// Ramp of i + offset, wrapped mod 256 by the unsigned char cast. For example, an offset of -5
// gives 251 at i = 0 and 5 at i = 10.
std::array<unsigned char, kTableSize> rampPlus(int offset)
{
    std::array<unsigned char, kTableSize> table{};
    for (int i = 0; i < kTableSize; ++i)
        table[static_cast<size_t>(i)] = static_cast<unsigned char>(i + offset);
    return table;
}

// Each 256-byte stretch reads 255 - x at position x, since i % 256 restarts at every table, so
// every colour table descends.
std::array<unsigned char, kColorTablesSize> colorTables()
{
    std::array<unsigned char, kColorTablesSize> tables{};
    for (int i = 0; i < kColorTablesSize; ++i)
        tables[static_cast<size_t>(i)] = static_cast<unsigned char>(255 - i % 256);
    return tables;
}

// The offsets a write reached, as merged closed ranges. The write runs on
// two blocks of different filler bytes, so every byte it writes differs
// from the filler of at least one of them.
template <typename Write> std::string writtenRanges(Write write)
{
    ToneCurveBlock a{};
    ToneCurveBlock b{};
    a.fill(0xEE);
    b.fill(0x11);
    write(a);
    write(b);
    std::string text;
    int start = -1;
    // The loop runs one step past the end so that a range reaching the last byte still gets
    // closed. For example, a run over bytes 288 to 1311 prints "288-1311".
    for (int i = 0; i <= GAMMA_TABLE_SIZE; ++i) {
        const size_t at = static_cast<size_t>(i);
        const bool written = i < GAMMA_TABLE_SIZE && (a[at] != 0xEE || b[at] != 0x11);
        if (written && start < 0)
            start = i;
        if (!written && start >= 0) {
            text += (text.empty() ? "" : ",") + std::to_string(start) + "-" + std::to_string(i - 1);
            start = -1;
        }
    }
    return text;
}

// One packing case: the key list, the preset and channel stored, the expected byte 1, and the
// expected written ranges.
struct PackCase
{
    const char* name;
    bool gray;
    QList<QPoint> keys; // used for the grey curve or for every colour curve
    int preset;
    int channel;
    unsigned char byte1;
    std::string changed;
};

TEST(ToneCurveBlock, WritesOnlyTheBytesOfItsMode)
{
    const QList<QPoint> four = {QPoint(0, 0), QPoint(255, 255), QPoint(60, 1), QPoint(200, 2)};
    const QList<QPoint> five = four + QList<QPoint>{QPoint(100, 3)};
    // The grey rows write bytes 1-4, one byte per key from 12, and the table at 32-287. Keys are
    // capped at four, so five keys write 12-15 just as four do. The colour rows write 1-3, 5-8,
    // four key slots per curve from 16, and four tables at 288-1311. Byte 1 fits channel × 16 +
    // preset, so channel 3 with preset 1 gives 0x31.
    const PackCase cases[] = {
        {"grey, four keys, brighter", true, four, 4, 1, 0x14, "1-4,12-15,32-287"},
        {"grey, two keys, custom",
         true,
         {QPoint(0, 0), QPoint(255, 255)},
         0,
         1,
         0x10,
         "1-4,12-13,32-287"},
        {"grey, five keys keep four", true, five, 0, 1, 0x10, "1-4,12-15,32-287"},
        {"colour, colour negative on RGB", false, four, 2, 0, 0x02, "1-3,5-8,16-31,288-1311"},
        {"colour, custom on green", false, four, 0, 4, 0x40, "1-3,5-8,16-31,288-1311"},
        {"colour, two keys, negative on blue",
         false,
         {QPoint(0, 255), QPoint(255, 0)},
         1,
         3,
         0x31,
         "1-3,5-8,16-17,20-21,24-25,28-29,288-1311"},
    };
    for (const PackCase& c : cases) {
        const auto write = [&c](ToneCurveBlock& block) {
            if (c.gray)
                storeGrayCurve(block, c.keys, rampPlus(3));
            else
                storeColorCurves(block, {c.keys, c.keys, c.keys, c.keys}, colorTables());
            storePresetAndChannel(block, c.preset, c.channel);
        };
        EXPECT_EQ(writtenRanges(write), c.changed) << c.name;

        // A second pass on a single filled block checks the values written, not just their
        // positions; byte 0 must keep its filler.
        ToneCurveBlock block{};
        block.fill(0xEE);
        write(block);
        EXPECT_EQ(block[0], 0xEE) << c.name;
        EXPECT_EQ(block[1], c.byte1) << c.name;
        EXPECT_EQ(block[2], 0) << c.name;
        EXPECT_EQ(block[3], 0) << c.name;
        EXPECT_EQ(presetOf(block), c.preset) << c.name;
        EXPECT_EQ(channelOf(block), c.channel) << c.name;
    }
}

TEST(ToneCurveBlock, KeysComeBackWithTheYOfTheirTable)
{
    // Only each key's x is packed, and its y comes back from the table at that x. For example,
    // rampPlus(-5) at 240 gives 235, and the descending colour table gives 250 for the red key at
    // 5.
    ToneCurveBlock block = identity();
    const QList<QPoint> gray = {QPoint(10, 0), QPoint(240, 0), QPoint(128, 0)};
    storeGrayCurve(block, gray, rampPlus(-5));
    EXPECT_EQ(grayKeysOf(block),
              (QList<QPoint>{QPoint(10, 5), QPoint(240, 235), QPoint(128, 123)}));

    const QList<QPoint> rgb = {QPoint(0, 0), QPoint(255, 255)};
    const QList<QPoint> red = {QPoint(5, 0), QPoint(250, 0), QPoint(20, 0)};
    // The empty fourth list stays empty after reading, which is why allListsHoldKeys is false.
    storeColorCurves(block, {rgb, red, rgb, {}}, colorTables());
    const QVector<QList<QPoint>> colour = colorKeysOf(block);
    ASSERT_EQ(colour.size(), 4);
    EXPECT_EQ(colour[0], (QList<QPoint>{QPoint(0, 255), QPoint(255, 0)}));
    EXPECT_EQ(colour[1], (QList<QPoint>{QPoint(5, 250), QPoint(250, 5), QPoint(20, 235)}));
    EXPECT_TRUE(colour[3].isEmpty());
    EXPECT_FALSE(allListsHoldKeys(colour));
    // The grey curve stays as it was.
    EXPECT_EQ(grayKeysOf(block).size(), 3);
}

TEST(ToneCurveBlock, IdentityBlockHoldsRampsAndNoKeys)
{
    // The identity block holds five ramps in a row from kGrayTableOffset. Every byte before that
    // offset is zero, so all key counts are zero.
    const ToneCurveBlock block = identity();
    for (int table = 0; table < 5; ++table)
        for (int i = 0; i < kTableSize; ++i)
            ASSERT_EQ(block[static_cast<size_t>(kGrayTableOffset + table * kTableSize + i)], i);
    for (int i = 0; i < kGrayTableOffset; ++i)
        EXPECT_EQ(block[static_cast<size_t>(i)], 0) << i;
    EXPECT_TRUE(grayKeysOf(block).isEmpty());
    for (const QList<QPoint>& keys : colorKeysOf(block))
        EXPECT_TRUE(keys.isEmpty());
}

TEST(ToneCurveBlock, CountsBeyondFourReadTheFollowingBytesInsideTheBlock)
{
    ToneCurveBlock block = identity();
    // Byte 8 holds the blue count. A count of 255 is read as it stands, not capped at four, and
    // the extra keys come from later bytes still inside the block.
    block[8] = 255; // blue count
    const QList<QPoint> blue = colorKeysOf(block)[3];
    EXPECT_EQ(blue.size(), 255);
}

TEST(ToneCurveBlock, GreyColourModes)
{
    struct Row
    {
        const char* mode;
        bool gray;
    };
    // Matching is exact: a trailing space or an empty mode is not grey.
    const Row rows[] = {{"256级灰度", true}, {"黑白", true},        {"灰度+黑白", true},
                        {"24位彩色", false}, {"256级灰度 ", false}, {"", false}};
    for (const Row& row : rows)
        EXPECT_EQ(isGrayColorMode(QString::fromUtf8(row.mode)), row.gray) << row.mode;
}

} // namespace
