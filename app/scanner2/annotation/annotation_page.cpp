/*
 * Wraps a QImage's own pixel buffer as a top-down NyImage of the matching page type and row
 * stride, without copying pixels.
 */
#include "annotation_page.h"

#include "image_to_qimage.h"

namespace annotation_page {

NyImage wrapEdited(QImage& edited)
{
    const NyUInt type = imageTypeOf(edited.format());
    if (type == 0 || edited.isNull()) {
        return nullptr;
    }
    NyImageInfo info{};
    info.width = static_cast<NyUInt>(edited.width());
    info.height = static_cast<NyUInt>(edited.height());
    info.type = type;
    // bytesPerLine includes each row's padding, so the page finds each row where QImage put it.
    info.widthStep = static_cast<NyUInt>(edited.bytesPerLine());
    info.origin = NYBASE_IMGORIGIN_TOP;
    NyImage page = nullptr;
    if (NyBase_CreateImageWithData(edited.bits(), &info, &page) != NYBASE_ERR_OK) {
        return nullptr;
    }
    return page;
}

} // namespace annotation_page
