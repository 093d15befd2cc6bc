/*
 * A Qt widget that shows one NyBase image, scaled into a float rectangle m_showRect in widget
 * coordinates, with optional scroll bars. The view owns the image handle in m_image and keeps a
 * QImage copy of it for painting. Fit, zoom, width fit and rotation all follow the same order.
 * They compute a new size, decide the bars, and place the rectangle through the geometry helpers.
 * They then call showNewScale, which refreshes the cursor, repaints and emits scaleChanged.
 * Commands return NYBASE_ERR_FAIL while the view is busy or empty.
 */
#include "nyimgview.h"

#include "image_to_qimage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The zoom-in bound: the shown picture may grow to twenty times the image's pixel size on each
// axis.
constexpr float kMaxZoom = 20.0f;
// Each ordinary zoom step multiplies or divides the shown size by this, so two steps in from 100%
// give 144%.
constexpr float kZoomFactor = 1.2f;
// Sizes within this distance of a bound count as equal to it, so float drift after repeated steps
// still snaps to the bound.
constexpr float kSizeTolerance = 0.001f;

// With Ctrl alone the zoom moves by one percent of the image (at least a
// pixel) instead of by the factor.
bool fineZoomStep()
{
    return QGuiApplication::queryKeyboardModifiers() == Qt::ControlModifier;
}

// Example: a 3000-pixel-wide image steps by 30, and a 50-pixel one by the 1-pixel floor.
float fineStep(float imageExtent)
{
    return std::max(1.0f, 0.01f * imageExtent);
}

// True when both extents round to the same whole percent of the image: with a 1000-pixel image,
// 804 and 800 both give 80.
bool samePercent(float extent, float bound, float imageExtent)
{
    return std::roundf(100 * extent / imageExtent) == std::roundf(100 * bound / imageExtent);
}

// Two blue-first layouts map to their red-first counterparts and other types pass unchanged, so a
// type equal to its display type needs no conversion; adoptImage relies on this.
NyUInt displayType(NyUInt type)
{
    if (type == NYBASE_IMGTYPE_BGR) {
        return NYBASE_IMGTYPE_RGB;
    }
    if (type == NYBASE_IMGTYPE_BGRA) {
        return NYBASE_IMGTYPE_RGBA;
    }
    return type;
}

} // namespace

NyImgView::NyImgView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
}

NyImgView::~NyImgView()
{
    // Dropped silently: a receiver of scaleChanged may be the parent that is
    // destroying this view.
    dropImage();
}

bool NyImgView::isBusy() const
{
    // The view counts as busy while a bar part is pressed, while the picture is being panned, or
    // while a drag hovers over it; the zoom, fit and rotate commands refuse to act then.
    return m_pressStatus != ScrollPart_None || m_operate != 0 || m_dragging;
}

// Asks the library rather than m_qImage, so the size stays right even when conversion to a QImage
// failed; without an image or on error it is 0 by 0.
QSize NyImgView::imageSize() const
{
    NyImageInfo info{};
    if (m_image == nullptr || NyBase_GetImageInfo(m_image, &info) != NYBASE_ERR_OK) {
        return QSize(0, 0);
    }
    return QSize(static_cast<int>(info.width), static_cast<int>(info.height));
}

// m_qImage is cleared first and stays null if conversion gives a null QImage, in which case
// painting shows only the background.
void NyImgView::createQImage()
{
    m_qImage.reset();
    QImage shown = imageToQImage(m_image, OneBitImage::AsGray);
    if (!shown.isNull()) {
        m_qImage = std::make_unique<QImage>(std::move(shown));
    }
}

void NyImgView::dropImage()
{
    m_qImage.reset();
    if (m_image == nullptr) {
        return;
    }
    // m_image is set to null before the releaser runs, so anything the releaser calls back into
    // sees an empty view.
    NyImage image = std::exchange(m_image, nullptr);
    // A releaser set through setImageReleaser takes precedence over destroying the image directly.
    if (m_releaseImage) {
        m_releaseImage(image);
    } else {
        NyBase_DestroyImage(image);
    }
}

void NyImgView::setImageReleaser(std::function<void(NyImage)> releaser)
{
    m_releaseImage = std::move(releaser);
}

// Takes ownership of image; the old one goes through dropImage first and the display copy is
// rebuilt, while the geometry is not touched here.
void NyImgView::replaceImage(NyImage image)
{
    dropImage();
    m_image = image;
    createQImage();
}

