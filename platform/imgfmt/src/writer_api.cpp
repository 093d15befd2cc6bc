// The multi-page writers of the C interface: any format that holds several
// pages (TIFF, PDF, OFD, GIF), the TIFF writer with its own page records, and
// the animated GIF writer on a canvas of known size.
#include "NyImgFmt.h"

#include "c_api_guard.h"
#include "file_access.h"
#include "format_table.h"
#include "gif_encoder.h"
#include "output_file.h"
#include "raster_page_writers.h"
#include "save_defaults.h"
#include "tiff_encoder.h"

#include <memory>
#include <mutex>

// Handle of the generic multi-page writer. The mutex serialises pages added from several threads.
struct NyImgFmtWriter__
{
    std::mutex lock;
    std::unique_ptr<nyimgfmt::PageWriter> pages;
};

struct NyImgFmtEncodedPage__
{
    std::unique_ptr<nyimgfmt::EncodedPage> encoded;
};

// file is declared before encoder, so the encoder is built on a file that already exists and is
// destroyed before it.
struct NyImgFmtTiffWriter__
{
    std::mutex lock;
    nyimgfmt::OutputFile file;
    nyimgfmt::TiffEncoder encoder{file};
};

struct NyImgFmtGifWriter__
{
    std::mutex lock;
    nyimgfmt::OutputFile file;
    nyimgfmt::GifEncoder encoder{file};
};

namespace {

// With no record, the defaults apply: LZW, quality 85, inches and the image's own dpi. Any unit
// other than centimetres becomes inches. The compression is copied without a check, and addPage
// rejects unknown values.
nyimgfmt::TiffPageOptions tiffOptionsOf(const NyImgFmtTiffSaveInfo* info)
{
    nyimgfmt::TiffPageOptions options;
    if (info == nullptr) {
        return options;
    }
    options.compression = info->compression;
    options.jpegQuality = info->jpegQuality;
    options.resolutionUnit =
        info->resolutionUnit == RESUNIT_CENTIMETER ? RESUNIT_CENTIMETER : RESUNIT_INCH;
    options.xResolution = info->xResolution;
    options.yResolution = info->yResolution;
    return options;
}

// Completes an encoder's file: committed when the encoder closed cleanly,
// removed otherwise (a writer closed without a page leaves no file).
template <typename Encoder> NyResult finishFile(Encoder& encoder, nyimgfmt::OutputFile& file)
{
    // The file is committed only after close returned OK. After a failed close it is discarded,
    // and commit's own result is what the caller gets.
    const NyResult closed = encoder.close();
    if (closed != NYBASE_ERR_OK) {
        file.discard();
        return closed;
    }
    return file.commit();
}

} // namespace

static_assert(sizeof(NyImgFmtTiffSaveInfo) == 20, "the TIFF save record is 20 bytes");

extern "C" {

NYIMGFMT_API NyResult NyImgFmt_OpenImageWriter(const NyChar* fileName, NyUInt fmtType,
                                               NyImgFmtWriter* writer)
{
    if (fileName == nullptr || writer == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        // fmtType NYIMGFMT_TYPE_UNSUPPORTED means the format is chosen by the name's lower-cased
        // suffix, so "scan.TIF" is looked up the same as "scan.tif".
        const nyimgfmt::FormatCodec* codec =
            fmtType == NYIMGFMT_TYPE_UNSUPPORTED
                ? nyimgfmt::codecBySuffix(nyimgfmt::lowerCaseSuffix(fileName))
                : nyimgfmt::codecByType(fmtType);
        // A format without a multi-page opener, or an unknown one, gives ERR_UNSUPPORTED.
        const auto opener = codec != nullptr ? nyimgfmt::pageWriterOpenerOf(*codec) : nullptr;
        if (opener == nullptr) {
            return NyResult{NYIMGFMT_ERR_UNSUPPORTED};
        }
        auto handle = std::make_unique<NyImgFmtWriter__>();
        if (const NyResult opened = opener(fileName, &handle->pages)) {
            return opened;
        }
        *writer = handle.release();
        return NyResult{NYBASE_ERR_OK};
    });
}

NYIMGFMT_API NyResult NyImgFmt_SaveImageToWriter(NyImgFmtWriter writer, NyImage image,
                                                 const NyImgFmtSaveInfo* saveInfo)
{
    if (writer == nullptr || image == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        std::lock_guard<std::mutex> guard(writer->lock);
        // A null save record is replaced by the defaults from saveInfoOrDefaults.
        return writer->pages->addPage(image, nyimgfmt::saveInfoOrDefaults(saveInfo));
    });
}

NYIMGFMT_API NyResult NyImgFmt_CloseImageWriter(NyImgFmtWriter writer)
{
    if (writer == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    // The handle is deleted whatever close returned, so it cannot be used again even after a
    // failed close.
    const NyResult closed =
        nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] { return writer->pages->close(); });
    delete writer;
    return closed;
}

