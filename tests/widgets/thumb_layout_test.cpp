// Layout of the thumbnail list: content size and bars, placing the content,
// item positions, rows and columns, scrolling into view and the setters.
#include "thumb_fixture.h"

#include <QtTest>

using Type = NyImgThumb::ThumbType;
// Lets ThumbType travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(NyImgThumb::ThumbType)

class ThumbLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void contentSizeAndBars_data();
    void contentSizeAndBars();
    void placingTheContent_data();
    void placingTheContent();
    void gridPositionsRowsAndColumns();
    void rowAndColumnQueries();
    void scrollingAnItemIntoView();
    void setTypeLaysOutFromTheTopLeft();
    void resizeKeepsTheScrollPosition();
    void settersCheckBusyRangeAndEmpty_data();
    void settersCheckBusyRangeAndEmpty();
    void defaultPictureAndSkinOnlyWhileEmpty();

private:
    // One ThumbFiles is made for the whole class and shared by every test.
    ThumbFiles m_files;
};

// Each row gives calcShowSize a window and an item count, with gap 10, bar 10 and item 120. A cell
// is 120 + 10 wide and 120 + text + 10 high, and the content adds one more gap at its far edge. A
// bar appears when the content, after room for the other bar, outgrows the window.
void ThumbLayoutTest::contentSizeAndBars_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<bool>("hScroll");
    QTest::addColumn<bool>("vScroll");

    const QSize wnd(400, 300);
    QTest::newRow("empty") << Type::ThumbType_Grid << 0 << wnd << 20 << QSize(0, 0) << false
                           << false;
    QTest::newRow("short row") << Type::ThumbType_Row << 3 << QSize(600, 300) << 20
                               << QSize(400, 160) << false << false;
    // Five items need 5 × 130 + 10 = 660 pixels, more than 600, so the row gets a horizontal bar.
    QTest::newRow("long row") << Type::ThumbType_Row << 5 << QSize(600, 300) << 20
                              << QSize(660, 160) << true << false;
    // In 165 pixels, the 160-high row plus its 10-pixel bar no longer fits, which brings the
    // vertical bar too.
    QTest::newRow("long row, low window")
        << Type::ThumbType_Row << 5 << QSize(600, 165) << 20 << QSize(660, 160) << true << true;
    QTest::newRow("row without names")
        << Type::ThumbType_Row << 2 << QSize(600, 300) << 0 << QSize(270, 140) << false << false;
    QTest::newRow("one in a column")
        << Type::ThumbType_Column << 1 << wnd << 20 << QSize(140, 160) << false << false;
    QTest::newRow("long column") << Type::ThumbType_Column << 3 << wnd << 20 << QSize(140, 460)
                                 << false << true;
    // Likewise, 140 plus the vertical bar's 10 exceeds 145, which adds a horizontal bar.
    QTest::newRow("long column, narrow window")
        << Type::ThumbType_Column << 3 << QSize(145, 300) << 20 << QSize(140, 460) << true << true;
    QTest::newRow("grid of one row")
        << Type::ThumbType_Grid << 3 << wnd << 20 << QSize(400, 160) << false << false;
    // 3 columns give 400 x 610; counted again in 390 pixels: 2 columns.
    QTest::newRow("grid counted again")
        << Type::ThumbType_Grid << 10 << wnd << 20 << QSize(270, 760) << false << true;
    // Three columns make two rows 310 high, over 300. The vertical bar leaves 390 pixels, which
    // hold two columns, still in two rows.
    QTest::newRow("grid of two rows")
        << Type::ThumbType_Grid << 4 << wnd << 20 << QSize(270, 310) << false << true;
    // A grid keeps at least one column even when a cell is wider than the window, so both bars
    // show.
    QTest::newRow("grid narrower than a cell")
        << Type::ThumbType_Grid << 2 << QSize(100, 300) << 20 << QSize(140, 310) << true << true;
}

void ThumbLayoutTest::contentSizeAndBars()
{
    QFETCH(Type, type);
    QFETCH(int, count);
    QFETCH(QSize, window);
    QFETCH(int, textHeight);
    const NyImgThumb::ShowSize show = NyImgThumb::calcShowSize(window.width(), window.height(), 10,
                                                               10, 120, textHeight, type, count);
    QTEST(QSize(show.width, show.height), "content");
    QTEST(show.hScroll, "hScroll");
    QTEST(show.vScroll, "vScroll");
}

