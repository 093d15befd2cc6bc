// Painting of the thumbnail list: pictures, numbers, cache marks, file names,
// selection, hover, current outline, drop marker, rubber band and bars.
#include "nyimgthumb.h"
#include "page_cache_path.h"
#include "std_string.h"
#include "thumb_load_queue.h"

#include <QPainter>

namespace {

const QColor kBackground = QColor::fromRgba(0xFFFAFAFA);
const QString kFontFamily = QString::fromUtf8("微软雅黑");
constexpr int kFileNameCapacity = 256;
constexpr int kCacheMarkSide = 20;

// Point sizes below 1 are raised to 1.
QFont textFont(int pointSize)
{
    QFont font(kFontFamily);
    font.setPointSize(std::max(pointSize, 1));
    return font;
}

// Where a picture of the given size goes inside the box (x, y)..(x2, y2):
// fitted when larger than the box, else centred at its own size. The
// divisions truncate.
QRectF pictureTarget(int x, int y, int side, int width, int height)
{
    const int x2 = x + side;
    const int y2 = y + side;
    int left = x;
    int top = y;
    int right = x2;
    int bottom = y2;
    // Example with a side of 100. A 200 by 100 picture is fitted across the full width: shown =
    // 50, so its top and bottom are y + 25 and y + 75. A 40 by 30 picture at (0, 0) is centred at
    // its own size, spanning 30..70 by 35..65.
    if (width > side || height > side) {
        if (side * width < side * height) {
            const int shown = side * width / height;
            left = (x + x2 - shown) / 2;
            right = (x + x2 + shown) / 2;
        } else {
            const int shown = side * height / width;
            top = (y + y2 - shown) / 2;
            bottom = (y + y2 + shown) / 2;
        }
    } else {
        left = (x + x2 - width) / 2;
        top = (y + y2 - height) / 2;
        right = (x + x2 + width) / 2;
        bottom = (y + y2 + height) / 2;
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QString displayFileName(const QString& fileName)
{
    // The buffer starts zeroed, so if nothing is written the name is empty.
    char name[kFileNameCapacity] = {};
    NyBase_GetFileName(getStdString(fileName).c_str(), name, kFileNameCapacity);
    return QString::fromUtf8(name);
}

} // namespace

// Later drawing covers earlier drawing. Items come first, then hover, press, the current outline,
// the insert line and the rubber band, with the bars on top.
void NyImgThumb::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const QString cachePath = isEmpty() ? QString() : pageCachePath();
    const int side = m_itemSize;
    std::vector<QString> shownWithout; // items in view that wait for their thumbnail
    for (int i = 0; i < count(); ++i) {
        const QRect cell = itemCell(i);
        // Cells outside the widget are skipped, so only visible items are reported as still
        // waiting.
        if (!cell.intersects(rect())) {
            continue;
        }
        const NyImgThumbItem& item = *m_frontItems[static_cast<size_t>(i)];
        const QImage* picture = item.thumbnail.get();
        if (picture == nullptr) {
            shownWithout.push_back(item.fileName);
        }
        int width = item.width;
        int height = item.height;
        // The placeholder picture is drawn using the size of m_defItemImage.
        if (picture == nullptr && m_itemImage != nullptr) {
            picture = m_itemImage.get();
            width = m_defItemImage->width();
            height = m_defItemImage->height();
        }
        // Skipping zero sizes keeps pictureTarget from dividing by zero.
        if (picture != nullptr && width > 0 && height > 0) {
            painter.drawImage(pictureTarget(cell.x(), cell.y(), side, width, height), *picture);
        }
        const QRect box(cell.x(), cell.y(), side, side);
        // The 1-based page number is drawn faintly, centred over the picture square.
        painter.setFont(textFont(side / 4));
        painter.setPen(QColor(0, 0, 0, 100));
        painter.drawText(box, Qt::AlignCenter, QString::number(i + 1));
        // The star marks files under the page cache path; cachePath is left empty when the list is
        // empty.
        if (!cachePath.isEmpty() && item.fileName.startsWith(cachePath)) {
            painter.setFont(textFont(10));
            painter.setPen(QColor(0, 0, 0, 255));
            painter.drawText(QRect(cell.x(), cell.y(), kCacheMarkSide, kCacheMarkSide),
                             Qt::AlignCenter, QStringLiteral("*"));
        }
        if (m_itemTextHeight > 0) {
            painter.setFont(textFont(8));
            painter.setPen(QColor(0, 0, 0, 255));
            painter.drawText(QRect(cell.x(), cell.y() + side, side, m_itemTextHeight),
                             Qt::AlignCenter, displayFileName(item.fileName));
        }
        if (item.selected) {
            painter.fillRect(cell, QColor(0, 0, 0, 128));
        }
    }
    // Hover and press shading apply only to valid unselected items, so a selected cell is not
    // darkened twice. Press (alpha 96) is drawn after hover (alpha 64).
    auto unselected = [this](int index) {
        return validIndex(index) && !m_frontItems[static_cast<size_t>(index)]->selected;
    };
    if (unselected(m_hotItem)) {
        painter.fillRect(itemCell(m_hotItem), QColor(0, 0, 0, 64));
    }
    if (unselected(m_pressItem)) {
        painter.fillRect(itemCell(m_pressItem), QColor(0, 0, 0, 96));
    }
    if (validIndex(m_currItem)) {
        const QRect cell = itemCell(m_currItem);
        painter.setPen(QPen(QColor(0, 0, 0, 128), 1));
        painter.setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the 1-pixel outline inside the cell.
        painter.drawRect(QRect(cell.topLeft(), cell.bottomRight() - QPoint(1, 1)));
    }
    if (m_showInsert) {
        painter.setPen(QPen(QColor(0, 0, 0, 128), 3, Qt::SolidLine));
        // The insert line is stored in content coordinates.
        painter.drawLine(m_insertLine[0] + contentOffset(), m_insertLine[1] + contentOffset());
    }
    // The rubber band is stored relative to the content's rounded top left.
    if (m_showSelectRect) {
        painter.fillRect(roundLeft() + m_selectRect.x1, roundTop() + m_selectRect.y1,
                         m_selectRect.x2 - m_selectRect.x1, m_selectRect.y2 - m_selectRect.y1,
                         QColor(0, 0, 0, 128));
    }
    m_skin.draw(painter, scrollLayout(), scrollContent(), m_pressStatus, m_mouseStatus);
    // Passes the visible items still lacking a thumbnail to the load queue's moveToFront on each
    // paint.
    m_loads->moveToFront(shownWithout);
}
