#include "page_fixture.h"

#include "dialog_multirotateimagefile.h"

#include <QFile>
#include <QThread>

namespace page_fixture {

Image markedPage(int width, int height, NyByte level, NyUInt xDpi, NyUInt yDpi, int mark)
{
    NyImage raw = nullptr;
    if (NyBase_CreateImage(width, height, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP, &raw) !=
        NYBASE_ERR_OK) {
        return nullptr;
    }
    NyImageInfo info{};
    NyByte* data = nullptr;
    NyBase_GetImageInfo(raw, &info);
    NyBase_GetImageData(raw, &data);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            data[y * info.widthStep + x] = x < mark && y < mark ? 0 : level;
        }
    }
    NyBase_SetImageDpi(raw, xDpi, yDpi);
    return Image(raw);
}

Image loadFile(const QString& name, NyImgFmtLoadInfo* info)
{
    NyImage image = nullptr;
    NyImgFmt_LoadImage(name.toUtf8().constData(), 0, info, 0, NYBASE_IMGORIGIN_TOP, &image);
    return Image(image);
}

int grayAt(NyImage image, int x, int y)
{
    NyImagePixel pixel{};
    NyBase_GetImagePixel(image, x, y, &pixel);
    return pixel.r;
}

QByteArray bytesOf(const QString& name)
{
    QFile file(name);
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
