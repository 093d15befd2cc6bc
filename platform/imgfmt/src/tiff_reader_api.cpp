// The TIFF reader: pages with the entries of their directories.
#include "NyImgFmt.h"

#include "c_api_guard.h"
#include "input_file.h"
#include "page_loading.h"
#include "tiff_pages.h"

#include <cstddef>
#include <mutex>

// The mutex serialises loads, because the pages share one libtiff handle whose reads move a single
// TiffInput position.
struct NyImgFmtTiffReader__
{
    std::mutex lock;
    std::unique_ptr<nyimgfmt::TiffPages> pages;
};

// These pin the layout of the public records, so the build fails if the compression field moves or
// the TIFF save record changes size.
static_assert(offsetof(NyImgFmtTiffLoadInfo, compression) == 12,
              "callers read the compression at byte 12");
static_assert(sizeof(NyImgFmtTiffSaveInfo) == 20, "the TIFF save record is 20 bytes");

extern "C" {

NYIMGFMT_API NyResult NyImgFmt_OpenTiffReader(const NyChar* fileName, NyImgFmtTiffReader* reader)
{
    if (fileName == nullptr || reader == nullptr)
        return NYBASE_ERR_INVALIDARG;
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        nyimgfmt::InputFilePtr file;
        if (const NyResult opened = nyimgfmt::InputFile::open(fileName, &file))
            return opened;
        // The handle goes to the caller only after the file and the TIFF pages both opened. On any
        // failure the unique_ptr frees it and *reader is left untouched.
        auto handle = std::make_unique<NyImgFmtTiffReader__>();
        handle->pages = std::make_unique<nyimgfmt::TiffPages>(std::move(file));
        if (const NyResult opened = handle->pages->open())
            return opened;
        *reader = handle.release();
        return NyResult{NYBASE_ERR_OK};
    });
}

NYIMGFMT_API NyResult NyImgFmt_CloseTiffReader(NyImgFmtTiffReader reader)
{
    if (reader == nullptr)
        return NYBASE_ERR_INVALIDARG;
    delete reader;
    return NYBASE_ERR_OK;
}

NYIMGFMT_API NyResult NyImgFmt_LoadImageFromTiffReader(NyImgFmtTiffReader reader, NyUInt page,
                                                       NyImgFmtTiffLoadInfo* loadInfo,
                                                       NyUInt imageType, NyUInt origin,
                                                       NyImage* image)
{
    if (reader == nullptr)
        return NYBASE_ERR_INVALIDARG;
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        std::lock_guard<std::mutex> guard(reader->lock);
        nyimgfmt::TiffPages& pages = *reader->pages;
        NyImgFmtTiffLoadInfo entries{};
        // Entries are read only for pages in range. For an out-of-range page they stay zeroed, and
        // loadPage gives the result.
        if (page < pages.pageCount()) {
            if (const NyResult read = pages.entries(page, &entries))
                return read;
        }
        nyimgfmt::PageFacts facts;
        if (const NyResult loaded =
                nyimgfmt::loadPage(pages, page, imageType, origin, &facts, image))
            return loaded;
        // loadInfo is written only after the page loaded, so a failed load leaves the caller's
        // record as it was.
        if (loadInfo != nullptr)
            *loadInfo = entries;
        return NyResult{NYBASE_ERR_OK};
    });
}

} // extern "C"
