// Item operations of the list: insert with its questions, move, remove with
// and without the files, reload, page order, rename, zoom, current item and
// selection, with their signals.
#include "modal_answerer.h"
#include "nyimgthumb_order.h"
#include "thumb_fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Records the list's signals in the order they come.
class SignalLog : public QObject
{
public:
    explicit SignalLog(NyImgThumb* list)
    {
        connect(list, &NyImgThumb::itemCountChanged, this,
                [this](int count) { entries << QStringLiteral("count %1").arg(count); });
        connect(list, &NyImgThumb::currItemChanged, this,
                [this](int index) { entries << QStringLiteral("current %1").arg(index); });
        connect(list, &NyImgThumb::itemSelectingChanged, this,
                [this] { entries << QStringLiteral("selection"); });
    }
    // Entries in arrival order, such as "count 5", "current 3", "selection"; tests clear it to
    // check only what a later call emits.
    QStringList entries;
};

} // namespace

class ThumbItemsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, which is what gives each
    // test its own folder in m_files.
    void init() { m_files = std::make_unique<ThumbFiles>(); }
    void cleanup() { m_files.reset(); }
    void insertSkipsWhatItCannotShow();
    void insertOfAnUnsupportedFileAsks();
    void insertNewFilesInPlace();
    void insertOfAListedFile_data();
    void insertOfAListedFile();
    void insertChecksItsPosition();
    // Each lambda turns one signal into a text entry, so a test compares the whole sequence, order
    // included, with one QStringList. Using the log as the connection context drops the
    // connections when the log goes out of scope.
    void moves_data();
    void moves();
    void moveKeepsCurrentAndSelectionWithTheirItems();
    void removeByIndices();
    void removeRefusesBadIndices();
    void removeDeletesFilesOnRequest();
    void fileThatCannotBeDeletedIsReported();
    void removeAllItems();
    void reloadDropsVanishedFiles();
    void bookSortOrder_data();
    void bookSortOrder();
    void bookSortMovesCurrentAndSelection();
    void zoomSteps_data();
    void zoomSteps();
    void zoomLimits();
    void rename();
    void currentAndSelectionCalls();

private:
    std::unique_ptr<NyImgThumb> listOf(const QStringList& names);
    // A fresh folder for each test: some turn files into folders.
    std::unique_ptr<ThumbFiles> m_files;
};

// Builds a shown column list 400 by 300 holding one created picture per name, in the given order.
// It then resets the current item so each test starts with none current and nothing selected.
std::unique_ptr<NyImgThumb> ThumbItemsTest::listOf(const QStringList& names)
{
    auto list = makeShownList(400, 300, NyImgThumb::ThumbType_Column);
    QStringList files;
    for (const QString& name : names) {
        // picture() makes the file on disk, unlike path(), which only builds the name; tests use
        // path() for files already made or meant to be missing.
        files << m_files->picture(name + ".png");
    }
    list->addItems(files, false);
    list->resetCurrItem();
    return list;
}

void ThumbItemsTest::insertSkipsWhatItCannotShow()
{
    auto list = makeShownList(400, 300);
    ModalAnswerer answerer;
    QDir(m_files->dir()).mkdir("folder.png");
    const QString good = m_files->picture("good.png");
    const QString doubled = m_files->dir() + "//good.png"; // the same file once standardised
    // Of the four paths only good.png can be shown: a folder named like a picture, a file that
    // does not exist and a second spelling of good.png are all dropped, and no message box comes
    // up.
    QCOMPARE(list->insertItems(
                 {m_files->path("folder.png"), m_files->path("missing.png"), good, doubled}, 0,
                 true, false),
             NYBASE_ERR_OK);
    QCOMPARE(itemNames(*list), QStringList{"good.png"});
    // The wait gives a box that would open later a chance to appear before the check that none
    // did.
    QTest::qWait(50);
    QVERIFY(answerer.seenBoxes().isEmpty());
    // Nothing to insert at all: the selection is only cleared.
    QCOMPARE(list->insertItems({m_files->path("missing.png")}, 1, true, false), NYBASE_ERR_OK);
    QCOMPARE(selectedItems(*list), QList<int>{});
}

