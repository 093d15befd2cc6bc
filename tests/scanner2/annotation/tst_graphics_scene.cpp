// The annotation canvas driven by mouse and keys through a graphics view:
// every tool's drawing, the history of steps with undo, redo and clear, and
// the text box.
#include "canvas_driving.h"
#include "graphicsscene.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <memory>

using namespace canvas_driving;

namespace {

// Points where nothing should be drawn are compared exactly with this white, and red is the colour
// the Canvas draws in.
const QColor kPage(255, 255, 255);
const QColor kRed(255, 0, 0);

// The canvas as the editor sets it up: a white page as the bottom item, the
// scene's rectangle the page, drawing in red.
class Canvas
{
public:
    Canvas()
    {
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(kPage);
        // Added before anything else, the page pixmap is the bottom item, and drawings() drops it
        // by its type.
        scene.addPixmap(QPixmap::fromImage(page));
        // The scene rectangle equals the page, so painted() gives a 400 by 300 image with one
        // pixel per scene unit.
        scene.setSceneRect(0, 0, 400, 300);
        scene.setColor(kRed);
        view.setScene(&scene);
        // With top-left alignment and a view larger than the scene, scene (0, 0) sits at the
        // viewport's corner and nothing scrolls, so the mapping from scene to viewport stays fixed
        // during a test.
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.resize(480, 380);
        // The view is shown and activated so that the text tests can wait for an active window
        // before typing.
        view.show();
        view.activateWindow();
    }

    // The items above the page, bottom first.
    QList<QGraphicsItem*> drawings() const
    {
        QList<QGraphicsItem*> found;
        // Ascending order puts the topmost item last, which committedText relies on. Every pixmap
        // item is skipped, not only the page.
        for (QGraphicsItem* item : scene.items(Qt::AscendingOrder)) {
            if (qgraphicsitem_cast<QGraphicsPixmapItem*>(item) == nullptr) {
                found << item;
            }
        }
        return found;
    }
    GraphicsTextEdit* textBox() const
    {
        for (QGraphicsItem* item : scene.items()) {
            if (auto* wrapper = qgraphicsitem_cast<QGraphicsProxyWidget*>(item)) {
                // Returns the first proxy found, or null if its widget is not a GraphicsTextEdit.
                return qobject_cast<GraphicsTextEdit*>(wrapper->widget());
            }
        }
        return nullptr;
    }
    QGraphicsTextItem* committedText() const
    {
        const QList<QGraphicsItem*> items = drawings();
        // Null unless the topmost drawing is a committed text item.
        return items.isEmpty() ? nullptr : qgraphicsitem_cast<QGraphicsTextItem*>(items.last());
    }
    QRectF onlyRect() const
    {
        const QList<QGraphicsItem*> items = drawings();
        // A drawing count other than one, or a single item that is not a rectangle, gives an empty
        // QRectF that none of the expected rectangles equals.
        auto* rect =
            items.size() == 1 ? qgraphicsitem_cast<QGraphicsRectItem*>(items.first()) : nullptr;
        return rect != nullptr ? rect->rect() : QRectF();
    }

    // Members are destroyed in reverse order, so the view goes before the scene it shows.
    GraphicsScene scene;
    QGraphicsView view;
};

QRectF around(const QPointF& point)
{
    // A 3 by 3 square centred on the point, so ink shifted a pixel by antialiasing still counts.
    return QRectF(point - QPointF(1.5, 1.5), QSizeF(3, 3));
}

} // namespace

class TestGraphicsScene : public QObject
{
    Q_OBJECT

private slots:
    void everyToolDrawsAStep_data();
    void everyToolDrawsAStep();
    void aDragEitherWayGivesOneRectangle();
    void aClickIsAStepOfItsOwn();
    void leavingThePageFreezesTheShape();
    void drawingAfterAnUndoDropsTheUndoneSteps();
    void clearIsAStepThatUndoBringsBack();
    void theRightButtonDrawsNothing();
    void anUnknownToolDrawsNothing();
    void aSecondPressFinishesTheShapeInProgress();
    void textIsCommittedByAClickOutsideItsBox();
    void anotherToolOrUndoCommitsTheOpenText();
    void theTextBoxGrowsWithItsTextAndNeverShrinks();
    void aNewColourAppliesToTextTypedAfterIt();
    void sizesAndWidthsApplyToLaterDrawings();
};

