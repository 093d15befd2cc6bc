/*
 * Keeps the images a scroll bar is painted with and paints the bars from them. The set methods
 * copy each image the caller gives into the skin. Arrows keep one image per look (normal, hot,
 * push), tracks and sliders keep an image together with the centre rectangle that is stretched,
 * and the corner keeps a single image. draw() paints the horizontal bar, then the vertical bar,
 * then the corner, taking each part's rectangle and look from the layout and the press and mouse
 * statuses. A part with no image for its look is filled with scrollFallbackColor for that part and
 * look instead.
 */
#include "scroll_skin.h"

#include <QPainter>

namespace {

// A null pointer drops the stored image; a copy that is a null image is
// discarded and the stored one kept. True when a new image was stored.
bool storeImage(std::unique_ptr<QImage>& stored, const QImage* image)
{
    // A null pointer clears the slot, so the part goes back to its fallback colour; returning
    // false tells the caller there is no new centre to work out.
    if (image == nullptr) {
        stored.reset();
        return false;
    }
    if (image->isNull()) {
        return false;
    }
    // The skin owns its own QImage object, so the caller may destroy the one passed in once the
    // call returns.
    stored = std::make_unique<QImage>(*image);
    return true;
}

// Scales all of the image into target with no stretch centre; arrows and the corner are drawn this
// way.
void drawWhole(QPainter& painter, const QImage& image, const QRect& target)
{
    painter.drawImage(QRectF(target.x(), target.y(), target.width(), target.height()), image,
                      QRectF(image.rect()));
}

void drawStretched(QPainter& painter, const QImage& image, const QRect& centre, const QRect& target)
{
    NinePatch patch;
    // splitNinePatch cuts the image and the target into matching tiles around centre; when it
    // refuses, the image is scaled whole rather than left undrawn.
    if (!splitNinePatch(image.size(), centre, target, &patch)) {
        drawWhole(painter, image, target);
        return;
    }
    // Only the first patch.count tiles are filled in, and each copies its source piece of the
    // image onto its target piece.
    for (int i = 0; i < patch.count; ++i) {
        const NinePatchTile& tile = patch.tiles[static_cast<size_t>(i)];
        painter.drawImage(QRectF(tile.target), image, QRectF(tile.source));
    }
}

// Maps a look to the index of its image slot: Push and Hot have their own slots, and any other
// look uses Normal.
size_t stateOf(ScrollLook look)
{
    return look == ScrollLook::Push  ? ScrollSkin::State_Push
           : look == ScrollLook::Hot ? ScrollSkin::State_Hot
                                     : ScrollSkin::State_Normal;
}

} // namespace

void ScrollSkin::storeArrowImages(ArrowImages& stored, const QImage* normal, const QImage* hot,
                                  const QImage* push)
{
    // Each state is stored on its own: a null pointer for hot clears only the hot slot, and that
    // look is then painted with the fallback colour.
    storeImage(stored[State_Normal], normal);
    storeImage(stored[State_Hot], hot);
    storeImage(stored[State_Push], push);
}

void ScrollSkin::storeStretchImage(StretchImage& stored, const QImage* image, const NyRect* centre)
{
    // The centre is worked out from the new image's size only when one was stored; a null pointer
    // drops the image but leaves the old centre, which no draw reads while the image is absent.
    if (storeImage(stored.image, image)) {
        stored.centre = scrollStretchCentre(centre, stored.image->size());
    }
}

void ScrollSkin::storeSliderImages(SliderImages& stored, const QImage* normal,
                                   const NyRect* normalCentre, const QImage* hot,
                                   const NyRect* hotCentre, const QImage* push,
                                   const NyRect* pushCentre)
{
    storeStretchImage(stored[State_Normal], normal, normalCentre);
    storeStretchImage(stored[State_Hot], hot, hotCentre);
    storeStretchImage(stored[State_Push], push, pushCentre);
}

void ScrollSkin::setHScrollLeftImage(const QImage* normal, const QImage* hot, const QImage* push)
{
    storeArrowImages(m_hScrollLeftImage, normal, hot, push);
}

void ScrollSkin::setHScrollRightImage(const QImage* normal, const QImage* hot, const QImage* push)
{
    storeArrowImages(m_hScrollRightImage, normal, hot, push);
}

void ScrollSkin::setVScrollTopImage(const QImage* normal, const QImage* hot, const QImage* push)
{
    storeArrowImages(m_vScrollTopImage, normal, hot, push);
}

void ScrollSkin::setVScrollBottomImage(const QImage* normal, const QImage* hot, const QImage* push)
{
    storeArrowImages(m_vScrollBottomImage, normal, hot, push);
}

void ScrollSkin::setHScrollImage(const QImage* image, const NyRect* centre)
{
    storeStretchImage(m_hScrollImage, image, centre);
}

