// A quarter turn that fails keeps the old picture and answers the error.
// The base library's turn is interposed by this executable's own
// definition, which fails on request and otherwise calls the real one.
#include "nyimgview.h"
#include "test_image.h"

#include <QSignalSpy>
#include <QtTest>

#include <dlfcn.h>

namespace {

// Set by the test just before the turn and cleared in cleanup, so a comparison that fails and
// returns early cannot leave it set for the next data row.
bool g_failTurns = false;

using TurnFunction = NyResult (*)(NyImage, NyImage);

// dlsym with RTLD_NEXT finds the next definition of the name after this executable in lookup
// order, which is the base library's own; if none is found the call answers NYBASE_ERR_FAIL.
NyResult realTurn(const char* name, NyImage image, NyImage dst)
{
    auto turn = reinterpret_cast<TurnFunction>(dlsym(RTLD_NEXT, name));
    return turn != nullptr ? turn(image, dst) : NYBASE_ERR_FAIL;
}

} // namespace

// Because this executable defines the same symbol, the view's call resolves here first.
extern "C" NyResult NyBase_ImageRotateLeft(NyImage image, NyImage dst)
{
    return g_failTurns ? NYBASE_ERR_OUTOFMEMORY : realTurn("NyBase_ImageRotateLeft", image, dst);
}

extern "C" NyResult NyBase_ImageRotateRight(NyImage image, NyImage dst)
{
    return g_failTurns ? NYBASE_ERR_OUTOFMEMORY : realTurn("NyBase_ImageRotateRight", image, dst);
}

extern "C" NyResult NyBase_ImageRotate180(NyImage image, NyImage dst)
{
    return g_failTurns ? NYBASE_ERR_OUTOFMEMORY : realTurn("NyBase_ImageRotate180", image, dst);
}

class ViewRotateFailureTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { g_failTurns = false; }
    void failedTurnKeepsThePicture_data();
    void failedTurnKeepsThePicture();
};

void ViewRotateFailureTest::failedTurnKeepsThePicture_data()
{
    QTest::addColumn<int>("turn");
    QTest::newRow("left") << 0;
    QTest::newRow("right") << 1;
    QTest::newRow("half") << 2;
}

void ViewRotateFailureTest::failedTurnKeepsThePicture()
{
    QFETCH(int, turn);
    NyImgView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    nytest::Image page = makeImage(300, 200, NYBASE_IMGTYPE_RGB,
                                   [](int x, int y) { return qRgb(x % 256, y % 256, 9); });
    view.addImage(page.get());
    const QImage before = view.grab().toImage();
    NyImage shownBefore = nullptr;
    view.getImage(&shownBefore);

    QSignalSpy scale(&view, &NyImgView::scaleChanged);
    g_failTurns = true;
    // The data row selects left, right or half turn.
    const NyResult result = turn == 0   ? view.rotateLeft()
                            : turn == 1 ? view.rotateRight()
                                        : view.rotate180();
    QCOMPARE(result, NYBASE_ERR_OUTOFMEMORY);
    QCOMPARE(scale.count(), 0);
    NyImage shown = nullptr;
    view.getImage(&shown);
    // The same handle, still 300 wide where a quarter turn would make it 200, shows the old
    // picture is kept.
    QVERIFY(shown == shownBefore);
    NyImageInfo info{};
    NyBase_GetImageInfo(shown, &info);
    QCOMPARE(info.width, 300u);
    QCOMPARE(view.grab().toImage(), before);

    g_failTurns = false;
    // With failures off, the library's real half turn on the kept image must succeed.
    QVERIFY(realTurn("NyBase_ImageRotate180", shown, nullptr) == NYBASE_ERR_OK);
}

QTEST_MAIN(ViewRotateFailureTest)
#include "view_rotate_failure_test.moc"
