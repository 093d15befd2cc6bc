// Construction and destruction of the thumbnail list, its configuration
// setters and queries.
#include "nyimgthumb.h"
#include "thumb_load_queue.h"

#include <QCursor>

// Click focus is set so that key presses reach the list after a click. Mouse tracking delivers
// mouseMoveEvent without a button held, which hover needs. Drops are accepted so that
// dragEnterEvent can start insertion.
NyImgThumb::NyImgThumb(QWidget* parent) : QWidget(parent), m_loads(makeLoadQueue())
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_MouseTracking);
    setAcceptDrops(true);
}

NyImgThumb::~NyImgThumb()
{
    // Silently: a receiver of the list's signals may be the parent that is
    // destroying this list, with its own members already gone.
    blockSignals(true);
    // The Default flag keeps the files on disk. removeAllItems returns at once on an empty list.
    removeAllItems(ThumbRemoveFlag_Default);
}

bool NyImgThumb::isBusy() const
{
    // The list counts as busy while a scrollbar part is pressed, a press on an item (m_operate 1)
    // or on empty space (m_operate 2) is pending, a drag is over it, or a rubber band is active.
    // The setters and most item operations refuse while busy.
    return m_pressStatus != ScrollPart_None || m_operate != 0 || m_dragging || m_selecting;
}

NyResult NyImgThumb::refuseChange() const
{
    // Fails when busy or when the list holds any item.
    return isBusy() || !isEmpty() ? NYBASE_ERR_FAIL : NYBASE_ERR_OK;
}

NyResult NyImgThumb::setGapSize(int size)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    // The range check comes before the empty-list check, so an out-of-range size reports
    // INVALIDARG even on a filled list.
    if (size < 0 || size > 40) {
        return NYBASE_ERR_INVALIDARG;
    }
    if (!isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    m_gapSize = size;
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::setItemTextHeight(int height)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    if (height < 0 || height > 40) {
        return NYBASE_ERR_INVALIDARG;
    }
    if (!isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    m_itemTextHeight = height;
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::setItemSize(int size)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    // Item size is limited to 60..240 pixels. Like the gap, it can change only while the list is
    // empty.
    if (size < 60 || size > 240) {
        return NYBASE_ERR_INVALIDARG;
    }
    if (!isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    // Setting the same size succeeds without rebuilding anything.
    if (size == m_itemSize) {
        return NYBASE_ERR_OK;
    }
    m_itemSize = size;
    // The load queue is told the new size first, then the default item picture is rebuilt at that
    // size.
    m_loads->setSize(size);
    remakeItemImage();
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::setDefItemImage(const QImage* image)
{
    if (refuseChange() != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    // A null pointer clears both the default picture and the picture derived from it.
    if (image == nullptr) {
        m_defItemImage.reset();
        m_itemImage.reset();
        return NYBASE_ERR_OK;
    }
    // A deep copy is taken, so the caller's image may change afterwards. If the copy is null, the
    // call fails and the previous pictures are kept.
    auto copy = std::make_unique<QImage>(image->copy());
    if (copy->isNull()) {
        return NYBASE_ERR_FAIL;
    }
    m_defItemImage = std::move(copy);
    remakeItemImage();
    return NYBASE_ERR_OK;
}

// m_itemImage is the default picture scaled for m_itemSize. It stays empty when there is no
// default picture.
void NyImgThumb::remakeItemImage()
{
    m_itemImage.reset();
    if (m_defItemImage != nullptr) {
        m_itemImage = createItemImage(*m_defItemImage, m_itemSize);
    }
}

// Unlike the size setters, the type can change while the list holds items. Positions then depend
// on the new type, so the list is laid out again from the top-left and hover is recomputed.
NyResult NyImgThumb::setType(ThumbType type)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    if (type == m_type) {
        return NYBASE_ERR_OK;
    }
    m_type = type;
    layoutFromTopLeft();
    placeContent();
    hoverAndRepaint();
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::getItemCount(int* count) const
{
    if (count == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    *count = this->count();
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::getItemFileName(int index, QString& name) const
{
    if (!validIndex(index)) {
        return NYBASE_ERR_INVALIDARG;
    }
    name = m_frontItems[static_cast<size_t>(index)]->fileName;
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::getCurrItem(int* index) const
{
    if (index == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    *index = m_currItem;
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::itemIsSelect(int index, bool* selected) const
{
    if (!validIndex(index) || selected == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    *selected = m_frontItems[static_cast<size_t>(index)]->selected;
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::getItemPicture(int index, QSize* pictureSize, QImage* thumbnail) const
{
    if (!validIndex(index) || pictureSize == nullptr || thumbnail == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    const NyImgThumbItem& item = *m_frontItems[static_cast<size_t>(index)];
    *pictureSize = QSize(item.width, item.height);
    *thumbnail = item.thumbnail != nullptr ? item.thumbnail->copy() : QImage();
    return NYBASE_ERR_OK;
}

void NyImgThumb::Show()
{
    update();
}

// Clears the rubber band, drag, insert marker, press state and scrollbar press. The current item,
// the anchor and the selection are left as they are.
void NyImgThumb::reset()
{
    m_showSelectRect = false;
    m_selecting = false;
    m_showInsert = false;
    m_dragging = false;
    m_insertPos = -1;
    m_pressItem = -1;
    clearPressState();
    m_pressStatus = ScrollPart_None;
    m_pressPos = QPoint(-1, -1);
}

void NyImgThumb::clearPressState()
{
    // With m_operate back at 0, a pending press no longer counts towards isBusy.
    m_pressItem = -1;
    m_operate = 0;
    m_operatePos = QPoint(-1, -1);
    m_mouseButton = 0;
    m_keyModifiers = 0;
    m_mousePressIndex = -1;
}

void NyImgThumb::updateHover()
{
    // Hover comes from the cursor's current position. getItemIndex gives -1 when the cursor is
    // outside the list or the list is busy.
    m_hotItem = getItemIndex(mapFromGlobal(QCursor::pos()), m_mouseStatus);
}

void NyImgThumb::hoverAndRepaint()
{
    updateHover();
    update();
}

void NyImgThumb::resizeEvent(QResizeEvent* /*event*/)
{
    // A resize cancels any interaction in progress. Items are laid out again only while thumbnails
    // are shown.
    reset();
    if (m_showThumb) {
        layoutAgain();
    }
    updateHover();
    update();
}

void NyImgThumb::keyReleaseEvent(QKeyEvent* /*event*/) {}

void NyImgThumb::focusInEvent(QFocusEvent* /*event*/) {}

void NyImgThumb::focusOutEvent(QFocusEvent* /*event*/) {}