void ScrollSkin::setVScrollImage(const QImage* image, const NyRect* centre)
{
    storeStretchImage(m_vScrollImage, image, centre);
}

void ScrollSkin::setHScrollSliderImage(const QImage* normal, const NyRect* normalCentre,
                                       const QImage* hot, const NyRect* hotCentre,
                                       const QImage* push, const NyRect* pushCentre)
{
    storeSliderImages(m_hScrollSliderImage, normal, normalCentre, hot, hotCentre, push, pushCentre);
}

void ScrollSkin::setVScrollSliderImage(const QImage* normal, const NyRect* normalCentre,
                                       const QImage* hot, const NyRect* hotCentre,
                                       const QImage* push, const NyRect* pushCentre)
{
    storeSliderImages(m_vScrollSliderImage, normal, normalCentre, hot, hotCentre, push, pushCentre);
}

void ScrollSkin::setNullScrollImage(const QImage* image)
{
    storeImage(m_nullScrollImage, image);
}

void ScrollSkin::drawArrow(QPainter& painter, const ArrowImages& images, ScrollPart part,
                           const ScrollBarsLayout& layout, int pressStatus, int mouseStatus) const
{
    const QRect rect = scrollPartRect(layout, part);
    const ScrollLook look = scrollPartLook(part, pressStatus, mouseStatus);
    // The look alone picks the slot: when scrollPartLook gives Push and that slot is empty, the
    // part is filled with colour even if a Normal image is stored.
    const QImage* image = images[stateOf(look)].get();
    if (image != nullptr) {
        drawWhole(painter, *image, rect);
    } else {
        painter.fillRect(rect, QColor::fromRgba(scrollFallbackColor(part, look)));
    }
}

void ScrollSkin::drawSlider(QPainter& painter, const SliderImages& images, ScrollPart part,
                            const ScrollBarsLayout& layout, const ScrollContent& content,
                            int pressStatus, int mouseStatus) const
{
    // The slider's rectangle is computed from the content as well as the layout, and is given
    // m_minScrollSliderSize.
    const QRect rect = scrollSliderRect(layout, content, m_minScrollSliderSize, part);
    const ScrollLook look = scrollPartLook(part, pressStatus, mouseStatus);
    const StretchImage& image = images[stateOf(look)];
    if (image.image != nullptr) {
        drawStretched(painter, *image.image, image.centre, rect);
    } else {
        painter.fillRect(rect, QColor::fromRgba(scrollFallbackColor(part, look)));
    }
}

void ScrollSkin::draw(QPainter& painter, const ScrollBarsLayout& layout,
                      const ScrollContent& content, int pressStatus, int mouseStatus) const
{
    // Tracks have no hot or pushed look: they use their one image or the Normal fallback colour.
    const auto drawTrack = [&](const StretchImage& track, ScrollPart part) {
        const QRect rect = scrollPartRect(layout, part);
        if (track.image != nullptr) {
            drawStretched(painter, *track.image, track.centre, rect);
        } else {
            painter.fillRect(rect, QColor::fromRgba(scrollFallbackColor(part, ScrollLook::Normal)));
        }
    };
    // The track is painted first, so the arrows and the slider painted after it lie on top.
    if (layout.hScroll) {
        drawTrack(m_hScrollImage, ScrollPart_HTrack);
        drawArrow(painter, m_hScrollLeftImage, ScrollPart_Left, layout, pressStatus, mouseStatus);
        drawArrow(painter, m_hScrollRightImage, ScrollPart_Right, layout, pressStatus, mouseStatus);
        drawSlider(painter, m_hScrollSliderImage, ScrollPart_HSlider, layout, content, pressStatus,
                   mouseStatus);
    }
    if (layout.vScroll) {
        drawTrack(m_vScrollImage, ScrollPart_VTrack);
        drawArrow(painter, m_vScrollTopImage, ScrollPart_Top, layout, pressStatus, mouseStatus);
        drawArrow(painter, m_vScrollBottomImage, ScrollPart_Bottom, layout, pressStatus,
                  mouseStatus);
        drawSlider(painter, m_vScrollSliderImage, ScrollPart_VSlider, layout, content, pressStatus,
                   mouseStatus);
    }
    // The corner is where both bars meet, so it is painted only when both are shown.
    if (layout.hScroll && layout.vScroll) {
        const QRect corner = scrollPartRect(layout, ScrollPart_Corner);
        if (m_nullScrollImage != nullptr) {
            drawWhole(painter, *m_nullScrollImage, corner);
        } else {
            painter.fillRect(corner, QColor::fromRgba(scrollFallbackColor(ScrollPart_Corner,
                                                                          ScrollLook::Normal)));
        }
    }
}