void ThumbItemsTest::insertOfAnUnsupportedFileAsks()
{
    auto list = makeShownList(400, 300);
    ModalAnswerer answerer;
    const QString text = m_files->path("notes.txt");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty .txt file is refused as a whole with INVALIDARG, after one "tips" box naming the
    // unsupported format.
    QCOMPARE(list->insertItems({text}, 0, true, false), NYBASE_ERR_INVALIDARG);
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes()[0].title, QString("tips"));
    QCOMPARE(answerer.seenBoxes()[0].text, QString("unsupported file format"));

    // With a supported file beside it, the box shows and the file goes in.
    QCOMPARE(list->insertItems({text, m_files->picture("ok.png")}, 0, true, false), NYBASE_ERR_OK);
    // The box count grows to 2, so the box is shown again for the text file even though the call
    // succeeds with ok.png.
    QCOMPARE(answerer.seenBoxes().size(), 2);
    QCOMPARE(itemNames(*list), QStringList{"ok.png"});
}

void ThumbItemsTest::insertNewFilesInPlace()
{
    auto list = listOf({"f1", "f2"});
    SignalLog log(list.get());
    const QStringList added{m_files->picture("g1.png"), m_files->picture("g2.png"),
                            m_files->picture("g3.png")};
    // Inserted at position 1, the three new items take indices 1 to 3 and are all selected, the
    // last becomes current, and f2 moves from 1 to 4.
    QCOMPARE(list->insertItems(added, 1, false, true), NYBASE_ERR_OK);
    QCOMPARE(itemNames(*list), QStringList({"f1.png", "g1.png", "g2.png", "g3.png", "f2.png"}));
    QCOMPARE(selectedItems(*list), QList<int>({1, 2, 3}));
    QCOMPARE(currentItem(*list), 3);
    // For the whole batch the signals come once each: count first, then current, then selection.
    QCOMPARE(log.entries, QStringList({"count 5", "current 3", "selection"}));

    // Without makeCurrent the current item stays with its file.
    list->setCurrItem(4);
    log.entries.clear();
    list->insertItem(m_files->picture("h.png"), 0, false);
    // Worked shift: the current f2 at 4 moves one place for the item put in front of it, giving 5;
    // the signals follow the same order as for the batch.
    QCOMPARE(currentItem(*list), 5);
    QCOMPARE(log.entries, QStringList({"count 6", "current 5", "selection"}));
}

// Each row inserts files, named without extension, into f1 to f4 with f4 current, and answers the
// single box with yes or no. A listed file inserted at its own place or just after itself needs no
// move, so the box only informs. Otherwise the question names the end or the specified location by
// toEnd. The rows that insert several files expect the "some files" text.
void ThumbItemsTest::insertOfAListedFile_data()
{
    QTest::addColumn<QStringList>("inserted");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("toEnd");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QList<int>>("selected");

    const QStringList start{"f1.png", "f2.png", "f3.png", "f4.png"};
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    QTest::newRow("at its own place") << QStringList{"f2"} << 1 << false << yes
                                      << "file have been loaded" << start << QList<int>{1};
    QTest::newRow("just after itself") << QStringList{"f2"} << 2 << false << yes
                                       << "file have been loaded" << start << QList<int>{1};
    QTest::newRow("moved to the end")
        << QStringList{"f1"} << 4 << true << yes
        << "file have been loaded, do you want to move to end?"
        << QStringList{"f2.png", "f3.png", "f4.png", "f1.png"} << QList<int>{3};
    // Worked example: pos 3 counts in the old list, in front of f4. Once f1 leaves index 0, only
    // f2 and f3 come before that place, so f1 lands at index 2.
    QTest::newRow("moved to a place")
        << QStringList{"f1"} << 3 << false << yes
        << "file have been loaded, do you want to move to specified location?"
        << QStringList{"f2.png", "f3.png", "f1.png", "f4.png"} << QList<int>{2};
    // Answering no keeps the order and selects the listed file where it already is, here f1 at
    // index 0.
    QTest::newRow("kept in place")
        << QStringList{"f1"} << 3 << false << no
        << "file have been loaded, do you want to move to specified location?" << start
        << QList<int>{0};
    // The new file n goes in at pos 1 together with the two listed ones, in the given order, and
    // all three end up selected at 0 to 2.
    QTest::newRow("several moved with a new one")
        << QStringList{"f4", "n", "f1"} << 1 << false << yes
        << "some files have been loaded, do you want to move to specified location?"
        << QStringList{"f4.png", "n.png", "f1.png", "f2.png", "f3.png"} << QList<int>{0, 1, 2};
    // With no, both listed files stay and are selected at their old indices 0 and 3, in list order
    // although f4 was given first.
    QTest::newRow("several kept in place")
        << QStringList{"f4", "f1"} << 4 << true << no
        << "some files have been loaded, do you want to move to end?" << start << QList<int>{0, 3};
}

