// Item operations of the thumbnail list: insert, move, remove, reload, page
// order, rename, reload thumbnails, zoom, current item and selection.
#include "nyimgthumb.h"
#include "nyimgthumb_order.h"
#include "std_string.h"
#include "thumb_load_queue.h"

#include "NyImgFmt.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace {

// Removes the file unless it is gone already; false when it stays.
bool deleteFile(const QString& fileName)
{
    // Succeeds when the removal works or the file is already absent. A file that stays is logged.
    if (QFile::remove(fileName) || !QFileInfo::exists(fileName)) {
        return true;
    }
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "cannot delete %s", getStdString(fileName).c_str());
    return false;
}

} // namespace

QString NyImgThumb::nameAt(int index) const
{
    return validIndex(index) ? m_frontItems[static_cast<size_t>(index)]->fileName : QString();
}

int NyImgThumb::indexOfName(const QString& name) const
{
    // An empty name gives -1 without a search.
    return name.isEmpty() ? -1 : findIndex(name);
}

void NyImgThumb::restoreCurrentByName(const QString& currName, const QString& anchorName)
{
    m_currItem = indexOfName(currName);
    m_anchorItem = indexOfName(anchorName);
}

NyImgThumb::ReorderMarks NyImgThumb::markBeforeReorder() const
{
    // Keeps the current item by name, because the indices change with a reorder.
    return {m_currItem, nameAt(m_currItem), nameAt(m_anchorItem), selectedIndices()};
}

void NyImgThumb::finishReorder(const ReorderMarks& marks, int showIndex)
{
    // A reorder keeps every item, so both names are found again.
    restoreCurrentByName(marks.currName, marks.anchorName);
    const int shown = showIndex >= 0 ? showIndex : m_currItem;
    if (shown >= 0) {
        scrollIntoView(shown);
    }
    hoverAndRepaint();
    if (m_currItem != marks.current) {
        emit currItemChanged(m_currItem);
    }
    if (selectedIndices() != marks.selection) {
        emit itemSelectingChanged();
    }
}

void NyImgThumb::moveItem(int from, int to)
{
    // to counts positions after the removal: A B C D with moveItem(0, 2) becomes B C A D.
    auto item = std::move(m_frontItems[static_cast<size_t>(from)]);
    m_frontItems.erase(m_frontItems.begin() + from);
    m_frontItems.insert(m_frontItems.begin() + to, std::move(item));
}