void TestGraphicsScene::everyToolDrawsAStep_data()
{
    // Each row gives the tool, the path dragged, points that must have red near them, and points
    // that must stay exactly page white.
    QTest::addColumn<int>("tool");
    QTest::addColumn<QVector<QPointF>>("path");
    QTest::addColumn<QVector<QPointF>>("inked");
    QTest::addColumn<QVector<QPointF>>("clear");
    const QVector<QPointF> diagonal{{40, 30}, {80, 60}, {120, 90}};
    QTest::newRow("mask") << int(GraphicsScene::Item_Mask) << diagonal
                          << QVector<QPointF>{{80, 60}, {42, 32}, {118, 88}}
                          << QVector<QPointF>{{130, 100}, {30, 20}};
    // The diagonal runs from (40, 30) to (120, 90). The rectangle's inked points are the midpoints
    // of its four sides. Its clear centre shows an outline, unlike the mask, whose centre is
    // inked.
    QTest::newRow("rectangle") << int(GraphicsScene::Item_Rect) << diagonal
                               << QVector<QPointF>{{80, 30}, {40, 60}, {120, 60}, {80, 90}}
                               << QVector<QPointF>{{80, 60}, {130, 100}};
    // The ellipse touches the same side midpoints but leaves the box's corner region at (43, 33)
    // clear.
    QTest::newRow("ellipse") << int(GraphicsScene::Item_Ellipse) << diagonal
                             << QVector<QPointF>{{80, 30}, {40, 60}, {120, 60}, {80, 90}}
                             << QVector<QPointF>{{80, 60}, {43, 33}};
    QTest::newRow("line") << int(GraphicsScene::Item_Line) << diagonal
                          << QVector<QPointF>{{60, 45}, {80, 60}, {100, 75}}
                          << QVector<QPointF>{{80, 40}, {130, 100}};
    // The arrow runs along y = 90 to a tip at 200, with barbs near x = 176, 14 to either side;
    // (210, 90) past the tip stays clear. The outline narrows to the start point, so (60, 100) and
    // (120, 110) fall outside it.
    QTest::newRow("arrow") << int(GraphicsScene::Item_Arrow)
                           << QVector<QPointF>{{40, 90}, {120, 90}, {200, 90}}
                           << QVector<QPointF>{{198, 90}, {176, 104}, {176, 76}, {120, 90}}
                           << QVector<QPointF>{{120, 110}, {60, 100}, {210, 90}};
    // The pen drags a V. Ink on both arms and none at (80, 30), on the straight line between the
    // ends, shows the stroke follows every point.
    QTest::newRow("pen") << int(GraphicsScene::Item_Pen)
                         << QVector<QPointF>{{40, 30}, {80, 100}, {120, 30}}
                         << QVector<QPointF>{{60, 65}, {100, 65}}
                         << QVector<QPointF>{{80, 30}, {80, 60}};
}

