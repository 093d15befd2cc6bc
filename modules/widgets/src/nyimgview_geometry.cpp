/*
 * Float rectangle math for the view: fitting an image into a window, resizing a rectangle about an
 * anchor, and clamping it to the area beside the bars. The valid flag is carried through, and once
 * it is false the resize and clamp steps leave the rectangle alone.
 */
#include "nyimgview.h"

#include <cstdint>

namespace {

constexpr float kMinExtent = 0.001f;

// Centres an extent that fits the available length, else keeps the far edge
// from leaving a gap and then the near edge.
void placeAxis(float available, float* nearEdge, float* farEdge)
{
    // Example with 800 available: an extent of 600 starts at 100. An extent of 1000 starting at
    // -300 ends at 700, leaving a gap, so it moves to -200; one starting at 20 moves to 0. The
    // area is taken to start at 0.
    const float extent = *farEdge - *nearEdge;
    if (extent <= available) {
        *nearEdge = (available - extent) / 2;
    } else {
        if (*farEdge < available) {
            *nearEdge = available - extent;
        }
        if (*nearEdge > 0) {
            *nearEdge = 0;
        }
    }
    *farEdge = *nearEdge + extent;
}

} // namespace

void NyImgView::GetMinShowImageRect(const NyRect* wnd, int width, int height, bool* valid,
                                    NyRectF* rect)
{
    *valid = false;
    *rect = NyRectF{0, 0, 0, 0};
    if (wnd == nullptr) {
        return;
    }
    const int64_t wndWidth = int64_t{wnd->right} - wnd->left;
    const int64_t wndHeight = int64_t{wnd->bottom} - wnd->top;
    if (wndWidth <= 0 || wndHeight <= 0 || width <= 0 || height <= 0) {
        return;
    }
    const float l = static_cast<float>(wnd->left);
    const float t = static_cast<float>(wnd->top);
    const float r = static_cast<float>(wnd->right);
    const float b = static_cast<float>(wnd->bottom);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    NyRectF fit{};
    // Images that fit are centred at native size, and larger ones shrink to the window keeping
    // their aspect; 64-bit products keep the comparison from overflowing. Example: for an 800 by
    // 600 window and a 1600 by 900 image, 960000 is not less than 720000, so the image is
    // width-limited at height 450, from 0,75 to 800,525.
    if (wndWidth >= width && wndHeight >= height) {
        fit = NyRectF{(l + r - w) / 2, (t + b - h) / 2, (l + r + w) / 2, (t + b + h) / 2};
    } else if (int64_t{width} * wndHeight < int64_t{height} * wndWidth) {
        const float fitWidth = static_cast<float>(wndHeight) * w / h;
        fit = NyRectF{(l + r - fitWidth) / 2, t, (l + r + fitWidth) / 2, b};
    } else {
        const float fitHeight = static_cast<float>(wndWidth) * h / w;
        fit = NyRectF{l, (t + b - fitHeight) / 2, r, (t + b + fitHeight) / 2};
    }
    if (fit.right - fit.left >= kMinExtent && fit.bottom - fit.top >= kMinExtent) {
        *valid = true;
        *rect = fit;
    }
}

void NyImgView::ResizeShowImageRect(bool* valid, NyRectF* rect, float newWidth, float newHeight,
                                    const NyPoint* point)
{
    if (!*valid) {
        return;
    }
    if (newWidth <= 0 || newHeight <= 0) {
        *valid = false;
        *rect = NyRectF{0, 0, 0, 0};
        return;
    }
    if (point != nullptr) {
        const float px = static_cast<float>(point->x);
        const float py = static_cast<float>(point->y);
        // Keeps the image point under the anchor fixed: left 100, width 400, anchor x 300 and new
        // width 480 give left 300 - 200 × 1.2 = 60.
        rect->left = px - (px - rect->left) * newWidth / (rect->right - rect->left);
        rect->top = py - (py - rect->top) * newHeight / (rect->bottom - rect->top);
    } else {
        // Without an anchor the rectangle grows or shrinks about its centre.
        rect->left -= (newWidth - (rect->right - rect->left)) / 2;
        rect->top -= (newHeight - (rect->bottom - rect->top)) / 2;
    }
    rect->right = rect->left + newWidth;
    rect->bottom = rect->top + newHeight;
    if (rect->right - rect->left < kMinExtent || rect->bottom - rect->top < kMinExtent) {
        *valid = false;
        *rect = NyRectF{0, 0, 0, 0};
    }
}

void NyImgView::recalcShowRect(int wndWidth, int wndHeight, int scrollSize, bool hScroll,
                               bool vScroll, bool valid, NyRectF* rect)
{
    if (!valid) {
        return;
    }
    // Each bar's thickness comes off the other axis: the vertical bar narrows the width and the
    // horizontal bar lowers the height.
    const float availableWidth = static_cast<float>(wndWidth - (vScroll ? scrollSize : 0));
    const float availableHeight = static_cast<float>(wndHeight - (hScroll ? scrollSize : 0));
    placeAxis(availableWidth, &rect->left, &rect->right);
    placeAxis(availableHeight, &rect->top, &rect->bottom);
}
