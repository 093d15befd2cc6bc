// Drag out of the thumbnail list (the selected files as URLs) and drag in,
// with the drop marker and the insert position under it.
#include "nyimgthumb.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QUrl>

namespace {

const QString kFontFamily = QString::fromUtf8("微软雅黑");

// The number of dragged files drawn over the picture.
void drawCount(QPixmap& pixmap, int count)
{
    QPainter painter(&pixmap);
    QFont font(kFontFamily);
    font.setPointSize(std::max(pixmap.width() / 4, 1));
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 200));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(count));
}

} // namespace

// Drags every selected file as a local URL. The picture is the current item's thumbnail, or the
// default picture when that is not loaded, so m_currItem must be a valid index here;
// mouseMoveEvent checks that before calling.
void NyImgThumb::startDragOut()
{
    QList<QUrl> urls;
    for (const auto& item : m_frontItems) {
        if (item->selected) {
            urls.append(QUrl::fromLocalFile(item->fileName));
        }
    }
    QPixmap pixmap;
    const QImage* picture = m_frontItems[static_cast<size_t>(m_currItem)]->thumbnail.get();
    if (picture == nullptr) {
        picture = m_itemImage.get();
    }
    if (picture != nullptr) {
        pixmap = QPixmap::fromImage(*picture);
    }
    // If the QDrag is destroyed during exec, the QPointer becomes null and the delete after
    // execDrag does nothing.
    QPointer<QDrag> drag = new QDrag(this);
    auto* mimeData = new QMimeData;
    mimeData->setUrls(urls);
    drag->setMimeData(mimeData);
    if (!pixmap.isNull()) {
        drawCount(pixmap, urls.size());
        drag->setPixmap(pixmap);
        // The hot spot is centered horizontally and four fifths of the way down; for a 100x100
        // picture it is (50, 80).
        drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() * 4 / 5));
    }
    // Clearing the press state first means the press no longer holds the list busy while the drag
    // runs or after it ends.
    clearPressState();
    execDrag(drag);
    delete drag.data();
}

void NyImgThumb::execDrag(QDrag* drag)
{
    // exec blocks until the drag is dropped or cancelled, and offers only a copy.
    drag->exec(Qt::CopyAction);
}

// Returns the index before which dropped files would go, with count() meaning after the last item.
// It returns -1 when no drag is active or the point is on a scrollbar part. showMarker and the
// line end points describe the marker to draw.
int NyImgThumb::getInsertPos(const QPoint& point, bool& showMarker, QPoint& lineStart,
                             QPoint& lineEnd) const
{
    showMarker = false;
    if (!m_dragging) {
        return -1;
    }
    if (scrollHitTest(scrollLayout(), scrollContent(), m_skin.minScrollSliderSize(), point) !=
        ScrollPart_None) {
        return -1;
    }
    // On an empty list the position is 0 and no marker is shown.
    if (isEmpty()) {
        return 0;
    }
    const int S = m_itemSize;
    const int g = m_gapSize;
    const int t = m_itemTextHeight;
    const int px = point.x() - roundLeft();
    const int py = point.y() - roundTop();
    auto lineBefore = [&](int i) {
        const QPoint pos = getItemPos(i);
        lineStart = QPoint(pos.x() - g / 2, pos.y());
        lineEnd = QPoint(pos.x() - g / 2, pos.y() + S + t);
    };
    auto lineAfter = [&](int i) {
        const QPoint pos = getItemPos(i);
        lineStart = QPoint(pos.x() + S + g / 2, pos.y());
        lineEnd = QPoint(pos.x() + S + g / 2, pos.y() + S + t);
    };
    // The first of the items first..first + k - 1 whose middle lies after
    // the point, with a line before it; else first + k, with a line after
    // the last of them.
    auto posInRow = [&](int first, int k) {
        for (int i = first; i < first + k; ++i) {
            // (S + 2x) / 2 is the item's horizontal middle x + S/2; with x = 10 and S = 100 it is
            // 60, so a point left of 60 goes before that item.
            if (px < (S + 2 * getItemPos(i).x()) / 2) {
                lineBefore(i);
                return i;
            }
        }
        lineAfter(first + k - 1);
        return first + k;
    };
    // This value stands when the point is past every item in a column or grid.
    int pos = count();
    switch (m_type) {
    case ThumbType_Row:
        pos = posInRow(0, count());
        break;
    case ThumbType_Column: {
        auto lineAt = [&](int i, int y) {
            const QPoint itemPos = getItemPos(i);
            lineStart = QPoint(itemPos.x(), y);
            lineEnd = QPoint(itemPos.x() + S, y);
        };
        bool found = false;
        for (int i = 0; i < count() && !found; ++i) {
            // The vertical middle includes the text strip: with y = 0, S = 100 and t = 20, points
            // above 60 go before item i.
            if (py < (S + 2 * getItemPos(i).y() + t) / 2) {
                lineAt(i, getItemPos(i).y() - g / 2);
                pos = i;
                found = true;
            }
        }
        if (!found) {
            // Below every item, the marker goes under the last item and the position stays
            // count().
            lineAt(count() - 1, getItemPos(count() - 1).y() + S + t + g / 2);
        }
        break;
    }
    case ThumbType_Grid: {
        const int cols = getTotalCols();
        bool found = false;
        for (int r = 0; r < getTotalRows() && !found; ++r) {
            const int first = r * cols;
            // The first row whose bottom, plus half a gap, lies below the point is chosen; within
            // that row the horizontal rule of posInRow decides.
            if (py < getItemPos(first).y() + S + t + g / 2) {
                pos = posInRow(first, getRowCount(r));
                found = true;
            }
        }
        if (!found) {
            // Below every row, the marker goes after the last item and the position stays count().
            lineAfter(count() - 1);
        }
        break;
    }
    }
    showMarker = true;
    return pos;
}

void NyImgThumb::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry URLs are accepted. Other drags leave m_dragging false, so getInsertPos
    // gives -1 for them.
    if (event->mimeData()->hasUrls()) {
        m_dragging = true;
        event->acceptProposedAction();
    }
}

void NyImgThumb::dragMoveEvent(QDragMoveEvent* event)
{
    // The marker flag and the line end points are written straight into the members that painting
    // reads.
    const int pos = getInsertPos(event->pos(), m_showInsert, m_insertLine[0], m_insertLine[1]);
    if (pos != m_insertPos) {
        if (m_showInsert) {
            // The view is adjusted only when the position changes while a marker is shown.
            locateInsert(m_insertLine[0], m_insertLine[1]);
            placeContent();
        }
    }
    m_insertPos = pos;
    update();
}

void NyImgThumb::dragLeaveEvent(QDragLeaveEvent* /*event*/)
{
    m_insertPos = -1;
    m_showInsert = false;
    m_dragging = false;
    update();
}

void NyImgThumb::dropEvent(QDropEvent* event)
{
    QStringList fileNames;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        // toLocalFile gives an empty string for a URL that is not a local file.
        fileNames.append(url.toLocalFile());
    }
    // The position is read before it is cleared. It is -1 when the drop lands on a scrollbar.
    const int pos = m_insertPos;
    m_showInsert = false;
    m_insertPos = -1;
    m_dragging = false;
    hoverAndRepaint();
    // The signal is emitted after the drag state is cleared, so a receiver that changes the items
    // sees m_dragging false.
    emit drop(event->source(), fileNames, pos);
}
