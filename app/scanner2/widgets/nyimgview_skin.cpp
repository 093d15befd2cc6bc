// Scroll-bar skin setters of the view: the skin is set up while the view is
// idle and empty, normally right after construction.
#include "nyimgview.h"

// Checks run in a fixed order and the first refusal wins: a busy view returns NYBASE_ERR_FAIL even
// for a size ScrollSkin rejects, while an idle view that is not empty returns
// NYBASE_ERR_INVALIDARG for a rejected size, not NYBASE_ERR_FAIL.
NyResult NyImgView::setScrollSize(int size)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    if (!ScrollSkin::isValidScrollSize(size)) {
        return NYBASE_ERR_INVALIDARG;
    }
    // A valid size is still refused with NYBASE_ERR_FAIL once the view holds content, and m_skin
    // changes only when all three checks pass.
    if (!isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setScrollSize(size);
    return NYBASE_ERR_OK;
}

// Uses the same check order as setScrollSize, with ScrollSkin::isValidMinSliderSize judging the
// value.
NyResult NyImgView::setMinScrollSliderSize(int size)
{
    if (isBusy()) {
        return NYBASE_ERR_FAIL;
    }
    if (!ScrollSkin::isValidMinSliderSize(size)) {
        return NYBASE_ERR_INVALIDARG;
    }
    if (!isEmpty()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setMinScrollSliderSize(size);
    return NYBASE_ERR_OK;
}

// The image setters pass one guard, refusesSkinChange, and otherwise hand their pointers to m_skin
// unchecked, so a null image reaches m_skin as null. Each returns NYBASE_ERR_OK whenever the guard
// lets the call through.
NyResult NyImgView::setHScrollLeftImage(const QImage* normal, const QImage* hot, const QImage* push)
{
    if (refusesSkinChange()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setHScrollLeftImage(normal, hot, push);
    return NYBASE_ERR_OK;
}

NyResult NyImgView::setHScrollRightImage(const QImage* normal, const QImage* hot,
                                         const QImage* push)
{
    if (refusesSkinChange()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setHScrollRightImage(normal, hot, push);
    return NYBASE_ERR_OK;
}

NyResult NyImgView::setVScrollTopImage(const QImage* normal, const QImage* hot, const QImage* push)
{
    if (refusesSkinChange()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setVScrollTopImage(normal, hot, push);
    return NYBASE_ERR_OK;
}

NyResult NyImgView::setVScrollBottomImage(const QImage* normal, const QImage* hot,
                                          const QImage* push)
{
    if (refusesSkinChange()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setVScrollBottomImage(normal, hot, push);
    return NYBASE_ERR_OK;
}

// Takes one track image and a centre rectangle, unlike the arrow setters, which take an image for
// each of the normal, hot and pushed states.
NyResult NyImgView::setHScrollImage(const QImage* image, const NyRect* centre)
{
    if (refusesSkinChange()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setHScrollImage(image, centre);
    return NYBASE_ERR_OK;
}

NyResult NyImgView::setVScrollImage(const QImage* image, const NyRect* centre)
{
    if (refusesSkinChange()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setVScrollImage(image, centre);
    return NYBASE_ERR_OK;
}

// Each of the three slider states carries its own image and centre rectangle, and they are passed
// to m_skin in the same pairs.
NyResult NyImgView::setHScrollSliderImage(const QImage* normal, const NyRect* normalCentre,
                                          const QImage* hot, const NyRect* hotCentre,
                                          const QImage* push, const NyRect* pushCentre)
{
    if (refusesSkinChange()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setHScrollSliderImage(normal, normalCentre, hot, hotCentre, push, pushCentre);
    return NYBASE_ERR_OK;
}

NyResult NyImgView::setVScrollSliderImage(const QImage* normal, const NyRect* normalCentre,
                                          const QImage* hot, const NyRect* hotCentre,
                                          const QImage* push, const NyRect* pushCentre)
{
    if (refusesSkinChange()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setVScrollSliderImage(normal, normalCentre, hot, hotCentre, push, pushCentre);
    return NYBASE_ERR_OK;
}

// Uses the same guard and result as the other image setters, and only the one image goes to
// m_skin.
NyResult NyImgView::setNullScrollImage(const QImage* image)
{
    if (refusesSkinChange()) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setNullScrollImage(image);
    return NYBASE_ERR_OK;
}