void ThumbItemsTest::insertOfAListedFile()
{
    QFETCH(QStringList, inserted);
    QFETCH(int, pos);
    QFETCH(bool, toEnd);
    QFETCH(int, answer);
    auto list = listOf({"f1", "f2", "f3", "f4"});
    list->setCurrItem(3); // a former selection that the insertion clears
    QStringList files;
    for (const QString& name : inserted) {
        files << m_files->picture(name + ".png");
    }
    // The row's button travels through the data as an int and is turned back into a QMessageBox
    // button for the answerer.
    ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
    QCOMPARE(list->insertItems(files, pos, toEnd, false), NYBASE_ERR_OK);
    QCOMPARE(answerer.seenBoxes().size(), 1);
    // Only one box comes up, however many listed files are inserted.
    QTEST(answerer.seenBoxes()[0].text, "boxText");
    QTEST(itemNames(*list), "order");
    QTEST(selectedItems(*list), "selected");
}

void ThumbItemsTest::insertChecksItsPosition()
{
    auto list = listOf({"f1", "f2"});
    const QString file = m_files->picture("new.png");
    // Positions run from 0 to the item count: with two items, -1 and 3 are refused while 2 appends
    // at the end.
    QCOMPARE(list->insertItem(file, -1, false), NYBASE_ERR_INVALIDARG);
    QCOMPARE(list->insertItem(file, 3, false), NYBASE_ERR_INVALIDARG);
    QCOMPARE(list->insertItem(file, 2, false), NYBASE_ERR_OK);
    QCOMPARE(itemNames(*list), QStringList({"f1.png", "f2.png", "new.png"}));
}

// moveItems takes a drop position in the old list, from 0 to the count, while moveItemsTo takes a
// target index, up to the last index. Moved items keep the order they are given in, and unlisted
// names and repeats are dropped. A bad target, or nothing listed to move, is refused with result 3
// and leaves the order.
void ThumbItemsTest::moves_data()
{
    QTest::addColumn<bool>("toIndex");
    QTest::addColumn<QStringList>("moved");
    QTest::addColumn<int>("target");
    QTest::addColumn<uint>("result");
    QTest::addColumn<QStringList>("order");

    const QStringList start{"f1", "f2", "f3", "f4", "f5"};
    // Worked example: position 4 lies before f5. Taking out f2 and f4 leaves f1 and f3 in front of
    // it, so the pair goes in at index 2, the same result as moveItemsTo with index 2.
    QTest::newRow("drop after f3")
        << false << QStringList{"f2", "f4"} << 4 << 0u << QStringList{"f1", "f3", "f2", "f4", "f5"};
    QTest::newRow("to index 2") << true << QStringList{"f2", "f4"} << 2 << 0u
                                << QStringList{"f1", "f3", "f2", "f4", "f5"};
    QTest::newRow("drop at the front")
        << false << QStringList{"f3", "f1"} << 0 << 0u << QStringList{"f3", "f1", "f2", "f4", "f5"};
    QTest::newRow("drop at the end")
        << false << QStringList{"f1"} << 5 << 0u << QStringList{"f2", "f3", "f4", "f5", "f1"};
    // With two items and index 4, they end at indices 3 and 4, the block finishing on the last
    // place.
    QTest::newRow("to the last index")
        << true << QStringList{"f1", "f2"} << 4 << 0u << QStringList{"f3", "f4", "f5", "f1", "f2"};
    QTest::newRow("repeated and unlisted names dropped")
        << false << QStringList{"f5", "x", "f5"} << 0 << 0u
        << QStringList{"f5", "f1", "f2", "f3", "f4"};
    // Drop positions end at 5 for five items, so 6 is refused, as is index 5 for moveItemsTo.
    QTest::newRow("drop position past the end") << false << QStringList{"f1"} << 6 << 3u << start;
    QTest::newRow("index past the last") << true << QStringList{"f1"} << 5 << 3u << start;
    QTest::newRow("nothing listed") << false << QStringList{"x"} << 0 << 3u << start;
}

