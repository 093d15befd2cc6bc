// The image object: creation, wrapping, inspection, region and resolution.
#include "c_api_guard.h"
#include "image_impl.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace nybase {

// Each of the six types maps to its bits per pixel. Any other value is treated as a broken
// invariant rather than an error result, so public calls check isValidType first.
NyUInt bitsPerPixel(NyUInt type)
{
    switch (type) {
    case NYBASE_IMGTYPE_BINARY:
        return 1;
    case NYBASE_IMGTYPE_GRAY:
        return 8;
    case NYBASE_IMGTYPE_BGR:
    case NYBASE_IMGTYPE_RGB:
        return 24;
    case NYBASE_IMGTYPE_BGRA:
    case NYBASE_IMGTYPE_RGBA:
        return 32;
    default:
        invariantBroken("NYBASE_IMGTYPE_BINARY <= type && type <= NYBASE_IMGTYPE_RGBA",
                        __PRETTY_FUNCTION__);
    }
}

namespace {

// This resolution is given to every new record in both directions until NyBase_SetImageDpi changes
// it.
constexpr NyUInt defaultDpi = 96;

// Pixel memory of a new image, left uninitialised: every caller writes the
// pixels it uses. A page-sized picture sits on huge pages where the system
// offers them: its first writes then fault a few hundred times less often,
// which is much of the time of opening a file into it. free() releases it
// either way.
NyByte* allocatePixels(size_t bytes)
{
    constexpr size_t hugePage = size_t{2} << 20;
    // Below two huge pages (4 MiB) plain malloc is used. Above that, the block is aligned to 2 MiB
    // so that whole huge pages can back it.
    if (bytes < 2 * hugePage) {
        return static_cast<NyByte*>(std::malloc(bytes));
    }
    void* data = nullptr;
    if (posix_memalign(&data, hugePage, bytes) != 0) {
        return nullptr;
    }
    // Only whole huge pages are advised: 26,099,520 bytes give 12 pages, or 25,165,824 bytes. The
    // result of madvise is ignored, so where huge pages are unavailable the block is used as
    // ordinary memory.
    madvise(data, bytes / hugePage * hugePage, MADV_HUGEPAGE);
    return static_cast<NyByte*>(data);
}

NyImageImpl* newImageRecord(NyByte* data, NyUInt widthStep, NyUInt width, NyUInt height,
                            NyUInt type, NyUInt origin, bool ownsData)
{
    // The record is value-initialised, so roiLeft and roiTop start at 0 and the region covers the
    // whole image once roiRight and roiBottom are set below.
    auto* image = new (std::nothrow) NyImageImpl{};
    if (image == nullptr) {
        return nullptr;
    }
    image->data = data;
    image->size = static_cast<uint64_t>(widthStep) * height;
    image->ownsData = ownsData ? 1 : 0;
    image->width = width;
    image->height = height;
    image->m_type = type;
    image->widthStep = widthStep;
    image->origin = origin;
    image->roiRight = width;
    image->roiBottom = height;
    image->xDpi = defaultDpi;
    image->yDpi = defaultDpi;
    return image;
}

} // namespace
} // namespace nybase

using namespace nybase;