void TestGraphicsScene::everyToolDrawsAStep()
{
    QFETCH(int, tool);
    QFETCH(QVector<QPointF>, path);
    QFETCH(QVector<QPointF>, inked);
    QFETCH(QVector<QPointF>, clear);
    Canvas canvas;
    // The spy counts completed steps: one after the drag, and still one through undo and redo.
    QSignalSpy changed(&canvas.scene, &GraphicsScene::itemChanged);
    canvas.scene.setItemFlag(tool);
    QVERIFY(!canvas.scene.isCanUndo());

    drag(canvas.view, path);

    QCOMPARE(changed.count(), 1);
    QVERIFY(canvas.scene.isCanUndo());
    QVERIFY(!canvas.scene.isCanRedo());
    const auto expectInk = [&](bool shown) {
        const QImage image = painted(canvas.scene);
        for (const QPointF& point : inked) {
            QVERIFY2(anyNear(image, around(point), kRed) == shown,
                     qPrintable(QStringLiteral("at %1,%2").arg(point.x()).arg(point.y())));
        }
        for (const QPointF& point : clear) {
            QVERIFY2(image.pixelColor(point.toPoint()) == kPage,
                     qPrintable(QStringLiteral("at %1,%2").arg(point.x()).arg(point.y())));
        }
    };
    expectInk(true);

    // Undo takes the drawing item out of the scene, since drawings() lists every item present.
    canvas.scene.undo();
    QVERIFY(!canvas.scene.isCanUndo());
    QVERIFY(canvas.scene.isCanRedo());
    QVERIFY(canvas.drawings().isEmpty());
    expectInk(false);

    canvas.scene.redo();
    QVERIFY(canvas.scene.isCanUndo());
    expectInk(true);
    // Redo restores the step without emitting itemChanged again.
    QCOMPARE(changed.count(), 1);
}

void TestGraphicsScene::aDragEitherWayGivesOneRectangle()
{
    Canvas forward;
    forward.scene.setItemFlag(GraphicsScene::Item_Rect);
    drag(forward.view, QPointF(40, 30), QPointF(120, 90));
    Canvas backward;
    backward.scene.setItemFlag(GraphicsScene::Item_Rect);
    drag(backward.view, QPointF(120, 90), QPointF(40, 30));

    // The rectangle is normalised, so dragging from either corner gives the same top left and
    // size.
    QCOMPARE(forward.onlyRect(), QRectF(40, 30, 80, 60));
    QCOMPARE(backward.onlyRect(), QRectF(40, 30, 80, 60));
}

void TestGraphicsScene::aClickIsAStepOfItsOwn()
{
    Canvas canvas;
    canvas.scene.setItemFlag(GraphicsScene::Item_Rect);
    click(canvas.view, QPointF(50, 50));
    // A click without movement still records a 1 by 1 rectangle as a step.
    QCOMPARE(canvas.onlyRect(), QRectF(50, 50, 1, 1));
    QVERIFY(canvas.scene.isCanUndo());
}

void TestGraphicsScene::leavingThePageFreezesTheShape()
{
    Canvas canvas;
    QSignalSpy changed(&canvas.scene, &GraphicsScene::itemChanged);
    canvas.scene.setItemFlag(GraphicsScene::Item_Rect);
    // The last point, (450, 350), is outside the 400 by 300 page.
    drag(canvas.view, {{40, 30}, {100, 80}, {450, 350}});
    // The rectangle keeps its size at the last point on the page, (100, 80), and the drag still
    // ends in one step.
    QCOMPARE(canvas.onlyRect(), QRectF(40, 30, 60, 50));
    QCOMPARE(changed.count(), 1);
    QVERIFY(canvas.scene.isCanUndo());
}

void TestGraphicsScene::drawingAfterAnUndoDropsTheUndoneSteps()
{
    Canvas canvas;
    canvas.scene.setItemFlag(GraphicsScene::Item_Rect);
    drag(canvas.view, QPointF(10, 10), QPointF(50, 50));
    drag(canvas.view, QPointF(100, 100), QPointF(150, 150));
    canvas.scene.undo();
    QVERIFY(canvas.scene.isCanRedo());

    drag(canvas.view, QPointF(200, 100), QPointF(250, 150));
    // Drawing after an undo drops the undone step, so the redo below does nothing and two drawings
    // remain.
    QVERIFY(!canvas.scene.isCanRedo());
    canvas.scene.redo();
    QCOMPARE(canvas.drawings().size(), 2);
    canvas.scene.undo();
    canvas.scene.undo();
    QVERIFY(canvas.drawings().isEmpty());
    QVERIFY(!canvas.scene.isCanUndo());
}

