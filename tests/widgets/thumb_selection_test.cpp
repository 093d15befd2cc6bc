// The selection model of the list: clicks with each button and modifier on
// selected, unselected and empty places, keys in each layout, the wheel,
// double clicks and context-menu requests.
#include "mouse_input.h"
#include "thumb_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

using Type = NyImgThumb::ThumbType;
// Registered so that QTest::addColumn and QFETCH can carry these types in the data rows of clicks
// and keys.
Q_DECLARE_METATYPE(NyImgThumb::ThumbType)
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Six items in three columns and two rows; the bottom-right corner is empty.
const QSize kWindow(420, 340);
// Ten pixels in from the window's right and bottom edges, outside every item's cell, so a press
// here hits no item.
const QPoint kEmptyPlace(410, 330);
// A target value that stands for kEmptyPlace rather than an item index; placeOf turns it into that
// point.
constexpr int kEmpty = -1;

// Builds the mouse event itself so that any button and modifier pair can be sent. It first moves
// the pointer to the point so the list sees it arrive there. On a press the buttons held include
// the pressed one; on a release none are held, since the button is already up.
void sendButton(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                Qt::KeyboardModifiers modifiers)
{
    mouse_input::move(widget, pos);
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons,
                      modifiers);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class ThumbSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void signalsOfAPressComeInOrder();
    void listIsBusyWhileAPressLasts();
    void keys_data();
    void keys();
    void deleteKeyAsksTheOwner();
    void keysDoNothingOnAnEmptyList();
    void wheelScrollsOrZooms();
    void doubleClickAndContextMenu();

private:
    // Defaults to a grid of six items, the layout kWindow is sized for.
    std::unique_ptr<NyImgThumb> makeList(Type type = Type::ThumbType_Grid, int count = 6);
    QPoint placeOf(const NyImgThumb& list, int target) const;

    ThumbFiles m_files;
};

// The list comes back with nothing selected and no current item. It has focus so that key clicks
// reach it, and the pointer has entered so that later moves count as hover.
std::unique_ptr<NyImgThumb> ThumbSelectionTest::makeList(Type type, int count)
{
    auto list = makeShownList(kWindow.width(), kWindow.height(), type);
    list->addItems(m_files.pictures(count), false);
    list->resetCurrItem(); // the inserted items came selected
    list->setFocus();
    mouse_input::enter(list.get());
    return list;
}

QPoint ThumbSelectionTest::placeOf(const NyImgThumb& list, int target) const
{
    // Example: target 4 gives the centre of item 4, and kEmpty gives (410, 330).
    return target == kEmpty ? kEmptyPlace : itemCentre(list, target);
}

void ThumbSelectionTest::clicks_data()
{
    QTest::addColumn<bool>("withAnchor");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("afterPress");
    QTest::addColumn<QList<int>>("afterRelease");
    // Checked only where the list has a current item to compare; see clicks.
    QTest::addColumn<int>("current");
    // The selection after a further Shift+click on item 5, which shows
    // where the anchor was left.
    QTest::addColumn<QList<int>>("afterShiftClick");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::MouseButton left = Qt::LeftButton;
    const Qt::MouseButton right = Qt::RightButton;
    // Before each row: items 1 and 3 selected, 1 current, and the anchor at
    // 1 (withAnchor) or none.
    const QList<int> before{1, 3};
    // The anchor moves to 4, so the later Shift+click on 5 selects 4..5.
    QTest::newRow("plain on unselected")
        << true << left << none << 4 << QList<int>{4} << QList<int>{4} << 4 << QList<int>{4, 5};
    // The press keeps both items selected; only the release narrows the selection to the clicked
    // item.
    QTest::newRow("plain on selected keeps all until release")
        << true << left << none << 3 << before << QList<int>{3} << 3 << QList<int>{3, 4, 5};
    QTest::newRow("ctrl on unselected toggles at release")
        << true << left << ctrl << 4 << before << QList<int>{1, 3, 4} << 4 << QList<int>{4, 5};
    QTest::newRow("ctrl on selected toggles at release")
        << true << left << ctrl << 3 << before << QList<int>{1} << 3 << QList<int>{3, 4, 5};
    // The anchor at 1 spans 1..4 at the press already. The later Shift+click on 5 gives 1..5,
    // which shows the range click left the anchor at 1.
    QTest::newRow("shift with anchor selects the range")
        << true << left << shift << 4 << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3, 4} << 4
        << QList<int>{1, 2, 3, 4, 5};
    // Item 1 is selected but neither current nor anchor. Shift+click then acts like a plain click
    // on 4, and the later {5} shows it still set no anchor.
    QTest::newRow("shift without anchor selects only the item")
        << false << left << shift << 4 << QList<int>{4} << QList<int>{4} << 4 << QList<int>{5};
    QTest::newRow("ctrl and shift count as a plain click")
        << true << left << (ctrl | shift) << 4 << QList<int>{4} << QList<int>{4} << 4
        << QList<int>{4, 5};
    QTest::newRow("right on unselected")
        << true << right << none << 4 << QList<int>{4} << QList<int>{4} << 4 << QList<int>{4, 5};
    QTest::newRow("right on selected keeps the selection")
        << true << right << none << 3 << before << before << 3 << QList<int>{3, 4, 5};
    // Nothing moves: current stays 1 and the anchor stays 1, so the later Shift+click spans 1..5.
    QTest::newRow("right with ctrl changes nothing")
        << true << right << ctrl << 4 << before << before << 1 << QList<int>{1, 2, 3, 4, 5};
    // The press keeps the selection and the release clears it. Current and anchor stay at 1.
    QTest::newRow("left on empty space clears at release")
        << true << left << none << kEmpty << before << QList<int>{} << 1
        << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("ctrl on empty space keeps the selection")
        << true << left << ctrl << kEmpty << before << before << 1 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("right on empty space clears at release")
        << true << right << none << kEmpty << before << QList<int>{} << 1
        << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("right with ctrl on empty space keeps the selection")
        << true << right << ctrl << kEmpty << before << before << 1 << QList<int>{1, 2, 3, 4, 5};
}

