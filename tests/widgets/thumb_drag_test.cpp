// Rubber band, drag out of the list and drop in, with the insert position
// under the drop marker.
#include "mouse_input.h"
#include "thumb_fixture.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

using Type = NyImgThumb::ThumbType;
// Lets the enum be a QTest data column in dropPositions_data and be read back with QFETCH.
Q_DECLARE_METATYPE(NyImgThumb::ThumbType)

namespace {

// Keeps what a drag out would carry instead of running it.
class RecordingThumb : public NyImgThumb
{
public:
    // Counts the drags started, so a test can tell a move too short to drag (0) from one that
    // drags (1).
    int drags = 0;
    QList<QUrl> urls;
    QImage picture;
    QPoint hotSpot;
    Qt::DropActions actions;

protected:
    void execDrag(QDrag* drag) override
    {
        ++drags;
        // The URLs, picture and hot spot are copied out here because the QDrag is not kept after
        // this call.
        urls = drag->mimeData()->urls();
        picture = drag->pixmap().toImage();
        hotSpot = drag->hotSpot();
    }
};

QMimeData* urlData(const QList<QUrl>& urls)
{
    // The caller owns the returned object; the tests hold it in a unique_ptr and the events only
    // borrow it.
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

void dragEnter(QWidget* widget, const QPoint& pos, const QMimeData* data)
{
    // Sent synchronously, so the widget's drag state can be checked right after this returns.
    QDragEnterEvent event(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void dragMove(QWidget* widget, const QPoint& pos, const QMimeData* data)
{
    QDragMoveEvent event(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A move with the left button held, sent without moving the cursor, so that
// the platform adds no move of its own.
void buttonMove(QWidget* widget, const QPoint& pos)
{
    // For a move the changed button is NoButton while the held buttons are LeftButton, which is
    // what a real drag with the button down reports.
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void dropAt(QWidget* widget, const QPoint& pos, const QMimeData* data)
{
    // Same action, button and modifiers as the enter and move events, so the drop matches the drag
    // that led up to it.
    QDropEvent event(QPointF(pos), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class ThumbDragTest : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy records only arguments whose types are registered, so this type is registered
    // under that exact name before any spy is made.
    void initTestCase() { qRegisterMetaType<const QObject*>("const QObject*"); }
    void rubberBandSelectsWhatItTouches();
    void shortDragOnEmptySpaceClearsTheSelection();
    void rubberBandScrollsOutsideTheWindow();
    void dragOutCarriesTheSelectedFiles();
    void dropPositions_data();
    void dropPositions();
    void dropReportsEveryUrl();
    void dragLeaveEndsTheDrag();

private:
    // One temporary folder for the whole test object; each call to pictures(6) writes f1.png to
    // f6.png there again.
    ThumbFiles m_files;
};

void ThumbDragTest::rubberBandSelectsWhatItTouches()
{
    // Three columns, two rows; the band runs from the empty bottom-right
    // corner over the second row's last two items.
    auto list = makeShownList(420, 340);
    list->addItems(m_files.pictures(6), false);
    list->setCurrItem(0);
    mouse_input::enter(list.get());
    QSignalSpy selection(list.get(), &NyImgThumb::itemSelectingChanged);
    // The press lands on empty space, yet item 0 stays selected until the pointer moves.
    mouse_input::press(list.get(), QPoint(415, 335));
    QCOMPARE(selectedItems(*list), QList<int>{0});
    // Once the band starts, the previous selection is cleared.
    mouse_input::move(list.get(), QPoint(400, 320), Qt::LeftButton); // the band starts
    QCOMPARE(selectedItems(*list), QList<int>{});
    // While the band is running the list refuses to change its current item.
    QCOMPARE(list->setCurrItem(1), NYBASE_ERR_FAIL); // busy while the band runs
    mouse_input::move(list.get(), QPoint(200, 200), Qt::LeftButton);
    QCOMPARE(selectedItems(*list), QList<int>({4, 5}));
    const QImage shown = list->grab().toImage();
    // Inside the band, off the items: the background half darkened.
    QVERIFY(qAbs(QColor(shown.pixel(405, 325)).red() - 0x7D) <= 2);
    mouse_input::release(list.get(), QPoint(200, 200));
    QCOMPARE(selectedItems(*list), QList<int>({4, 5}));
    // The band changes the selection but never the current item.
    QCOMPARE(currentItem(*list), 0);
    // Counts every selection change over the whole gesture, press through release.
    QCOMPARE(selection.count(), 2);
}

void ThumbDragTest::shortDragOnEmptySpaceClearsTheSelection()
{
    auto list = makeShownList(420, 340);
    list->addItems(m_files.pictures(6), false);
    mouse_input::enter(list.get());
    mouse_input::press(list.get(), QPoint(415, 335));
    // A move of 3 by 2 pixels is too small to start a band, so this acts as a click on empty
    // space.
    mouse_input::move(list.get(), QPoint(412, 333), Qt::LeftButton);
    mouse_input::release(list.get(), QPoint(412, 333));
    QCOMPARE(selectedItems(*list), QList<int>{});
}

void ThumbDragTest::rubberBandScrollsOutsideTheWindow()
{
    auto list = makeShownList(300, 400, Type::ThumbType_Column);
    list->addItems(m_files.pictures(6), false);
    list->setCurrItem(0);
    mouse_input::enter(list.get());
    mouse_input::press(list.get(), QPoint(20, 395)); // beside the column
    // This first move starts the band while the pointer is still inside the window.
    buttonMove(list.get(), QPoint(25, 380));
    // 30 pixels below the window: the content follows by as much.
    buttonMove(list.get(), QPoint(120, 430));
    // QCOMPARE on doubles compares them fuzzily, so -30.0 need not be bit-exact.
    QCOMPARE(list->thumbRect().top, -30.0);
    QCOMPARE(selectedItems(*list), QList<int>{2});
    mouse_input::release(list.get(), QPoint(120, 430));
}

void ThumbDragTest::dragOutCarriesTheSelectedFiles()
{
    // Built directly rather than with makeShownList, so that the execDrag override is the one
    // called.
    RecordingThumb list;
    list.resize(420, 340);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QStringList files = m_files.pictures(6);
    list.addItems(files, false);
    // The drag picture is made from item 3's thumbnail, so the loader must have finished it first.
    QVERIFY(waitForThumbnail(list, 3));
    mouse_input::enter(&list);
    list.setCurrItem(1);
    // Adds item 3 to the selection, giving {1, 3} with item 1 current.
    list.selectItem(3, true);

    // A press on a selected item keeps the selection for the drag.
    mouse_input::press(&list, itemCentre(list, 3));
    QCOMPARE(selectedItems(list), QList<int>({1, 3}));
    // Three pixels is below the distance that starts a drag.
    mouse_input::move(&list, itemCentre(list, 3) + QPoint(3, 0), Qt::LeftButton);
    QCOMPARE(list.drags, 0); // not far enough yet
    mouse_input::move(&list, itemCentre(list, 3) + QPoint(30, 0), Qt::LeftButton);
    QCOMPARE(list.drags, 1);
    QCOMPARE(list.urls,
             QList<QUrl>({QUrl::fromLocalFile(files[1]), QUrl::fromLocalFile(files[3])}));
    // The current item's 40 x 30 thumbnail with the count drawn over it.
    QCOMPARE(list.picture.size(), QSize(40, 30));
    // The x of 20 is half the picture's 40-pixel width.
    QCOMPARE(list.hotSpot, QPoint(20, 24));
    QImage plain;
    QSize size;
    list.getItemPicture(3, &size, &plain);
    // Both sides are converted to one format so that only pixel content can make them differ.
    QVERIFY(list.picture.convertToFormat(QImage::Format_RGB32) !=
            plain.convertToFormat(QImage::Format_RGB32));

    // The drag ended the press: the release leaves the selection alone.
    mouse_input::release(&list, itemCentre(list, 3) + QPoint(30, 0));
    QCOMPARE(selectedItems(list), QList<int>({1, 3}));
    // Succeeding here shows the press state has ended, unlike the refusal while the band ran.
    QCOMPARE(list.setCurrItem(0), NYBASE_ERR_OK);
}

void ThumbDragTest::dropPositions_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<QLine>("line");

    const Type row = Type::ThumbType_Row;
    const QSize rowWindow(600, 300);
    // A row of three at left 0, top 70; the third item covers 270..389.
    QTest::newRow("left half of the third")
        << row << 3 << rowWindow << QPoint(300, 150) << 2 << true << QLine(265, 10, 265, 150);
    QTest::newRow("right half of the third")
        << row << 3 << rowWindow << QPoint(340, 150) << 3 << true << QLine(395, 10, 395, 150);
    QTest::newRow("before the first")
        << row << 3 << rowWindow << QPoint(2, 150) << 0 << true << QLine(5, 10, 5, 150);
    // Five items in a 600-wide row; the point near the bottom edge gives -1 and no marker.
    QTest::newRow("over a bar") << row << 5 << rowWindow << QPoint(300, 295) << -1 << false
                                << QLine();
    // An empty list still accepts a drop, at position 0, but shows no marker.
    QTest::newRow("empty list") << row << 0 << rowWindow << QPoint(300, 150) << 0 << false
                                << QLine();
    // A column of three centred at left 130.
    QTest::newRow("column, upper half of the second")
        << Type::ThumbType_Column << 3 << QSize(400, 500) << QPoint(200, 200) << 1 << true
        << QLine(10, 155, 130, 155);
    QTest::newRow("column, below the last")
        << Type::ThumbType_Column << 3 << QSize(400, 500) << QPoint(200, 480) << 3 << true
        << QLine(10, 455, 130, 455);
    // A grid of three columns and two rows, five items.
    QTest::newRow("grid, second row before its second")
        << Type::ThumbType_Grid << 5 << QSize(420, 340) << QPoint(160, 250) << 4 << true
        << QLine(135, 160, 135, 300);
    // Past the end of the short row and below every row both give 5, with the marker drawn after
    // item 4 in the second row.
    QTest::newRow("grid, after the short row")
        << Type::ThumbType_Grid << 5 << QSize(420, 340) << QPoint(400, 250) << 5 << true
        << QLine(265, 160, 265, 300);
    QTest::newRow("grid, below every row")
        << Type::ThumbType_Grid << 5 << QSize(420, 340) << QPoint(50, 320) << 5 << true
        << QLine(265, 160, 265, 300);
}

void ThumbDragTest::dropPositions()
{
    QFETCH(Type, type);
    QFETCH(int, count);
    QFETCH(QSize, window);
    QFETCH(QPoint, point);
    QFETCH(int, pos);
    auto list = makeShownList(window.width(), window.height(), type);
    // An empty list gets no items and no current item, since there is nothing to select.
    if (count > 0) {
        list->addItems(m_files.pictures(count), false);
        list->setCurrItem(0);
    }
    mouse_input::enter(list.get());
    QSignalSpy drops(list.get(), &NyImgThumb::drop);
    std::unique_ptr<QMimeData> data(urlData({QUrl::fromLocalFile(m_files.path("new.png"))}));
    // Enter comes first so that the widget has taken the drag before the move asks it for a
    // position.
    dragEnter(list.get(), point, data.get());
    dragMove(list.get(), point, data.get());

    // Starts false, so a call that leaves the flag untouched reads as no marker.
    bool marker = false;
    QPoint start;
    QPoint end;
    QCOMPARE(list->getInsertPos(point, marker, start, end), pos);
    QTEST(marker, "marker");
    if (marker) {
        // Checked only when a marker is shown; rows without one carry an empty QLine.
        QTEST(QLine(start, end), "line");
    }
    dropAt(list.get(), point, data.get());
    QCOMPARE(drops.count(), 1);
    // The signal's third argument is the insert position, reported even when it is -1.
    QCOMPARE(drops.at(0).at(2).toInt(), pos);
}

void ThumbDragTest::dropReportsEveryUrl()
{
    auto list = makeShownList(400, 300);
    QSignalSpy drops(list.get(), &NyImgThumb::drop);
    const QString local = m_files.path("a.png");
    std::unique_ptr<QMimeData> data(
        urlData({QUrl::fromLocalFile(local), QUrl("https://example.org/b.png")}));
    dragEnter(list.get(), QPoint(50, 50), data.get());
    dragMove(list.get(), QPoint(50, 50), data.get());
    dropAt(list.get(), QPoint(50, 50), data.get());
    QCOMPARE(drops.count(), 1);
    // One entry per URL, in order: the local path for a file and an empty string for the web
    // address.
    QCOMPARE(drops.at(0).at(1).toStringList(), QStringList({local, QString()}));
    // The list is empty, so the drop goes to position 0.
    QCOMPARE(drops.at(0).at(2).toInt(), 0);
    QCOMPARE(list->setItemSize(100), NYBASE_ERR_OK); // the drop ended the drag
}

void ThumbDragTest::dragLeaveEndsTheDrag()
{
    auto list = makeShownList(400, 300);
    std::unique_ptr<QMimeData> data(urlData({QUrl::fromLocalFile(m_files.path("a.png"))}));
    dragEnter(list.get(), QPoint(50, 50), data.get());
    // Refused while the entered drag is in progress.
    QCOMPARE(list->setItemSize(100), NYBASE_ERR_FAIL);
    QDragLeaveEvent leave;
    QApplication::sendEvent(list.get(), &leave);
    QCOMPARE(list->setItemSize(100), NYBASE_ERR_OK);

    // Text without URLs is not taken.
    QMimeData text;
    text.setText("hello");
    dragEnter(list.get(), QPoint(50, 50), &text);
    // Succeeds because text without URLs did not start a drag.
    QCOMPARE(list->setItemSize(90), NYBASE_ERR_OK);
}

QTEST_MAIN(ThumbDragTest)
#include "thumb_drag_test.moc"