// recalcShowRect places the content rect in a 400 by 300 window with gap 10. Content shorter than
// the view is centred across the row or column, or put at the top left for a grid. Scrolled
// content is pulled back so that its far edge does not pass the window's.
void ThumbLayoutTest::placingTheContent_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<bool>("hScroll");
    QTest::addColumn<bool>("vScroll");
    QTest::addColumn<QRectF>("before");
    QTest::addColumn<QRectF>("after");

    QTest::newRow("short row centred vertically")
        << Type::ThumbType_Row << false << false << QRectF(0, 0, 400, 160)
        << QRectF(0, 70, 400, 160);
    // The horizontal bar takes 10 pixels, so the row centres in 290: (290 − 160) / 2 = 65. Its
    // left stops at 400 − 660 = −260.
    QTest::newRow("row scrolled too far stops at the right")
        << Type::ThumbType_Row << true << false << QRectF(-500, 0, 660, 160)
        << QRectF(-260, 65, 660, 160);
    // The vertical bar leaves 390 pixels: (390 − 140) / 2 = 125.
    QTest::newRow("narrow column centred beside its bar")
        << Type::ThumbType_Column << false << true << QRectF(0, 0, 140, 460)
        << QRectF(125, 0, 140, 460);
    // The top may go no lower than 300 − 460 = −160.
    QTest::newRow("column scrolled past its end")
        << Type::ThumbType_Column << false << true << QRectF(125, -400, 140, 460)
        << QRectF(125, -160, 140, 460);
    QTest::newRow("short grid starts at the top left")
        << Type::ThumbType_Grid << false << false << QRectF(30, -30, 270, 160)
        << QRectF(0, 0, 270, 160);
}

void ThumbLayoutTest::placingTheContent()
{
    QFETCH(Type, type);
    QFETCH(bool, hScroll);
    QFETCH(bool, vScroll);
    QFETCH(QRectF, before);
    NyImgThumb::ThumbRect rect{before.left(), before.top(), before.right(), before.bottom()};
    NyImgThumb::recalcShowRect(400, 300, 10, type, hScroll, vScroll, true, &rect);
    QTEST(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)), "after");

    NyImgThumb::ThumbRect hidden{before.left(), before.top(), before.right(), before.bottom()};
    // With false in place of true, the rect's left and top stay as given.
    NyImgThumb::recalcShowRect(400, 300, 10, type, hScroll, vScroll, false, &hidden);
    QCOMPARE(hidden.left, before.left());
    QCOMPARE(hidden.top, before.top());
}

void ThumbLayoutTest::gridPositionsRowsAndColumns()
{
    auto list = makeShownList(400, 300);
    QCOMPARE(list->getTotalRows(), 0);
    QCOMPARE(list->getTotalCols(), 0);
    QCOMPARE(list->addItems(m_files.pictures(9), false), NYBASE_ERR_OK);
    QVERIFY(list->vScrollShown());
    QVERIFY(!list->hScrollShown());
    // Nine items need 460 pixels in three columns; with the vertical bar only two fit, giving five
    // rows, the last holding one item. Item 3, in row 1 and column 1, sits at 10 + 130, 10 + 150.
    QCOMPARE(list->getTotalCols(), 2);
    QCOMPARE(list->getTotalRows(), 5);
    QCOMPARE(list->getItemPos(0), QPoint(10, 10));
    QCOMPARE(list->getItemPos(3), QPoint(140, 160));
    QCOMPARE(list->getItemRow(3), 1);
    QCOMPARE(list->getItemCol(3), 1);
    QCOMPARE(list->getRowCount(0), 2);
    QCOMPARE(list->getRowCount(4), 1); // the short last row
}