extern "C" {

NYBASE_API NyResult NyBase_CreateImage(NyUInt width, NyUInt height, NyUInt type, NyUInt origin,
                                       NyImage* image)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (image == nullptr || width == 0 || height == 0 || !isValidOrigin(origin) ||
            !isValidType(type)) {
            return NYBASE_ERR_INVALIDARG;
        }
        // Rows are padded to a multiple of 4 bytes: a 100-pixel binary row takes (100 + 31) / 32 *
        // 4 = 16 bytes, and a 2480-pixel RGB row takes 7440. A stride beyond 32 bits is refused
        // because the record stores it in a NyUInt.
        const uint64_t widthStep = paddedWidthStep(width, type);
        if (widthStep > UINT32_MAX) {
            return NYBASE_ERR_INVALIDARG;
        }
        // The 64-bit product of stride and height is the byte count. The pixels are not
        // initialised here.
        NyByte* data = allocatePixels(static_cast<size_t>(widthStep * height));
        if (data == nullptr) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        NyImageImpl* impl =
            newImageRecord(data, static_cast<NyUInt>(widthStep), width, height, type, origin, true);
        // The pixel block is freed with free(), which releases both malloc and posix_memalign
        // allocations.
        if (impl == nullptr) {
            std::free(data);
            return NYBASE_ERR_OUTOFMEMORY;
        }
        *image = toHandle(impl);
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_CreateImageWithData(NyByte* data, const NyImageInfo* info,
                                               NyImage* image)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // The caller's stride may be unpadded but must cover one row; a 100-pixel binary image
        // needs at least (100 + 7) / 8 = 13 bytes. The buffer length itself is not passed, so data
        // is taken to hold widthStep * height bytes.
        if (data == nullptr || info == nullptr || image == nullptr || info->width == 0 ||
            info->height == 0 || !isValidOrigin(info->origin) || !isValidType(info->type) ||
            info->widthStep < minimalWidthStep(info->width, info->type)) {
            return NYBASE_ERR_INVALIDARG;
        }
        // ownsData is false, so NyBase_DestroyImage leaves the caller's buffer alone.
        NyImageImpl* impl = newImageRecord(data, info->widthStep, info->width, info->height,
                                           info->type, info->origin, false);
        if (impl == nullptr) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        *image = toHandle(impl);
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_DestroyImage(NyImage image)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        NyImageImpl* impl = toImpl(image);
        if (impl == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // Only library-allocated pixels are freed; wrapped memory stays with its owner.
        if (impl->ownsData) {
            std::free(impl->data);
        }
        delete impl;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_GetImageData(NyImage image, NyByte** data)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        const NyImageImpl* impl = toImpl(image);
        if (impl == nullptr || data == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        *data = impl->data;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_GetImageInfo(NyImage image, NyImageInfo* info)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        const NyImageImpl* impl = toImpl(image);
        if (impl == nullptr || info == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        info->width = impl->width;
        info->height = impl->height;
        info->type = impl->m_type;
        info->widthStep = impl->widthStep;
        info->origin = impl->origin;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_GetImagePixel(NyImage image, NyUInt x, NyUInt y, NyImagePixel* pixel)
{
    // y counts picture rows from the top, and pictureRow maps it to memory for a bottom-origin
    // image. The bounds check uses the full image, not the region.
    const NyImageImpl* impl = toImpl(image);
    if (impl == nullptr || pixel == nullptr || x >= impl->width || y >= impl->height) {
        return NYBASE_ERR_INVALIDARG;
    }
    const NyByte* row = pictureRow(*impl, y);
    // For the 1-bit type channelCount is 0, so p equals row and the pixel is read through getBit
    // instead.
    const NyByte* p = row + static_cast<size_t>(x) * channelCount(impl->m_type);
    NyImagePixel result{};
    // For every type the first three members get red, green and blue, so BGR reads bytes 2, 1 and
    // 0. Types without alpha report 0 in the fourth, and a 1-bit pixel reads as 0 or 255.
    switch (impl->m_type) {
    case NYBASE_IMGTYPE_BINARY: {
        const NyByte level = getBit(row, x) ? 255 : 0;
        result = {level, level, level, 0};
        break;
    }
    case NYBASE_IMGTYPE_GRAY:
        result = {p[0], p[0], p[0], 0};
        break;
    case NYBASE_IMGTYPE_BGR:
        result = {p[2], p[1], p[0], 0};
        break;
    case NYBASE_IMGTYPE_RGB:
        result = {p[0], p[1], p[2], 0};
        break;
    case NYBASE_IMGTYPE_BGRA:
        result = {p[2], p[1], p[0], p[3]};
        break;
    case NYBASE_IMGTYPE_RGBA:
        result = {p[0], p[1], p[2], p[3]};
        break;
    default:
        invariantBroken("NYBASE_IMGTYPE_BINARY <= m_type && m_type <= NYBASE_IMGTYPE_RGBA",
                        __PRETTY_FUNCTION__);
    }
    *pixel = result;
    return NYBASE_ERR_OK;
}

NYBASE_API NyResult NyBase_GetImageROI(NyImage image, NyImageRoi* roi)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        const NyImageImpl* impl = toImpl(image);
        if (impl == nullptr || roi == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        *roi = {impl->roiLeft, impl->roiTop, impl->roiRight, impl->roiBottom};
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_SetImageROI(NyImage image, const NyImageRoi* roi)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        NyImageImpl* impl = toImpl(image);
        // The region must be non-empty and inside the image, with right and bottom exclusive. On a
        // 100x50 image {0, 0, 100, 50} is the whole picture, and {10, 10, 10, 20} is refused.
        if (impl == nullptr || roi == nullptr || roi->left >= roi->right ||
            roi->top >= roi->bottom || roi->right > impl->width || roi->bottom > impl->height) {
            return NYBASE_ERR_INVALIDARG;
        }
        impl->roiLeft = roi->left;
        impl->roiTop = roi->top;
        impl->roiRight = roi->right;
        impl->roiBottom = roi->bottom;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_ResetImageROI(NyImage image)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        NyImageImpl* impl = toImpl(image);
        if (impl == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // This restores the region that newImageRecord sets: the whole image.
        impl->roiLeft = 0;
        impl->roiTop = 0;
        impl->roiRight = impl->width;
        impl->roiBottom = impl->height;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_GetImageDpi(NyImage image, NyUInt* xDpi, NyUInt* yDpi)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        const NyImageImpl* impl = toImpl(image);
        if (impl == nullptr || xDpi == nullptr || yDpi == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        *xDpi = impl->xDpi;
        *yDpi = impl->yDpi;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_SetImageDpi(NyImage image, NyUInt xDpi, NyUInt yDpi)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        NyImageImpl* impl = toImpl(image);
        if (impl == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // Any values are accepted, zero included, and the pixels are not touched.
        impl->xDpi = xDpi;
        impl->yDpi = yDpi;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_GetImageTypeBits(NyUInt type, NyUInt* bits)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // The type is checked before bitsPerPixel, whose default case treats an invalid type as a
        // broken invariant.
        if (!isValidType(type) || bits == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        *bits = bitsPerPixel(type);
        return NYBASE_ERR_OK;
    });
}

} // extern "C"
