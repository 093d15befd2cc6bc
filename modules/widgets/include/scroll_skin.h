// The owner-drawn scroll-bar skin of the image view and the thumbnail list:
// bar thickness, shortest slider, the arrow, track, slider and corner images
// with their stretch centres, and the drawing of both bars. The widgets
// decide when a setter is allowed; the skin only stores and draws.
#ifndef NY_SCROLL_SKIN_H
#define NY_SCROLL_SKIN_H

#include "scroll_geometry.h"

#include <QImage>

#include <array>
#include <memory>

class QPainter;

class ScrollSkin
{
public:
    enum State
    {
        State_Normal = 0,
        State_Hot = 1,
        State_Push = 2,
        State_Count = 3
    };

    static bool isValidScrollSize(int size) { return size >= 10 && size <= 20; }
    static bool isValidMinSliderSize(int size) { return size >= 8 && size <= 64; }

    int scrollSize() const { return m_scrollSize; }
    int minScrollSliderSize() const { return m_minScrollSliderSize; }
    void setScrollSize(int size) { m_scrollSize = size; }
    void setMinScrollSliderSize(int size) { m_minScrollSliderSize = size; }

    void setHScrollLeftImage(const QImage* normal, const QImage* hot, const QImage* push);
    void setHScrollRightImage(const QImage* normal, const QImage* hot, const QImage* push);
    void setVScrollTopImage(const QImage* normal, const QImage* hot, const QImage* push);
    void setVScrollBottomImage(const QImage* normal, const QImage* hot, const QImage* push);
    void setHScrollImage(const QImage* image, const NyRect* centre);
    void setVScrollImage(const QImage* image, const NyRect* centre);
    void setHScrollSliderImage(const QImage* normal, const NyRect* normalCentre, const QImage* hot,
                               const NyRect* hotCentre, const QImage* push,
                               const NyRect* pushCentre);
    void setVScrollSliderImage(const QImage* normal, const NyRect* normalCentre, const QImage* hot,
                               const NyRect* hotCentre, const QImage* push,
                               const NyRect* pushCentre);
    void setNullScrollImage(const QImage* image);

    // Draws the shown bars over the content, with the looks that the press
    // and mouse status give.
    void draw(QPainter& painter, const ScrollBarsLayout& layout, const ScrollContent& content,
              int pressStatus, int mouseStatus) const;

private:
    // One skin image with the part of it that stretches (inclusive corners).
    struct StretchImage
    {
        std::unique_ptr<QImage> image;
        QRect centre;
    };
    using ArrowImages = std::array<std::unique_ptr<QImage>, State_Count>;
    using SliderImages = std::array<StretchImage, State_Count>;

    static void storeArrowImages(ArrowImages& stored, const QImage* normal, const QImage* hot,
                                 const QImage* push);
    static void storeStretchImage(StretchImage& stored, const QImage* image, const NyRect* centre);
    static void storeSliderImages(SliderImages& stored, const QImage* normal,
                                  const NyRect* normalCentre, const QImage* hot,
                                  const NyRect* hotCentre, const QImage* push,
                                  const NyRect* pushCentre);
    void drawArrow(QPainter& painter, const ArrowImages& images, ScrollPart part,
                   const ScrollBarsLayout& layout, int pressStatus, int mouseStatus) const;
    void drawSlider(QPainter& painter, const SliderImages& images, ScrollPart part,
                    const ScrollBarsLayout& layout, const ScrollContent& content, int pressStatus,
                    int mouseStatus) const;

    int m_scrollSize = 10;
    int m_minScrollSliderSize = 8;
    ArrowImages m_hScrollLeftImage;
    ArrowImages m_hScrollRightImage;
    ArrowImages m_vScrollTopImage;
    ArrowImages m_vScrollBottomImage;
    StretchImage m_hScrollImage;
    StretchImage m_vScrollImage;
    SliderImages m_hScrollSliderImage;
    SliderImages m_vScrollSliderImage;
    std::unique_ptr<QImage> m_nullScrollImage;
};

#endif
