/*
 * Computes the two-stack page order for book sorting and the item size after a zoom step, as plain
 * integer arithmetic with no widget state.
 */
#include "nyimgthumb_order.h"

#include <algorithm>

namespace {
constexpr int kMinItemSize = 60;
constexpr int kMaxItemSize = 240;
constexpr float kZoomFactor = 1.2f;
} // namespace

std::vector<int> bookSortOrder(int count)
{
    std::vector<int> order;
    order.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; i += 2) {
        order.push_back(i);
    }
    // The largest odd index below count: 6 gives 5 and 5 gives 3. With count 0 it is -1, and the
    // loop is skipped.
    const int lastOdd = count % 2 == 0 ? count - 1 : count - 2;
    for (int i = lastOdd; i > 0; i -= 2) {
        order.push_back(i);
    }
    return order;
}

int bookSortIndex(int index, int count)
{
    if (index < 0) {
        return -1;
    }
    // For six pages, old index 5 goes to 6 - 3 = 3 and old index 4 goes to 2, matching 0, 2, 4, 5,
    // 3, 1.
    return index % 2 == 0 ? index / 2 : count - (index + 1) / 2;
}

int zoomedItemSize(int size, bool zoomIn)
{
    const float scaled =
        zoomIn ? static_cast<float>(size) * kZoomFactor : static_cast<float>(size) / kZoomFactor;
    // 200 * 1.2 = 240 stays at the top limit, and 60 / 1.2 = 50 is raised back to 60.
    return std::clamp(static_cast<int>(scaled), kMinItemSize, kMaxItemSize);
}