NYIMGFMT_API NyResult NyImgFmt_EncodePage(NyUInt fmtType, NyImage image,
                                          const NyImgFmtSaveInfo* saveInfo,
                                          NyImgFmtEncodedPage* page)
{
    if (image == nullptr || page == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    // Encodes a page without any writer. It must then be added with SaveEncodedPageToWriter and
    // freed with DestroyEncodedPage. Formats whose codec has no encodePage give ERR_UNSUPPORTED.
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        const nyimgfmt::FormatCodec* codec = nyimgfmt::codecByType(fmtType);
        if (codec == nullptr || codec->encodePage == nullptr) {
            return NyResult{NYIMGFMT_ERR_UNSUPPORTED};
        }
        auto handle = std::make_unique<NyImgFmtEncodedPage__>();
        if (const NyResult encoded = codec->encodePage(
                image, nyimgfmt::saveInfoOrDefaults(saveInfo), &handle->encoded)) {
            return encoded;
        }
        *page = handle.release();
        return NyResult{NYBASE_ERR_OK};
    });
}

NYIMGFMT_API NyResult NyImgFmt_SaveEncodedPageToWriter(NyImgFmtWriter writer,
                                                       NyImgFmtEncodedPage page)
{
    if (writer == nullptr || page == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        std::lock_guard<std::mutex> guard(writer->lock);
        // Only a reference is passed, so the encoded page stays the caller's to destroy.
        return writer->pages->addEncodedPage(*page->encoded);
    });
}

NYIMGFMT_API NyResult NyImgFmt_DestroyEncodedPage(NyImgFmtEncodedPage page)
{
    if (page == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    delete page;
    return NYBASE_ERR_OK;
}

NYIMGFMT_API NyResult NyImgFmt_OpenTiffWriter(const NyChar* fileName, NyImgFmtTiffWriter* writer)
{
    if (fileName == nullptr || writer == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        auto handle = std::make_unique<NyImgFmtTiffWriter__>();
        // The file is opened first, because encoder.open creates the libtiff handle on it.
        if (const NyResult opened = handle->file.open(fileName)) {
            return opened;
        }
        if (const NyResult started = handle->encoder.open()) {
            return started;
        }
        *writer = handle.release();
        return NyResult{NYBASE_ERR_OK};
    });
}

NYIMGFMT_API NyResult NyImgFmt_SaveImageToTiffWriter(NyImgFmtTiffWriter writer, NyImage image,
                                                     const NyImgFmtTiffSaveInfo* saveInfo)
{
    if (writer == nullptr || image == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        std::lock_guard<std::mutex> guard(writer->lock);
        return writer->encoder.addPage(image, tiffOptionsOf(saveInfo));
    });
}

NYIMGFMT_API NyResult NyImgFmt_CloseTiffWriter(NyImgFmtTiffWriter writer)
{
    if (writer == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    const NyResult closed = nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        // A writer without pages discards its file and returns ERR_STATE without calling the
        // encoder's close.
        if (writer->encoder.pageCount() == 0) {
            writer->file.discard();
            return NyResult{NYIMGFMT_ERR_STATE};
        }
        return finishFile(writer->encoder, writer->file);
    });
    delete writer;
    return closed;
}

NYIMGFMT_API NyResult NyImgFmt_OpenGifWriter(const NyChar* fileName,
                                             const NyImgFmtGifSaveInfo* saveInfo,
                                             NyImgFmtGifWriter* writer)
{
    if (fileName == nullptr || saveInfo == nullptr || writer == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        auto handle = std::make_unique<NyImgFmtGifWriter__>();
        if (const NyResult opened = handle->file.open(fileName)) {
            return opened;
        }
        if (const NyResult started =
                handle->encoder.open(saveInfo->width, saveInfo->height, true)) {
            return started;
        }
        *writer = handle.release();
        return NyResult{NYBASE_ERR_OK};
    });
}

NYIMGFMT_API NyResult NyImgFmt_SaveImageToGifWriter(NyImgFmtGifWriter writer, NyUInt delayMs,
                                                    NyUInt transparentColor, NyImage image)
{
    if (writer == nullptr || image == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        std::lock_guard<std::mutex> guard(writer->lock);
        // Each frame carries its own delay in milliseconds and its own transparent colour.
        return writer->encoder.addFrame(image, delayMs, transparentColor);
    });
}

NYIMGFMT_API NyResult NyImgFmt_CloseGifWriter(NyImgFmtGifWriter writer)
{
    if (writer == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    const NyResult closed = nybase::guarded(
        NYIMGFMT_ERR_FORMAT, [&] { return finishFile(writer->encoder, writer->file); });
    delete writer;
    return closed;
}

} // extern "C"