bool NyImgThumb::askMoveListed(int candidateCount, int listedIndex, int pos, bool toEnd)
{
    QString question;
    if (candidateCount == 1) {
        // A single listed file dropped right before or after itself would not move, so the user is
        // only told and nothing is done.
        if (pos == listedIndex || pos == listedIndex + 1) {
            QMessageBox::information(this, tr("tips"), tr("file have been loaded"),
                                     QMessageBox::Ok);
            return false;
        }
        question = toEnd ? tr("file have been loaded, do you want to move to end?")
                         : tr("file have been loaded, do you want to move to specified location?");
    } else {
        question =
            toEnd ? tr("some files have been loaded, do you want to move to end?")
                  : tr("some files have been loaded, do you want to move to specified location?");
    }
    return QMessageBox::question(this, tr("Question"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

NyResult NyImgThumb::insertItems(const QStringList& fileNames, int pos, bool toEnd,
                                 bool makeCurrent)
{
    // pos may be 0..count(), where count() means after the last item.
    if (pos < 0 || pos > count()) {
        return NYBASE_ERR_INVALIDARG;
    }
    QStringList candidates;
    bool unsupported = false;
    int listedIndex = -1;
    for (const QString& fileName : fileNames) {
        const QString name = getStdFileName(fileName);
        // Empty names, non-files and repeats within this call are skipped.
        if (name.isEmpty() || !QFileInfo(name).isFile() || candidates.contains(name)) {
            continue;
        }
        NyUInt type = NYIMGFMT_TYPE_UNSUPPORTED;
        // If the call does not set the type, it stays unsupported.
        NyImgFmt_GetImgFmtTypeFromFileName(getStdString(name).c_str(), &type);
        if (type == NYIMGFMT_TYPE_UNSUPPORTED) {
            unsupported = true;
            continue;
        }
        const int listedAt = findIndex(name);
        // The first already listed file decides the question asked.
        if (listedAt >= 0 && listedIndex < 0) {
            listedIndex = listedAt;
        }
        candidates.append(name);
    }
    // One message covers every unsupported file. The call fails only if nothing else is left.
    if (unsupported) {
        QMessageBox::information(this, tr("tips"), tr("unsupported file format"), QMessageBox::Ok);
        if (candidates.empty()) {
            return NYBASE_ERR_INVALIDARG;
        }
    }
    // The user is asked only when some file is already listed. Answering No leaves listed items in
    // place but still selects them.
    const bool moveListed =
        listedIndex >= 0 && askMoveListed(candidates.size(), listedIndex, pos, toEnd);

    const int oldCount = count();
    const int oldCurrent = m_currItem;
    const QString oldCurrName = nameAt(m_currItem);
    const QString anchorName = nameAt(m_anchorItem);
    const std::set<int> oldSelection = selectedIndices();
    reset();
    // The selection is rebuilt from this call's files only.
    deselectAll();

    int start = pos;
    // New and moved items form the block start..at-1.
    int at = pos;
    for (const QString& candidate : candidates) {
        const int k = findIndex(candidate);
        if (k < 0) {
            auto item = std::make_unique<NyImgThumbItem>();
            item->fileName = candidate;
            item->selected = true;
            m_frontItems.insert(m_frontItems.begin() + at, std::move(item));
            // New items queue at the back for thumbnail loading.
            m_loads->putBack(candidate);
            ++at;
        } else if (moveListed) {
            setSelected(k, true);
            // A listed item before at shifts the block left: for A B C D, pos 3 and listed A (k =
            // 0), at becomes 2, then the move gives B C A D and at becomes 3.
            if (k < at) {
                if (at == start) {
                    --start;
                }
                --at;
            }
            moveItem(k, at);
            ++at;
        } else {
            setSelected(k, true);
            if (makeCurrent) {
                // Unmoved listed files are each scrolled into view; with makeCurrent, the last of
                // them becomes current.
                m_currItem = m_anchorItem = k;
            }
            scrollIntoView(k);
        }
    }
    // When the block is not empty, its last item becomes current under makeCurrent, and the list
    // is laid out and shown.
    if (start != at) {
        if (makeCurrent) {
            m_currItem = m_anchorItem = at - 1;
        }
        layoutAgain();
        m_showThumb = true;
        scrollIntoView(at - 1);
    }
    hoverAndRepaint();
    if (!makeCurrent) {
        // Without makeCurrent, the current item and anchor are found again by name, since
        // insertion shifted indices.
        restoreCurrentByName(oldCurrName, anchorName);
    }
    const QString newCurrName = nameAt(m_currItem);
    if (count() != oldCount) {
        emit itemCountChanged(count());
    }
    // Checked by index and by name: inserting before the current item shifts its index while its
    // name stays the same.
    if (m_currItem != oldCurrent || newCurrName != oldCurrName) {
        emit currItemChanged(m_currItem);
    }
    if (selectedIndices() != oldSelection) {
        emit itemSelectingChanged();
    }
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::addItems(const QStringList& fileNames, bool makeCurrent)
{
    return insertItems(fileNames, count(), true, makeCurrent);
}

NyResult NyImgThumb::addItem(const QString& fileName, bool makeCurrent)
{
    return insertItems(QStringList{fileName}, count(), true, makeCurrent);
}

NyResult NyImgThumb::insertItem(const QString& fileName, int pos, bool makeCurrent)
{
    return insertItems(QStringList{fileName}, pos, false, makeCurrent);
}

QStringList NyImgThumb::listedNames(const QStringList& fileNames) const
{
    QStringList names;
    for (const QString& fileName : fileNames) {
        const QString name = getStdFileName(fileName);
        if (findIndex(name) >= 0 && !names.contains(name)) {
            names.append(name);
        }
    }
    return names;
}

NyResult NyImgThumb::moveItems(const QStringList& fileNames, int pos)
{
    if (pos < 0 || pos > count()) {
        return NYBASE_ERR_INVALIDARG;
    }
    const QStringList names = listedNames(fileNames);
    if (names.isEmpty()) {
        return NYBASE_ERR_INVALIDARG;
    }
    reset();
    const ReorderMarks marks = markBeforeReorder();
    for (const QString& name : names) {
        const int k = findIndex(name);
        // Each named item lands just before pos, and pos moves past it so the names keep their
        // order: in A B C D E, names D, A and pos 1 give D A B C E.
        const int target = k < pos ? pos - 1 : pos;
        moveItem(k, target);
        pos = target + 1;
    }
    finishReorder(marks, -1);
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::moveItemsTo(const QStringList& fileNames, int index)
{
    if (index < 0 || index >= count()) {
        return NYBASE_ERR_INVALIDARG;
    }
    const QStringList names = listedNames(fileNames);
    if (names.isEmpty()) {
        return NYBASE_ERR_INVALIDARG;
    }
    reset();
    const ReorderMarks marks = markBeforeReorder();
    ItemList taken;
    for (const QString& name : names) {
        const int k = findIndex(name);
        // All items are taken out in name order and put back together.
        taken.push_back(std::move(m_frontItems[static_cast<size_t>(k)]));
        m_frontItems.erase(m_frontItems.begin() + k);
    }
    // The index is clamped to the shortened list: in 5 items, taking 2 with index 4 inserts at 3,
    // the end.
    const size_t at = std::min(static_cast<size_t>(index), m_frontItems.size());
    m_frontItems.insert(m_frontItems.begin() + static_cast<std::ptrdiff_t>(at),
                        std::make_move_iterator(taken.begin()),
                        std::make_move_iterator(taken.end()));
    // The target index is scrolled into view, not the current item.
    finishReorder(marks, index);
    return NYBASE_ERR_OK;
}

// Takes one item out; answers whether it was selected.
bool NyImgThumb::removeOneItem(int index, ThumbRemoveFlag flag, bool* currChanged,
                               bool* deleteFailed)
{
    const QString name = m_frontItems[static_cast<size_t>(index)]->fileName;
    const bool selected = m_frontItems[static_cast<size_t>(index)]->selected;
    // The file's pending thumbnail load is dropped before the file is deleted.
    m_loads->remove(name);
    if (flag == ThumbRemoveFlag_DeleteFile && !deleteFile(name)) {
        *deleteFailed = true;
    }
    m_frontItems.erase(m_frontItems.begin() + index);
    // Any index that pointed at the removed item becomes -1, and higher ones shift down. Only a
    // change to the current item is reported.
    auto follow = [index](int& tracked) {
        if (tracked == index) {
            tracked = -1;
            return true;
        }
        if (tracked > index) {
            --tracked;
            return true;
        }
        return false;
    };
    *currChanged |= follow(m_currItem);
    follow(m_anchorItem);
    follow(m_pressItem);
    return selected;
}

NyResult NyImgThumb::removeItems(const std::vector<int>& indices, ThumbRemoveFlag flag)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    // One invalid index fails the whole call before anything is removed.
    if (indices.empty() ||
        std::any_of(indices.begin(), indices.end(), [this](int i) { return !validIndex(i); })) {
        return NYBASE_ERR_INVALIDARG;
    }
    // Repeats are dropped, keeping first-seen order.
    std::vector<int> order;
    for (int index : indices) {
        if (std::find(order.begin(), order.end(), index) == order.end()) {
            order.push_back(index);
        }
    }
    bool currChanged = false;
    bool selectionChanged = false;
    bool deleteFailed = false;
    for (size_t i = 0; i < order.size(); ++i) {
        const int k = order[i];
        selectionChanged |= removeOneItem(k, flag, &currChanged, &deleteFailed);
        // Later indices are adjusted for the removal: in {2, 5}, removing 2 turns 5 into 4.
        for (size_t j = i + 1; j < order.size(); ++j) {
            if (order[j] > k) {
                --order[j];
            }
        }
    }
    layoutAgain();
    // An empty list hides the thumbnail area.
    if (isEmpty()) {
        m_showThumb = false;
        m_thumbRect = ThumbRect();
    }
    hoverAndRepaint();
    emit itemCountChanged(count());
    if (currChanged) {
        emit currItemChanged(m_currItem);
    }
    if (selectionChanged) {
        emit itemSelectingChanged();
    }
    // The items are removed even when a file deletion fails; that case returns FAIL.
    return deleteFailed ? NYBASE_ERR_FAIL : NYBASE_ERR_OK;
}

NyResult NyImgThumb::removeItem(int index, ThumbRemoveFlag flag)
{
    return removeItems(std::vector<int>{index}, flag);
}

NyResult NyImgThumb::removeAllItems(ThumbRemoveFlag flag)
{
    if (isEmpty()) {
        return NYBASE_ERR_OK;
    }
    reset();
    // The whole load queue is cleared at once instead of per item.
    m_loads->clear();
    bool selectionChanged = false;
    bool deleteFailed = false;
    for (const auto& item : m_frontItems) {
        // The selection changed if any item was selected.
        selectionChanged |= item->selected;
        if (flag == ThumbRemoveFlag_DeleteFile && !deleteFile(item->fileName)) {
            deleteFailed = true;
        }
    }
    m_frontItems.clear();
    const bool hadCurrent = m_currItem != -1;
    m_currItem = -1;
    m_anchorItem = -1;
    m_hScroll = false;
    m_vScroll = false;
    m_showThumb = false;
    m_thumbRect = ThumbRect();
    hoverAndRepaint();
    emit itemCountChanged(0);
    if (hadCurrent) {
        emit currItemChanged(-1);
    }
    if (selectionChanged) {
        emit itemSelectingChanged();
    }
    return deleteFailed ? NYBASE_ERR_FAIL : NYBASE_ERR_OK;
}

NyResult NyImgThumb::reloadAllItems()
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    std::vector<int> vanished;
    for (int i = 0; i < count(); ++i) {
        // Items whose file no longer exists are removed without touching disk; the call still
        // returns OK.
        if (!QFile::exists(m_frontItems[static_cast<size_t>(i)]->fileName)) {
            vanished.push_back(i);
        }
    }
    if (!vanished.empty()) {
        removeItems(vanished, ThumbRemoveFlag_Default);
    }
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::bookSort()
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    const int n = count();
    // order[k] is the old index placed at new position k. Selection flags travel with their items.
    const std::vector<int> order = bookSortOrder(n);
    ItemList sorted;
    sorted.reserve(order.size());
    for (int from : order) {
        sorted.push_back(std::move(m_frontItems[static_cast<size_t>(from)]));
    }
    m_frontItems = std::move(sorted);
    const int oldCurrent = m_currItem;
    m_currItem = bookSortIndex(m_currItem, n);
    m_anchorItem = bookSortIndex(m_anchorItem, n);
    if (m_currItem >= 0) {
        scrollIntoView(m_currItem);
    }
    hoverAndRepaint();
    if (m_currItem != oldCurrent) {
        emit currItemChanged(m_currItem);
    }
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::updateItem(int index, const QString& newName, bool refresh)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    if (!validIndex(index)) {
        return NYBASE_ERR_INVALIDARG;
    }
    const QString name = getStdFileName(newName);
    // The new name must be an existing file not already listed; otherwise the call fails.
    if (name.isEmpty() || !QFileInfo(name).isFile() || findIndex(name) >= 0) {
        return NYBASE_ERR_FAIL;
    }
    NyImgThumbItem& item = *m_frontItems[static_cast<size_t>(index)];
    const QString oldName = item.fileName;
    item.fileName = name;
    m_loads->rename(oldName, name, refresh);
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::updateItem(const QString& oldName, const QString& newName, bool refresh)
{
    if (oldName.isEmpty()) {
        return NYBASE_ERR_INVALIDARG;
    }
    // An unknown old name gives -1, which the call rejects as INVALIDARG.
    return updateItem(findIndex(getStdFileName(oldName)), newName, refresh);
}

NyResult NyImgThumb::refreshItem(int index)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    if (!validIndex(index)) {
        return NYBASE_ERR_INVALIDARG;
    }
    // putFront loads this item ahead of those already queued.
    m_loads->putFront(m_frontItems[static_cast<size_t>(index)]->fileName);
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::refreshItem(const QString& fileName)
{
    if (fileName.isEmpty()) {
        return NYBASE_ERR_INVALIDARG;
    }
    return refreshItem(findIndex(getStdFileName(fileName)));
}

NyResult NyImgThumb::refreshAllItems()
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    queueEveryItem();
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::zoomIn()
{
    return zoomTo(zoomedItemSize(m_itemSize, true));
}

NyResult NyImgThumb::zoomOut()
{
    return zoomTo(zoomedItemSize(m_itemSize, false));
}

NyResult NyImgThumb::zoomTo(int size)
{
    // No range check is made here. A size equal to the current one returns FAIL.
    if (isBusy() || isEmpty() || size == m_itemSize) {
        return NYBASE_ERR_FAIL;
    }
    m_itemSize = size;
    m_loads->setSize(size);
    remakeItemImage();
    layoutAgain();
    hoverAndRepaint();
    // Every item is queued again at the new size.
    queueEveryItem();
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::setCurrItem(int index)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    if (!validIndex(index)) {
        return NYBASE_ERR_INVALIDARG;
    }
    const bool currChanged = m_currItem != index;
    m_currItem = index;
    // The anchor moves too, so Shift ranges start from this item.
    m_anchorItem = index;
    const bool selectionChanged = selectOnly(index);
    scrollIntoView(index);
    hoverAndRepaint();
    if (currChanged) {
        emit currItemChanged(m_currItem);
    }
    if (selectionChanged) {
        emit itemSelectingChanged();
    }
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::resetCurrItem()
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    const bool hadCurrent = m_currItem != -1;
    m_currItem = -1;
    // The anchor is not cleared.
    const bool selectionChanged = deselectAll();
    update();
    if (hadCurrent) {
        emit currItemChanged(-1);
    }
    if (selectionChanged) {
        emit itemSelectingChanged();
    }
    return NYBASE_ERR_OK;
}

NyResult NyImgThumb::selectItem(int index, bool select)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    if (!validIndex(index)) {
        return NYBASE_ERR_INVALIDARG;
    }
    // The signal is sent only when the flag actually changed. The current item is left as it is.
    if (setSelected(index, select)) {
        update();
        emit itemSelectingChanged();
    }
    return NYBASE_ERR_OK;
}
