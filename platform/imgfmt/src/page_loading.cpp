/*
 * Picks a codec for an input file, either by the format number given or by sniffing its first
 * bytes. It then loads one page from the resulting reader. loadPage() checks its arguments and
 * measures the page, and it decodes only when an image is requested. convertImage() then brings
 * the decoded image to the type and origin asked for, and it makes a newly added alpha channel
 * opaque.
 */
#include "page_loading.h"

#include "format_table.h"

namespace nyimgfmt {
namespace {

bool hasAlpha(NyUInt type)
{
    return type == NYBASE_IMGTYPE_BGRA || type == NYBASE_IMGTYPE_RGBA;
}

// Both alpha types store four bytes per pixel with alpha in the fourth byte, and 255 is written
// there in every pixel.
void makeOpaque(NyImage image)
{
    const PixelRows rows = pixelRows(image);
    for (NyUInt y = 0; y < rows.height; ++y) {
        NyByte* row = rows.row(y);
        for (NyUInt x = 0; x < rows.width; ++x)
            row[4 * x + 3] = 255;
    }
}

} // namespace

NyResult openPageReader(InputFilePtr file, NyUInt fmtType, std::unique_ptr<PageReader>* reader)
{
    const FormatCodec* codec = codecByType(fmtType);
    // For this format value the codec found by number is replaced by one chosen from the first
    // kSniffBytes of the file. A shorter file is sniffed on the bytes it has.
    if (fmtType == NYIMGFMT_TYPE_UNSUPPORTED) {
        uint8_t head[kSniffBytes];
        const int64_t got = file->readAt(0, head, sizeof head);
        if (got < 0)
            return NYIMGFMT_ERR_READ;
        codec = codecByContent(head, static_cast<size_t>(got));
    }
    if (codec == nullptr || codec->openReader == nullptr)
        return file->size() == 0 ? NYBASE_ERR_FILEERROR : NYIMGFMT_ERR_UNSUPPORTED;
    return codec->openReader(std::move(file), reader);
}

NyResult convertImage(ImageHolder* image, NyUInt imageType, NyUInt origin)
{
    NyImageInfo info{};
    NyBase_GetImageInfo(image->get(), &info);
    // A value of 0 keeps the image's own type or origin. If nothing differs, the image is kept
    // without being copied.
    const bool typeDiffers = imageType != 0 && imageType != info.type;
    const bool originDiffers = origin != 0 && origin != info.origin;
    if (!typeDiffers && !originDiffers)
        return NYBASE_ERR_OK;
    NyImage converted = nullptr;
    if (const NyResult cloned = NyBase_CloneImage(image->get(), imageType, origin, &converted))
        return cloned;
    // Only a change from a type without alpha to RGBA or BGRA fills the new channel. Example: RGB
    // to RGBA sets every fourth byte to 255.
    if (typeDiffers && hasAlpha(imageType) && !hasAlpha(info.type))
        makeOpaque(converted);
    image->reset(converted);
    return NYBASE_ERR_OK;
}

NyResult loadPage(PageReader& reader, NyUInt page, NyUInt imageType, NyUInt origin,
                  PageFacts* facts, NyImage* image, NyUInt reducedSide)
{
    // Type and origin are bounded above only, because 0 means "keep the page's own".
    if (imageType > NYBASE_IMGTYPE_RGBA || origin > NYBASE_IMGORIGIN_BOTTOM)
        return NYBASE_ERR_INVALIDARG;
    if (page >= reader.pageCount())
        return NYIMGFMT_ERR_PAGE;
    if (const NyResult measured = reader.measure(page, facts))
        return measured;
    // With no image pointer the call only measures the page.
    if (image == nullptr)
        return NYBASE_ERR_OK;
    ImageHolder decoded;
    PageRequest request;
    request.type = imageType;
    request.origin = origin;
    request.reducedSide = reducedSide;
    // The decoded image stays in the holder until every step has succeeded, and only then is it
    // handed to the caller.
    if (const NyResult result = reader.decode(page, request, &decoded))
        return result;
    // A codec may decode to its native type, so the conversion happens here.
    if (const NyResult converted = convertImage(&decoded, imageType, origin))
        return converted;
    *image = decoded.release();
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt
