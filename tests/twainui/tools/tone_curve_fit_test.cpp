// The curve fit through key points and the solver behind it.
#include "tools/tone_curve_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nytwainui;

namespace {

// One probe: a table index and the output the fitted table must hold there.
struct Probe
{
    int x;
    int expected;
};

struct FitCase
{
    const char* name;
    QList<QPoint> keys;
    std::vector<Probe> probes;
};

const std::vector<FitCase>& fitCases()
{
    // The first two keys are the ends, and outside them the table stays flat at the end's y, so
    // "flat outside" reads 30 at 0 and 220 at 255. Fitted values are clamped to 0..255. Two added
    // keys at x 100 make the system singular; every index from the first end's x to the second
    // end's x then reads 0, while outside those ends the end y values remain. No keys at all give
    // zeros.
    static const std::vector<FitCase> cases = {
        {"identity line",
         {QPoint(0, 0), QPoint(255, 255)},
         {{0, 0}, {1, 1}, {128, 128}, {255, 255}}},
        {"negative", {QPoint(0, 255), QPoint(255, 0)}, {{0, 255}, {100, 155}, {255, 0}}},
        {"parabola through three keys",
         {QPoint(0, 0), QPoint(255, 255), QPoint(103, 125)},
         {{64, 81}, {103, 125}, {128, 150}, {192, 208}, {255, 255}}},
        {"darker preset",
         {QPoint(0, 0), QPoint(255, 255), QPoint(130, 101)},
         {{64, 42}, {128, 98}, {192, 170}}},
        {"flat outside the ends",
         {QPoint(20, 30), QPoint(200, 220)},
         {{0, 30}, {20, 30}, {21, 31}, {200, 220}, {255, 220}}},
        {"colour negative red",
         {QPoint(33, 255), QPoint(185, 0), QPoint(119, 127)},
         {{0, 255}, {33, 255}, {64, 213}, {128, 111}, {185, 0}, {255, 0}}},
        {"colour negative green",
         {QPoint(28, 255), QPoint(132, 0), QPoint(77, 127)},
         {{64, 159}, {132, 0}, {200, 0}}},
        {"colour negative blue",
         {QPoint(25, 255), QPoint(108, 0), QPoint(60, 127)},
         {{64, 114}, {108, 0}}},
        {"cubic overshoot is clamped",
         {QPoint(0, 0), QPoint(255, 255), QPoint(60, 250), QPoint(200, 5)},
         {{0, 0}, {60, 250}, {200, 5}}},
        {"singular system gives zero between the ends",
         {QPoint(0, 0), QPoint(255, 255), QPoint(100, 50), QPoint(100, 60)},
         {{0, 0}, {1, 0}, {100, 0}, {254, 0}, {255, 0}}},
        {"singular system keeps the ends outside",
         {QPoint(10, 40), QPoint(250, 200), QPoint(100, 50), QPoint(100, 60)},
         {{0, 40}, {9, 40}, {10, 0}, {250, 0}, {251, 200}}},
        {"no keys", {}, {{0, 0}, {255, 0}}},
    };
    return cases;
}

TEST(ToneCurveFit, TableOfKeyListsGivesTheExpectedOutputs)
{
    for (const FitCase& c : fitCases()) {
        const ToneCurveTable table = fitToneCurve(c.keys);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(table[static_cast<size_t>(probe.x)], probe.expected)
                << c.name << " at x = " << probe.x;
        // Beyond the probes, every entry of every table must lie in 0..255.
        for (int v : table)
            ASSERT_TRUE(v >= 0 && v <= 255) << c.name;
    }
}

TEST(ToneCurveFit, FittableKeyLists)
{
    struct Row
    {
        const char* name;
        QList<QPoint> keys;
        bool fittable;
    };
    // From the rows, a list is fittable only when it has two to four keys, the first x lies below
    // the second, added keys sit strictly between the ends at distinct x, and every x is within
    // 0..255.
    const Row rows[] = {
        {"two ends", {QPoint(0, 0), QPoint(255, 255)}, true},
        {"four keys in range",
         {QPoint(0, 0), QPoint(255, 255), QPoint(200, 1), QPoint(50, 9)},
         true},
        {"empty", {}, false},
        {"one key", {QPoint(10, 10)}, false},
        {"five keys",
         {QPoint(0, 0), QPoint(255, 255), QPoint(50, 1), QPoint(100, 2), QPoint(150, 3)},
         false},
        {"ends reversed", {QPoint(255, 0), QPoint(0, 255)}, false},
        {"ends at one x", {QPoint(7, 0), QPoint(7, 255)}, false},
        {"added key on an end", {QPoint(0, 0), QPoint(255, 255), QPoint(255, 3)}, false},
        {"added key outside", {QPoint(10, 0), QPoint(200, 255), QPoint(5, 3)}, false},
        {"added keys at one x",
         {QPoint(0, 0), QPoint(255, 255), QPoint(100, 50), QPoint(100, 60)},
         false},
        {"x beyond the value square", {QPoint(0, 0), QPoint(300, 255)}, false},
        {"negative x", {QPoint(-1, 0), QPoint(255, 255)}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(isFittableKeyList(row.keys), row.fittable) << row.name;
}

// Each row is augmented as coefficient, coefficient, right side. The zero first pivot forces the
// row exchange, and x = 1, y = 2 satisfies 0 + 4 = 4 and 3 + 2 = 5. A size-0 system writes
// nothing, even with null rows.
TEST(GaoSiXY, SolvesWithRowExchangeAndLeavesEmptySystemsAlone)
{
    // 0x + 2y = 4, 3x + y = 5: the first pivot needs the second row.
    double r0[] = {0, 2, 4};
    double r1[] = {3, 1, 5};
    double* a[] = {r0, r1};
    double x[2] = {-1, -1};
    GaoSiXY().solve(a, 2, x);
    EXPECT_DOUBLE_EQ(x[0], 1.0);
    EXPECT_DOUBLE_EQ(x[1], 2.0);

    double untouched[1] = {42};
    GaoSiXY().solve(nullptr, 0, untouched);
    EXPECT_EQ(untouched[0], 42);
}

TEST(ToneCurveFit, IntegerPowers)
{
    // An exponent of zero or below gives 1; 255 cubed is 16581375.
    EXPECT_EQ(caculateAllMi(7, 0), 1);
    EXPECT_EQ(caculateAllMi(7, -2), 1);
    EXPECT_EQ(caculateAllMi(255, 3), 16581375);
}

} // namespace
