// Plain arithmetic of the thumbnail list's operations: the two-stack page
// order and the zoom steps of the item size.
#ifndef NY_NYIMGTHUMB_ORDER_H
#define NY_NYIMGTHUMB_ORDER_H

#include <vector>

// The old positions in their new order: the even positions ascending, then
// the odd ones descending (0, 2, 4, 5, 3, 1 for six pages).
std::vector<int> bookSortOrder(int count);
// Where the item at index goes; -1 stays -1.
int bookSortIndex(int index, int count);

// The item size one zoom step up (times 1.2) or down (divided by 1.2),
// truncated and kept within 60..240.
int zoomedItemSize(int size, bool zoomIn);

#endif
