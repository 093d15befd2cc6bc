// The reader of a format that holds one page, whose facts are read when the
// file is opened.
#ifndef NYIMGFMT_SINGLE_PAGE_READER_H
#define NYIMGFMT_SINGLE_PAGE_READER_H

#include "codec.h"

#include <memory>
#include <utility>

namespace nyimgfmt {

class SinglePageReader : public PageReader
{
public:
    NyUInt pageCount() const final { return 1; }

    NyResult measure(NyUInt, PageFacts* facts) final
    {
        *facts = m_facts;
        return NYBASE_ERR_OK;
    }

protected:
    // A new image of the page in the type, top-down unless asked otherwise,
    // its sides divided by reduction (rounded up).
    NyResult createPage(NyUInt type, const PageRequest& request, ImageHolder* image,
                        NyUInt reduction = 1) const
    {
        const NyUInt origin = request.origin != 0 ? request.origin : NYBASE_IMGORIGIN_TOP;
        return createImage((m_facts.width + reduction - 1) / reduction,
                           (m_facts.height + reduction - 1) / reduction, type, origin, m_facts.xDpi,
                           m_facts.yDpi, image);
    }

    PageFacts m_facts; // filled by the format's open()
};

// Opens a reader of the format on the file (an InputFilePtr, or the
// FileBytesPtr of a whole file): its open() checks it and reads its facts.
template <typename Reader, typename File = InputFilePtr>
NyResult openSinglePage(File file, std::unique_ptr<PageReader>* reader)
{
    auto opened = std::make_unique<Reader>(std::move(file));
    if (const NyResult result = opened->open())
        return result;
    *reader = std::move(opened);
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt

#endif // NYIMGFMT_SINGLE_PAGE_READER_H