void ThumbItemsTest::moves()
{
    QFETCH(bool, toIndex);
    QFETCH(QStringList, moved);
    QFETCH(int, target);
    auto list = listOf({"f1", "f2", "f3", "f4", "f5"});
    QStringList files;
    for (const QString& name : moved) {
        // path() is enough here since listOf made the files; an unlisted name such as x only
        // builds a path.
        files << m_files->path(name + ".png");
    }
    const NyResult result =
        toIndex ? list->moveItemsTo(files, target) : list->moveItems(files, target);
    // The result goes through uint to compare with the data column's unsigned values.
    QTEST(uint(result), "result");
    QStringList order = itemNames(*list);
    order.replaceInStrings(".png", "");
    QTEST(order, "order");
}

void ThumbItemsTest::moveKeepsCurrentAndSelectionWithTheirItems()
{
    auto list = listOf({"f1", "f2", "f3", "f4", "f5"});
    list->setCurrItem(1);
    list->selectItem(3, true);
    SignalLog log(list.get());
    // The current f2 and the extra selected f4 follow their files: f2 dropped at the end goes to
    // 4, f4 shifts from 3 to 2, and the selection {2, 4} also holds the current item. No count
    // signal comes, since the number of items is unchanged.
    QCOMPARE(list->moveItems({m_files->path("f2.png")}, 5), NYBASE_ERR_OK);
    QCOMPARE(currentItem(*list), 4);
    QCOMPARE(selectedItems(*list), QList<int>({2, 4}));
    QCOMPARE(log.entries, QStringList({"current 4", "selection"}));
}

void ThumbItemsTest::removeByIndices()
{
    auto list = listOf({"f1", "f2", "f3", "f4", "f5"});
    list->setCurrItem(4);
    SignalLog log(list.get());
    // Indices may repeat and come in any order: {3, 1, 3} removes f4 and f2 once each. The current
    // f5 slides from 4 to 2, and no selection signal comes. The default flag keeps the files on
    // disk.
    QCOMPARE(list->removeItems({3, 1, 3}, NyImgThumb::ThumbRemoveFlag_Default), NYBASE_ERR_OK);
    QCOMPARE(itemNames(*list), QStringList({"f1.png", "f3.png", "f5.png"}));
    QCOMPARE(currentItem(*list), 2);
    QCOMPARE(log.entries, QStringList({"count 3", "current 2"}));
    QVERIFY(QFile::exists(m_files->path("f2.png")));

    log.entries.clear();
    // Removing the current item itself leaves none current, so current -1 and selection follow the
    // count.
    QCOMPARE(list->removeItem(2, NyImgThumb::ThumbRemoveFlag_Default), NYBASE_ERR_OK);
    QCOMPARE(currentItem(*list), -1);
    QCOMPARE(log.entries, QStringList({"count 2", "current -1", "selection"}));
}

