// The TIFF reader: every page of a file, with the entries of its directory.
#ifndef NYIMGFMT_TIFF_PAGES_H
#define NYIMGFMT_TIFF_PAGES_H

#include "codec.h"
#include "tiff_io.h"

namespace nyimgfmt {

class TiffPages final : public PageReader
{
public:
    explicit TiffPages(InputFilePtr file);
    NyResult open();

    NyUInt pageCount() const override { return m_pageCount; }
    NyResult measure(NyUInt page, PageFacts* facts) override;
    NyResult decode(NyUInt page, const PageRequest& request, ImageHolder* image) override;
    NyResult entries(NyUInt page, NyImgFmtTiffLoadInfo* info);

private:
    struct Layout;
    NyResult select(NyUInt page, Layout* layout);
    NyResult decodeScanlines(const Layout& layout, const PixelRows& rows);
    NyResult decodeThroughRgba(const Layout& layout, NyUInt origin, ImageHolder* image);

    InputFilePtr m_file;
    TiffInput m_input;
    TiffMessages m_messages;
    // It is declared after m_file, m_input and m_messages, so it is destroyed first. The libtiff
    // handle therefore closes while the file, the read position and the error flag it uses still
    // exist, as openTiffForReading requires.
    TiffHolder m_tiff;
    NyUInt m_pageCount = 0;
};

} // namespace nyimgfmt

#endif // NYIMGFMT_TIFF_PAGES_H
