// The list's owner-drawn bars: arrows, slider drag and hot looks.
#include "mouse_input.h"
#include "thumb_fixture.h"

#include <QtTest>

class ThumbScrollTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_list.reset(); }
    void arrowActsOnlyWhenReleasedOnIt();
    void sliderDragMovesTheContentAgainstIt();
    void barPartsAreNoItems();

private:
    ThumbFiles m_files;
    std::unique_ptr<NyImgThumb> m_list;
};

// A column of five items, 760 pixels high, in a window 300 high: the
// vertical bar at x 390..399, its slider 111 pixels long.
void ThumbScrollTest::init()
{
    m_list = makeShownList(400, 300, NyImgThumb::ThumbType_Column);
    m_list->addItems(m_files.pictures(5), false);
    m_list->setCurrItem(0);
    mouse_input::enter(m_list.get());
    QCOMPARE(m_list->thumbRect().top, 0.0);
}

void ThumbScrollTest::arrowActsOnlyWhenReleasedOnIt()
{
    mouse_input::press(m_list.get(), QPoint(395, 295));
    mouse_input::release(m_list.get(), QPoint(395, 5));
    QCOMPARE(m_list->thumbRect().top, 0.0);
    mouse_input::press(m_list.get(), QPoint(395, 295));
    mouse_input::release(m_list.get(), QPoint(395, 295));
    QCOMPARE(m_list->thumbRect().top, -60.0); // half an item
    mouse_input::press(m_list.get(), QPoint(395, 5));
    mouse_input::release(m_list.get(), QPoint(395, 5));
    QCOMPARE(m_list->thumbRect().top, 0.0);
    mouse_input::press(m_list.get(), QPoint(395, 5)); // already at the top
    mouse_input::release(m_list.get(), QPoint(395, 5));
    QCOMPARE(m_list->thumbRect().top, 0.0);
}

void ThumbScrollTest::sliderDragMovesTheContentAgainstIt()
{
    mouse_input::press(m_list.get(), QPoint(395, 50));
    QCOMPARE(m_list->setCurrItem(1), NYBASE_ERR_FAIL); // busy while pressed
    mouse_input::move(m_list.get(), QPoint(395, 78), Qt::LeftButton);
    // 28 pixels of a 280-pixel track over 760 pixels of content.
    QCOMPARE(m_list->thumbRect().top, -76.0);
    mouse_input::move(m_list.get(), QPoint(395, 290), Qt::LeftButton);
    QCOMPARE(m_list->thumbRect().top, -460.0); // stopped at the end
    mouse_input::release(m_list.get(), QPoint(395, 290));
    QCOMPARE(m_list->setCurrItem(1), NYBASE_ERR_OK);
}

void ThumbScrollTest::barPartsAreNoItems()
{
    NyImgThumb::MouseStatus part = ScrollPart_None;
    QCOMPARE(m_list->getItemIndex(QPoint(395, 50), part), -1);
    QCOMPARE(part, ScrollPart_VSlider);
    QCOMPARE(m_list->getItemIndex(QPoint(395, 200), part), -1);
    QCOMPARE(part, ScrollPart_VTrack);
    QCOMPARE(m_list->getItemIndex(itemCentre(*m_list, 0), part), 0);
    QCOMPARE(part, ScrollPart_None);
    // Over the bar the whole bar lights up.
    mouse_input::move(m_list.get(), QPoint(395, 200));
    const QImage shown = m_list->grab().toImage();
    QCOMPARE(QColor(shown.pixel(395, 50)), QColor(0x8C, 0x8C, 0x8C));
    QCOMPARE(QColor(shown.pixel(395, 5)), QColor(0xB4, 0xB4, 0xB4));
}

QTEST_MAIN(ThumbScrollTest)
#include "thumb_scroll_test.moc"