void ThumbLayoutTest::rowAndColumnQueries()
{
    auto list = makeShownList(600, 300, NyImgThumb::ThumbType_Row);
    list->addItems(m_files.pictures(3), false);
    // Three row items are 160 high in a 300 window, so the top is (300 − 160) / 2 = 70, and item 2
    // starts at 10 + 2 × 130 = 270.
    QCOMPARE(list->thumbRect().top, 70.0); // centred vertically
    QCOMPARE(list->getItemPos(2), QPoint(270, 10));
    QCOMPARE(list->getItemRow(2), 0);
    QCOMPARE(list->getItemCol(2), 2);
    QCOMPARE(list->getTotalRows(), 1);
    QCOMPARE(list->getTotalCols(), 3);
    QCOMPARE(list->getRowCount(0), 3);

    QCOMPARE(list->setType(NyImgThumb::ThumbType_Column), NYBASE_ERR_OK);
    // In a column, item 2 starts at 10 + 2 × 150 = 310, and the 460-pixel column brings the
    // vertical bar.
    QCOMPARE(list->getItemPos(2), QPoint(10, 310));
    QCOMPARE(list->getItemRow(2), 2);
    QCOMPARE(list->getItemCol(2), 0);
    QCOMPARE(list->getTotalRows(), 3);
    QCOMPARE(list->getTotalCols(), 1);
    QCOMPARE(list->getRowCount(2), 1);
    QCOMPARE(list->thumbRect().left, 225.0); // centred beside the vertical bar: (590 - 140) / 2
}

void ThumbLayoutTest::scrollingAnItemIntoView()
{
    auto list = makeShownList(400, 300, NyImgThumb::ThumbType_Column);
    // The last inserted item, 4, lies at 610..750 and is scrolled into view:
    // it ends a gap above the window's bottom.
    list->addItems(m_files.pictures(5), false);
    QCOMPARE(list->thumbRect().top, -460.0);
    QCOMPARE(list->setCurrItem(0), NYBASE_ERR_OK);
    // Item 0, at 10..150, keeps its top gap, so the content goes back to 0.
    QCOMPARE(list->thumbRect().top, 0.0);
    // Item 1 lies at 160..300: it moves up to keep a gap below it.
    QCOMPARE(list->setCurrItem(1), NYBASE_ERR_OK);
    QCOMPARE(list->thumbRect().top, -10.0);
    QCOMPARE(list->setCurrItem(0), NYBASE_ERR_OK); // back down to its gap
    QCOMPARE(list->thumbRect().top, 0.0);
    // Item 4 again needs its bottom plus gap, 760, at the window's 300: top −460.
    QCOMPARE(list->setCurrItem(4), NYBASE_ERR_OK);
    QCOMPARE(list->thumbRect().top, -460.0);

    // A window lower than an item with its gaps leaves it where it is.
    list->resize(400, 100);
    QCOMPARE(list->setCurrItem(2), NYBASE_ERR_OK);
    QCOMPARE(list->thumbRect().top, -460.0);
}

void ThumbLayoutTest::setTypeLaysOutFromTheTopLeft()
{
    auto list = makeShownList(400, 300);
    list->addItems(m_files.pictures(10), false);
    // Making item 9 current scrolls the grid so that its top goes negative.
    list->setCurrItem(9);
    QVERIFY(list->thumbRect().top < 0);
    QCOMPARE(list->setType(NyImgThumb::ThumbType_Grid), NYBASE_ERR_OK); // unchanged
    QVERIFY(list->thumbRect().top < 0);
    // Switching type lays out from the top left. Ten items in a row need 10 × 130 + 10 = 1310
    // pixels and a horizontal bar, while 160 plus the bar fits in 300.
    QCOMPARE(list->setType(NyImgThumb::ThumbType_Row), NYBASE_ERR_OK);
    QCOMPARE(list->thumbRect().left, 0.0);
    QCOMPARE(list->thumbRect().right, 1310.0);
    QVERIFY(list->hScrollShown());
    QVERIFY(!list->vScrollShown());
}

void ThumbLayoutTest::resizeKeepsTheScrollPosition()
{
    auto list = makeShownList(400, 300, NyImgThumb::ThumbType_Column);
    list->addItems(m_files.pictures(6), false);
    list->setCurrItem(4);
    const double top = list->thumbRect().top;
    list->resize(300, 300);
    QCOMPARE(list->thumbRect().top, top);
    // Six items in a column need 6 × 150 + 10 = 910 pixels; a narrower window keeps the top where
    // the current item put it.
    QCOMPARE(list->thumbRect().bottom - list->thumbRect().top, 910.0);
    // Higher than the content: it is pulled back to the top.
    list->resize(300, 1000);
    QCOMPARE(list->thumbRect().top, 0.0);
    QVERIFY(!list->vScrollShown());
}