// setCurrItem(1) makes item 1 current, anchor and selected. selectItem alone only selects it,
// which leaves no anchor. Item 3 is then added to the selection in both cases.
void ThumbSelectionTest::clicks()
{
    QFETCH(bool, withAnchor);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, target);
    auto list = makeList();
    if (withAnchor) {
        QCOMPARE(list->setCurrItem(1), NYBASE_ERR_OK);
    } else {
        list->selectItem(1, true);
    }
    QCOMPARE(list->selectItem(3, true), NYBASE_ERR_OK);

    const QPoint pos = placeOf(*list, target);
    sendButton(list.get(), QEvent::MouseButtonPress, pos, button, modifiers);
    QTEST(selectedItems(*list), "afterPress");
    sendButton(list.get(), QEvent::MouseButtonRelease, pos, button, modifiers);
    QTEST(selectedItems(*list), "afterRelease");
    // With no anchor and an empty target, no click has set a current item, so the column's value
    // does not apply.
    if (withAnchor || target != kEmpty) {
        QTEST(currentItem(*list), "current");
    }

    // A last Shift+click on item 5 shows where each row left the anchor.
    const QPoint last = itemCentre(*list, 5);
    sendButton(list.get(), QEvent::MouseButtonPress, last, Qt::LeftButton, Qt::ShiftModifier);
    sendButton(list.get(), QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::ShiftModifier);
    QTEST(selectedItems(*list), "afterShiftClick");
}

// The press alone makes the choice: it makes the item current, then changes the selection.
void ThumbSelectionTest::signalsOfAPressComeInOrder()
{
    auto list = makeList();
    QStringList order;
    connect(list.get(), &NyImgThumb::currItemChanged, this,
            [&](int index) { order << QStringLiteral("current %1").arg(index); });
    connect(list.get(), &NyImgThumb::itemSelectingChanged, this,
            [&] { order << QStringLiteral("selection"); });
    mouse_input::press(list.get(), itemCentre(*list, 2));
    QCOMPARE(order, QStringList({"current 2", "selection"}));
    order.clear();
    mouse_input::release(list.get(), itemCentre(*list, 2));
    QVERIFY(order.isEmpty()); // the release keeps what the press chose
}

// The press on empty space holds the list busy. Calls that change it return NYBASE_ERR_FAIL, and
// Home moves nothing. Current stays -1 because makeList reset it.
void ThumbSelectionTest::listIsBusyWhileAPressLasts()
{
    auto list = makeList();
    mouse_input::press(list.get(), kEmptyPlace);
    QCOMPARE(list->zoomIn(), NYBASE_ERR_FAIL);
    QCOMPARE(list->setCurrItem(0), NYBASE_ERR_FAIL);
    QCOMPARE(list->setType(Type::ThumbType_Row), NYBASE_ERR_FAIL);
    QTest::keyClick(list.get(), Qt::Key_Home);
    QCOMPARE(currentItem(*list), -1);
    mouse_input::release(list.get(), kEmptyPlace);
    QCOMPARE(list->setCurrItem(0), NYBASE_ERR_OK);
}

