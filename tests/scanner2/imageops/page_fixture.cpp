/*
 * Test pages and files for the page operations: a grey page with a black top-left square, the
 * first page of a file loaded top-down, a pixel's level, a file's bytes, and a pause in a rotation
 * run. The pause uses a direct connection, so the sleep runs on whichever thread emits
 * updateImageFile.
 */
#include "page_fixture.h"

#include "dialog_multirotateimagefile.h"

#include <QFile>
#include <QThread>

namespace page_fixture {

Image markedPage(int width, int height, NyByte level, NyUInt xDpi, NyUInt yDpi, int mark)
{
    const auto corner = static_cast<NyUInt>(mark);
    Image page = nytest::paintedImage(static_cast<NyUInt>(width), static_cast<NyUInt>(height),
                                      NYBASE_IMGTYPE_GRAY, [=](NyUInt x, NyUInt y) {
                                          // Pixels with both coordinates below mark are black;
                                          // mark 16 gives the square 0..15 by 0..15.
                                          const NyByte shade = x < corner && y < corner ? 0 : level;
                                          return NyImagePixel{shade, shade, shade, 255};
                                      });
    if (page) {
        // The resolution is set only when painting gave a page; otherwise the null page is
        // returned.
        NyBase_SetImageDpi(page.get(), xDpi, yDpi);
    }
    return page;
}

Image loadFile(const QString& name, NyImgFmtLoadInfo* info)
{
    NyImage image = nullptr;
    // The load result is ignored: on failure image stays null, so a null Image is returned.
    NyImgFmt_LoadImage(name.toUtf8().constData(), 0, info, 0, NYBASE_IMGORIGIN_TOP, &image);
    return Image(image);
}

int grayAt(NyImage image, int x, int y)
{
    NyImagePixel pixel{};
    NyBase_GetImagePixel(image, x, y, &pixel);
    // The marked pages are grey, so the red channel gives the level.
    return pixel.r;
}

QByteArray bytesOf(const QString& name)
{
    QFile file(name);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void pauseRunAfter(Dialog_MultiRotateImageFile& run, const QString& fileName)
{
    QObject::connect(
        &run, &Dialog_MultiRotateImageFile::updateImageFile, &run,
        [fileName](const QString& name) {
            if (name == fileName) {
                QThread::msleep(1000);
            }
        },
        Qt::DirectConnection);
}

} // namespace page_fixture
