// Fixtures of the thumbnail-list tests: picture files written into a private
// folder, a shown list, and helpers that name the items and wait for the
// loader.
#ifndef NY_TEST_THUMB_FIXTURE_H
#define NY_TEST_THUMB_FIXTURE_H

#include "nyimgthumb.h"

#include <QColor>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ThumbFiles
{
public:
    ThumbFiles();

    QString dir() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // A PNG file of one colour.
    QString picture(const QString& name, int width = 40, int height = 30,
                    const QColor& colour = Qt::darkGreen) const;
    // Files named prefix1.png, prefix2.png, ...
    QStringList pictures(int count, const QString& prefix = QStringLiteral("f")) const;
    // A file with a picture suffix and no picture inside.
    QString damaged(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// A list shown at the given size with the given layout and no file names.
std::unique_ptr<NyImgThumb> makeShownList(int width, int height,
                                          NyImgThumb::ThumbType type = NyImgThumb::ThumbType_Grid,
                                          int textHeight = 20);

// The items' file names without their folder, in display order.
QStringList itemNames(const NyImgThumb& list);
// The indices of the selected items, in order.
QList<int> selectedItems(const NyImgThumb& list);
int currentItem(const NyImgThumb& list);

// Waits until the item has a thumbnail; false after thirty seconds. The
// loaders yield the processor, so that on a loaded machine, under the thread
// checker, a large page takes them seconds.
bool waitForThumbnail(const NyImgThumb& list, int index);

// The centre of an item's cell in widget coordinates.
QPoint itemCentre(const NyImgThumb& list, int index);

#endif
