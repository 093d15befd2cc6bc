// The first placement of the main window on a 1920 x 1080 X screen, as the
// program's start makes it.
#include "main_window_probe.h"

#include "window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void largeScreenGetsACentredLargerWindow();
};

void TestWindowPlacement::largeScreenGetsACentredLargerWindow()
{
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
    MainWindow window(QStringLiteral("english"));
    QCOMPARE(window.size(), QSize(950, 720));
    window.move(centredWindowPosition(QGuiApplication::primaryScreen()->size(), window.size()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.pos(), QPoint(485, 180));
    QCOMPARE(window.size(), QSize(950, 720));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
