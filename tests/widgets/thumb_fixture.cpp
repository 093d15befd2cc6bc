/*
 * Writes the test's files into one QTemporaryDir that lives as long as the ThumbFiles object, and
 * builds and queries the lists under test. The query helpers read the item count and then walk the
 * indices, collecting file names, selection or the current item. waitForThumbnail polls while
 * events are processed so that loader results can arrive, and itemCentre adds the content offset
 * from thumbRect to an item's position.
 */
#include "thumb_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtTest>

#include <cmath>

ThumbFiles::ThumbFiles()
{
    // On failure QVERIFY records it and returns from the constructor early.
    QVERIFY(m_dir.isValid());
}

QString ThumbFiles::picture(const QString& name, int width, int height, const QColor& colour) const
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    QString file = path(name);
    // A failed save only warns; the path is still returned, so the caller gets a name with no file
    // behind it.
    if (!image.save(file, "PNG")) {
        qWarning("cannot write %s", qPrintable(file));
    }
    return file;
}

QStringList ThumbFiles::pictures(int count, const QString& prefix) const
{
    QStringList files;
    // Numbering starts at 1: pictures(3) gives f1.png, f2.png and f3.png.
    for (int i = 1; i <= count; ++i) {
        files.append(picture(QStringLiteral("%1%2.png").arg(prefix).arg(i)));
    }
    return files;
}

QString ThumbFiles::damaged(const QString& name) const
{
    QString file = path(name);
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write("not a picture at all");
    }
    return file;
}

std::unique_ptr<NyImgThumb> makeShownList(int width, int height, NyImgThumb::ThumbType type,
                                          int textHeight)
{
    auto list = std::make_unique<NyImgThumb>();
    list->setItemTextHeight(textHeight);
    list->setType(type);
    list->resize(width, height);
    list->show();
    if (!QTest::qWaitForWindowExposed(list.get())) {
        qWarning("the list was not exposed");
    }
    return list;
}

QStringList itemNames(const NyImgThumb& list)
{
    // Stays 0 if the count cannot be read, which gives an empty name list.
    int count = 0;
    list.getItemCount(&count);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name;
        list.getItemFileName(i, name);
        names.append(QFileInfo(name).fileName());
    }
    return names;
}

QList<int> selectedItems(const NyImgThumb& list)
{
    int count = 0;
    list.getItemCount(&count);
    QList<int> selected;
    for (int i = 0; i < count; ++i) {
        bool flag = false;
        list.itemIsSelect(i, &flag);
        if (flag) {
            selected.append(i);
        }
    }
    return selected;
}

int currentItem(const NyImgThumb& list)
{
    // -2 is returned if the call writes nothing, so it cannot be mistaken for a reported index
    // such as -1.
    int index = -2;
    list.getCurrItem(&index);
    return index;
}

bool waitForThumbnail(const NyImgThumb& list, int index)
{
    // qWaitFor processes events between polls, which lets the loader's queued results reach the
    // list; it gives up after 30000 ms.
    return QTest::qWaitFor(
        [&] {
            QSize size;
            QImage thumbnail;
            return list.getItemPicture(index, &size, &thumbnail) == NYBASE_ERR_OK &&
                   !thumbnail.isNull();
        },
        30000);
}

QPoint itemCentre(const NyImgThumb& list, int index)
{
    const NyImgThumb::ThumbRect rect = list.thumbRect();
    const QPoint pos = list.getItemPos(index);
    const int side = list.itemSize();
    // The offset is negative when the content has scrolled (top -30 after a 30-pixel scroll); it
    // is rounded, then added to the item's position plus half the cell side.
    return QPoint(static_cast<int>(std::lround(rect.left)) + pos.x() + side / 2,
                  static_cast<int>(std::lround(rect.top)) + pos.y() + side / 2);
}