void TestGraphicsScene::clearIsAStepThatUndoBringsBack()
{
    Canvas canvas;
    canvas.scene.clear();
    // Clearing an empty canvas records nothing to undo.
    QVERIFY(!canvas.scene.isCanUndo());

    canvas.scene.setItemFlag(GraphicsScene::Item_Mask);
    drag(canvas.view, QPointF(10, 10), QPointF(50, 50));
    drag(canvas.view, QPointF(100, 100), QPointF(150, 150));
    canvas.scene.clear();
    QVERIFY(canvas.drawings().isEmpty());
    // The cleared drawings are gone from the scene and from its painting.
    QVERIFY(!anyNear(painted(canvas.scene), QRectF(0, 0, 400, 300), kRed));
    QVERIFY(canvas.scene.isCanUndo());
    // A second clear at a clear step is no step.
    canvas.scene.clear();

    // One undo brings back both drawings, which shows the second clear added no step.
    canvas.scene.undo();
    QCOMPARE(canvas.drawings().size(), 2);
    QVERIFY(anyNear(painted(canvas.scene), around(QPointF(30, 30)), kRed));
    canvas.scene.redo();
    QVERIFY(canvas.drawings().isEmpty());
    // The clear is redone and is the last step.
    QVERIFY(!canvas.scene.isCanRedo());

    // Drawing after a clear starts afresh; undo goes back to the cleared page.
    drag(canvas.view, QPointF(200, 100), QPointF(250, 150));
    QCOMPARE(canvas.drawings().size(), 1);
    canvas.scene.undo();
    QVERIFY(canvas.drawings().isEmpty());
}

void TestGraphicsScene::theRightButtonDrawsNothing()
{
    Canvas canvas;
    QSignalSpy changed(&canvas.scene, &GraphicsScene::itemChanged);
    canvas.scene.setItemFlag(GraphicsScene::Item_Rect);
    // A right-button drag gives no drawing and no step.
    drag(canvas.view, {{40, 30}, {120, 90}}, Qt::RightButton);
    QVERIFY(canvas.drawings().isEmpty());
    QCOMPARE(changed.count(), 0);
    QVERIFY(!canvas.scene.isCanUndo());
}

void TestGraphicsScene::anUnknownToolDrawsNothing()
{
    Canvas canvas;
    // One canvas serves all three values, so anything an earlier value left behind would also fail
    // the later ones. The scene draws nothing for 0, 8 or -1.
    for (int tool : {0, 8, -1}) {
        canvas.scene.setItemFlag(tool);
        drag(canvas.view, QPointF(40, 30), QPointF(120, 90));
        click(canvas.view, QPointF(60, 60));
        QVERIFY2(canvas.drawings().isEmpty(), qPrintable(QString::number(tool)));
    }
}

// A second button going down in the middle of a drag starts a new shape; the
// one being drawn becomes a step of its own instead of standing outside the
// history, where undo would sweep it away for good.
void TestGraphicsScene::aSecondPressFinishesTheShapeInProgress()
{
    Canvas canvas;
    QSignalSpy changed(&canvas.scene, &GraphicsScene::itemChanged);
    canvas.scene.setItemFlag(GraphicsScene::Item_Rect);
    press(canvas.view, QPointF(40, 30));
    moveTo(canvas.view, QPointF(100, 80));
    // The left button is still down when the middle one goes down at (150, 100). The first
    // rectangle ends at (100, 80), and a second one starts.
    press(canvas.view, QPointF(150, 100), Qt::MiddleButton);
    moveTo(canvas.view, QPointF(200, 150), Qt::MiddleButton | Qt::LeftButton);
    // Only the middle button is released; the left is never released, yet both shapes become
    // steps.
    release(canvas.view, QPointF(200, 150), Qt::MiddleButton);

    QCOMPARE(changed.count(), 2);
    QCOMPARE(canvas.drawings().size(), 2);
    canvas.scene.undo();
    QCOMPARE(canvas.drawings().size(), 1);
    QVERIFY(canvas.scene.isCanUndo());
    canvas.scene.undo();
    QVERIFY(canvas.drawings().isEmpty());
    canvas.scene.redo();
    canvas.scene.redo();
    // Two redos restore both shapes, one step each.
    QCOMPARE(canvas.drawings().size(), 2);
}

