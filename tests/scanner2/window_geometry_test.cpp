/*
 * Table tests for two window-placement helpers. centredWindowPosition is expected to return half
 * the difference between screen and window in each axis. initialWindowSize is expected to keep the
 * form's size unless the screen is larger in both axes.
 */
#include "window_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowGeometry, CentredOnTheFullScreen)
{
    struct Row
    {
        QSize screen;
        QSize window;
        QPoint expected;
    };
    // For the odd-sized screen, (1921-950)/2 is 485.5, which becomes 485; the negative row gives
    // (800-951)/2 = -75.
    const Row rows[] = {
        {{1920, 1080}, {950, 720}, {485, 180}},
        {{1200, 900}, {800, 600}, {200, 150}},
        {{1921, 1081}, {950, 720}, {485, 180}},
        // A window wider than the screen: truncation toward zero.
        {{800, 600}, {951, 720}, {-75, -60}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(centredWindowPosition(row.screen, row.window), row.expected)
            << row.screen.width() << "x" << row.screen.height();
    }
}

TEST(WindowGeometry, LargeScreensGetTheLargerWindow)
{
    const QSize form(800, 600);
    struct Row
    {
        QSize screen;
        QSize expected;
    };
    // The larger size comes only with a width above 1200 and a height above 900; a screen at 1200
    // in width or at 900 in height keeps the form's 800x600.
    const Row rows[] = {
        {{1920, 1080}, {950, 720}}, {{1201, 901}, {950, 720}}, {{1200, 1080}, {800, 600}},
        {{1920, 900}, {800, 600}},  {{1200, 900}, {800, 600}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(initialWindowSize(row.screen, form), row.expected)
            << row.screen.width() << "x" << row.screen.height();
    }
}

} // namespace