void ThumbItemsTest::removeRefusesBadIndices()
{
    auto list = listOf({"f1", "f2", "f3", "f4", "f5"});
    // One bad index refuses the whole call: with {0, -1}, item 0 is not removed either. An empty
    // index list is refused too, and five items remain.
    QCOMPARE(list->removeItems({5}, NyImgThumb::ThumbRemoveFlag_Default), NYBASE_ERR_INVALIDARG);
    QCOMPARE(list->removeItems({0, -1}, NyImgThumb::ThumbRemoveFlag_Default),
             NYBASE_ERR_INVALIDARG);
    QCOMPARE(list->removeItems({}, NyImgThumb::ThumbRemoveFlag_Default), NYBASE_ERR_INVALIDARG);
    QCOMPARE(itemNames(*list).size(), 5);
}

void ThumbItemsTest::removeDeletesFilesOnRequest()
{
    auto list = listOf({"f1", "f2", "f3"});
    // DeleteFile removes the file from disk along with its item, and only that file.
    QCOMPARE(list->removeItem(1, NyImgThumb::ThumbRemoveFlag_DeleteFile), NYBASE_ERR_OK);
    QVERIFY(!QFile::exists(m_files->path("f2.png")));
    QVERIFY(QFile::exists(m_files->path("f1.png")));
    // A file that is gone already is no failure.
    QVERIFY(QFile::remove(m_files->path("f1.png")));
    QCOMPARE(list->removeAllItems(NyImgThumb::ThumbRemoveFlag_DeleteFile), NYBASE_ERR_OK);
    // Deletion goes on past the missing f1 and still removes f3's file.
    QVERIFY(!QFile::exists(m_files->path("f3.png")));
}

void ThumbItemsTest::fileThatCannotBeDeletedIsReported()
{
    auto list = listOf({"f1", "f2"});
    // Where the listed file was, a folder with something in it now stands.
    const QString blocked = m_files->path("f1.png");
    QVERIFY(QFile::remove(blocked));
    QVERIFY(QDir().mkpath(blocked + "/inside"));
    // The folder cannot be removed as a file, so the call returns FAIL, yet the item still leaves
    // the list.
    QCOMPARE(list->removeItem(0, NyImgThumb::ThumbRemoveFlag_DeleteFile), NYBASE_ERR_FAIL);
    QCOMPARE(itemNames(*list), QStringList{"f2.png"});

    list->addItem(blocked + "/../f1.png", false); // not a file: skipped
    QVERIFY(QFile::remove(m_files->path("f2.png")));
    QVERIFY(QDir().mkpath(m_files->path("f2.png") + "/inside"));
    // removeAllItems reports FAIL for the blocked f2 but still empties the list.
    QCOMPARE(list->removeAllItems(NyImgThumb::ThumbRemoveFlag_DeleteFile), NYBASE_ERR_FAIL);
    QCOMPARE(itemNames(*list), QStringList{});
}

void ThumbItemsTest::removeAllItems()
{
    auto list = listOf({});
    SignalLog log(list.get());
    // An empty list clears with ok and emits nothing.
    QCOMPARE(list->removeAllItems(NyImgThumb::ThumbRemoveFlag_Default), NYBASE_ERR_OK);
    QVERIFY(log.entries.isEmpty());

    list->addItems({m_files->picture("a.png"), m_files->picture("b.png")}, true);
    // A positive right edge shows the two items were laid out, so the later 0 proves the content
    // rect is reset.
    QVERIFY(list->thumbRect().right > 0);
    log.entries.clear();
    QCOMPARE(list->removeAllItems(NyImgThumb::ThumbRemoveFlag_Default), NYBASE_ERR_OK);
    // Clearing a filled list reports count, current and selection once each.
    QCOMPARE(log.entries, QStringList({"count 0", "current -1", "selection"}));
    QCOMPARE(list->thumbRect().right, 0.0);
    QVERIFY(!list->vScrollShown());
    QCOMPARE(list->setItemSize(100), NYBASE_ERR_OK); // empty again
}