// Both bars are cleared because the fitted rectangle never exceeds the window; m_showImage becomes
// false when the window or image has no area.
void NyImgView::applyFit()
{
    m_hScroll = false;
    m_vScroll = false;
    const NyRect wnd{0, 0, width(), height()};
    const QSize size = imageSize();
    GetMinShowImageRect(&wnd, size.width(), size.height(), &m_showImage, &m_showRect);
}

// Same fit as applyFit but without touching the view's state; the validity flag is dropped, so a
// degenerate fit comes back as all zeros.
NyRectF NyImgView::fitRect() const
{
    const NyRect wnd{0, 0, width(), height()};
    const QSize size = imageSize();
    bool valid = false;
    NyRectF fit{};
    GetMinShowImageRect(&wnd, size.width(), size.height(), &valid, &fit);
    return fit;
}

// Reports shown width over image width: an image 2000 pixels wide shown 500 wide gives 0.25. With
// no image the scale is 0.
void NyImgView::emitScale()
{
    const int imageWidth = imageSize().width();
    const double shownWidth = double{m_showRect.right} - double{m_showRect.left};
    emit scaleChanged(imageWidth > 0 ? shownWidth / imageWidth : 0.0);
}

// Used after a change to m_showRect: refreshes hover state and cursor, schedules a repaint and
// reports the new scale.
void NyImgView::showNewScale()
{
    updateMoveStatusAndCursor();
    update();
    emitScale();
}

// A bar appears when the picture overflows that axis. The other bar then appears if the picture
// overflows the area left after the first bar's thickness. Example: an 800 by 600 window with
// 16-pixel bars and a 1000 by 590 picture gets a horizontal bar, and a vertical bar too since 590
// exceeds 584.
void NyImgView::decideScrollBars(float newWidth, float newHeight)
{
    m_hScroll = false;
    m_vScroll = false;
    if (!m_enableScroll) {
        return;
    }
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    const float s = static_cast<float>(m_skin.scrollSize());
    if (newWidth > w) {
        m_hScroll = true;
        m_vScroll = newHeight > h - s;
    } else if (newHeight > h) {
        m_vScroll = true;
        m_hScroll = newWidth > w - s;
    }
}

// Bars must be decided before placing, because recalcShowRect clamps to the area left beside them.
void NyImgView::zoomTo(float newWidth, float newHeight, const NyPoint* point)
{
    decideScrollBars(newWidth, newHeight);
    resizeAndPlace(newWidth, newHeight, point);
}

void NyImgView::resizeAndPlace(float newWidth, float newHeight, const NyPoint* point)
{
    // point, when given, stays over the same image spot; recalcShowRect then clamps or centres the
    // result.
    ResizeShowImageRect(&m_showImage, &m_showRect, newWidth, newHeight, point);
    recalcShowRect(width(), height(), m_skin.scrollSize(), m_hScroll, m_vScroll, m_showImage,
                   &m_showRect);
}

