// The annotation editor's plain computations: turning points, arrow
// outlines and the zoom ladder.
#include "editor_zoom.h"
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

// The 1e-3 tolerance leaves room for rotate working in float.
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
    // A positive angle turns (10, 0) to (0, 10), towards positive y, which is clockwise on a
    // screen whose y grows downwards. A point on the centre stays put, and a zero angle changes
    // nothing.
    const Row rows[] = {
        {{0, 0}, {10, 0}, kPi / 2, {0, 10}},  {{0, 0}, {10, 0}, kPi, {-10, 0}},
        {{5, 5}, {15, 5}, -kPi / 2, {5, -5}}, {{5, 5}, {5, 5}, 1.0, {5, 5}},
        {{1, 2}, {4, 6}, 0.0, {4, 6}},        {{0, 0}, {1, 1}, kPi / 4, {0, std::sqrt(2.0)}},
    };
    for (const Row& row : rows) {
        expectNear(rotate(row.centre, row.point, static_cast<float>(row.angle)), row.expected,
                   "turn of " + text(row.point) + " about " + text(row.centre));
    }
    // The 3-4-5 triangle gives a length of 5.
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
    // For "up and left" the way is (-30, -40), of length 50, with unit (-0.6, -0.8). 25 back from
    // the tip (70, 60) is (85, 80). 15 along the right side (-0.8, 0.6) gives (73, 89), and 15 the
    // other way gives (97, 71).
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

TEST(EditorZoom, FitScaleLeavesAMarginOfFive)
{
    // The first size less five is divided by the second on each axis, and the smaller ratio wins:
    // (205 - 5) / 400 = 0.5 beats 600 / 300 = 2. The last row shows there is no upper limit: 800 /
    // 40 = 20.
    EXPECT_FLOAT_EQ(editor_zoom::fitScale({405, 1005}, {400, 300}), 1.0f);
    EXPECT_FLOAT_EQ(editor_zoom::fitScale({1005, 305}, {400, 300}), 1.0f);
    EXPECT_FLOAT_EQ(editor_zoom::fitScale({205, 605}, {400, 300}), 0.5f);
    EXPECT_FLOAT_EQ(editor_zoom::fitScale({805, 1205}, {40, 30}), 20.0f);
}

TEST(EditorZoom, PositionsAndButtonsOnTheLadder)
{
    struct Row
    {
        float scale;
        int position;
        bool zoomIn;
        bool zoomOut;
    };
    // positionAbove gives the first rung whose factor is above the scale. 1.0 and 1.19 both give
    // 8, above the 1.0 at rung 7. 6.0 and 20 give 14, past the last rung, 13, at 6.0. Zoom in is
    // offered below 13 and zoom out above 0.
    const Row rows[] = {
        {0.05f, 0, true, false},  {0.1f, 1, true, true},    {0.65f, 6, true, true},
        {0.7f, 6, true, true},    {1.0f, 8, true, true},    {1.19f, 8, true, true},
        {4.5f, 13, false, true},  {5.99f, 13, false, true}, {6.0f, 14, false, true},
        {20.0f, 14, false, true},
    };
    for (const Row& row : rows) {
        const int position = editor_zoom::positionAbove(row.scale);
        EXPECT_EQ(position, row.position) << "scale " << row.scale;
        EXPECT_EQ(editor_zoom::canZoomIn(position), row.zoomIn) << "scale " << row.scale;
        EXPECT_EQ(editor_zoom::canZoomOut(position), row.zoomOut) << "scale " << row.scale;
    }
    // A fitted 1.0 steps out to 1.0 again, and in past 1.2.
    EXPECT_FLOAT_EQ(editor_zoom::factorAt(editor_zoom::positionAbove(1.0f) - 1), 1.0f);
    EXPECT_FLOAT_EQ(editor_zoom::factorAt(editor_zoom::positionAbove(1.0f) + 1), 1.5f);
    EXPECT_FLOAT_EQ(editor_zoom::factorAt(editor_zoom::positionAbove(20.0f) - 1), 6.0f);
    EXPECT_FLOAT_EQ(editor_zoom::factorAt(0), 0.1f);
    EXPECT_FLOAT_EQ(editor_zoom::factorAt(6), 0.8f);
}

} // namespace
