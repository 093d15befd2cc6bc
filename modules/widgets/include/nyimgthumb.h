// The thumbnail list: image files shown as numbered thumbnails in a row, a
// column or a wrapping grid, with owner-drawn scroll bars, a current item, a
// selection, a rubber band, drag out and drop in. The list holds file names;
// workers of its own (one fewer than the processor's cores, at least one)
// read each file at a reduced size and scale it down, the items in view
// first, and the picture reaches its item on the list's thread.
#ifndef NY_NYIMGTHUMB_H
#define NY_NYIMGTHUMB_H

#include "NyBase.h"
#include "scroll_skin_setters.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <set>
#include <vector>

class QDrag;
class ThumbLoadQueue;
struct ThumbLoaded;

class NyImgThumb : public QWidget, public ScrollSkinSetters
{
    Q_OBJECT

public:
    enum ThumbType
    {
        ThumbType_Row = 0,
        ThumbType_Column = 1,
        ThumbType_Grid = 2
    };

    enum ThumbRemoveFlag
    {
        ThumbRemoveFlag_Default = 0,
        ThumbRemoveFlag_DeleteFile = 2
    };

    using MouseStatus = ScrollPart;

    // Where the whole laid-out content lies in widget coordinates.
    struct ThumbRect
    {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    // What calcShowSize works out for a window.
    struct ShowSize
    {
        int width = 0;
        int height = 0;
        bool hScroll = false;
        bool vScroll = false;
    };

    explicit NyImgThumb(QWidget* parent = nullptr);
    ~NyImgThumb() override;

    // Layout arithmetic, shared with tests.
    static ShowSize calcShowSize(int wndWidth, int wndHeight, int gapSize, int scrollSize,
                                 int itemSize, int itemTextHeight, ThumbType type, int itemCount);
    static void recalcShowRect(int wndWidth, int wndHeight, int scrollSize, ThumbType type,
                               bool hScroll, bool vScroll, bool showThumb, ThumbRect* rect);

    // Thumbnails are never larger than size x size and never enlarged; the
    // result is a deep copy, so the source may go right after. Null when the
    // picture cannot be made (BGR and BGRA images among others).
    static std::unique_ptr<QImage> createItemImage(const QImage& srcImage, int size);
    static std::unique_ptr<QImage> createItemImage(NyImage image, int size);
    // The size of the thumbnail of a picture of pictureSize.
    static QSize thumbnailSize(QSize pictureSize, int size);

    // Configuration, before the first item exists.
    NyResult setGapSize(int size);
    NyResult setItemTextHeight(int height);
    NyResult setItemSize(int size);
    NyResult setDefItemImage(const QImage* image);
    NyResult setType(ThumbType type);

    // Queries.
    NyResult getItemCount(int* count) const;
    NyResult getItemFileName(int index, QString& name) const;
    NyResult getCurrItem(int* index) const;
    NyResult itemIsSelect(int index, bool* selected) const;
    // The size of the picture read from the item's file (0 x 0 before its
    // first thumbnail) and a copy of its thumbnail (null when none).
    NyResult getItemPicture(int index, QSize* pictureSize, QImage* thumbnail) const;
    int itemSize() const { return m_itemSize; }
    ThumbType type() const { return m_type; }
    ThumbRect thumbRect() const { return m_thumbRect; }
    bool hScrollShown() const { return m_hScroll; }
    bool vScrollShown() const { return m_vScroll; }
    void Show();

    // Layout queries; an index must be valid and the list not empty.
    QPoint getItemPos(int index) const;
    int getItemRow(int index) const;
    int getItemCol(int index) const;
    int getTotalRows() const;
    int getTotalCols() const;
    int getRowCount(int row) const;
    int findIndex(const QString& name) const;

    // Input helpers.
    int getItemIndex(const QPoint& point, MouseStatus& part) const;
    int getInsertPos(const QPoint& point, bool& showMarker, QPoint& lineStart,
                     QPoint& lineEnd) const;
    void notify_mouse_leave();
    void reset();

