// The general reader: any format, every page.
#include "NyImgFmt.h"

#include "c_api_guard.h"
#include "input_file.h"
#include "page_loading.h"

#include <memory>
#include <mutex>

// The handle behind NyImgFmtReader: the page reader it owns, plus a mutex that serialises the
// page-count and page-load calls made on it.
struct NyImgFmtReader__
{
    std::mutex lock;
    std::unique_ptr<nyimgfmt::PageReader> pages;
};

namespace {

// Zeroes the whole record first, so any field PageFacts doesn't supply reads as zero.
void fillLoadInfo(const nyimgfmt::PageFacts& facts, NyImgFmtLoadInfo* info)
{
    *info = NyImgFmtLoadInfo{};
    info->width = facts.width;
    info->height = facts.height;
    info->type = facts.type;
    info->xDpi = facts.xDpi;
    info->yDpi = facts.yDpi;
}

// Opens the file, then lets openPageReader choose the format by fmtType and build the page reader
// from it; the file is moved into the reader, and if the file fails to open no reader is built.
NyResult openReader(const NyChar* fileName, NyUInt fmtType,
                    std::unique_ptr<nyimgfmt::PageReader>* pages)
{
    nyimgfmt::InputFilePtr file;
    if (const NyResult opened = nyimgfmt::InputFile::open(fileName, &file))
        return opened;
    return nyimgfmt::openPageReader(std::move(file), fmtType, pages);
}

// Shared by the full and the reduced load; the full load passes a minSide of 0. The lock is held
// for the whole decode, so two threads loading from one reader take turns.
NyResult loadFromReader(NyImgFmtReader reader, NyUInt page, NyUInt minSide,
                        NyImgFmtLoadInfo* loadInfo, NyUInt imageType, NyUInt origin, NyImage* image)
{
    if (reader == nullptr)
        return NYBASE_ERR_INVALIDARG;
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        nyimgfmt::PageFacts facts;
        std::lock_guard<std::mutex> guard(reader->lock);
        if (const NyResult loaded =
                nyimgfmt::loadPage(*reader->pages, page, imageType, origin, &facts, image, minSide))
            return loaded;
        // loadInfo is optional, and it is filled only after a successful load.
        if (loadInfo != nullptr)
            fillLoadInfo(facts, loadInfo);
        return NyResult{NYBASE_ERR_OK};
    });
}

} // namespace

// The record crosses the C boundary, so its size is pinned at 20 bytes; adding or widening a field
// makes the build fail here.
static_assert(sizeof(NyImgFmtLoadInfo) == 20, "the load record is 20 bytes");

extern "C" {

NYIMGFMT_API NyResult NyImgFmt_OpenImageReader(const NyChar* fileName, NyUInt fmtType,
                                               NyImgFmtReader* reader)
{
    if (fileName == nullptr || reader == nullptr)
        return NYBASE_ERR_INVALIDARG;
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        std::unique_ptr<nyimgfmt::PageReader> pages;
        if (const NyResult opened = openReader(fileName, fmtType, &pages))
            return opened;
        // The handle is created only after the reader has opened, and it is released to the caller
        // only at the end, so any failure leaves *reader untouched.
        auto handle = std::make_unique<NyImgFmtReader__>();
        handle->pages = std::move(pages);
        *reader = handle.release();
        return NyResult{NYBASE_ERR_OK};
    });
}

NYIMGFMT_API NyResult NyImgFmt_CloseImageReader(NyImgFmtReader reader)
{
    if (reader == nullptr)
        return NYBASE_ERR_INVALIDARG;
    // Deleting the handle destroys the page reader it owns; the handle must not be used
    // afterwards.
    delete reader;
    return NYBASE_ERR_OK;
}

NYIMGFMT_API NyResult NyImgFmt_GetImagePageCount(NyImgFmtReader reader, NyUInt* count)
{
    if (reader == nullptr || count == nullptr)
        return NYBASE_ERR_INVALIDARG;
    std::lock_guard<std::mutex> guard(reader->lock);
    *count = reader->pages->pageCount();
    return NYBASE_ERR_OK;
}

NYIMGFMT_API NyResult NyImgFmt_LoadImageFromReader(NyImgFmtReader reader, NyUInt page,
                                                   NyImgFmtLoadInfo* loadInfo, NyUInt imageType,
                                                   NyUInt origin, NyImage* image)
{
    return loadFromReader(reader, page, 0, loadInfo, imageType, origin, image);
}

NYIMGFMT_API NyResult NyImgFmt_LoadReducedImageFromReader(NyImgFmtReader reader, NyUInt page,
                                                          NyUInt minSide,
                                                          NyImgFmtLoadInfo* loadInfo,
                                                          NyUInt imageType, NyUInt origin,
                                                          NyImage* image)
{
    return loadFromReader(reader, page, minSide, loadInfo, imageType, origin, image);
}

NYIMGFMT_API NyResult NyImgFmt_StopImageReader(NyImgFmtReader reader)
{
    if (reader == nullptr)
        return NYBASE_ERR_INVALIDARG;
    // Takes no lock, so it can be called while another thread is inside a load holding the lock;
    // what stop() does to that load is up to the page reader.
    reader->pages->stop();
    return NYBASE_ERR_OK;
}

NYIMGFMT_API NyResult NyImgFmt_LoadImage(const NyChar* fileName, NyUInt fmtType,
                                         NyImgFmtLoadInfo* loadInfo, NyUInt imageType,
                                         NyUInt origin, NyImage* image)
{
    // A full load is a reduced load with a minSide of 0.
    return NyImgFmt_LoadReducedImage(fileName, fmtType, 0, loadInfo, imageType, origin, image);
}

NYIMGFMT_API NyResult NyImgFmt_LoadReducedImage(const NyChar* fileName, NyUInt fmtType,
                                                NyUInt minSide, NyImgFmtLoadInfo* loadInfo,
                                                NyUInt imageType, NyUInt origin, NyImage* image)
{
    if (fileName == nullptr || image == nullptr)
        return NYBASE_ERR_INVALIDARG;
    // Opens a temporary reader, loads page 0 only and drops the reader when the lambda returns;
    // any further pages of the file are not read.
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        std::unique_ptr<nyimgfmt::PageReader> pages;
        if (const NyResult opened = openReader(fileName, fmtType, &pages))
            return opened;
        nyimgfmt::PageFacts facts;
        if (const NyResult loaded =
                nyimgfmt::loadPage(*pages, 0, imageType, origin, &facts, image, minSide))
            return loaded;
        if (loadInfo != nullptr)
            fillLoadInfo(facts, loadInfo);
        return NyResult{NYBASE_ERR_OK};
    });
}

} // extern "C"