void ThumbItemsTest::reloadDropsVanishedFiles()
{
    auto list = listOf({"f1", "f2", "f3", "f4"});
    SignalLog log(list.get());
    // A reload with every file still present changes nothing and emits no signal.
    QCOMPARE(list->reloadAllItems(), NYBASE_ERR_OK);
    QVERIFY(log.entries.isEmpty());
    QVERIFY(QFile::remove(m_files->path("f2.png")));
    QVERIFY(QFile::remove(m_files->path("f4.png")));
    // Files gone from disk are dropped on reload. Only count is signalled here, since the list has
    // no current item or selection.
    QCOMPARE(list->reloadAllItems(), NYBASE_ERR_OK);
    QCOMPARE(itemNames(*list), QStringList({"f1.png", "f3.png"}));
    QCOMPARE(log.entries, QStringList{"count 2"});
}

// bookSortOrder(count)[i] is the old index of the item that goes to new index i. Even old indices
// come first in rising order, then odd ones falling: five gives 0, 2, 4, 3, 1.
void ThumbItemsTest::bookSortOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("one") << 1 << QList<int>{0};
    QTest::newRow("two") << 2 << QList<int>{0, 1};
    QTest::newRow("five") << 5 << QList<int>{0, 2, 4, 3, 1};
    QTest::newRow("six") << 6 << QList<int>{0, 2, 4, 5, 3, 1};
}

void ThumbItemsTest::bookSortOrder()
{
    QFETCH(int, count);
    const std::vector<int> order = ::bookSortOrder(count);
    QTEST(QList<int>(order.begin(), order.end()), "order");
    // Every old position goes where the order puts it.
    for (int newIndex = 0; newIndex < count; ++newIndex) {
        QCOMPARE(bookSortIndex(order[static_cast<size_t>(newIndex)], count), newIndex);
    }
    QCOMPARE(bookSortIndex(-1, count), -1);
}

void ThumbItemsTest::bookSortMovesCurrentAndSelection()
{
    auto list = listOf({"p0", "p1", "p2", "p3", "p4", "p5"});
    list->setCurrItem(5);
    list->selectItem(1, true);
    SignalLog log(list.get());
    // Worked example: p5 at old index 5 is order[3], so the current item moves to 3. The selected
    // p1 goes to 5, so with the current p5 the selection becomes {3, 5}. Only the current signal
    // comes.
    QCOMPARE(list->bookSort(), NYBASE_ERR_OK);
    QCOMPARE(itemNames(*list),
             QStringList({"p0.png", "p2.png", "p4.png", "p5.png", "p3.png", "p1.png"}));
    QCOMPARE(currentItem(*list), 3);
    QCOMPARE(selectedItems(*list), QList<int>({3, 5}));
    QCOMPARE(log.entries, QStringList{"current 3"});

    auto empty = listOf({});
    // An empty list sorts without error.
    QCOMPARE(empty->bookSort(), NYBASE_ERR_OK);
}

// Each step up multiplies by 1.2 and drops the fraction: 144 × 1.2 = 172.8 becomes 172, and 206 ×
// 1.2 = 247.2 is held at 240. Steps down go 120, 99, 82, 68 and stop at 60 rather than going
// lower.
void ThumbItemsTest::zoomSteps_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<int>("next");
    QTest::newRow("120 up") << 120 << true << 144;
    QTest::newRow("144 up") << 144 << true << 172;
    QTest::newRow("172 up") << 172 << true << 206;
    QTest::newRow("206 up stops at 240") << 206 << true << 240;
    QTest::newRow("240 up") << 240 << true << 240;
    QTest::newRow("120 down") << 120 << false << 99;
    QTest::newRow("99 down") << 99 << false << 82;
    QTest::newRow("82 down") << 82 << false << 68;
    QTest::newRow("68 down stops at 60") << 68 << false << 60;
}

void ThumbItemsTest::zoomSteps()
{
    QFETCH(int, size);
    QFETCH(bool, zoomIn);
    QTEST(zoomedItemSize(size, zoomIn), "next");
}