// The grid has three columns, so Down adds 3 and Up takes 3. Example: 1 goes down to 4 and 5 goes
// up to 2. A move that would leave the grid keeps the start item.
void ThumbSelectionTest::keys_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("selected");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Type grid = Type::ThumbType_Grid;
    const Type row = Type::ThumbType_Row;
    const Type column = Type::ThumbType_Column;
    // Start -1: no current item and no anchor; otherwise the start item is
    // current, anchor and the only one selected.
    QTest::newRow("grid right") << grid << 1 << int(Qt::Key_Right) << none << 2 << QList<int>{2};
    QTest::newRow("grid left at the first")
        << grid << 0 << int(Qt::Key_Left) << none << 0 << QList<int>{0};
    QTest::newRow("grid right at the last")
        << grid << 5 << int(Qt::Key_Right) << none << 5 << QList<int>{5};
    QTest::newRow("grid down") << grid << 1 << int(Qt::Key_Down) << none << 4 << QList<int>{4};
    QTest::newRow("grid down on the last row")
        << grid << 4 << int(Qt::Key_Down) << none << 4 << QList<int>{4};
    QTest::newRow("grid up") << grid << 5 << int(Qt::Key_Up) << none << 2 << QList<int>{2};
    QTest::newRow("grid up on the first row")
        << grid << 2 << int(Qt::Key_Up) << none << 2 << QList<int>{2};
    QTest::newRow("grid shift right")
        << grid << 1 << int(Qt::Key_Right) << shift << 2 << QList<int>{1, 2};
    // Shift+Down from 0 lands on 3 and selects every index between, 0..3, not only the column.
    QTest::newRow("grid shift down")
        << grid << 0 << int(Qt::Key_Down) << shift << 3 << QList<int>{0, 1, 2, 3};
    QTest::newRow("grid shift left at the first")
        << grid << 0 << int(Qt::Key_Left) << shift << 0 << QList<int>{0};
    // Ctrl with an arrow or Home leaves current and selection as they were.
    QTest::newRow("grid ctrl right")
        << grid << 1 << int(Qt::Key_Right) << ctrl << 1 << QList<int>{1};
    QTest::newRow("home") << grid << 4 << int(Qt::Key_Home) << none << 0 << QList<int>{0};
    QTest::newRow("end") << grid << 1 << int(Qt::Key_End) << none << 5 << QList<int>{5};
    QTest::newRow("shift end") << grid << 3 << int(Qt::Key_End) << shift << 5
                               << QList<int>{3, 4, 5};
    QTest::newRow("shift home") << grid << 2 << int(Qt::Key_Home) << shift << 0
                                << QList<int>{0, 1, 2};
    QTest::newRow("ctrl home") << grid << 2 << int(Qt::Key_Home) << ctrl << 2 << QList<int>{2};
    QTest::newRow("ctrl a") << grid << 2 << int(Qt::Key_A) << ctrl << 2
                            << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("plain a") << grid << 2 << int(Qt::Key_A) << none << 2 << QList<int>{2};
    QTest::newRow("other key") << grid << 2 << int(Qt::Key_PageDown) << none << 2 << QList<int>{2};
    // With no current item the arrows do nothing, while Home picks item 0.
    QTest::newRow("no current: right")
        << grid << -1 << int(Qt::Key_Right) << none << -1 << QList<int>{};
    QTest::newRow("no current: home")
        << grid << -1 << int(Qt::Key_Home) << none << 0 << QList<int>{0};
    QTest::newRow("no anchor: shift end")
        << grid << -1 << int(Qt::Key_End) << shift << -1 << QList<int>{};
    // A row ignores Up and Down, and a column ignores Left and Right.
    QTest::newRow("row up") << row << 1 << int(Qt::Key_Up) << none << 1 << QList<int>{1};
    QTest::newRow("row right") << row << 1 << int(Qt::Key_Right) << none << 2 << QList<int>{2};
    QTest::newRow("column right") << column << 1 << int(Qt::Key_Right) << none << 1
                                  << QList<int>{1};
    QTest::newRow("column down") << column << 1 << int(Qt::Key_Down) << none << 2 << QList<int>{2};
    QTest::newRow("column shift up")
        << column << 3 << int(Qt::Key_Up) << shift << 2 << QList<int>{2, 3};
}