    // Item operations.
    NyResult insertItems(const QStringList& fileNames, int pos, bool toEnd, bool makeCurrent);
    NyResult addItems(const QStringList& fileNames, bool makeCurrent);
    NyResult addItem(const QString& fileName, bool makeCurrent);
    NyResult insertItem(const QString& fileName, int pos, bool makeCurrent);
    NyResult moveItems(const QStringList& fileNames, int pos);
    NyResult moveItemsTo(const QStringList& fileNames, int index);
    NyResult removeItems(const std::vector<int>& indices, ThumbRemoveFlag flag);
    NyResult removeItem(int index, ThumbRemoveFlag flag);
    NyResult removeAllItems(ThumbRemoveFlag flag);
    NyResult reloadAllItems();
    NyResult bookSort();
    NyResult updateItem(int index, const QString& newName, bool refresh);
    NyResult updateItem(const QString& oldName, const QString& newName, bool refresh);
    NyResult refreshItem(int index);
    NyResult refreshItem(const QString& fileName);
    NyResult refreshAllItems();
    NyResult zoomIn();
    NyResult zoomOut();
    NyResult setCurrItem(int index);
    NyResult resetCurrItem();
    NyResult selectItem(int index, bool select);

signals:
    void keyDeleteDown();
    void currItemChanged(int index);
    void itemDoubleClicked(int index);
    void itemCountChanged(int count);
    void itemSelectingChanged();
    void contextMenuEvent(int index);
    void drop(const QObject* source, QStringList fileNames, int pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Runs a prepared drag out of the list until it ends.
    virtual void execDrag(QDrag* drag);

private:
    struct NyImgThumbItem
    {
        QString fileName;
        int width = 0;
        int height = 0;
        std::unique_ptr<QImage> thumbnail;
        bool selected = false;
    };
    using ItemList = std::vector<std::unique_ptr<NyImgThumbItem>>;

    // The rubber band in content coordinates, x1 <= x2 and y1 <= y2.
    struct BandRect
    {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
    };

    std::unique_ptr<ThumbLoadQueue> makeLoadQueue();
    void storeThumbnail(ThumbLoaded& loaded);
    void queueEveryItem();

    bool isBusy() const override;
    bool isEmpty() const override { return m_frontItems.empty(); }
    int count() const { return static_cast<int>(m_frontItems.size()); }
    bool validIndex(int index) const { return index >= 0 && index < count(); }
    NyResult refuseChange() const;
    void remakeItemImage();

    int roundLeft() const;
    int roundTop() const;
    QPoint contentOffset() const { return QPoint(roundLeft(), roundTop()); }
    QRect itemCell(int index) const;
    int gridCols() const;
    void layoutAgain();
    void layoutFromTopLeft();
    void placeContent();
    void locateItem(int index);
    void scrollIntoView(int index);
    void locateSpan(int near, int far, int available, bool horizontal);
    void locateInsert(const QPoint& a, const QPoint& b);
    void moveContent(double dx, double dy);

    ScrollBarsLayout scrollLayout() const;
    ScrollContent scrollContent() const;
    void updateHover();
    void hoverAndRepaint();

    // Selection helpers: each answers whether a flag changed.
    bool selectOnly(int index);
    bool selectRange();
    bool selectAll();
    bool deselectAll();
    bool deselectAllBut(int index);
    bool setSelected(int index, bool selected);
    std::set<int> selectedIndices() const;

    void pressOnItem(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                     const QPoint& pos);
    void clearPressState();
    void startRubberBand(const QPoint& pos);
    void stretchRubberBand(const QPoint& pos);
    bool matchRubberBand();
    void dragSlider(const QPoint& pos);
    void startDragOut();
    bool arrowKeyActs(int key) const;
    int movedCurrent(int key, int cur, Qt::KeyboardModifiers modifiers) const;

    void moveItem(int from, int to);
    bool removeOneItem(int index, ThumbRemoveFlag flag, bool* currChanged, bool* deleteFailed);
    QStringList listedNames(const QStringList& fileNames) const;
    QString nameAt(int index) const;
    int indexOfName(const QString& name) const;
    void restoreCurrentByName(const QString& currName, const QString& anchorName);
    // What a reorder finds again by name and compares afterwards.
    struct ReorderMarks
    {
        int current;
        QString currName;
        QString anchorName;
        std::set<int> selection;
    };
    ReorderMarks markBeforeReorder() const;
    // Finds the marked items again, shows showIndex (the current item when
    // negative) and tells what changed.
    void finishReorder(const ReorderMarks& marks, int showIndex);
    bool askMoveListed(int candidateCount, int listedIndex, int pos, bool toEnd);
    NyResult zoomTo(int size);

    int m_gapSize = 10;
    int m_itemSize = 120;
    int m_itemTextHeight = 20;
    std::unique_ptr<QImage> m_defItemImage;
    std::unique_ptr<QImage> m_itemImage;
    ThumbType m_type = ThumbType_Grid;
    bool m_mouseIn = false;
    int m_currItem = -1;
    int m_hotItem = -1;
    int m_pressItem = -1;
    int m_anchorItem = -1;
    ItemList m_frontItems;
    std::unique_ptr<ThumbLoadQueue> m_loads;
    bool m_hScroll = false;
    bool m_vScroll = false;
    bool m_showThumb = false;
    ThumbRect m_thumbRect;
    MouseStatus m_mouseStatus = ScrollPart_None;
    MouseStatus m_pressStatus = ScrollPart_None;
    QPoint m_pressPos{-1, -1};
    int m_mouseButton = 0;
    int m_keyModifiers = 0;
    int m_mousePressIndex = -1;
    int m_operate = 0;
    QPoint m_operatePos{-1, -1};
    bool m_dragging = false;
    bool m_showInsert = false;
    QPoint m_insertLine[2];
    int m_insertPos = -1;
    bool m_selecting = false;
    bool m_showSelectRect = false;
    QPoint m_selectOrigin;
    BandRect m_selectRect;
};

#endif
