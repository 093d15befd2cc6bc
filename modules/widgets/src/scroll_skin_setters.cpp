/*
 * Guards changes to the widget's scroll skin. Each setter wraps the matching ScrollSkin call in a
 * lambda and passes it to changeSkin. changeSkin runs that lambda on m_skin only while the widget
 * is neither busy nor holding content; otherwise it returns NYBASE_ERR_FAIL. The two size setters
 * first go through changeSkinSize, which also rejects a size that ScrollSkin does not accept.
 */
#include "scroll_skin_setters.h"

template <typename Change> NyResult ScrollSkinSetters::changeSkin(Change change)
{
    // The skin is changed only on an idle, empty widget; in any other state nothing changes and
    // NYBASE_ERR_FAIL is returned.
    if (isBusy() || !isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    // The lambda runs here, before the return, so the lambdas that capture the caller's pointers
    // by reference never outlive the arguments they read.
    change(m_skin);
    return NYBASE_ERR_OK;
}

template <typename Change> NyResult ScrollSkinSetters::changeSkinSize(bool validSize, Change change)
{
    // A busy widget refuses before the size is looked at.
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    // An idle widget given an invalid size gets NYBASE_ERR_INVALIDARG even when it is not empty; a
    // valid size still has to pass the empty check in changeSkin.
    if (!validSize) {
        return NYBASE_ERR_INVALIDARG;
    }
    return changeSkin(change);
}

NyResult ScrollSkinSetters::setScrollSize(int size)
{
    // ScrollSkin judges the size before anything changes; the lambda holds its own copy of it.
    return changeSkinSize(ScrollSkin::isValidScrollSize(size),
                          [size](ScrollSkin& skin) { skin.setScrollSize(size); });
}

NyResult ScrollSkinSetters::setMinScrollSliderSize(int size)
{
    return changeSkinSize(ScrollSkin::isValidMinSliderSize(size),
                          [size](ScrollSkin& skin) { skin.setMinScrollSliderSize(size); });
}

NyResult ScrollSkinSetters::setHScrollLeftImage(const QImage* normal, const QImage* hot,
                                                const QImage* push)
{
    return changeSkin([&](ScrollSkin& skin) { skin.setHScrollLeftImage(normal, hot, push); });
}

NyResult ScrollSkinSetters::setHScrollRightImage(const QImage* normal, const QImage* hot,
                                                 const QImage* push)
{
    return changeSkin([&](ScrollSkin& skin) { skin.setHScrollRightImage(normal, hot, push); });
}

NyResult ScrollSkinSetters::setVScrollTopImage(const QImage* normal, const QImage* hot,
                                               const QImage* push)
{
    return changeSkin([&](ScrollSkin& skin) { skin.setVScrollTopImage(normal, hot, push); });
}

NyResult ScrollSkinSetters::setVScrollBottomImage(const QImage* normal, const QImage* hot,
                                                  const QImage* push)
{
    return changeSkin([&](ScrollSkin& skin) { skin.setVScrollBottomImage(normal, hot, push); });
}

NyResult ScrollSkinSetters::setHScrollImage(const QImage* image, const NyRect* centre)
{
    return changeSkin([&](ScrollSkin& skin) { skin.setHScrollImage(image, centre); });
}

NyResult ScrollSkinSetters::setVScrollImage(const QImage* image, const NyRect* centre)
{
    return changeSkin([&](ScrollSkin& skin) { skin.setVScrollImage(image, centre); });
}

NyResult ScrollSkinSetters::setHScrollSliderImage(const QImage* normal, const NyRect* normalCentre,
                                                  const QImage* hot, const NyRect* hotCentre,
                                                  const QImage* push, const NyRect* pushCentre)
{
    return changeSkin([&](ScrollSkin& skin) {
        skin.setHScrollSliderImage(normal, normalCentre, hot, hotCentre, push, pushCentre);
    });
}

NyResult ScrollSkinSetters::setVScrollSliderImage(const QImage* normal, const NyRect* normalCentre,
                                                  const QImage* hot, const NyRect* hotCentre,
                                                  const QImage* push, const NyRect* pushCentre)
{
    return changeSkin([&](ScrollSkin& skin) {
        skin.setVScrollSliderImage(normal, normalCentre, hot, hotCentre, push, pushCentre);
    });
}

NyResult ScrollSkinSetters::setNullScrollImage(const QImage* image)
{
    return changeSkin([image](ScrollSkin& skin) { skin.setNullScrollImage(image); });
}