// Each row starts from makeList's empty state. A non-negative start is set current before the spy
// connects, so the count covers only the key click.
void ThumbSelectionTest::keys()
{
    QFETCH(Type, type);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto list = makeList(type);
    if (start >= 0) {
        QCOMPARE(list->setCurrItem(start), NYBASE_ERR_OK);
    }
    QSignalSpy current(list.get(), &NyImgThumb::currItemChanged);
    QTest::keyClick(list.get(), Qt::Key(key), modifiers);
    QTEST(currentItem(*list), "current");
    QTEST(selectedItems(*list), "selected");
    // One change signal when the key moved the current item, none otherwise. Example: "grid ctrl
    // a" stays at 2 and emits nothing.
    QCOMPARE(current.count(), currentItem(*list) != start ? 1 : 0);
}

// Delete, with or without Ctrl, only signals the owner each time. The list still holds all six
// items afterwards.
void ThumbSelectionTest::deleteKeyAsksTheOwner()
{
    auto list = makeList();
    list->setCurrItem(2);
    QSignalSpy deletes(list.get(), &NyImgThumb::keyDeleteDown);
    QTest::keyClick(list.get(), Qt::Key_Delete);
    QTest::keyClick(list.get(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(deletes.count(), 2);
    int count = 0;
    list->getItemCount(&count);
    QCOMPARE(count, 6);
}

// With no items, neither Delete nor Home emits anything.
void ThumbSelectionTest::keysDoNothingOnAnEmptyList()
{
    auto list = makeList(Type::ThumbType_Grid, 0);
    QSignalSpy deletes(list.get(), &NyImgThumb::keyDeleteDown);
    QSignalSpy current(list.get(), &NyImgThumb::currItemChanged);
    QTest::keyClick(list.get(), Qt::Key_Delete);
    QTest::keyClick(list.get(), Qt::Key_Home);
    QVERIFY(deletes.isEmpty());
    QVERIFY(current.isEmpty());
}

// Each wheel step scrolls half an item, 60 pixels of the 120-pixel item size.
void ThumbSelectionTest::wheelScrollsOrZooms()
{
    auto list = makeList(Type::ThumbType_Column);
    QCOMPARE(list->thumbRect().top, -570.0); // the last item was scrolled into view
    list->setCurrItem(0);
    const QPoint middle(210, 170);
    mouse_input::wheel(list.get(), middle, -120);
    QCOMPARE(list->thumbRect().top, -60.0); // half an item towards the end
    // A zero delta also scrolls towards the end, from -60 to -120.
    mouse_input::wheel(list.get(), middle, 0);
    QCOMPARE(list->thumbRect().top, -120.0);
    mouse_input::wheel(list.get(), middle, 120);
    QCOMPARE(list->thumbRect().top, -60.0);

    // Ctrl with the wheel zooms instead: 120 times 1.2 gives 144.
    mouse_input::wheel(list.get(), middle, 120, Qt::ControlModifier);
    QCOMPARE(list->itemSize(), 144);
    mouse_input::wheel(list.get(), middle, -120, Qt::ControlModifier);
    QCOMPARE(list->itemSize(), 119); // 144 / 1.2 in single precision, truncated
}

void ThumbSelectionTest::doubleClickAndContextMenu()
{
    auto list = makeList();
    QSignalSpy doubles(list.get(), &NyImgThumb::itemDoubleClicked);
    // qOverload<int> picks the signal that carries an item index, not the handler that takes the
    // event.
    QSignalSpy menus(list.get(), qOverload<int>(&NyImgThumb::contextMenuEvent));
    // Each double click is followed by a release so that no press stays held between them. The
    // signal carries the item's index, or -1 on empty space.
    mouse_input::doubleClick(list.get(), itemCentre(*list, 4));
    mouse_input::release(list.get(), itemCentre(*list, 4));
    mouse_input::doubleClick(list.get(), kEmptyPlace);
    mouse_input::release(list.get(), kEmptyPlace);
    QCOMPARE(doubles.count(), 2);
    QCOMPARE(doubles.at(0).at(0).toInt(), 4);
    QCOMPARE(doubles.at(1).at(0).toInt(), -1);

    for (const QPoint& pos : {itemCentre(*list, 2), kEmptyPlace}) {
        // The pointer is moved to the point first, then the request is sent with the Mouse reason
        // at that point. It reports item 2 and then -1.
        mouse_input::move(list.get(), pos);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, list->mapToGlobal(pos));
        QApplication::sendEvent(list.get(), &event);
    }
    QCOMPARE(menus.count(), 2);
    QCOMPARE(menus.at(0).at(0).toInt(), 2);
    QCOMPARE(menus.at(1).at(0).toInt(), -1);
}

QTEST_MAIN(ThumbSelectionTest)
#include "thumb_selection_test.moc"
