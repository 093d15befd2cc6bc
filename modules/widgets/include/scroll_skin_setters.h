// The scroll-bar skin setters that the image view and the thumbnail list
// offer alike. The skin is set up while the widget is idle and empty,
// normally right after construction: any other time a setter answers 1, and
// a size out of range answers 3.
#ifndef NY_SCROLL_SKIN_SETTERS_H
#define NY_SCROLL_SKIN_SETTERS_H

#include "NyBase.h"
#include "scroll_skin.h"

class ScrollSkinSetters
{
public:
    NyResult setScrollSize(int size);
    NyResult setMinScrollSliderSize(int size);
    NyResult setHScrollLeftImage(const QImage* normal, const QImage* hot, const QImage* push);
    NyResult setHScrollRightImage(const QImage* normal, const QImage* hot, const QImage* push);
    NyResult setVScrollTopImage(const QImage* normal, const QImage* hot, const QImage* push);
    NyResult setVScrollBottomImage(const QImage* normal, const QImage* hot, const QImage* push);
    NyResult setHScrollImage(const QImage* image, const NyRect* centre);
    NyResult setVScrollImage(const QImage* image, const NyRect* centre);
    NyResult setHScrollSliderImage(const QImage* normal, const NyRect* normalCentre,
                                   const QImage* hot, const NyRect* hotCentre, const QImage* push,
                                   const NyRect* pushCentre);
    NyResult setVScrollSliderImage(const QImage* normal, const NyRect* normalCentre,
                                   const QImage* hot, const NyRect* hotCentre, const QImage* push,
                                   const NyRect* pushCentre);
    NyResult setNullScrollImage(const QImage* image);

protected:
    ScrollSkinSetters() = default;
    ~ScrollSkinSetters() = default;
    ScrollSkinSetters(const ScrollSkinSetters&) = delete;
    ScrollSkinSetters& operator=(const ScrollSkinSetters&) = delete;

    ScrollSkin m_skin;

private:
    virtual bool isBusy() const = 0;
    virtual bool isEmpty() const = 0;

    template <typename Change> NyResult changeSkin(Change change);
    template <typename Change> NyResult changeSkinSize(bool validSize, Change change);
};

#endif