// Setter codes 0 to 4 stand for gap, bar, slider, text height and item size. The ranges seen here
// are gap up to 40, text 0 to 40, slider up to 64 and item 60 to 240, with bar 9 refused. An
// out-of-range value gives INVALIDARG even with items. An in-range value is taken only while the
// list is empty, otherwise FAIL, even the unchanged item size 120.
void ThumbLayoutTest::settersCheckBusyRangeAndEmpty_data()
{
    QTest::addColumn<int>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<uint>("whileEmpty");
    QTest::addColumn<uint>("withItems");

    const uint ok = NYBASE_ERR_OK;
    const uint refused = NYBASE_ERR_FAIL;
    const uint range = NYBASE_ERR_INVALIDARG;
    QTest::newRow("gap 40") << 0 << 40 << ok << refused;
    QTest::newRow("gap 41") << 0 << 41 << range << range;
    QTest::newRow("gap -1") << 0 << -1 << range << range;
    QTest::newRow("bar 9") << 1 << 9 << range << range;
    QTest::newRow("bar 20") << 1 << 20 << ok << refused;
    QTest::newRow("slider 64") << 2 << 64 << ok << refused;
    QTest::newRow("slider 65") << 2 << 65 << range << range;
    QTest::newRow("text 0") << 3 << 0 << ok << refused;
    QTest::newRow("text 41") << 3 << 41 << range << range;
    QTest::newRow("item 59") << 4 << 59 << range << range;
    QTest::newRow("item 60") << 4 << 60 << ok << refused;
    QTest::newRow("item 241") << 4 << 241 << range << range;
    QTest::newRow("item unchanged") << 4 << 120 << ok << refused;
}

void ThumbLayoutTest::settersCheckBusyRangeAndEmpty()
{
    QFETCH(int, setter);
    QFETCH(int, value);
    // Maps the row's setter code to one call and returns its result, so each row checks the same
    // call on both lists.
    auto apply = [&](NyImgThumb& list) {
        switch (setter) {
        case 0:
            return list.setGapSize(value);
        case 1:
            return list.setScrollSize(value);
        case 2:
            return list.setMinScrollSliderSize(value);
        case 3:
            return list.setItemTextHeight(value);
        default:
            return list.setItemSize(value);
        }
    };
    NyImgThumb empty;
    // A list that was never shown starts as a grid with item size 120.
    QCOMPARE(empty.itemSize(), 120);
    QCOMPARE(empty.type(), NyImgThumb::ThumbType_Grid);
    QTEST(uint(apply(empty)), "whileEmpty");

    NyImgThumb filled;
    // One item is enough to make every setter refuse values in range.
    filled.addItem(m_files.picture("one.png"), false);
    QTEST(uint(apply(filled)), "withItems");
}

void ThumbLayoutTest::defaultPictureAndSkinOnlyWhileEmpty()
{
    NyImgThumb list;
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QImage nullPicture;
    // A null image is refused, while a null pointer is accepted.
    QCOMPARE(list.setDefItemImage(&nullPicture), NYBASE_ERR_FAIL);
    QCOMPARE(list.setDefItemImage(&picture), NYBASE_ERR_OK);
    QCOMPARE(list.setDefItemImage(nullptr), NYBASE_ERR_OK);
    QCOMPARE(list.setNullScrollImage(&picture), NYBASE_ERR_OK);
    // Once an item is listed, the default picture and both scroll image setters fail.
    list.addItem(m_files.picture("one.png"), false);
    QCOMPARE(list.setDefItemImage(&picture), NYBASE_ERR_FAIL);
    QCOMPARE(list.setNullScrollImage(&picture), NYBASE_ERR_FAIL);
    QCOMPARE(list.setHScrollImage(&picture, nullptr), NYBASE_ERR_FAIL);
}

QTEST_MAIN(ThumbLayoutTest)
#include "thumb_layout_test.moc"