void ThumbItemsTest::zoomLimits()
{
    auto empty = listOf({});
    // With no items, zoomIn fails.
    QCOMPARE(empty->zoomIn(), NYBASE_ERR_FAIL);

    auto list = listOf({"f1"});
    // Four steps down from 120 pass 99, 82 and 68 and reach 60; a fifth fails at the limit.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(list->zoomOut(), NYBASE_ERR_OK);
    }
    QCOMPARE(list->itemSize(), 60);
    QCOMPARE(list->zoomOut(), NYBASE_ERR_FAIL);
    // Zooming in from 60 gives 60 × 1.2 = 72. The item then sits at the gap, 10, 10, and the
    // one-item column is 72 + 20 of text + 2 × 10 of gap = 112 high.
    QCOMPARE(list->zoomIn(), NYBASE_ERR_OK);
    QCOMPARE(list->itemSize(), 72);
    QCOMPARE(list->getItemPos(0), QPoint(10, 10));
    QCOMPARE(list->thumbRect().bottom - list->thumbRect().top, 112.0);
}

void ThumbItemsTest::rename()
{
    auto list = listOf({"f1", "f2"});
    SignalLog log(list.get());
    const QString renamed = m_files->picture("renamed.png");
    // Renaming is refused with FAIL when the new path is the item's own, another listed file or a
    // missing file.
    QCOMPARE(list->updateItem(0, m_files->path("f1.png"), false), NYBASE_ERR_FAIL); // its own
    QCOMPARE(list->updateItem(0, m_files->path("f2.png"), false), NYBASE_ERR_FAIL); // listed
    QCOMPARE(list->updateItem(0, m_files->path("missing.png"), false), NYBASE_ERR_FAIL);
    // A bad index, an empty path or an unlisted path for the item is refused with INVALIDARG
    // instead.
    QCOMPARE(list->updateItem(2, renamed, false), NYBASE_ERR_INVALIDARG);
    QCOMPARE(list->updateItem(QString(), renamed, false), NYBASE_ERR_INVALIDARG);
    QCOMPARE(list->updateItem(m_files->path("x.png"), renamed, false), NYBASE_ERR_INVALIDARG);
    // The old path is matched after standardising, so the doubled slash still finds f2; a rename
    // emits none of the logged signals.
    QCOMPARE(list->updateItem(m_files->dir() + "//f2.png", renamed, false), NYBASE_ERR_OK);
    QCOMPARE(itemNames(*list), QStringList({"f1.png", "renamed.png"}));
    QVERIFY(log.entries.isEmpty());
}

void ThumbItemsTest::currentAndSelectionCalls()
{
    auto list = listOf({"f1", "f2", "f3"});
    SignalLog log(list.get());
    // Index 3 is past the last of three items.
    QCOMPARE(list->setCurrItem(3), NYBASE_ERR_INVALIDARG);
    QCOMPARE(list->setCurrItem(1), NYBASE_ERR_OK);
    QCOMPARE(list->selectItem(2, true), NYBASE_ERR_OK);
    QCOMPARE(list->selectItem(2, true), NYBASE_ERR_OK); // no change, no signal
    QCOMPARE(list->selectItem(-1, true), NYBASE_ERR_INVALIDARG);
    // resetCurrItem clears both the current item and the selection, signalling current -1 and then
    // selection; a second call finds nothing to clear and stays silent.
    QCOMPARE(list->resetCurrItem(), NYBASE_ERR_OK);
    QCOMPARE(list->resetCurrItem(), NYBASE_ERR_OK);
    QCOMPARE(log.entries,
             QStringList({"current 1", "selection", "selection", "current -1", "selection"}));
    QCOMPARE(selectedItems(*list), QList<int>{});
    bool selected = false;
    // An index past the end and a null output pointer are both refused.
    QCOMPARE(list->itemIsSelect(3, &selected), NYBASE_ERR_INVALIDARG);
    QCOMPARE(list->itemIsSelect(0, nullptr), NYBASE_ERR_INVALIDARG);
}

QTEST_MAIN(ThumbItemsTest)
#include "thumb_items_test.moc"
