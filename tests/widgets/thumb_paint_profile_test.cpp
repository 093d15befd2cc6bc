// One paint of the list reads the cache folder's setting once, however many
// items it draws. The base library's profile read is interposed by this
// executable's own definition, which counts the reads and calls the real one.
#include "thumb_fixture.h"

#include <QtTest>

#include <dlfcn.h>

#include <cstring>

namespace {

int g_cachePathReads = 0;

using ReadFunction = NyResult (*)(const NyChar*, const NyChar*, const NyChar*, const NyChar*,
                                  NyChar*, NyUInt);

} // namespace

extern "C" NyResult NyBase_GetProfileString(const NyChar* fileName, const NyChar* section,
                                            const NyChar* key, const NyChar* defaultValue,
                                            NyChar* value, NyUInt capacity)
{
    if (key != nullptr && std::strcmp(key, "cachePath") == 0) {
        ++g_cachePathReads;
    }
    auto read = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "NyBase_GetProfileString"));
    return read(fileName, section, key, defaultValue, value, capacity);
}

class ThumbPaintProfileTest : public QObject
{
    Q_OBJECT

private slots:
    void cacheFolderIsReadOncePerPaint();
};

void ThumbPaintProfileTest::cacheFolderIsReadOncePerPaint()
{
    ThumbFiles files;
    auto list = makeShownList(420, 900);
    list->addItems(files.pictures(12), false);
    QImage frame(list->size(), QImage::Format_ARGB32_Premultiplied);
    g_cachePathReads = 0;
    list->render(&frame);
    QCOMPARE(g_cachePathReads, 1);
}

QTEST_MAIN(ThumbPaintProfileTest)
#include "thumb_paint_profile_test.moc"