void TestGraphicsScene::textIsCommittedByAClickOutsideItsBox()
{
    Canvas canvas;
    // Typing needs keyboard focus, so the view's window must be active first.
    QVERIFY(QTest::qWaitForWindowActive(&canvas.view));
    QSignalSpy changed(&canvas.scene, &GraphicsScene::itemChanged);
    canvas.scene.setItemFlag(GraphicsScene::Item_Text);
    click(canvas.view, QPointF(50, 40));
    GraphicsTextEdit* box = canvas.textBox();
    QVERIFY(box != nullptr);
    // The box opens at the click's scene position, in the default font size.
    QCOMPARE(box->graphicsProxyWidget()->scenePos(), QPointF(50, 40));
    QCOMPARE(box->font().pointSize(), QFont().pointSize());
    type(canvas.view, QStringLiteral("Hello"));
    QCOMPARE(box->toPlainText(), QStringLiteral("Hello"));

    // A click inside the box keeps the same box and commits nothing.
    click(canvas.view, QPointF(60, 50));
    QCOMPARE(canvas.textBox(), box);
    QCOMPARE(changed.count(), 0);
    type(canvas.view, QStringLiteral("!"));

    // A click outside commits the text as a text item at the box's position, in the scene colour,
    // as one step. It closes the box without opening a new one.
    click(canvas.view, QPointF(20, 20));
    QCOMPARE(changed.count(), 1);
    QVERIFY(canvas.textBox() == nullptr);
    QGraphicsTextItem* text = canvas.committedText();
    QVERIFY(text != nullptr);
    QCOMPARE(text->toPlainText(), QStringLiteral("Hello!"));
    QCOMPARE(text->pos(), QPointF(50, 40));
    QCOMPARE(text->defaultTextColor(), kRed);
    QVERIFY(anyNear(painted(canvas.scene), QRectF(50, 40, 100, 40), kRed));
    QVERIFY(canvas.scene.isCanUndo());

    click(canvas.view, QPointF(200, 150));
    // Only the next click opens a new box.
    QVERIFY(canvas.textBox() != nullptr);
}

void TestGraphicsScene::anotherToolOrUndoCommitsTheOpenText()
{
    Canvas canvas;
    QVERIFY(QTest::qWaitForWindowActive(&canvas.view));
    canvas.scene.setItemFlag(GraphicsScene::Item_Text);
    click(canvas.view, QPointF(50, 40));
    type(canvas.view, QStringLiteral("abc"));
    // Picking another tool commits the open text as its own step.
    canvas.scene.setItemFlag(GraphicsScene::Item_Rect);
    QVERIFY(canvas.textBox() == nullptr);
    QCOMPARE(canvas.committedText()->toPlainText(), QStringLiteral("abc"));

    canvas.scene.setItemFlag(GraphicsScene::Item_Text);
    click(canvas.view, QPointF(200, 150));
    type(canvas.view, QStringLiteral("def"));
    // Undo with a box open first commits its text and then undoes that commit, so "def" is one
    // redo away and "abc" stays.
    canvas.scene.undo();
    QVERIFY(canvas.textBox() == nullptr);
    QCOMPARE(canvas.drawings().size(), 1);
    QCOMPARE(canvas.committedText()->toPlainText(), QStringLiteral("abc"));
    canvas.scene.redo();
    QCOMPARE(canvas.committedText()->toPlainText(), QStringLiteral("def"));
}