// Leaves the caller's image untouched: a top-origin copy in a display type is what the view shows
// and owns.
NyResult NyImgView::addImage(NyImage image)
{
    if (image == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    NyImageInfo info{};
    NyResult result = NyBase_GetImageInfo(image, &info);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    NyImage clone = nullptr;
    result = NyBase_CloneImage(image, displayType(info.type), NYBASE_IMGORIGIN_TOP, &clone);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    showNewImage(clone);
    return NYBASE_ERR_OK;
}

// Takes ownership in every case. The image is shown as it is when it is already top-origin and of
// a display type; otherwise a copy is shown. In the copy case, or on any failure, the passed image
// is destroyed.
NyResult NyImgView::adoptImage(NyImage image)
{
    if (image == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    NyImageInfo info{};
    NyResult result = NyBase_GetImageInfo(image, &info);
    if (result == NYBASE_ERR_OK &&
        (info.type != displayType(info.type) || info.origin != NYBASE_IMGORIGIN_TOP)) {
        result = addImage(image);
    } else if (result == NYBASE_ERR_OK) {
        showNewImage(image);
        return NYBASE_ERR_OK;
    }
    NyBase_DestroyImage(image);
    return result;
}

// Any pan in progress is abandoned. The old display size is read before replacing, so a failed
// conversion counts as size 0 and forces a refit.
void NyImgView::showNewImage(NyImage image)
{
    reset();
    const QSize oldSize = m_qImage != nullptr ? m_qImage->size() : QSize(0, 0);
    replaceImage(image);
    const QSize newSize = m_qImage != nullptr ? m_qImage->size() : QSize(0, 0);
    // Pages of one size are browsed without jumps: zoom and position stay.
    if (newSize != oldSize) {
        applyFit();
        updateMoveStatusAndCursor();
        emitScale();
    }
    update();
}

// Returns to the empty state with both bars off and a zero rectangle, and reports a scale of 0.
NyResult NyImgView::clearImage()
{
    reset();
    dropImage();
    m_hScroll = false;
    m_vScroll = false;
    m_showImage = false;
    m_showRect = NyRectF{0, 0, 0, 0};
    updateMoveStatusAndCursor();
    update();
    emit scaleChanged(0.0);
    return NYBASE_ERR_OK;
}

// Hands out the handle the view still owns; it stops being valid once the view replaces or drops
// the image.
NyResult NyImgView::getImage(NyImage* image)
{
    if (image == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    *image = m_image;
    return NYBASE_ERR_OK;
}

// Shows the image at one widget pixel per image pixel, centred, since no anchor point is passed.
NyResult NyImgView::realSize()
{
    if (isBusy() || isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    const QSize size = imageSize();
    zoomTo(static_cast<float>(size.width()), static_cast<float>(size.height()), nullptr);
    updateMoveStatusAndCursor();
    update();
    emit scaleChanged(1.0);
    return NYBASE_ERR_OK;
}

NyResult NyImgView::fitWndSize()
{
    if (isBusy() || isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    applyFit();
    showNewScale();
    return NYBASE_ERR_OK;
}

// Widens the picture to the window width, never below the fit size nor above the zoom cap, with
// height following the aspect. Example: a 1000 by 3000 image in an 800 by 600 window with 16-pixel
// bars fits at 200 by 600. The first try gives 800 by 2400, too tall, so it becomes 784 by 2352
// with the vertical bar on. No horizontal bar is ever set here.
NyResult NyImgView::fitWndWidth()
{
    if (isBusy() || isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    const QSize size = imageSize();
    const float iw = static_cast<float>(size.width());
    const float ih = static_cast<float>(size.height());
    const NyRectF fit = fitRect();
    const float fitWidth = fit.right - fit.left;
    const float fitHeight = fit.bottom - fit.top;
    m_hScroll = false;
    m_vScroll = false;

    const auto widthFor = [&](float available) {
        return std::min(kMaxZoom * iw, std::max(fitWidth, available));
    };
    const auto heightFor = [&](float available) {
        return std::min(kMaxZoom * ih, std::max(fitHeight, ih * available / iw));
    };
    const float w = static_cast<float>(width());
    float newWidth = widthFor(w);
    float newHeight = heightFor(w);
    if (m_enableScroll && newHeight > static_cast<float>(height())) {
        // With the vertical bar the picture has the bar's thickness less.
        const float narrower = w - static_cast<float>(m_skin.scrollSize());
        const float barWidth = widthFor(narrower);
        const float barHeight = heightFor(narrower);
        if (barHeight > static_cast<float>(height())) {
            m_vScroll = true;
            newWidth = barWidth;
            newHeight = barHeight;
        }
    }
    resizeAndPlace(newWidth, newHeight, nullptr);
    showNewScale();
    return NYBASE_ERR_OK;
}

NyResult NyImgView::zoomIn(const NyPoint* point)
{
    return zoomStep(true, point);
}

NyResult NyImgView::zoomOut(const NyPoint* point)
{
    return zoomStep(false, point);
}

// Zoom in and zoom out share this path; point anchors the zoom, as under the wheel.
NyResult NyImgView::zoomStep(bool in, const NyPoint* point)
{
    if (isBusy() || isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    const QSize size = imageSize();
    const float iw = static_cast<float>(size.width());
    const float ih = static_cast<float>(size.height());
    float boundWidth = kMaxZoom * iw;
    float boundHeight = kMaxZoom * ih;
    // Zooming out stops at the fit size, which for an image smaller than the window is its native
    // size.
    if (!in) {
        const NyRectF fit = fitRect();
        boundWidth = fit.right - fit.left;
        boundHeight = fit.bottom - fit.top;
    }
    const float curWidth = m_showRect.right - m_showRect.left;
    const float curHeight = m_showRect.bottom - m_showRect.top;
    // Already at the bound: nothing changes and success is reported.
    if (std::fabs(boundWidth - curWidth) <= kSizeTolerance &&
        std::fabs(boundHeight - curHeight) <= kSizeTolerance) {
        return NYBASE_ERR_OK;
    }
    const float direction = in ? 1.0f : -1.0f;
    float newWidth = in ? curWidth * kZoomFactor : curWidth / kZoomFactor;
    float newHeight = in ? curHeight * kZoomFactor : curHeight / kZoomFactor;
    // With Ctrl alone the step is additive: the current width plus or minus one percent of the
    // image width.
    if (fineZoomStep()) {
        newWidth = curWidth + direction * fineStep(iw);
        newHeight = curHeight + direction * fineStep(ih);
    }
    // Reaching, passing or showing the same percent as the bound stops there.
    if (direction * (newWidth - boundWidth) > -kSizeTolerance ||
        direction * (newHeight - boundHeight) > -kSizeTolerance ||
        samePercent(newWidth, boundWidth, iw)) {
        // Example: with a fit width of 800 and a current width of 900, zooming out gives 900 / 1.2
        // = 750, which passes 800, so the fit size is taken. Both axes snap together, although
        // samePercent looks at the width only.
        newWidth = boundWidth;
        newHeight = boundHeight;
    }
    zoomTo(newWidth, newHeight, point);
    showNewScale();
    return NYBASE_ERR_OK;
}

// Builds a new top-origin image with width and height swapped and the source's type, and copies
// the DPI pair. rotate then fills it, and on success the turned picture is refitted.
NyResult NyImgView::rotateQuarter(NyResult (*rotate)(NyImage, NyImage))
{
    if (isBusy() || isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    NyImageInfo info{};
    NyResult result = NyBase_GetImageInfo(m_image, &info);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    NyImage turned = nullptr;
    result = NyBase_CreateImage(info.height, info.width, info.type, NYBASE_IMGORIGIN_TOP, &turned);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(m_image, &xDpi, &yDpi);
    NyBase_SetImageDpi(turned, xDpi, yDpi);
    // A failed turn leaves the new image's pixels undefined: keep the old one.
    result = rotate(m_image, turned);
    if (result != NYBASE_ERR_OK) {
        NyBase_DestroyImage(turned);
        return result;
    }
    replaceImage(turned);
    applyFit();
    showNewScale();
    return NYBASE_ERR_OK;
}

NyResult NyImgView::rotateLeft()
{
    return rotateQuarter(&NyBase_ImageRotateLeft);
}

NyResult NyImgView::rotateRight()
{
    return rotateQuarter(&NyBase_ImageRotateRight);
}

// Turns m_image itself, so the handle stays and the current geometry is kept; only the display
// copy is rebuilt.
NyResult NyImgView::rotate180()
{
    if (isBusy() || isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    const NyResult result = NyBase_ImageRotate180(m_image, nullptr);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    // The display copy of a binary image is a converted copy, not a view.
    createQImage();
    update();
    return NYBASE_ERR_OK;
}

// Switchable only while the view is empty and idle; the flag is read when bars are decided during
// zooms.
NyResult NyImgView::enableScroll(bool enable)
{
    if (isBusy() || !isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    m_enableScroll = enable;
    return NYBASE_ERR_OK;
}

// Repaints only when the setting actually changes.
NyResult NyImgView::enableHighQuality(bool enable)
{
    if (enable != m_highQuality) {
        m_highQuality = enable;
        update();
    }
    return NYBASE_ERR_OK;
}

void NyImgView::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

// Any tooltip is hidden by showing empty text, and the cursor is re-evaluated, since the cross
// cursor depends on this flag.
NyResult NyImgView::showColorInfo(bool show)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    m_showColorInfo = show;
    QToolTip::showText(QPoint(0, 0), QString());
    updateMoveStatusAndCursor();
    return NYBASE_ERR_OK;
}

void NyImgView::Show()
{
    update();
}

// Clears panning and the drag flag but leaves a pressed bar part in place.
void NyImgView::reset()
{
    m_operate = 0;
    m_operatePos = QPoint(-1, -1);
    m_dragging = false;
}

void NyImgView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The background is filled first, so the areas beside the picture, or the whole view when
    // empty, show the background colour.
    painter.fillRect(rect(), m_background);
    if (m_qImage == nullptr || !m_showImage) {
        return;
    }
    // Pages shown while a scan runs are replaced many times a second: they
    // are drawn without the smooth scaling that a page under study gets.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_highQuality);
    // m_showRect is in widget coordinates and may extend past the widget when zoomed in.
    painter.drawImage(QRectF(m_showRect.left, m_showRect.top, m_showRect.right - m_showRect.left,
                             m_showRect.bottom - m_showRect.top),
                      *m_qImage);
    // Bars are drawn last so they sit above the picture.
    m_skin.draw(painter, scrollLayout(), scrollContent(), m_pressStatus, m_mouseStatus);
}

void NyImgView::resizeEvent(QResizeEvent* /*event*/)
{
    // Any resize refits the image, so the zoom and scroll position are lost.
    reset();
    if (!isEmpty()) {
        applyFit();
        emitScale();
    }
    updateMoveStatusAndCursor();
    update();
}
