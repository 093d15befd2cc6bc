// Scroll-bar skin setters of the list: the skin is set up while the list is
// idle and empty, normally right after construction.
#include "nyimgthumb.h"

// Each setter asks refuseChange first and, when it refuses, answers NYBASE_ERR_FAIL whatever code
// refuseChange gave and leaves m_skin as it was; otherwise it hands the pointers to m_skin and
// answers NYBASE_ERR_OK.
NyResult NyImgThumb::setHScrollLeftImage(const QImage* normal, const QImage* hot,
                                         const QImage* push)
{
    if (refuseChange() != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setHScrollLeftImage(normal, hot, push);
    return NYBASE_ERR_OK;
}

// Same check as setHScrollLeftImage; the right arrow's three states go to m_skin together.
NyResult NyImgThumb::setHScrollRightImage(const QImage* normal, const QImage* hot,
                                          const QImage* push)
{
    if (refuseChange() != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setHScrollRightImage(normal, hot, push);
    return NYBASE_ERR_OK;
}

// Top arrow of the vertical bar, with the same three states and the same refusal.
NyResult NyImgThumb::setVScrollTopImage(const QImage* normal, const QImage* hot, const QImage* push)
{
    if (refuseChange() != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setVScrollTopImage(normal, hot, push);
    return NYBASE_ERR_OK;
}

// Bottom arrow, the counterpart of setVScrollTopImage.
NyResult NyImgThumb::setVScrollBottomImage(const QImage* normal, const QImage* hot,
                                           const QImage* push)
{
    if (refuseChange() != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setVScrollBottomImage(normal, hot, push);
    return NYBASE_ERR_OK;
}

// One track image with its centre rectangle, both handed on as given.
NyResult NyImgThumb::setHScrollImage(const QImage* image, const NyRect* centre)
{
    if (refuseChange() != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setHScrollImage(image, centre);
    return NYBASE_ERR_OK;
}

// Vertical counterpart of setHScrollImage.
NyResult NyImgThumb::setVScrollImage(const QImage* image, const NyRect* centre)
{
    if (refuseChange() != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setVScrollImage(image, centre);
    return NYBASE_ERR_OK;
}

// Each of the three slider states carries its own centre rectangle, paired in argument order.
NyResult NyImgThumb::setHScrollSliderImage(const QImage* normal, const NyRect* normalCentre,
                                           const QImage* hot, const NyRect* hotCentre,
                                           const QImage* push, const NyRect* pushCentre)
{
    if (refuseChange() != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setHScrollSliderImage(normal, normalCentre, hot, hotCentre, push, pushCentre);
    return NYBASE_ERR_OK;
}

// Vertical counterpart of setHScrollSliderImage.
NyResult NyImgThumb::setVScrollSliderImage(const QImage* normal, const NyRect* normalCentre,
                                           const QImage* hot, const NyRect* hotCentre,
                                           const QImage* push, const NyRect* pushCentre)
{
    if (refuseChange() != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setVScrollSliderImage(normal, normalCentre, hot, hotCentre, push, pushCentre);
    return NYBASE_ERR_OK;
}

// A single image with no states or centre; the same refusal applies.
NyResult NyImgThumb::setNullScrollImage(const QImage* image)
{
    if (refuseChange() != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    m_skin.setNullScrollImage(image);
    return NYBASE_ERR_OK;
}