void TestGraphicsScene::theTextBoxGrowsWithItsTextAndNeverShrinks()
{
    Canvas canvas;
    QVERIFY(QTest::qWaitForWindowActive(&canvas.view));
    canvas.scene.setItemFlag(GraphicsScene::Item_Text);
    click(canvas.view, QPointF(10, 10));
    GraphicsTextEdit* box = canvas.textBox();
    const QSize opened = box->size();

    const QString line(40, QLatin1Char('W'));
    type(canvas.view, line);
    const QFontMetrics metrics(box->font());
    // The box width is the text's advance plus 20, and a single line keeps the opening height.
    const int grown = metrics.horizontalAdvance(line) + 20;
    QVERIFY(grown > opened.width());
    QCOMPARE(box->width(), grown);
    QCOMPARE(box->height(), opened.height());

    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(&canvas.view, Qt::Key_Return);
        type(canvas.view, QStringLiteral("x"));
    }
    // Twelve returns make 13 lines, so the height is 13 line spacings plus 40.
    QCOMPARE(box->height(), 13 * metrics.lineSpacing() + 40);

    // 70 backspaces exceed the 64 characters typed (40 W, 12 returns, 12 x), emptying the box. The
    // size stays at its largest.
    for (int i = 0; i < 70; ++i) {
        QTest::keyClick(&canvas.view, Qt::Key_Backspace);
    }
    QVERIFY(box->toPlainText().isEmpty());
    QCOMPARE(box->width(), grown);
    QCOMPARE(box->height(), 13 * metrics.lineSpacing() + 40);
}

void TestGraphicsScene::aNewColourAppliesToTextTypedAfterIt()
{
    Canvas canvas;
    QVERIFY(QTest::qWaitForWindowActive(&canvas.view));
    canvas.scene.setItemFlag(GraphicsScene::Item_Text);
    click(canvas.view, QPointF(10, 10));
    type(canvas.view, QStringLiteral("ab"));
    canvas.scene.setColor(Qt::blue);
    type(canvas.view, QStringLiteral("cd"));

    QTextCursor cursor(canvas.textBox()->document());
    // charFormat gives the format of the character before the position. Position 1 is 'a', typed
    // in red, and position 4 is 'd', typed after the switch to blue.
    const auto colourOf = [&cursor](int position) {
        cursor.setPosition(position);
        return cursor.charFormat().foreground().color();
    };
    QCOMPARE(colourOf(1), kRed);
    QCOMPARE(colourOf(4), QColor(Qt::blue));
    // flush commits the open box, and the committed item carries the colour current at that
    // moment, blue.
    canvas.scene.flush();
    QCOMPARE(canvas.committedText()->defaultTextColor(), QColor(Qt::blue));
}

void TestGraphicsScene::sizesAndWidthsApplyToLaterDrawings()
{
    Canvas canvas;
    canvas.scene.setItemFlag(GraphicsScene::Item_Line);
    drag(canvas.view, QPointF(20, 20), QPointF(200, 20));
    canvas.scene.setLineWidth(8);
    drag(canvas.view, QPointF(20, 100), QPointF(200, 100));
    const QImage image = painted(canvas.scene);
    // Three units below the default-width line at y = 20 there is no red. After setting width 8,
    // the line at y = 100 reaches y = 103.
    QVERIFY(!anyNear(image, QRectF(100, 23, 1, 1), kRed));
    QVERIFY(anyNear(image, QRectF(100, 103, 1, 1), kRed));

    canvas.scene.setItemFlag(GraphicsScene::Item_Text);
    click(canvas.view, QPointF(10, 150));
    canvas.scene.setTextSize(72);
    // A size set while a box is open leaves that box's font at the default.
    QCOMPARE(canvas.textBox()->font().pointSize(), QFont().pointSize());
    // Reselecting the text tool and clicking again gives a box in the new size, 72.
    canvas.scene.setItemFlag(GraphicsScene::Item_Text);
    click(canvas.view, QPointF(10, 150));
    QCOMPARE(canvas.textBox()->font().pointSize(), 72);
}

// QTEST_MAIN creates the application the views need and runs each private slot as a test, with
// everyToolDrawsAStep_data feeding its rows.
QTEST_MAIN(TestGraphicsScene)
#include "tst_graphics_scene.moc"
