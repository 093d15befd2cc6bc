// The annotation canvas's plain computations: turning points and arrow
// outlines.
#include "graphicsscene.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string text(const QPointF& point)
{
    return "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")";
}

void expectNear(const QPointF& seen, const QPointF& expected, const std::string& context)
{
    EXPECT_NEAR(seen.x(), expected.x(), 1e-3) << context << ": " << text(seen);
    EXPECT_NEAR(seen.y(), expected.y(), 1e-3) << context << ": " << text(seen);
}

TEST(AnnotationGeometry, TurningAPointAboutACentre)
{
    struct Row
    {
        QPointF centre;
        QPointF point;
        double angle;
        QPointF expected;
    };
    const Row rows[] = {
        {{0, 0}, {10, 0}, kPi / 2, {0, 10}},  {{0, 0}, {10, 0}, kPi, {-10, 0}},
        {{5, 5}, {15, 5}, -kPi / 2, {5, -5}}, {{5, 5}, {5, 5}, 1.0, {5, 5}},
        {{1, 2}, {4, 6}, 0.0, {4, 6}},        {{0, 0}, {1, 1}, kPi / 4, {0, std::sqrt(2.0)}},
    };
    for (const Row& row : rows) {
        expectNear(rotate(row.centre, row.point, static_cast<float>(row.angle)), row.expected,
                   "turn of " + text(row.point) + " about " + text(row.centre));
    }
    EXPECT_FLOAT_EQ(lineLength({1, 2}, {4, 6}), 5.0f);
    EXPECT_FLOAT_EQ(lineLength({3, 3}, {3, 3}), 0.0f);
}

// Points of the outline in drawing order: tip, one barb, the shaft's corner
// on that side, the start, the other corner, the other barb, the tip.
TEST(AnnotationGeometry, ArrowOutlinePointsItsTipAtTheEnd)
{
    struct Row
    {
        const char* direction;
        QPointF start;
        QPointF end;
        QPointF barbRight; // 25 back, 15 to the right of the way
        QPointF barbLeft;
    };
    const Row rows[] = {
        {"right", {0, 0}, {100, 0}, {75, -15}, {75, 15}},
        {"down", {0, 0}, {0, 100}, {15, 75}, {-15, 75}},
        {"up", {0, 100}, {0, 0}, {-15, 25}, {15, 25}},
        {"left", {100, 50}, {0, 50}, {25, 65}, {25, 35}},
        {"up and left", {100, 100}, {70, 60}, {73, 89}, {97, 71}},
        {"down and left", {100, 100}, {70, 140}, {97, 129}, {73, 111}},
    };
    for (const Row& row : rows) {
        const QPainterPath path = GraphicsScene::createArrowPath(row.start, row.end);
        ASSERT_EQ(path.elementCount(), 7) << row.direction;
        expectNear(path.elementAt(0), row.end, row.direction);
        expectNear(path.elementAt(1), row.barbRight, row.direction);
        expectNear(path.elementAt(3), row.start, row.direction);
        expectNear(path.elementAt(5), row.barbLeft, row.direction);
        expectNear(path.elementAt(6), row.end, row.direction);
        // The shaft is 20 wide 22 back from the tip.
        EXPECT_NEAR(lineLength(path.elementAt(2), path.elementAt(4)), 20.0, 1e-3) << row.direction;
    }
}

} // namespace
