#include "annotation_page.h"

#include <array>
#include <utility>

namespace annotation_page {

namespace {

const std::array<std::pair<NyUInt, QImage::Format>, 4> kFormats = {{
    {NYBASE_IMGTYPE_BINARY, QImage::Format_Mono},
    {NYBASE_IMGTYPE_GRAY, QImage::Format_Grayscale8},
    {NYBASE_IMGTYPE_RGB, QImage::Format_RGB888},
    {NYBASE_IMGTYPE_RGBA, QImage::Format_RGBA8888},
}};

} // namespace

QImage::Format editorFormatOf(NyUInt type)
{
    for (const auto& [pageType, format] : kFormats) {
        if (pageType == type) {
            return format;
        }
    }
    return QImage::Format_Invalid;
}

NyUInt pageTypeOf(QImage::Format format)
{
    for (const auto& [pageType, imageFormat] : kFormats) {
        if (imageFormat == format) {
            return pageType;
        }
    }
    return 0;
}

QImage wrapPage(NyImage page)
{
    NyImageInfo info{};
    NyByte* data = nullptr;
    if (NyBase_GetImageInfo(page, &info) != NYBASE_ERR_OK ||
        NyBase_GetImageData(page, &data) != NYBASE_ERR_OK) {
        return QImage();
    }
    const QImage::Format format = editorFormatOf(info.type);
    if (format == QImage::Format_Invalid) {
        return QImage();
    }
    const uchar* pixels = data;
    QImage wrapped(pixels, static_cast<int>(info.width), static_cast<int>(info.height),
                   static_cast<int>(info.widthStep), format);
    if (format == QImage::Format_Mono) {
        // A set bit is white, as the view shows it.
        wrapped.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    }
    return wrapped;
}

NyImage wrapEdited(QImage& edited)
{
    const NyUInt type = pageTypeOf(edited.format());
    if (type == 0 || edited.isNull()) {
        return nullptr;
    }
    NyImageInfo info{};
    info.width = static_cast<NyUInt>(edited.width());
    info.height = static_cast<NyUInt>(edited.height());
    info.type = type;
    info.widthStep = static_cast<NyUInt>(edited.bytesPerLine());
    info.origin = NYBASE_IMGORIGIN_TOP;
    NyImage page = nullptr;
    if (NyBase_CreateImageWithData(edited.bits(), &info, &page) != NYBASE_ERR_OK) {
        return nullptr;
    }
    return page;
}

} // namespace annotation_page
